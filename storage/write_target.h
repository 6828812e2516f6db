#pragma once
// Where a write of one of the game's files really goes, and whether another
// user of the machine could have steered it there. The game writes only into
// folders that belong to root or to the player and that nobody else may write
// to (the sticky bit of a folder like /tmp does not count: others may still
// put new names there, links among them), and follows only links that root or
// the player made in such a folder. Inside such folders nobody else can change
// anything between the check and the write.

#include <QString>

namespace tambly {

// The file that a write of `path` replaces: `path` itself, or, where `path` or
// a folder on its way is a link, the file the links lead to. Empty when the
// write must not happen; `*refusal` then names the folder and the reason, in
// Russian. A folder that does not exist is no refusal: the write itself then
// fails with the system's reason.
QString WriteTarget(const QString& path, QString* refusal);

// Empty when `folder` (links followed) passes the rule above; otherwise the
// sentence that names it and says why the game does not write into it.
QString FolderRefusal(const QString& folder);

}  // namespace tambly
