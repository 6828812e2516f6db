#include "storage/cp1251.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <bitset>

namespace tambly {

namespace {

constexpr const char* kCodecName = "windows-1251";

// The characters the code page holds, in byte order, as the converter itself maps
// them: each byte decoded, kept only when encoding gives the same byte back.
// Asked once, because a converter per character makes long lists slow.
const QString& Repertoire() {
    static const QString chars = [] {
        QString held;
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, static_cast<char>(b));
            QStringDecoder decoder(kCodecName);
            const QString one = decoder.decode(byte);
            if (decoder.hasError() || one.size() != 1) continue;
            QStringEncoder encoder(kCodecName);
            const QByteArray back = encoder.encode(one);
            if (!encoder.hasError() && back == byte) held += one;
        }
        return held;
    }();
    return chars;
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
    QStringDecoder decoder(kCodecName);
    return decoder.decode(bytes);
}

QByteArray EncodeCp1251(const QString& text) {
    // ICU would put its own substitute byte (0x1A) for what it cannot map; we want
    // the visible '?' that the records list also shows.
    QStringEncoder encoder(kCodecName);
    return encoder.encode(KeepCp1251(text));
}

bool Cp1251Holds(char32_t codePoint) {
    if (codePoint > 0xFFFF) return false;
    const char16_t unit = static_cast<char16_t>(codePoint);
    // A lone surrogate is no character at all.
    if (QChar::isSurrogate(unit)) return false;
    // A table of every unit, made once: a long records list asks for each of
    // its characters.
    static const std::bitset<0x10000> held = [] {
        std::bitset<0x10000> table;
        for (const QChar c : Repertoire()) table.set(c.unicode());
        return table;
    }();
    return held.test(unit);
}

QString KeepCp1251(const QString& text) {
    // ASCII, the most of any entry, is all in the code page.
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) return text;
    QString out;
    out.reserve(text.size());
    const QList<uint> codePoints = text.toUcs4();
    for (const uint cp : codePoints) {
        const char32_t c = cp;
        if (Cp1251Holds(c)) {
            out += QChar(static_cast<char16_t>(c));
        } else {
            out += u'?';
        }
    }
    return out;
}

}  // namespace tambly
