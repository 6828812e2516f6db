#pragma once
// Whole-file reading and all-or-nothing writing, shared by the game's files.

#include <QByteArray>
#include <QString>

namespace tambly {

// Reads the whole file. On failure returns false and, if error is given, a text
// naming the file and the system's reason.
bool ReadWholeFile(const QString& path, QByteArray* out, QString* error);

// Replaces the file's content with bytes through a temporary file beside it that is
// renamed over the old one only after every byte is on disk: a failure at any point
// leaves the previous file as it was. The directory must exist; it is never created.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace tambly
