#include "ui/board_painter.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tambly {

namespace {

// Logical rows painted through the scratch picture at a time: two lines of
// cells, some 400 KB at scale 3.
constexpr int kBandHeight = 2 * kCellPitch;

void FillWhite(QImage& target, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, QRgb{0xFFFFFFFF});
    }
}

// The cells (1-based) whose frames reach into device pixels first..last along
// one axis: one more before, since a frame reaches one grid line into the next
// cell, and one more after, as cell edges are rounded to whole pixels.
std::pair<int, int> CellsReaching(int first, int last, qreal devicePitch, int count) {
    const int from = static_cast<int>(std::floor(first / devicePitch));
    const int to = static_cast<int>(std::floor(last / devicePitch)) + 2;
    return {std::clamp(from, 1, count), std::clamp(to, 1, count)};
}

// Lays the cell's strip frame, or its blink frame, with the digits laid
// since on top.
void LayCell(const BoardScene::Cell& cell, int index, bool blink, const BoardArt& art,
             QImage& target, QRect area, QPoint offset) {
    const int x = CellToPixel(index % kColumns + 1);
    const int y = CellToPixel(index / kColumns + 1);
    const int left = art.ToDevice(x) - offset.x();
    const int top = art.ToDevice(y) - offset.y();
    if (blink) {
        CopyPixels(
            target, left, top,
            art.Blink(cell.blink / BoardArt::kBlinkRows, cell.blink % BoardArt::kBlinkRows, x, y),
            area);
    } else {
        CopyPixels(target, left, top, art.Sprite(static_cast<Frame>(cell.sprite), x, y), area);
        if (cell.blinkAt != 0) return;  // the digits lie on the blink frame
    }
    for (const std::int8_t digit : cell.digits)
        if (digit != 0) art.LayDigit(target, left, top, digit, area);
}

void LaySlide(const BoardScene::Slide& slide, const BoardArt& art, QImage& target, QRect area,
              QPoint offset) {
    const int boardBottom = art.ToDevice(kBoardImageHeight);
    const int slideTop = art.ToDevice(slide.y);
    const int capturedTop = art.ToDevice(slide.top);
    // The captured lines, moved up from where they were, and right under them
    // a row of empty cells the size of the last line's.
    const int emptyRow = slideTop + boardBottom - capturedTop;
    const QRect carried =
        area & QRect(area.left(), slideTop - offset.y(), area.width(), emptyRow - slideTop);
    if (!carried.isEmpty())
        PaintBoard(*slide.captured, art, target, carried,
                   offset + QPoint(0, capturedTop - slideTop));
    const QRect empty =
        area & QRect(area.left(), emptyRow - offset.y(), area.width(), boardBottom - emptyRow);
    if (empty.isEmpty()) return;
    for (int column = 1; column <= kColumns; ++column) {
        const int x = CellToPixel(column);
        CopyPixels(target, art.ToDevice(x) - offset.x(), emptyRow - offset.y(),
                   art.Sprite(EmptyFrame, x, CellToPixel(kLines)), empty);
    }
}

}  // namespace

void PaintBoard(const BoardScene::Layer& layer, const BoardArt& art, QImage& target, QRect area,
                QPoint offset) {
    const QRect board(0, 0, art.ToDevice(kBoardImageWidth), art.ToDevice(kBoardImageHeight));
    area &= target.rect() & board.translated(-offset);
    if (area.isEmpty()) return;

    const QRect onBoard = area.translated(offset);
    const qreal pitch = kCellPitch * art.DevicePixelRatio();
    const auto [firstLine, lastLine] =
        CellsReaching(onBoard.top(), onBoard.bottom(), pitch, kLines);
    const auto [firstColumn, lastColumn] =
        CellsReaching(onBoard.left(), onBoard.right(), pitch, kColumns);

    // Everything that reaches into the area, in the order it was drawn: a
    // cell's strip frame as 2 * index, its blink frame as 2 * index + 1, a
    // slide as its place in the list of slides, below zero.
    std::vector<std::pair<std::uint64_t, int>> order;
    bool blankCell = false;
    order.reserve(static_cast<std::size_t>((lastLine - firstLine + 1) * kColumns) +
                  layer.slides.size());
    for (int line = firstLine; line <= lastLine; ++line) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int index = BoardScene::Index(column, line);
            const BoardScene::Cell& cell = layer.cells[static_cast<std::size_t>(index)];
            if (cell.sprite != BoardScene::kBlank) order.emplace_back(cell.spriteAt, 2 * index);
            if (cell.blinkAt != 0) order.emplace_back(cell.blinkAt, 2 * index + 1);
            blankCell |= cell.sprite == BoardScene::kBlank && cell.blinkAt == 0;
        }
    }
    for (std::size_t k = 0; k < layer.slides.size(); ++k)
        order.emplace_back(layer.slides[k].drawnAt, -1 - static_cast<int>(k));
    std::sort(order.begin(), order.end());
    // The board's white shows only where a cell was never drawn.
    if (blankCell) FillWhite(target, area);

    for (const auto& [drawnAt, what] : order) {
        if (what >= 0) {
            LayCell(layer.cells[static_cast<std::size_t>(what / 2)], what / 2, what % 2 == 1, art,
                    target, area, offset);
        } else {
            LaySlide(layer.slides[static_cast<std::size_t>(-1 - what)], art, target, area, offset);
        }
    }
}

QImage BoardImage(const BoardScene& scene, const BoardArt& art, QRect area) {
    const QRect device(
        QPoint(art.ToDevice(area.left()), art.ToDevice(area.top())),
        QPoint(art.ToDevice(area.right() + 1) - 1, art.ToDevice(area.bottom() + 1) - 1));
    QImage image(device.size(), kBoardPixelFormat);
    image.fill(Qt::white);
    PaintBoard(scene.Current(), art, image, image.rect(), device.topLeft());
    return image;
}

namespace {

bool IsWhole(qreal value) {
    return value == std::round(value);
}

// The screen's own pixels under `painter`, when the board can be painted
// straight into them: an image of 32-bit pixels, the board's device pixels
// falling one to one on whole pixels of it. Null otherwise.
QImage* ScreenPixels(QPainter& painter, const BoardArt& art) {
    QPaintEngine* engine = painter.paintEngine();
    auto* image = engine ? dynamic_cast<QImage*>(engine->paintDevice()) : nullptr;
    if (!image || (image->format() != QImage::Format_RGB32 &&
                   image->format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    const QTransform toScreen = painter.deviceTransform();
    const qreal dpr = art.DevicePixelRatio();
    if (toScreen.type() > QTransform::TxScale || !IsWhole(dpr) || toScreen.m11() != dpr ||
        toScreen.m22() != dpr || !IsWhole(toScreen.dx()) || !IsWhole(toScreen.dy()))
        return nullptr;
    return image;
}

}  // namespace

void PaintBoardArea(QPainter& painter, const BoardScene& scene, const BoardArt& art,
                    const QRegion& region, QImage& scratch) {
    if (QImage* screen = ScreenPixels(painter, art)) {
        // Straight into the screen's pixels, inside what the painter may touch.
        const QTransform toScreen = painter.deviceTransform();
        QRegion onScreen = toScreen.map(region);
        const QRegion systemClip = painter.paintEngine()->systemClip();
        if (!systemClip.isEmpty()) onScreen &= systemClip;
        if (painter.hasClipping()) onScreen &= toScreen.map(painter.clipRegion());
        const QPoint offset(-static_cast<int>(toScreen.dx()), -static_cast<int>(toScreen.dy()));
        for (const QRect& rect : onScreen) PaintBoard(scene.Current(), art, *screen, rect, offset);
        return;
    }
    const qreal dpr = art.DevicePixelRatio();
    const QRect board(0, 0, art.ToDevice(kBoardImageWidth), art.ToDevice(kBoardImageHeight));
    const QRect area = region.boundingRect();
    // Where board pixels fall one to one on whole screen pixels, bands of a
    // few lines meet exactly. At a fractional scale the painter resamples, and
    // where a band met the next its rounding could take another board pixel
    // than one picture of the whole area would; there the area is one band.
    const QTransform toScreen = painter.deviceTransform();
    const bool oneToOne = IsWhole(toScreen.m22()) && IsWhole(toScreen.dy()) && IsWhole(dpr);
    const int bandHeight = oneToOne ? kBandHeight : area.height();
    for (int top = area.top(); top <= area.bottom();) {
        const int bottom = std::min(area.bottom() + 1, top + bandHeight);
        const QRectF band(area.left(), top, area.width(), bottom - top);
        top = bottom;
        if (!region.intersects(band.toRect())) continue;
        const QRectF source(band.x() * dpr, band.y() * dpr, band.width() * dpr,
                            band.height() * dpr);
        // A device pixel to spare on every side, so that however the painter
        // rounds the source, it finds the board's own pixels there.
        const QRect device = QRect(QPoint(static_cast<int>(std::floor(source.left())) - 1,
                                          static_cast<int>(std::floor(source.top())) - 1),
                                   QPoint(static_cast<int>(std::ceil(source.right())),
                                          static_cast<int>(std::ceil(source.bottom())))) &
                             board;
        if (scratch.width() < device.width() || scratch.height() < device.height()) {
            scratch = QImage(std::max(scratch.width(), device.width()),
                             std::max(scratch.height(), device.height()), kBoardPixelFormat);
        }
        PaintBoard(scene.Current(), art, scratch, QRect(QPoint(0, 0), device.size()),
                   device.topLeft());
        painter.drawImage(band, scratch, source.translated(-device.topLeft()));
    }
}

}  // namespace tambly
