#include "storage/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <bitset>
#include <memory>

namespace tambly {

namespace {

constexpr const char* kCodecName = "windows-1251";

// The code page as the converter itself maps it, asked once byte by byte:
// each byte's character, and for each character the code page holds (its
// byte decoded and encoded again gives that byte back) its byte. Long lists
// are then converted without a converter per entry, or per character.
struct CodePage {
    QChar toChar[256];
    bool everyByteOneChar = true;  // else whole texts go through the converter
    std::bitset<0x10000> held;
    unsigned char toByte[0x10000] = {};
};

const CodePage& Table() {
    static const auto table = [] {
        auto page = std::make_unique<CodePage>();
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, static_cast<char>(b));
            QStringDecoder decoder(kCodecName);
            const QString one = decoder.decode(byte);
            if (decoder.hasError() || one.size() != 1) {
                page->everyByteOneChar = false;
                continue;
            }
            page->toChar[b] = one.at(0);
            QStringEncoder encoder(kCodecName);
            const QByteArray back = encoder.encode(one);
            if (!encoder.hasError() && back == byte && !one.at(0).isSurrogate()) {
                page->held.set(one.at(0).unicode());
                page->toByte[one.at(0).unicode()] = static_cast<unsigned char>(b);
            }
        }
        return page;
    }();
    return *table;
}

// Calls `each` with the byte of every character of `text`, or with '?' for a
// character the code page cannot hold (a pair of surrogates is one character).
template <typename Each>
void ForEachByte(const QString& text, Each each) {
    const CodePage& page = Table();
    const QChar* at = text.constData();
    const QChar* const end = at + text.size();
    while (at != end) {
        const char16_t unit = (at++)->unicode();
        if (unit < 0x80) {
            each(static_cast<char>(unit));
        } else if (QChar::isHighSurrogate(unit) && at != end && at->isLowSurrogate()) {
            ++at;
            each('?');
        } else {
            each(page.held.test(unit) ? static_cast<char>(page.toByte[unit]) : '?');
        }
    }
}

// ASCII is all in the code page, at its own byte: no converter is needed.
bool IsAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

bool Cp1251Available() {
    return QStringDecoder(kCodecName).isValid() && QStringEncoder(kCodecName).isValid();
}

QString DecodeCp1251(const QByteArray& bytes) {
    // The code page's lower half is ASCII. Text that stays there (the settings
    // file, always) is read without opening a converter, which would load ICU
    // and its data while the game starts.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return QString::fromLatin1(bytes);
    const CodePage& page = Table();
    if (!page.everyByteOneChar) {
        QStringDecoder decoder(kCodecName);
        return decoder.decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) *out++ = page.toChar[static_cast<unsigned char>(c)];
    return text;
}

QByteArray EncodeCp1251(const QString& text) {
    if (IsAscii(text)) return text.toLatin1();
    // What the code page cannot hold becomes the visible '?' that the records
    // list also shows, not the converter's own substitute byte (0x1A).
    // A byte for each character, never more than the text's units.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* at = out.data();
    ForEachByte(text, [&at](char byte) { *at++ = byte; });
    out.truncate(at - out.constData());
    return out;
}

bool Cp1251Holds(char32_t codePoint) {
    if (codePoint > 0xFFFF) return false;
    const char16_t unit = static_cast<char16_t>(codePoint);
    // A lone surrogate is no character at all.
    if (QChar::isSurrogate(unit)) return false;
    return Table().held.test(unit);
}

QString KeepCp1251(const QString& text) {
    if (IsAscii(text)) return text;
    const CodePage& page = Table();
    // Most texts are held whole and come back as they are, not copied.
    const bool whole = std::all_of(text.cbegin(), text.cend(),
                                   [&page](QChar c) { return page.held.test(c.unicode()); });
    if (whole) return text;
    QString out;
    out.reserve(text.size());
    ForEachByte(text, [&out, &page](char byte) {
        out += byte == '?' ? QChar(u'?') : page.toChar[static_cast<unsigned char>(byte)];
    });
    return out;
}

}  // namespace tambly
