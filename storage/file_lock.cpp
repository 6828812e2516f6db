#include "storage/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <cerrno>

#include "storage/path_bytes.h"

namespace tambly {

namespace {

// The holder before us removes the file as it lets the lock go; a lock taken
// on a file no longer under that name would be a lock of our own alone.
bool StillNamed(int fd, int folderFd, const QByteArray& name) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 &&
           ::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Only the player's own plain file, which only the player may open and which
// has no other name, is a lock that no one else can hold. A file that has lost
// its name (nlink 0) is left to the check below.
bool OursAlone(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0 && info.st_nlink <= 1;
}

}  // namespace

FileLock::Outcome FileLock::Take(int waitMs) {
    Release();
    // The folder is walked to by the rule for writes; the lock file's own name
    // is never followed, even a link of the player's: see above.
    const QByteArray path = PathBytes(path_);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") return Outcome::Failed;
    WalkedPath place = WalkToFolder(slash < 0    ? QByteArray(".")
                                    : slash == 0 ? QByteArray("/")
                                                 : path.left(slash));
    if (place.refusal.refused()) return Outcome::Untrusted;
    if (!place.ok()) return Outcome::Failed;
    OwnedFd& folder = place.folder;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // O_NONBLOCK: a pipe put in the lock file's place must not hold the
        // open up; a plain file does not notice it.
        const int fd =
            ::openat(folder.get(), name.constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
        if (fd < 0) return errno == ELOOP ? Outcome::Untrusted : Outcome::Failed;
        if (!OursAlone(fd)) {
            ::close(fd);
            return Outcome::Untrusted;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (StillNamed(fd, folder.get(), name)) {
                fd_ = fd;
                folder_ = std::move(folder);
                name_ = name;
                return Outcome::Taken;
            }
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return Outcome::Failed;
        }
        ::close(fd);
        if (waitMs >= 0 && waited.elapsed() >= waitMs) return Outcome::Busy;
        QThread::msleep(5);
    }
}

void FileLock::TidyAway(const QString& path) {
    struct stat info {};
    if (::lstat(PathBytes(path).constData(), &info) != 0) return;
    FileLock lock(path);
    if (lock.Take(0) == Outcome::Taken) lock.Release();
}

void FileLock::Release() {
    if (fd_ < 0) return;
    // Removed while still held, so no lock file stays behind among the
    // player's files; the next holder sees the name gone and makes it anew.
    ::unlinkat(folder_.get(), name_.constData(), 0);
    ::close(fd_);  // also lets the lock go
    fd_ = -1;
    folder_ = OwnedFd();
    name_.clear();
}

}  // namespace tambly
