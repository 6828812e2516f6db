#include "storage/stale_temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <set>
#include <utility>

namespace tambly {

namespace {

using FileId = std::pair<dev_t, ino_t>;

bool IsTempName(const QString& entry, const QString& name) {
    constexpr int kRandomLength = 6;
    if (entry.size() != name.size() + 1 + kRandomLength || !entry.startsWith(name) ||
        entry.at(name.size()) != u'.') {
        return false;
    }
    const QStringView random = QStringView(entry).mid(name.size() + 1);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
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

// The directory's lock is taken on the directory itself, so no lock file of
// ours ever appears beside the player's files.
int OpenDirectoryOf(const QString& path) {
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    return open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

WritingInDirectory::WritingInDirectory(const QString& path) : fd_(OpenDirectoryOf(path)) {
    // Without the lock (a file system that has none) the write still goes ahead;
    // only the tidying of others is then left to chance, see below.
    if (fd_ >= 0) flock(fd_, LOCK_SH);
}

void WritingInDirectory::release() {
    if (fd_ < 0) return;
    close(fd_);  // also lets the lock go
    fd_ = -1;
}

void RemoveStaleTempFiles(const QString& path) {
    const QFileInfo file(path);
    const QString name = file.fileName();
    const QDir dir = file.absoluteDir();

    QList<std::pair<QString, FileId>> candidates;
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!IsTempName(entry, name)) continue;
        const QString candidate = dir.filePath(entry);
        struct stat info {};
        if (lstat(QFile::encodeName(candidate).constData(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
        candidates.append({candidate, {info.st_dev, info.st_ino}});
    }
    if (candidates.isEmpty()) return;

    // Another write of ours at work here may hold a closed temporary file that it
    // is about to rename; then the tidying waits for a later write.
    const int lockFd = OpenDirectoryOf(path);
    if (lockFd < 0) return;
    const bool alone = flock(lockFd, LOCK_EX | LOCK_NB) == 0;
    if (!alone) {
        close(lockFd);
        return;
    }

    // A writer's temporary file is open from the moment it has its name until it
    // is renamed over the real file, and the name is made new for every write, so
    // a file found closed here can never be taken up again by anyone.
    const std::set<FileId> inUse = FilesOpenAnywhere();
    for (const auto& [candidate, id] : candidates) {
        if (inUse.count(id) == 0) QFile::remove(candidate);
    }
    close(lockFd);
}

}  // namespace tambly
