#pragma once
// A records write when another copy of the game may have written the file since
// this one read it: what that copy put there stays, and this copy's new
// entries follow it.

#include <QString>
#include <QStringList>

namespace tambly {

// The entries of `list` that `lastRead` does not account for: `list` with one
// occurrence of each entry of `lastRead` taken out, the rest in their order.
QStringList EntriesAddedSince(const QStringList& lastRead, const QStringList& list);

// Under the records' lock, which every copy of the game takes for its writes:
// reads the file as it is now and writes it back followed by the entries this
// copy added since it last read or wrote the file (`list` against `lastRead`).
// When the file cannot be read, `list` is written as it is: there is nothing
// to keep. On success `*written` holds what the file holds now, as stored; on
// failure the file is left as it was.
bool WriteRecordsMerged(const QString& path, const QStringList& lastRead, const QStringList& list,
                        QStringList* written, QString* error);

// Removes the records' lock file that a copy killed during a write left behind,
// unless some copy holds it now. For the end of the program.
void TidyRecordsLock(const QString& path);

}  // namespace tambly
