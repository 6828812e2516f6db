#pragma once
// Where a window may stand: wholly inside the screen's available area (the
// desktop minus panels), and the main window no smaller than its controls need.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tambly {

// `frame` moved the least so that it lies inside `area`; a frame larger than
// the area keeps its top-left corner inside it, so the caption stays reachable.
QRect MovedInside(const QRect& frame, const QRect& area);

// A top-level window's place as Qt sets it: the frame's top-left corner and
// the size without the frame.
struct WindowPlace {
    QPoint position;
    QSize size;
};

// The place for a window that asks for `wanted`: a side below `minimum` takes
// its side of `fallback`; a position on none of the `areas` (the available
// areas of the screens, the primary one first) takes `fallback`'s position on
// the primary screen. The size then shrinks, never below `minimum`, until the
// window with its `frame` fits its screen's area, and the position moves the
// least to keep it inside.
WindowPlace FitWindow(const WindowPlace& wanted, const WindowPlace& fallback, QSize minimum,
                      QMargins frame, const QList<QRect>& areas);

// Whether this platform tells a program where its windows stand and lets it
// place them. Wayland does neither: the compositor places every window.
bool PlatformTellsWindowPlaces();

// FitWindow against the screens of this session.
WindowPlace FitWindowToScreens(const WindowPlace& wanted, const WindowPlace& fallback,
                               QSize minimum, QMargins frame);

}  // namespace tambly
