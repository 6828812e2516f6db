#pragma once
// The records file: one line of Windows-1251 text per won game, CR LF after each.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tambly {

// Every line is an entry, an empty one included; a NUL ends the text.
QStringList ParseRecords(const QByteArray& text);

// Each entry as Windows-1251 followed by CR LF; entries pass through MakeStorable.
QByteArray FormatRecords(const QStringList& entries);

// The text as the file will hold it: line breaks become spaces (an entry must stay
// one line), and characters Windows-1251 cannot hold, or a NUL that would cut the
// file short, become '?'. Showing this text shows exactly what will be read back.
QString MakeStorable(const QString& text);

// The most a records file may hold: a line for each of some two million won
// games, far more than anyone wins.
inline constexpr qint64 kMostRecordsBytes = qint64(64) << 20;

// Whether the file would be read, without reading it: what the start learns
// of a file that may be long. A missing file is no error.
bool RecordsFileOpens(const QString& path, QString* error);

// A missing file is no error: the list is then empty. Read as ReadFile reads
// (storage/file_io.h).
bool ReadRecordsFile(const QString& path, QStringList* out, QString* error);

// Replaces the file whole, or leaves it as it was on failure.
bool WriteRecordsFile(const QString& path, const QStringList& entries, QString* error);

}  // namespace tambly
