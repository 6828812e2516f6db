#include "storage/safe_from_other_users.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>

#include "storage/path_bytes.h"

namespace tambly {

namespace {

// The sticky bit of a folder like /tmp does not help: everybody may still
// create new names in it, such as the ones the game would look for.
bool OwnedAndWritableByUsAlone(const QString& path) {
    struct stat info {};
    if (lstat(PathBytes(path).constData(), &info) != 0) return false;
    const bool ours = info.st_uid == 0 || info.st_uid == geteuid();
    return ours && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The path with every link resolved; empty when some part is missing.
QString RealPath(const QString& path) {
    char real[PATH_MAX];
    if (realpath(PathBytes(path).constData(), real) == nullptr) return {};
    return PathFromBytes(real);
}

}  // namespace

bool SafeFromOtherUsers(const QString& top, const QString& path) {
    // Real paths, so that each step checked below is a real folder or file and
    // not a link that someone could point elsewhere. A link inside `top` was
    // made by root or the player (nobody else can write there) and may stay.
    const QString realTop = RealPath(top);
    const QString realPath = RealPath(path);
    if (realTop.isEmpty() || realPath.isEmpty()) return false;
    const QString topFolder = realTop.endsWith(u'/') ? realTop : realTop + u'/';
    if (realPath != realTop && !realPath.startsWith(topFolder)) return false;

    if (!OwnedAndWritableByUsAlone(realTop)) return false;
    QString walked = realTop == QStringLiteral("/") ? QString() : realTop;
    const QStringList below = realPath.mid(realTop.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& name : below) {
        walked += u'/' + name;
        if (!OwnedAndWritableByUsAlone(walked)) return false;
    }
    return true;
}

}  // namespace tambly
