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

    QStringList merged;
    if (ReadRecordsFile(path, &merged, nullptr)) {
        merged += EntriesAddedSince(lastRead, list);
    } else {
        merged = list;
    }
    for (QString& entry : merged) entry = MakeStorable(entry);
    if (!WriteRecordsFile(path, merged, error)) return RecordsWrite::Failed;
    *written = merged;
    return RecordsWrite::Written;
}

void TidyRecordsLock(const QString& path) {
    if (const QString lock = LockPath(path); !lock.isEmpty()) FileLock::TidyAway(lock);
}

}  // namespace tambly
