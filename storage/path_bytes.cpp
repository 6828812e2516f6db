/*
 * Carries file names between the system's bytes and QString without loss, and makes a readable
 * form for messages. PathFromBytes turns each byte outside well-formed UTF-8 into a lone low
 * surrogate, and PathBytes finds those marks and puts the bytes back: 61 E9 62 becomes 'a',
 * U+DCE9, 'b' and returns as 61 E9 62. PathForPlayer gives up that way back, so its result is for
 * showing and not for opening files.
 */
#include "storage/path_bytes.h"

#include <unistd.h>

#include <QUtf8StringView>
#include <memory>

namespace tambly {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscapedByte(const QString& path, qsizetype i) {
    const char16_t c = path.at(i).unicode();
    // A real character may hold such a unit as its second half: U+1F480 is D83D DC80. Only a unit
    // without a high surrogate before it stands for a byte, and never one below 0x80, since those
    // are valid UTF-8 alone.
    const bool afterHigh = i > 0 && path.at(i - 1).isHighSurrogate();
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF && !afterHigh;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 where none starts.
qsizetype Utf8Length(const QByteArray& bytes, qsizetype at) {
    // Plain char may be signed, and a byte like 0xE9 would then compare as negative.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not well formed; this also keeps the reads
    // below within bounds.
    if (at + length > bytes.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

QString PathFromBytes(const QByteArray& bytes) {
    // Text with a bad byte must not go through fromUtf8 whole, which would put U+FFFD in its place
    // and lose the byte.
    if (QUtf8StringView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
    QString path;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = Utf8Length(bytes, i);
        if (length == 0) {
            path += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes.at(i))));
            // Steps over one byte only, as a well-formed sequence may start at the very next.
            ++i;
        } else {
            path += QString::fromUtf8(bytes.constData() + i, length);
            i += length;
        }
    }
    return path;
}

QByteArray PathBytes(const QString& path) {
    QByteArray bytes;
    qsizetype textStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!IsEscapedByte(path, i)) continue;
        bytes += QStringView(path).mid(textStart, i - textStart).toUtf8();
        bytes += static_cast<char>(path.at(i).unicode() - kEscapeBase);
        textStart = i + 1;
    }
    // An escape at i sets textStart to at least 1, so 0 means there was none.
    if (textStart == 0) return path.toUtf8();
    bytes += QStringView(path).mid(textStart).toUtf8();
    return bytes;
}

QString CurrentFolderPath() {
    // Given no buffer, getcwd allocates one with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&free)> current(getcwd(nullptr, 0), &free);
    return current != nullptr && current.get()[0] == '/' ? PathFromBytes(current.get()) : QString();
}

QString PathForPlayer(const QString& path) {
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (IsEscapedByte(path, i)) shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

}  // namespace tambly
