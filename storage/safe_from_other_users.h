#pragma once
// Whether another user of the machine could have made or changed a folder or
// a file. The game decides its layout, and loads code, only from places that
// nobody but root and the player can touch, the way ssh treats its own files.

#include <QString>

namespace tambly {

// True when `top` and everything on the way from it down to `path` (both
// included; `path` is `top` or lies under it) exist, belong to root or to the
// user the game runs as, and cannot be written by group or others. Links are
// followed; one that leads out of `top` makes the answer false.
bool SafeFromOtherUsers(const QString& top, const QString& path);

}  // namespace tambly
