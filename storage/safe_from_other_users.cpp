#include "storage/safe_from_other_users.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace tambly {

namespace {

// The sticky bit of a folder like /tmp does not help: everybody may still
// create new names in it, such as the ones the game would look for.
bool OwnedAndWritableByUsAlone(const QString& path) {
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    const bool ours = info.st_uid == 0 || info.st_uid == geteuid();
    return ours && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool SafeFromOtherUsers(const QString& top, const QString& path) {
    // Real paths, so that each step checked below is a real folder or file and
    // not a link that someone could point elsewhere. A link inside `top` was
    // made by root or the player (nobody else can write there) and may stay.
    const QString realTop = QFileInfo(top).canonicalFilePath();
    const QString realPath = QFileInfo(path).canonicalFilePath();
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
