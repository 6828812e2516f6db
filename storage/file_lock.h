#pragma once
// A lock that copies of the game take in turn: an advisory lock (flock) on a
// small lock file beside the game's files. The system lets it go when its
// holder ends, however it ends, so a crash never leaves it taken; released in
// order, the lock file is removed as well, and one that a killed holder left
// behind is taken again by the next holder.
//
// Anyone who can open a file can hold its lock, so only a lock file of the
// player's own that nobody else may open counts: a link, another user's file,
// or one open to others is neither waited for nor trusted.
//
// The lock file is made, checked and removed inside the folder its path leads
// to, held by its descriptor (storage/folder_walk.h) from the walk to the
// release: a folder swapped for a link on the way meanwhile gets no lock file.

#include <QByteArray>
#include <QString>

#include "storage/folder_walk.h"

namespace tambly {

class FileLock {
  public:
    enum class Outcome {
        Taken,      // this object holds the lock now
        Busy,       // another holder kept it for the whole wait
        Failed,     // the lock file cannot be made or opened (no folder, no rights)
        Untrusted,  // something else has the lock file's name (see above)
    };

    explicit FileLock(QString path) : path_(std::move(path)) {}
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Makes the lock file when it is missing and takes the lock, waiting up to
    // waitMs for another holder to let it go (0: one try, -1: no limit).
    Outcome Take(int waitMs);
    void Release();

    // Removes a lock file that a killed holder left behind, when nobody holds
    // it now. Nothing is made where no lock file is.
    static void TidyAway(const QString& path);

  private:
    QString path_;
    OwnedFd folder_;  // the folder that holds the lock file, while it is held
    QByteArray name_;
    int fd_ = -1;
};

}  // namespace tambly
