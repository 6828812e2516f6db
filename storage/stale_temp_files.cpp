#include "storage/stale_temp_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <utility>

#include "storage/path_bytes.h"

namespace tambly {

namespace {

using FileId = std::pair<dev_t, ino_t>;

constexpr int kRandomLength = 6;
constexpr char kRandomChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

QByteArray TempNameStart(const QByteArray& fileName) {
    return '.' + fileName + ".tambly-";
}

bool IsTempName(const QByteArray& entry, const QByteArray& start) {
    if (entry.size() != start.size() + kRandomLength || !entry.startsWith(start)) return false;
    const QByteArray random = entry.mid(start.size());
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Every file that a process we may look into has open, this one included.
// Processes of other users stay hidden from us; they cannot write into the
// player's own files either.
std::set<FileId> FilesOpenAnywhere() {
    std::set<FileId> open;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return open;
    while (const dirent* process = readdir(proc)) {
        const char* pid = process->d_name;
        if (*pid < '0' || *pid > '9') continue;
        const QByteArray fdDir = QByteArray("/proc/") + pid + "/fd";
        DIR* fds = opendir(fdDir.constData());
        if (fds == nullptr) continue;
        while (const dirent* fd = readdir(fds)) {
            if (fd->d_name[0] == '.') continue;
            // stat() follows the link to the open file itself, which also finds a
            // file that is open under a name it no longer has.
            struct stat info {};
            const QByteArray link = fdDir + '/' + fd->d_name;
            if (stat(link.constData(), &info) == 0) open.insert({info.st_dev, info.st_ino});
        }
        closedir(fds);
    }
    closedir(proc);
    return open;
}

// The folder's lock is taken on the folder itself, so no lock file of ours
// ever appears beside the player's files.
int OpenFolder(int folderFd) {
    return openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

QByteArray NewTempName(const QByteArray& fileName) {
    QByteArray name = TempNameStart(fileName);
    for (int i = 0; i < kRandomLength; ++i) {
        const int pick = QRandomGenerator::global()->bounded(int(sizeof kRandomChars) - 1);
        name += kRandomChars[pick];
    }
    return name;
}

WritingInDirectory::WritingInDirectory(const QString& path) {
    QByteArray folder = PathBytes(path);
    const qsizetype slash = folder.lastIndexOf('/');
    folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : folder.left(slash);
    fd_ = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Take();
}

WritingInDirectory::WritingInDirectory(int folderFd) : fd_(OpenFolder(folderFd)) {
    Take();
}

void WritingInDirectory::Take() {
    // Anyone who can open the folder can hold its lock, as long as he likes. Our
    // own tidying holds it for a moment only, so a few short tries find it free.
    constexpr int kTries = 5;
    constexpr auto kPause = std::chrono::milliseconds(20);
    for (int tried = 1; fd_ >= 0; ++tried) {
        if (flock(fd_, LOCK_SH | LOCK_NB) == 0) return;
        // Without the lock (busy, or a file system that has none) the write
        // still goes ahead, and nothing is tidied after it.
        if (tried == kTries || (errno != EWOULDBLOCK && errno != EINTR)) {
            Release();
            return;
        }
        std::this_thread::sleep_for(kPause);
    }
}

void WritingInDirectory::Release() {
    if (fd_ < 0) return;
    close(fd_);  // also lets the lock go
    fd_ = -1;
}

void RemoveStaleTempFiles(int folderFd, const QByteArray& fileName) {
    const QByteArray start = TempNameStart(fileName);
    const int listFd = OpenFolder(folderFd);
    if (listFd < 0) return;
    DIR* folder = fdopendir(listFd);
    if (folder == nullptr) {
        close(listFd);
        return;
    }
    QList<std::pair<QByteArray, FileId>> candidates;
    while (const dirent* entry = readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (!IsTempName(name, start)) continue;
        struct stat info {};
        if (fstatat(folderFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
        candidates.append({name, {info.st_dev, info.st_ino}});
    }
    closedir(folder);
    if (candidates.isEmpty()) return;

    // While another write of ours is at work here, the tidying waits for a later
    // write. Its temporary file is open, which the check below would see too,
    // but only where /proc shows us the other process's open files.
    const int lockFd = OpenFolder(folderFd);
    if (lockFd < 0) return;
    const bool alone = flock(lockFd, LOCK_EX | LOCK_NB) == 0;
    if (!alone) {
        close(lockFd);
        return;
    }

    // A writer's temporary file is open from the moment it has its name until it
    // has been renamed over the real file, and the name is made new for every
    // write, so a file found closed here can never be taken up again by anyone.
    const std::set<FileId> inUse = FilesOpenAnywhere();
    for (const auto& [name, id] : candidates) {
        if (inUse.count(id) == 0) unlinkat(folderFd, name.constData(), 0);
    }
    close(lockFd);
}

}  // namespace tambly
