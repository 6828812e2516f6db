/*
 * Walks a path part by part, always holding a descriptor of the folder reached, so each name is
 * looked up in that very folder. Both public walks share one loop, which opens a part, enters a
 * folder, or replaces a link by its target after judging the folder that holds it and the link's
 * owner. A walk ends with the folder held, with an errno, or with a refusal whose folder and
 * reason are worded for the player. Turning a descriptor back into a path goes through /proc.
 */
#include "storage/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QList>
#include <cerrno>

#include "storage/path_bytes.h"
#include "storage/system_error_text.h"

namespace tambly {

namespace {

constexpr int kMostLinks = 40;  // where the system itself gives up (ELOOP)

bool OwnedByUs(uid_t owner) {
    return owner == 0 || owner == ::geteuid();
}

int OpenPart(int folderFd, const char* name) {
    // With O_PATH and O_NOFOLLOW together a link is opened as itself instead of failing with
    // ELOOP, and a FIFO or device is not really opened, so nothing can block here.
    return ::openat(folderFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

QList<QByteArray> Parts(const QByteArray& path) {
    QList<QByteArray> parts = path.split('/');
    // Leading, doubled and trailing slashes leave empty parts, so "/a//b/" becomes a, b.
    parts.removeAll(QByteArray());
    return parts;
}

WalkedPath Walk(const QByteArray& path, bool toFile) {
    WalkedPath walked;
    // Moves `walked` out, as its descriptor cannot be copied; it must not be used after a call, so
    // each call stands in a return.
    const auto fail = [&walked](int error) {
        walked.error = error;
        return std::move(walked);
    };
    // Without this, an empty path would open "." below and pass as the current folder.
    if (path.isEmpty()) return fail(ENOENT);
    walked.folder =
        OwnedFd(::open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!walked.folder.valid()) return fail(errno);

    QList<QByteArray> todo = Parts(path);
    int links = 0;
    while (!todo.isEmpty()) {
        const QByteArray name = todo.takeFirst();
        const bool last = todo.isEmpty();
        OwnedFd part(OpenPart(walked.folder.get(), name.constData()));
        if (!part.valid()) {
            // A file yet to be made is the usual end of a walk to a file.
            if (toFile && last && errno == ENOENT) {
                walked.name = name;
                return walked;
            }
            return fail(errno);
        }
        struct stat info {};
        if (::fstat(part.get(), &info) != 0) return fail(errno);
        if (!S_ISLNK(info.st_mode)) {
            if (toFile && last) {
                walked.name = name;
                return walked;
            }
            if (!S_ISDIR(info.st_mode)) return fail(ENOTDIR);
            walked.folder = std::move(part);
            continue;
        }

        // A link may have been made, or may be pointed elsewhere at any
        // moment, by anyone who can write into its folder.
        const QString shownFolder = FolderForPlayer(walked.folder.get(), PathFromBytes(path));
        FolderVerdict verdict = JudgeFolder(walked.folder.get());
        if (verdict.reason.isEmpty() && !OwnedByUs(info.st_uid)) {
            verdict.reason = QCoreApplication::translate(
                                 "WriteTarget", "ссылку «%1» в ней сделал другой пользователь")
                                 .arg(PathForPlayer(PathFromBytes(name)));
        }
        // Counted over the whole walk, so links that point at each other end too: 40 are followed,
        // the 41st is refused.
        if (verdict.reason.isEmpty() && ++links > kMostLinks) {
            verdict.reason = SystemErrorText(ELOOP);
        }
        if (!verdict.reason.isEmpty()) {
            walked.refusal = {shownFolder, verdict};
            return walked;
        }
        QByteArray pointsTo(4096, '\0');
        // The empty name reads the link already held in `part`, the same one whose owner was
        // checked, even if its name has been given to another since.
        const ssize_t size =
            ::readlinkat(part.get(), "", pointsTo.data(), static_cast<size_t>(pointsTo.size()));
        // A target that fills the buffer may have been cut short, so 4095 bytes is the longest
        // accepted.
        if (size <= 0 || size >= pointsTo.size()) {
            walked.refusal = {shownFolder, {SystemErrorText(size < 0 ? errno : ENAMETOOLONG)}};
            return walked;
        }
        pointsTo.truncate(size);
        // A relative target goes on from the folder that holds the link, which `walked.folder`
        // still is.
        if (pointsTo.startsWith('/')) {
            walked.folder = OwnedFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!walked.folder.valid()) return fail(errno);
        }
        const QList<QByteArray> through = Parts(pointsTo);
        // A link to "/" or "." at the end of a walk to a file leaves a folder.
        if (through.isEmpty() && toFile && last) return fail(EISDIR);
        todo = through + todo;
    }
    // No part was left to be the file's name, as with the path "/".
    if (toFile) return fail(EISDIR);
    return walked;
}

}  // namespace

OwnedFd::~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderVerdict JudgeFolder(int folderFd) {
    struct stat info {};
    // A folder that cannot be examined fails the rule too, with the system's error as the reason.
    if (::fstat(folderFd, &info) != 0) return {SystemErrorText(errno)};
    if (!OwnedByUs(info.st_uid)) {
        return {QCoreApplication::translate("WriteTarget", "она принадлежит другому пользователю")};
    }
    // The sticky bit of a folder like /tmp does not count: others may still
    // put new names there, links among them.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return {QCoreApplication::translate("WriteTarget",
                                            "в неё могут записывать другие пользователи"),
                true};
    }
    return {};
}

WalkedPath WalkToFile(const QByteArray& path) {
    return Walk(path, true);
}

WalkedPath WalkToFolder(const QByteArray& path) {
    return Walk(path, false);
}

QString FolderPath(int folderFd) {
    QByteArray real(4096, '\0');
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(folderFd);
    const ssize_t size = ::readlink(link.constData(), real.data(), real.size());
    // A folder removed meanwhile is named "... (deleted)": no path to use.
    if (size <= 0 || size >= real.size() || real.at(0) != '/') return {};
    real.truncate(size);
    return PathFromBytes(real);
}

QString FolderForPlayer(int folderFd, const QString& fallback) {
    const QString real = FolderPath(folderFd);
    return PathForPlayer(real.isEmpty() ? fallback : real);
}

}  // namespace tambly
