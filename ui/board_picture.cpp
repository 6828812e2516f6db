#include "ui/board_picture.h"

#include <sys/mman.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "game/types.h"

namespace tambly {

namespace {

constexpr int kFrameSize = 26;
constexpr int kStripWidth = 7 * kFrameSize;        // 182
constexpr int kSheetColumns = 3;
constexpr int kSheetRows = 4;
constexpr int kSheetWidth = kSheetColumns * kFrameSize;  // 78
constexpr int kSheetHeight = kSheetRows * kFrameSize;    // 104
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
QImage flattenOnWhite(const QImage& picture, int width, int height) {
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

QImage scaledTo(const QImage& picture, int width, int height, Qt::TransformationMode mode) {
    if (picture.width() == width && picture.height() == height) return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, mode)
        .convertToFormat(kOpaqueFormat);
}

// The board is the one big picture of the game (2.2 MB at scale 1, four times
// that at scale 2) and is written whole at start. Backed by huge pages where the
// system offers them, that takes a few page faults instead of hundreds, which
// shows in the time to the first window.
QImage MakeBoardImage(int width, int height) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const int stride = width * kBytesPerPixel;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    void* data = nullptr;
    if (posix_memalign(&data, kHugePage, bytes) != 0) return QImage(width, height, kOpaqueFormat);
    madvise(data, bytes, MADV_HUGEPAGE);
    return QImage(static_cast<uchar*>(data), width, height, stride, kOpaqueFormat,
                  [](void* buffer) { std::free(buffer); }, data);
}

// Copies the `from` rectangle of `source` to `target` with its top-left at
// (x, y); both rectangles are clipped to their pictures. Device pixels.
void copyPixels(QImage& target, int x, int y, const QImage& source, QRect from) {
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
inline QRgb multiplyByAlpha(QRgb pixel, uint alpha) {
    uint redBlue = (pixel & 0x00FF00FFu) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    uint alphaGreen = ((pixel >> 8) & 0x00FF00FFu) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return alphaGreen | redBlue;
}

}  // namespace

BoardPicture::BoardPicture(const QImage& cellStrip, const QImage& blinkSheet, qreal devicePixelRatio)
    : m_dpr(devicePixelRatio > 0 ? devicePixelRatio : 1.0), m_digitFont(makeDigitFont()) {
    // At 1x the sprites stay pixel-exact copies; at any other ratio they are
    // resampled smoothly once here rather than on every draw.
    const bool native = m_dpr == 1.0;
    const Qt::TransformationMode resample = native ? Qt::FastTransformation : Qt::SmoothTransformation;

    const QImage strip = flattenOnWhite(cellStrip, kStripWidth, kFrameSize);
    m_strip = scaledTo(strip, toDevice(kStripWidth), toDevice(kFrameSize), resample);

    // A blink frame goes into the cell's own 25 x 25 pixels, one pixel smaller
    // than it is drawn, so the neighbours' border lines around it survive.
    const QImage sheet = flattenOnWhite(blinkSheet, kSheetWidth, kSheetHeight);
    const int blinkSize = static_cast<int>(std::ceil(kCellPitch * m_dpr));
    for (int kind = 0; kind < kSheetColumns; ++kind) {
        for (int row = 0; row < kSheetRows; ++row) {
            const QImage frame = sheet.copy(kind * kFrameSize, row * kFrameSize, kFrameSize, kFrameSize);
            m_blink[static_cast<std::size_t>(kind * kSheetRows + row)] =
                scaledTo(frame, blinkSize, blinkSize, resample);
        }
    }

    m_board = MakeBoardImage(toDevice(kBoardImageWidth), toDevice(kBoardImageHeight));
    m_board.setDevicePixelRatio(m_dpr);
    m_board.fill(Qt::white);
    renderGlyphs();
}

BoardPicture BoardPicture::fromResources(qreal devicePixelRatio) {
    return BoardPicture(QImage(QStringLiteral(":/images/cell_strip.png")),
                        QImage(QStringLiteral(":/images/blink_sheet.png")), devicePixelRatio);
}

QFont BoardPicture::makeDigitFont() {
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

int BoardPicture::toDevice(int logical) const {
    return static_cast<int>(std::lround(logical * m_dpr));
}

bool BoardPicture::isOnBoard(int column, int line) {
    return column >= 1 && column <= kColumns && line >= 1 && line <= kLines;
}

void BoardPicture::renderGlyphs() {
    // Each digit is rendered once, at the device pixel ratio, into a transparent
    // cell-sized picture; drawing a digit is then only a blend of its ink.
    const int size = static_cast<int>(std::ceil(kCellPitch * m_dpr));
    const int baseline = kDigitTop + QFontMetrics(m_digitFont).ascent();
    for (int digit = 1; digit <= 9; ++digit) {
        QImage pixels(size, size, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        pixels.setDevicePixelRatio(m_dpr);
        {
            QPainter painter(&pixels);
            painter.setFont(m_digitFont);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(kDigitLeft, baseline), QString::number(digit));
        }
        QRect ink;
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                if (qAlpha(row[x]) != 0) ink |= QRect(x, y, 1, 1);
            }
        }
        m_glyphs[static_cast<std::size_t>(digit)] = Glyph{pixels, ink};
    }
}

void BoardPicture::DrawSprite(int column, int line, int frame) {
    if (!isOnBoard(column, line)) return;
    const QRect from(toDevice(frame), 0, toDevice(frame + kFrameSize) - toDevice(frame),
                     toDevice(kFrameSize));
    copyPixels(m_board, toDevice(CellToPixel(column)), toDevice(CellToPixel(line)), m_strip, from);
}

void BoardPicture::DrawDigit(int column, int line, int digit) {
    if (!isOnBoard(column, line) || digit < 1 || digit > 9) return;
    const Glyph& glyph = m_glyphs[static_cast<std::size_t>(digit)];
    const int left = toDevice(CellToPixel(column));
    const int top = toDevice(CellToPixel(line));
    const QRect placed = glyph.ink.translated(left, top) & m_board.rect();
    if (placed.isEmpty()) return;

    uchar* bits = m_board.bits();
    const qsizetype stride = m_board.bytesPerLine();
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(glyph.pixels.constScanLine(y - top));
        auto* target = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = placed.left(); x <= placed.right(); ++x) {
            // Premultiplied source-over onto an opaque pixel, which stays opaque.
            const QRgb ink = source[x - left];
            const uint alpha = qAlpha(ink);
            if (alpha == 0) continue;
            target[x] = ink + multiplyByAlpha(target[x], 255 - alpha);
        }
    }
}

void BoardPicture::DrawBlinkFrame(int column, int line, int kind, int row) {
    if (!isOnBoard(column, line) || kind < 0 || kind >= kSheetColumns || row < 0) return;
    // Row 4, the blink's fifth frame, lies below the sheet: it keeps row 3.
    const int shown = row < kSheetRows ? row : kSheetRows - 1;
    const QImage& frame = m_blink[static_cast<std::size_t>(kind * kSheetRows + shown)];
    const int x = CellToPixel(column);
    const int y = CellToPixel(line);
    // Exactly the cell's own pixels, also where a fractional ratio rounds the
    // cell one device pixel narrower than the prepared frame.
    const QRect from(0, 0, toDevice(x + kCellPitch) - toDevice(x), toDevice(y + kCellPitch) - toDevice(y));
    copyPixels(m_board, toDevice(x), toDevice(y), frame, from);
}

void BoardPicture::SlideCapture(int removedLineTop) {
    const int top = qBound(0, removedLineTop, kBoardImageHeight);
    const int deviceTop = toDevice(top);
    // As large as the board itself, so it is made at the first slide only.
    if (m_slide.isNull()) {
        m_slide = QImage(toDevice(kBoardImageWidth), toDevice(kSlideHeight), kOpaqueFormat);
        m_slide.setDevicePixelRatio(m_dpr);
        m_slide.fill(Qt::white);
    }
    copyPixels(m_slide, 0, 0, m_board,
               QRect(0, deviceTop, m_board.width(), m_board.height() - deviceTop));
    // Nine whole strips, each one cell further right: every draw hides all but
    // the first 25 columns of the one before, so what stays is a row of empty
    // cells (the empty frame without its right border), the last one clipped.
    const int stripTop = toDevice(kBoardImageHeight - top);
    for (int i = 1; i <= kColumns; ++i) {
        copyPixels(m_slide, toDevice(kCellPitch * (i - 1)), stripTop, m_strip, m_strip.rect());
    }
}

void BoardPicture::SlideDraw(int y) {
    copyPixels(m_board, 0, toDevice(y), m_slide, m_slide.rect());
}

}  // namespace tambly
