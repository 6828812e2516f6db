#include "ui/board_art.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>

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
constexpr int kSheetWidth = BoardArt::kBlinkKinds * kFrameSize;  // 78
constexpr int kSheetHeight = BoardArt::kBlinkRows * kFrameSize;  // 104
// Where the digit's text box starts inside its cell.
constexpr int kDigitLeft = 10;
constexpr int kDigitTop = 6;
constexpr int kBytesPerPixel = 4;

// The pictures are treated like bitmaps on a white canvas: whatever the file
// leaves transparent, and whatever it lacks of the expected size, is white.
QImage FlattenOnWhite(const QImage& picture, int width, int height) {
    QImage canvas(width, height, kBoardPixelFormat);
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
        .convertToFormat(kBoardPixelFormat);
}

// Multiplies all four channels of a pixel by alpha / 255, two channels per
// multiplication: the digit blend runs for every ink pixel on screen.
inline QRgb MultiplyByAlpha(QRgb pixel, uint alpha) {
    uint redBlue = (pixel & 0x00FF00FFu) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    uint alphaGreen = ((pixel >> 8) & 0x00FF00FFu) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return alphaGreen | redBlue;
}

}  // namespace

void CopyPixels(QImage& target, int x, int y, const QImage& source, QRect clip) {
    const QRect placed = QRect(x, y, source.width(), source.height()) & clip & target.rect();
    if (placed.isEmpty()) return;
    const int sourceX = placed.x() - x;
    const int sourceY = placed.y() - y;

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

BoardArt::BoardArt(const QImage& cellStrip, const QImage& blinkSheet, qreal devicePixelRatio,
                   const QImage& digitSheet)
    : dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      lineWidth_(std::max(1, static_cast<int>(std::floor(dpr_)))),
      narrowestCell_(static_cast<int>(std::floor(kCellPitch * dpr_))),
      stripScale_(ArtScale(cellStrip)),
      strip_(FlattenOnWhite(cellStrip, kStripWidth * stripScale_, kFrameSize * stripScale_)),
      blinkSheet_(blinkSheet) {
    const int side = DigitSide(dpr_);
    const bool fits = digitSheet.width() == 9 * side && digitSheet.height() == side;
    CutGlyphs(fits ? digitSheet.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                   : RenderDigits(dpr_));
}

BoardArt BoardArt::FromResources(qreal devicePixelRatio) {
    // The digits come drawn for the whole ratios 1, 2 and 3, which spares
    // the start a font of their own; any other ratio renders them.
    const qreal whole = std::round(devicePixelRatio);
    const QImage digits = whole >= 1 && whole <= 3 && devicePixelRatio == whole
                              ? ArtForRatio(QStringLiteral(":/images/digits.png"), whole)
                              : QImage();
    // The blink sheet is read with its frames, at the first blink.
    BoardArt art(ArtForRatio(QStringLiteral(":/images/cell_strip.png"), devicePixelRatio), QImage(),
                 devicePixelRatio, digits);
    art.blinkSheetPath_ = QStringLiteral(":/images/blink_sheet.png");
    return art;
}

int BoardArt::SizeIndex(int x, int y) const {
    const int wider = qBound(0, ToDevice(x + kCellPitch) - ToDevice(x) - narrowestCell_, 1);
    const int taller = qBound(0, ToDevice(y + kCellPitch) - ToDevice(y) - narrowestCell_, 1);
    return 2 * wider + taller;
}

QImage BoardArt::SizedFrame(const QImage& frame, int scale, int sizeIndex, bool forBlink) const {
    const int width = narrowestCell_ + sizeIndex / 2;
    const int height = narrowestCell_ + sizeIndex % 2;
    if (dpr_ == 1.0 && scale == 1) {
        // At 1x the frames stay pixel-exact copies of the art.
        return forBlink ? ScaledTo(frame, width, height, Qt::FastTransformation) : frame;
    }
    const QImage drawn = DeviceFrame(frame, scale, width, height);
    return forBlink ? drawn.copy(0, 0, width, height) : drawn;
}

QImage BoardArt::DeviceFrame(const QImage& frame, int scale, int width, int height) const {
    // Nine pieces: the four border lines and corners of the art (`scale`
    // pixels thick) are stretched along the line only, to exactly lineWidth_
    // across; the inside is resampled smoothly to what is left. Art drawn at
    // the screen's own scale is copied unchanged.
    const int line = lineWidth_;
    const int fromX[4] = {0, scale, (kFrameSize - 1) * scale, kFrameSize * scale};
    const int toX[4] = {0, line, width, width + line};
    const int toY[4] = {0, line, height, height + line};
    QImage target(width + line, height + line, kBoardPixelFormat);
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

int BoardArt::ArtScale(const QImage& picture) {
    return std::clamp(static_cast<int>(std::lround(picture.devicePixelRatio())), 1, 3);
}

QFont BoardArt::MakeDigitFont() {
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

int BoardArt::ToDevice(int logical) const {
    return static_cast<int>(std::lround(logical * dpr_));
}

int BoardArt::DigitSide(qreal devicePixelRatio) {
    return static_cast<int>(std::ceil(kCellPitch * devicePixelRatio));
}

QImage BoardArt::RenderDigits(qreal devicePixelRatio) {
    // A digit is one glyph at the pen position, so it is drawn as a glyph run:
    // the same pixels as drawing its text, without setting up text shaping for
    // a face that shows nothing else (a millisecond).
    const QFont font = MakeDigitFont();
    const int side = DigitSide(devicePixelRatio);
    const int baseline = kDigitTop + QFontMetrics(font).ascent();
    const QRawFont face = QRawFont::fromFont(font);
    QImage sheet(9 * side, side, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    for (int digit = 1; digit <= 9; ++digit) {
        QImage pixels(side, side, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        pixels.setDevicePixelRatio(devicePixelRatio);
        {
            QGlyphRun glyph;
            glyph.setRawFont(face);
            glyph.setGlyphIndexes(face.glyphIndexesForString(QString::number(digit)));
            glyph.setPositions({QPointF(0, 0)});
            QPainter painter(&pixels);
            painter.setPen(Qt::black);
            painter.drawGlyphRun(QPointF(kDigitLeft, baseline), glyph);
        }
        pixels.setDevicePixelRatio(1.0);
        QPainter sheetPainter(&sheet);
        sheetPainter.setCompositionMode(QPainter::CompositionMode_Source);
        sheetPainter.drawImage((digit - 1) * side, 0, pixels);
    }
    return sheet;
}

void BoardArt::CutGlyphs(const QImage& sheet) {
    // Each digit is kept as a transparent cell-sized picture with the box of
    // its ink; laying a digit is then only a blend of that ink.
    const int side = sheet.height();
    for (int digit = 1; digit <= 9; ++digit) {
        const QImage pixels = sheet.copy((digit - 1) * side, 0, side, side);
        QRect ink;
        for (int y = 0; y < side; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < side; ++x) {
                if (qAlpha(row[x]) != 0) ink |= QRect(x, y, 1, 1);
            }
        }
        glyphs_[static_cast<std::size_t>(digit)] = Glyph{pixels, ink};
    }
}

const QImage& BoardArt::Sprite(Frame frame, int x, int y) const {
    const int index = SizeIndex(x, y);
    QImage& sized = stripFrames_[static_cast<std::size_t>(frame)][static_cast<std::size_t>(index)];
    if (sized.isNull()) {
        const int side = kFrameSize * stripScale_;
        sized = SizedFrame(strip_.copy(StripX(frame) * stripScale_, 0, side, side), stripScale_,
                           index, false);
    }
    return sized;
}

void BoardArt::LayDigit(QImage& target, int left, int top, int digit, QRect clip) const {
    if (digit < 1 || digit > 9) return;
    const Glyph& glyph = glyphs_[static_cast<std::size_t>(digit)];
    const QRect placed = glyph.ink.translated(left, top) & clip & target.rect();
    if (placed.isEmpty()) return;

    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(glyph.pixels.constScanLine(y - top));
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = placed.left(); x <= placed.right(); ++x) {
            // Premultiplied source-over onto an opaque pixel, which stays opaque.
            const QRgb ink = source[x - left];
            const uint alpha = qAlpha(ink);
            if (alpha == 0) continue;
            row[x] = ink + MultiplyByAlpha(row[x], 255 - alpha);
        }
    }
}

void BoardArt::MakeBlinkFrames() const {
    if (!blinkSheetPath_.isEmpty()) blinkSheet_ = ArtForRatio(blinkSheetPath_, dpr_);
    // A blink frame goes into the cell's own 25 x 25 pixels, one pixel smaller
    // than it is drawn, so the neighbours' border lines around it survive.
    const int sheetScale = ArtScale(blinkSheet_);
    const int sheetFrame = kFrameSize * sheetScale;
    const QImage sheet =
        FlattenOnWhite(blinkSheet_, kSheetWidth * sheetScale, kSheetHeight * sheetScale);
    for (int kind = 0; kind < kBlinkKinds; ++kind) {
        for (int row = 0; row < kBlinkRows; ++row) {
            const QImage frame =
                sheet.copy(kind * sheetFrame, row * sheetFrame, sheetFrame, sheetFrame);
            SizedFrames& sized = blink_[static_cast<std::size_t>(kind * kBlinkRows + row)];
            for (int index = 0; index < static_cast<int>(sized.size()); ++index)
                sized[static_cast<std::size_t>(index)] = SizedFrame(frame, sheetScale, index, true);
        }
    }
    blinkSheet_ = QImage();
}

const QImage& BoardArt::Blink(int kind, int row, int x, int y) const {
    if (blink_[0][0].isNull()) MakeBlinkFrames();
    return blink_[static_cast<std::size_t>(kind * kBlinkRows + row)]
                 [static_cast<std::size_t>(SizeIndex(x, y))];
}

}  // namespace tambly
