#pragma once
// The splash window is a plain opaque rectangle on screens without a compositor,
// so the logo's soft edges are blended by us onto a picture of what lies behind
// the window, taken just before the window first appears.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace tambly {

// A capture we can blend over: something was grabbed and it is not all black.
// Platforms that cannot read the screen (Wayland, some offscreen set-ups) hand
// back a null or solid black picture; the splash then falls back to a
// translucent window instead.
bool IsUsableCapture(const QPixmap& capture);

// A fully opaque picture of `size`: the captured background at (0, 0), `fill`
// where the capture does not reach (a window partly off the screen), and the
// logo over it, scaled to `size`, each logo pixel mixed with the one under it
// by its alpha. The picture has the logo's device pixel ratio: a logo drawn
// at 2x gives twice the pixels of `size`.
QPixmap ComposeOverBackdrop(const QPixmap& backdrop, const QImage& logo, QSize size, QColor fill);

}  // namespace tambly
