#include "ui/board_picture.h"

#include <sys/mman.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/types.h"
#include "ui/scaled_art.h"

namespace tambly {

namespace {

constexpr int kFrameSize = 26;
constexpr int kStripWidth = 7 * kFrameSize;  // 182
// The strip holds the seven frames side by side in the order of Frame, so a
// frame is named by its x offset: 0, 26, 52, ... 156.
constexpr int StripX(Frame frame) {
    return frame * kFrameSize;
}
static_assert(StripX(RangeEndFrame) + kFrameSize == kStripWidth, "seven frames, the last at 156");
constexpr int kSheetColumns = 3;
constexpr int kSheetRows = 4;
constexpr int kSheetWidth = kSheetColumns * kFrameSize;       // 78
constexpr int kSheetHeight = kSheetRows * kFrameSize;         // 104
constexpr int kSlideHeight = kBoardImageHeight + kCellPitch;  // 2525
// Where the digit's text box starts inside its cell.
constexpr int kDigitLeft = 10;
constexpr int kDigitTop = 6;

// Board, slide bitmap and the pictures all share this format, so a copy
// between them is a row-by-row memcpy.
constexpr QImage::Format kOpaqueFormat = QImage::Format_RGB32;
constexpr int kBytesPerPixel = 4;

// The pictures are treated like bitmaps on a white canvas: whatever the file
// leaves transparent, and whatever it lacks of the expected size, is white.
QImage FlattenOnWhite(const QImage& picture, int width, int height) {
    QImage canvas(width, height, kOpaqueFormat);
    canvas.fill(Qt::white);
    if (!picture.isNull()) {
        QImage source = picture;
        source.setDevicePixelRatio(1.0);
        QPainter painter(&canvas);
        painter.drawImage(0, 0, source);
    }
    return canvas;
}

QImage ScaledTo(const QImage& picture, int width, int height, Qt::TransformationMode mode) {
    if (picture.width() == width && picture.height() == height) return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, mode)
        .convertToFormat(kOpaqueFormat);
}

// The board is the one big picture of the game (2.2 MB at scale 1, four times
// that at scale 2) and is written whole at start. Backed by huge pages where the
// system offers them, that takes a few page faults instead of hundreds, which
// shows in the time to the first window. The memory is rounded up to whole huge
// pages (4 MB at scale 1): a tail in small pages took as long to fill and redraw
// as the first 2 MB (its page faults and address translations), some 0.8 ms
// more at start, for 1.75 MB that stays unused.
QImage MakeBoardImage(int width, int height) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const int stride = width * kBytesPerPixel;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    const std::size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* data = nullptr;
    if (posix_memalign(&data, kHugePage, whole) != 0) return QImage(width, height, kOpaqueFormat);
    madvise(data, whole, MADV_HUGEPAGE);
    return QImage(
        static_cast<uchar*>(data), width, height, stride, kOpaqueFormat,
        [](void* buffer) { std::free(buffer); }, data);
}

// Copies the `from` rectangle of `source` to `target` with its top-left at
// (x, y); both rectangles are clipped to their pictures. Device pixels.
void CopyPixels(QImage& target, int x, int y, const QImage& source, QRect from) {
    const QRect available = from & source.rect();
    if (available.isEmpty()) return;
    x += available.x() - from.x();
    y += available.y() - from.y();
    const QRect placed = QRect(x, y, available.width(), available.height()) & target.rect();
    if (placed.isEmpty()) return;
    const int sourceX = available.x() + (placed.x() - x);
    const int sourceY = available.y() + (placed.y() - y);

    uchar* targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    const uchar* sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    const std::size_t rowBytes = static_cast<std::size_t>(placed.width()) * kBytesPerPixel;
    for (int row = 0; row < placed.height(); ++row) {
        std::memcpy(targetBits + (placed.y() + row) * targetStride + placed.x() * kBytesPerPixel,
                    sourceBits + (sourceY + row) * sourceStride + sourceX * kBytesPerPixel,
                    rowBytes);
    }
}

// Multiplies all four channels of a pixel by alpha / 255, two channels per
// multiplication: the digit blend runs for every ink pixel of a full redraw.
inline QRgb MultiplyByAlpha(QRgb pixel, uint alpha) {
    uint redBlue = (pixel & 0x00FF00FFu) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    uint alphaGreen = ((pixel >> 8) & 0x00FF00FFu) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return alphaGreen | redBlue;
}

}  // namespace

BoardPicture::BoardPicture(const QImage& cellStrip, const QImage& blinkSheet,
                           qreal devicePixelRatio)
    : dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      lineWidth_(std::max(1, static_cast<int>(std::floor(dpr_)))),
      narrowestCell_(static_cast<int>(std::floor(kCellPitch * dpr_))),
      digitFont_(MakeDigitFont()) {
    const int stripScale = ArtScale(cellStrip);
    const int stripFrame = kFrameSize * stripScale;
    const QImage strip = FlattenOnWhite(cellStrip, kStripWidth * stripScale, stripFrame);
    for (int k = 0; k < static_cast<int>(strip_.size()); ++k) {
        strip_[static_cast<std::size_t>(k)] = MakeSizedFrames(
            strip.copy(k * stripFrame, 0, stripFrame, stripFrame), stripScale, false);
    }

    blinkSheet_ = blinkSheet;

    board_ = MakeBoardImage(ToDevice(kBoardImageWidth), ToDevice(kBoardImageHeight));
    board_.setDevicePixelRatio(dpr_);
    board_.fill(Qt::white);
    RenderGlyphs();
}

BoardPicture::SizedFrames BoardPicture::MakeSizedFrames(const QImage& frame, int scale,
                                                        bool forBlink) const {
    SizedFrames sized;
    for (int wider = 0; wider < 2; ++wider) {
        for (int taller = 0; taller < 2; ++taller) {
            const int width = narrowestCell_ + wider;
            const int height = narrowestCell_ + taller;
            QImage& target = sized[static_cast<std::size_t>(2 * wider + taller)];
            if (dpr_ == 1.0 && scale == 1) {
                // At 1x the frames stay pixel-exact copies of the art.
                target = forBlink ? ScaledTo(frame, width, height, Qt::FastTransformation) : frame;
            } else {
                const QImage drawn = DeviceFrame(frame, scale, width, height);
                target = forBlink ? drawn.copy(0, 0, width, height) : drawn;
            }
        }
    }
    return sized;
}

QImage BoardPicture::DeviceFrame(const QImage& frame, int scale, int width, int height) const {
    // Nine pieces: the four border lines and corners of the art (`scale`
    // pixels thick) are stretched along the line only, to exactly lineWidth_
    // across; the inside is resampled smoothly to what is left. Art drawn at
    // the screen's own scale is copied unchanged.
    const int line = lineWidth_;
    const int fromX[4] = {0, scale, (kFrameSize - 1) * scale, kFrameSize * scale};
    const int toX[4] = {0, line, width, width + line};
    const int toY[4] = {0, line, height, height + line};
    QImage target(width + line, height + line, kOpaqueFormat);
    QPainter painter(&target);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const QRect from(fromX[i], fromX[j], fromX[i + 1] - fromX[i], fromX[j + 1] - fromX[j]);
            const QRect to(toX[i], toY[j], toX[i + 1] - toX[i], toY[j + 1] - toY[j]);
            if (to.isEmpty()) continue;
            painter.drawImage(to.topLeft(),
                              frame.copy(from).scaled(to.size(), Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));
        }
    }
    return target;
}

const QImage& BoardPicture::FrameFor(const SizedFrames& frames, int x, int y) const {
    const int wider = qBound(0, ToDevice(x + kCellPitch) - ToDevice(x) - narrowestCell_, 1);
    const int taller = qBound(0, ToDevice(y + kCellPitch) - ToDevice(y) - narrowestCell_, 1);
    return frames[static_cast<std::size_t>(2 * wider + taller)];
}

BoardPicture BoardPicture::FromResources(qreal devicePixelRatio) {
    return BoardPicture(ArtForRatio(QStringLiteral(":/images/cell_strip.png"), devicePixelRatio),
                        ArtForRatio(QStringLiteral(":/images/blink_sheet.png"), devicePixelRatio),
                        devicePixelRatio);
}

int BoardPicture::ArtScale(const QImage& picture) {
    return std::clamp(static_cast<int>(std::lround(picture.devicePixelRatio())), 1, 3);
}

QFont BoardPicture::MakeDigitFont() {
    // The classic look is an 11-pixel bold sans-serif; DejaVu Sans is on every
    // Debian desktop, and "Sans" lets fontconfig pick the nearest one elsewhere.
    const QString family = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))
                               ? QStringLiteral("DejaVu Sans")
                               : QStringLiteral("Sans");
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

int BoardPicture::ToDevice(int logical) const {
    return static_cast<int>(std::lround(logical * dpr_));
}

bool BoardPicture::IsOnBoard(int column, int line) {
    return column >= 1 && column <= kColumns && line >= 1 && line <= kLines;
}

void BoardPicture::RenderGlyphs() {
    // Each digit is rendered once, at the device pixel ratio, into a transparent
    // cell-sized picture; drawing a digit is then only a blend of its ink.
    // A digit is one glyph at the pen position, so it is drawn as a glyph run:
    // the same pixels as drawing its text, without setting up text shaping for
    // a face that shows nothing else (a millisecond at start).
    const int size = static_cast<int>(std::ceil(kCellPitch * dpr_));
    const int baseline = kDigitTop + QFontMetrics(digitFont_).ascent();
    const QRawFont face = QRawFont::fromFont(digitFont_);
    for (int digit = 1; digit <= 9; ++digit) {
        QImage pixels(size, size, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        pixels.setDevicePixelRatio(dpr_);
        {
            QGlyphRun glyph;
            glyph.setRawFont(face);
            glyph.setGlyphIndexes(face.glyphIndexesForString(QString::number(digit)));
            glyph.setPositions({QPointF(0, 0)});
            QPainter painter(&pixels);
            painter.setPen(Qt::black);
            painter.drawGlyphRun(QPointF(kDigitLeft, baseline), glyph);
        }
        QRect ink;
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                if (qAlpha(row[x]) != 0) ink |= QRect(x, y, 1, 1);
            }
        }
        glyphs_[static_cast<std::size_t>(digit)] = Glyph{pixels, ink};
    }
}

void BoardPicture::DrawSprite(int column, int line, Frame frame) {
    if (!IsOnBoard(column, line)) return;
    const auto index = static_cast<std::size_t>(frame);
    if (index >= strip_.size()) return;
    const int x = CellToPixel(column);
    const int y = CellToPixel(line);
    const QImage& sprite = FrameFor(strip_[index], x, y);
    CopyPixels(board_, ToDevice(x), ToDevice(y), sprite, sprite.rect());
    changed_ |= QRect(x, y, kFrameSize, kFrameSize);
}

QRect BoardPicture::TakeChanged() {
    const QRect changed = changed_ & QRect(0, 0, kBoardImageWidth, kBoardImageHeight);
    changed_ = QRect();
    return changed;
}

void BoardPicture::DrawDigit(int column, int line, int digit) {
    if (!IsOnBoard(column, line) || digit < 1 || digit > 9) return;
    const Glyph& glyph = glyphs_[static_cast<std::size_t>(digit)];
    const int left = ToDevice(CellToPixel(column));
    const int top = ToDevice(CellToPixel(line));
    const QRect placed = glyph.ink.translated(left, top) & board_.rect();
    if (placed.isEmpty()) return;
    changed_ |= QRect(CellToPixel(column), CellToPixel(line), kCellPitch, kCellPitch);

    uchar* bits = board_.bits();
    const qsizetype stride = board_.bytesPerLine();
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(glyph.pixels.constScanLine(y - top));
        auto* target = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = placed.left(); x <= placed.right(); ++x) {
            // Premultiplied source-over onto an opaque pixel, which stays opaque.
            const QRgb ink = source[x - left];
            const uint alpha = qAlpha(ink);
            if (alpha == 0) continue;
            target[x] = ink + MultiplyByAlpha(target[x], 255 - alpha);
        }
    }
}

void BoardPicture::MakeBlinkFrames() {
    // A blink frame goes into the cell's own 25 x 25 pixels, one pixel smaller
    // than it is drawn, so the neighbours' border lines around it survive.
    const int sheetScale = ArtScale(blinkSheet_);
    const int sheetFrame = kFrameSize * sheetScale;
    const QImage sheet =
        FlattenOnWhite(blinkSheet_, kSheetWidth * sheetScale, kSheetHeight * sheetScale);
    for (int kind = 0; kind < kSheetColumns; ++kind) {
        for (int row = 0; row < kSheetRows; ++row) {
            const QImage frame =
                sheet.copy(kind * sheetFrame, row * sheetFrame, sheetFrame, sheetFrame);
            blink_[static_cast<std::size_t>(kind * kSheetRows + row)] =
                MakeSizedFrames(frame, sheetScale, true);
        }
    }
    blinkSheet_ = QImage();
}

void BoardPicture::DrawBlinkFrame(int column, int line, int kind, int row) {
    if (!IsOnBoard(column, line) || kind < 0 || kind >= kSheetColumns || row < 0) return;
    if (blink_[0][0].isNull()) MakeBlinkFrames();
    // Row 4, the blink's fifth frame, lies below the sheet: it keeps row 3.
    const int shown = row < kSheetRows ? row : kSheetRows - 1;
    const int x = CellToPixel(column);
    const int y = CellToPixel(line);
    const QImage& frame =
        FrameFor(blink_[static_cast<std::size_t>(kind * kSheetRows + shown)], x, y);
    CopyPixels(board_, ToDevice(x), ToDevice(y), frame, frame.rect());
    changed_ |= QRect(x, y, kCellPitch, kCellPitch);
}

void BoardPicture::SlideCapture(int removedLineTop) {
    const int top = qBound(0, removedLineTop, kBoardImageHeight);
    const int deviceTop = ToDevice(top);
    // As large as the board itself, so it is made at the first slide only.
    if (slide_.isNull()) {
        slide_ = QImage(ToDevice(kBoardImageWidth), ToDevice(kSlideHeight), kOpaqueFormat);
        slide_.setDevicePixelRatio(dpr_);
        slide_.fill(Qt::white);
    }
    CopyPixels(slide_, 0, 0, board_,
               QRect(0, deviceTop, board_.width(), board_.height() - deviceTop));
    // Nine empty frames, each one cell further right and hiding the right
    // border of the one before; the board clips the last one's. They take the
    // cell sizes of the board's last line, the one they are to become.
    const int stripTop = ToDevice(kBoardImageHeight - top);
    for (int i = 1; i <= kColumns; ++i) {
        const QImage& empty = FrameFor(strip_[0], CellToPixel(i), CellToPixel(kLines));
        CopyPixels(slide_, ToDevice(CellToPixel(i)), stripTop, empty, empty.rect());
    }
}

void BoardPicture::SlideDraw(int y) {
    CopyPixels(board_, 0, ToDevice(y), slide_, slide_.rect());
    changed_ |= QRect(0, y, kBoardImageWidth, kBoardImageHeight - y);
}

}  // namespace tambly
