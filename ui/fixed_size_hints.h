#pragma once
// A window or box the player cannot resize must say so to the window manager.
// Qt gives it the same least and largest size, but on X11 its Motif hints
// still claim the window can be resized, with a resize border; window
// managers that go by those hints then offer a maximise button or a border
// to drag.

#include <QString>

class QWidget;

namespace tambly {

// From its next showing on, the top-level `window`, whose size is fixed, tells
// the window manager that it can only be moved and closed: no resizing,
// maximising or minimising. Elsewhere than on X11 it changes nothing.
void TellFixedSize(QWidget* window);

// The least width a box needs for the window manager to write `title` whole
// in its title bar, beside the frame's icon and buttons. The window manager's
// font is not known here: the bold interface font stands in for it.
int WholeTitleWidth(const QString& title);

}  // namespace tambly
