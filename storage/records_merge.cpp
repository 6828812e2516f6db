#include "storage/records_merge.h"

#include "storage/file_lock.h"
#include "storage/records_file.h"
#include "storage/write_target.h"

namespace tambly {

namespace {

// Beside the file the write really replaces: two data folders whose records
// are links to one file must take one and the same lock. Where the write will
// be refused there is nothing to lock.
QString LockPath(const QString& path) {
    const QString target = WriteTarget(path, nullptr);
    return target.isEmpty() ? QString() : target + QStringLiteral(".lock");
}

}  // namespace

QStringList EntriesAddedSince(const QStringList& lastRead, const QStringList& list) {
    QStringList added = list;
    for (const QString& entry : lastRead) added.removeOne(entry);
    return added;
}

RecordsWrite WriteRecordsMerged(const QString& path, const QStringList& lastRead,
                                const QStringList& list, QStringList* written, QString* error,
                                int lockWaitMs) {
    // A missing folder or a read-only one leaves no lock to take; the write
    // below then fails with the reason the player needs to see.
    FileLock lock(LockPath(path));
    if (lock.Take(lockWaitMs) == FileLock::Outcome::Busy) return RecordsWrite::Busy;

    // What the file gives back is stored as it is already: each of its lines
    // is one entry, and every byte of the code page reads as a character it
    // holds. Only what this copy adds may need to be made storable.
    QStringList merged;
    qsizetype fromFile = 0;
    if (ReadRecordsFile(path, &merged, nullptr)) {
        fromFile = merged.size();
        merged += EntriesAddedSince(lastRead, list);
    } else {
        merged = list;
    }
    for (qsizetype i = fromFile; i < merged.size(); ++i) merged[i] = MakeStorable(merged[i]);
    if (!WriteRecordsFile(path, merged, error)) return RecordsWrite::Failed;
    *written = merged;
    return RecordsWrite::Written;
}

void TidyRecordsLock(const QString& path) {
    if (const QString lock = LockPath(path); !lock.isEmpty()) FileLock::TidyAway(lock);
}

}  // namespace tambly
