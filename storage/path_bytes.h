#pragma once
// A path as the system knows it is bytes, and a folder named in an older
// single-byte encoding is no UTF-8. The game carries paths in QStrings all the
// same, losslessly: valid UTF-8 as its text, and every other byte b as the
// lone surrogate U+DC00 + b, which no real text holds. The system sees the
// same bytes again; the player sees the name as well as it can be shown.

#include <QByteArray>
#include <QString>

namespace tambly {

QString PathFromBytes(const QByteArray& bytes);

// The bytes PathFromBytes took; a plain QString path gives its UTF-8.
QByteArray PathBytes(const QString& path);

// The current folder, absolute; empty when the system cannot name it.
QString CurrentFolderPath();

// The path for a message: each byte that is no UTF-8 shows as U+FFFD.
QString PathForPlayer(const QString& path);

}  // namespace tambly
