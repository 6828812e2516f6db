#pragma once
// Where a write of one of the game's files really goes, and whether another
// user of the machine could have steered it there. The game writes only into
// folders that belong to root or to the player and that nobody else may write
// to (the sticky bit of a folder like /tmp does not count: others may still
// put new names there, links among them), and follows only links that root or
// the player made in such a folder. Inside such folders nobody else can change
// anything between the check and the write, and the folder itself is held by
// its descriptor from the check to the end of the write (storage/folder_walk.h),
// so nobody can swap it for another one above it either.

#include <QString>

#include "storage/folder_walk.h"

namespace tambly {

// The folder that a write of `path` goes into, held, and the name of the file
// it replaces there: `path` itself, or, where `path` or a folder on its way
// is a link, the file the links lead to. When the write must not happen,
// `refusal` names the folder and the reason, in Russian. A folder that does
// not exist is no refusal: `error` then holds the system's reason.
struct WritePlace {
    WalkedPath place;
    QString refusal;
};
WritePlace FindWritePlace(const QString& path);

// The real path of the file that write replaces, as far as the system can name
// it now (for a lock file beside it); empty when the write must not happen,
// and `*refusal` then says why.
QString WriteTarget(const QString& path, QString* refusal);

// Empty when `folder` (links followed) passes the rule above; otherwise the
// sentence that names it, says why the game does not write into it and, where
// the player can change that, what to do.
QString FolderRefusal(const QString& folder);

// That sentence for a folder and the verdict on it.
QString RefusalSentence(const QString& folder, const FolderVerdict& why);

}  // namespace tambly
