#pragma once
// Pictures drawn at 1x, 2x and 3x by the art generator: "name.png" beside
// "name@2x.png" and "name@3x.png".

#include <QImage>
#include <QString>

namespace tambly {

// The PNG picture at `path` (all of the game's art is PNG). Read as PNG
// outright: guessing the format would load every image-format plugin on the
// system, and the jpeg library under one of them, at the first picture.
// A null image where the file is missing or unreadable. The pictures read at
// every start are also built in as raw pixels, which are taken instead: the
// same picture, with nothing to decode.
QImage ReadArt(const QString& path);

// The picture at `path` drawn with at least the screen's pixels, so it is
// never blown up: the 2x one from a ratio above 1, the 3x one above 2. Its
// device pixel ratio tells the scale it was drawn at; the 1x picture is taken
// where no larger one exists.
QImage ArtForRatio(const QString& path, qreal devicePixelRatio);

}  // namespace tambly
