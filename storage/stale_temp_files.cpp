#include "storage/stale_temp_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <utility>

namespace tambly {

namespace {

using FileId = std::pair<dev_t, ino_t>;

constexpr int kRandomLength = 6;
constexpr char kRandomChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

QString TempNameStart(const QString& fileName) {
    return u'.' + fileName + QStringLiteral(".tambly-");
}

bool IsTempName(const QString& entry, const QString& start) {
    if (entry.size() != start.size() + kRandomLength || !entry.startsWith(start)) return false;
    const QStringView random = QStringView(entry).mid(start.size());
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

QString NewTempName(const QString& fileName) {
    QString name = TempNameStart(fileName);
    for (int i = 0; i < kRandomLength; ++i) {
        const int pick = QRandomGenerator::global()->bounded(int(sizeof kRandomChars) - 1);
        name += QLatin1Char(kRandomChars[pick]);
    }
    return name;
}

WritingInDirectory::WritingInDirectory(const QString& path) : fd_(OpenDirectoryOf(path)) {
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

void RemoveStaleTempFiles(const QString& path) {
    const QFileInfo file(path);
    const QString start = TempNameStart(file.fileName());
    const QDir dir = file.absoluteDir();

    QList<std::pair<QString, FileId>> candidates;
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!IsTempName(entry, start)) continue;
        const QString candidate = dir.filePath(entry);
        struct stat info {};
        if (lstat(QFile::encodeName(candidate).constData(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
        candidates.append({candidate, {info.st_dev, info.st_ino}});
    }
    if (candidates.isEmpty()) return;

    // While another write of ours is at work here, the tidying waits for a later
    // write. Its temporary file is open, which the check below would see too,
    // but only where /proc shows us the other process's open files.
    const int lockFd = OpenDirectoryOf(path);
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
    for (const auto& [candidate, id] : candidates) {
        if (inUse.count(id) == 0) QFile::remove(candidate);
    }
    close(lockFd);
}

}  // namespace tambly
