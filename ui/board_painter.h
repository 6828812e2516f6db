#pragma once
// Paints the board as a BoardScene holds it, at the resolution of a
// BoardArt: only the part asked for, straight from the cells' looks, in the
// order they were drawn.

#include <QImage>
#include <QRect>
#include <QRegion>

#include "ui/board_art.h"
#include "ui/board_scene.h"

class QPainter;

namespace tambly {

// Paints `area` of `target` (device pixels, in kBoardPixelFormat) with the
// board as `layer` shows it; target pixel p shows the board's device pixel
// p + offset. Whatever of `area` lies off the board is left alone.
void PaintBoard(const BoardScene::Layer& layer, const BoardArt& art, QImage& target, QRect area,
                QPoint offset);

// The logical rectangle `area` of the board, in device pixels.
QImage BoardImage(const BoardScene& scene, const BoardArt& art, QRect area);

// Paints `region` of the board (logical pixels) with `painter`, whose logical
// pixels are the board's, a band of lines at a time through `scratch` (kept
// between calls, a few lines high); bands the region leaves out are skipped.
void PaintBoardArea(QPainter& painter, const BoardScene& scene, const BoardArt& art,
                    const QRegion& region, QImage& scratch);

}  // namespace tambly
