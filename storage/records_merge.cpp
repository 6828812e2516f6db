#include "storage/records_merge.h"

#include "storage/file_lock.h"
#include "storage/records_file.h"

namespace tambly {

namespace {

// Long enough for any other copy's read and write of a small text file; a
// holder that keeps it longer is stuck, and the write goes ahead without it.
constexpr int kLockWaitMs = 3000;

}  // namespace

QStringList EntriesAddedSince(const QStringList& lastRead, const QStringList& list) {
    QStringList added = list;
    for (const QString& entry : lastRead) added.removeOne(entry);
    return added;
}

bool WriteRecordsMerged(const QString& path, const QStringList& lastRead, const QStringList& list,
                        QStringList* written, QString* error) {
    // A missing folder or a read-only one leaves no lock to take; the write
    // below then fails with the reason the player needs to see.
    FileLock lock(path + QStringLiteral(".lock"));
    lock.Take(kLockWaitMs);

    QStringList merged;
    if (ReadRecordsFile(path, &merged, nullptr)) {
        merged += EntriesAddedSince(lastRead, list);
    } else {
        merged = list;
    }
    for (QString& entry : merged) entry = MakeStorable(entry);
    if (!WriteRecordsFile(path, merged, error)) return false;
    *written = merged;
    return true;
}

}  // namespace tambly
