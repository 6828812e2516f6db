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

enum class RecordsWrite {
    Written,
    Failed,  // `*error` says why
    // Another copy held the records' lock for the whole wait: stopped, or
    // swapped out, in the middle of its own write. Nothing was written, as
    // that copy's write, made from what it read before, would replace this
    // one; the same write can be tried again later.
    Busy,
};

// How long a write waits for the records' lock by default: far longer than
// any other copy's read and write of the file take.
constexpr int kRecordsLockWaitMs = 3000;

// Under the records' lock, which every copy of the game takes for its writes:
// reads the file as it is now and writes it back followed by the entries this
// copy added since it last read or wrote the file (`list` against `lastRead`).
// When the file cannot be read, `list` is written as it is: there is nothing
// to keep. Waits up to `lockWaitMs` for the lock (-1: as long as it takes).
// Where no lock can be had at all (a read-only folder, a lock file that is
// not the player's own) the write goes ahead and meets the reason itself. On
// success `*written` holds what the file holds now, as stored; otherwise the
// file is left as it was.
RecordsWrite WriteRecordsMerged(const QString& path, const QStringList& lastRead,
                                const QStringList& list, QStringList* written, QString* error,
                                int lockWaitMs = kRecordsLockWaitMs);

// Removes the records' lock file that a copy killed during a write left behind,
// unless some copy holds it now. For the end of the program.
void TidyRecordsLock(const QString& path);

}  // namespace tambly
