#pragma once
// The 8-bit Windows-1251 code page of our text files, as Qt's converters
// (backed by ICU) map it, never by a table of our own: the converter is asked
// once for each byte, and long texts are converted by what it answered. Its
// lower half is ASCII, which is read without a converter.

#include <QByteArray>
#include <QString>

namespace tambly {

// False when this Qt build has no Windows-1251 converter (Qt without ICU). The file
// functions that need it then refuse to work instead of writing wrong bytes.
bool Cp1251Available();

QString DecodeCp1251(const QByteArray& bytes);

// Characters the code page cannot hold come out as '?'.
QByteArray EncodeCp1251(const QString& text);

// The text with every character the code page cannot hold replaced by '?'.
QString KeepCp1251(const QString& text);

// True when the code point survives a trip to Windows-1251 and back unchanged.
bool Cp1251Holds(char32_t codePoint);

}  // namespace tambly
