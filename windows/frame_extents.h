#pragma once
// The frame a window manager puts round a top-level window. Qt learns it only
// once the window is mapped, too late to fit the window to the screen without
// a visible jump; on X11 a window manager tells it beforehand when asked.

#include <QMargins>
#include <QPoint>

class QWidget;

namespace tambly {

// The frame round `window`, in device-independent pixels. A mapped window: what
// the window system reports. One about to be mapped (its native window exists):
// on X11 the window manager is asked with _NET_REQUEST_FRAME_EXTENTS and its
// answer awaited briefly. Zero margins when nobody can tell, as on a bare
// X server.
QMargins KnownFrameMargins(QWidget* window);

// Moves `window` so that the top-left corner of its `frame` (as
// KnownFrameMargins told it) lies at `corner`. Qt places a window it has not
// yet seen framed by its inside; this places it by the frame all the same.
void MoveFrameTo(QWidget* window, QPoint corner, const QMargins& frame);

}  // namespace tambly
