#pragma once
// The pieces the board is drawn from, made for one device pixel ratio: the
// frames of the cell strip and of the blink sheet, and the bold digits.
//
// All positions given here are logical pixels of the 225 x 2500 board; the
// pieces themselves are device pixels, so on a 2x screen the board stays
// sharp. Frames are scaled once, here; digits are real text rendered at the
// ratio, or for the whole ratios read as the art tool rendered them the same
// way. At a ratio like 1.25 a cell is 31 device pixels wide in some columns
// and 32 in others; every frame is made for each cell size, with its border
// lines kept crisp and equally thick, so the grid shows lines of one width
// everywhere.
//
// Laying a piece is plain pixel copying (no QPainter per call): a full board
// on screen is some 200 cells, each drawn whenever it is exposed.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>

#include "game/types.h"

namespace tambly {

// The board holds every cell at the rules' pitch: 225 x 2500 logical pixels.
inline constexpr int kBoardImageWidth = kColumns * kCellPitch;
inline constexpr int kBoardImageHeight = kLines * kCellPitch;

// Pictures laid on the board all share this format, so a copy between them is
// a row-by-row memcpy.
inline constexpr QImage::Format kBoardPixelFormat = QImage::Format_RGB32;

// Copies `source` to `target` with its top-left at (x, y), only where it falls
// inside `clip`. Device pixels; both pictures in kBoardPixelFormat.
void CopyPixels(QImage& target, int x, int y, const QImage& source, QRect clip);

class BoardArt {
  public:
    // The frames of the blink sheet: three columns of four rows.
    static constexpr int kBlinkKinds = 3;
    static constexpr int kBlinkRows = 4;

    // cellStrip: the 182 x 26 strip of seven cell frames; blinkSheet: the 78 x 104
    // sheet of 3 columns x 4 rows of blink frames. Both are taken as opaque
    // pictures on white (transparent pixels become white), cut or padded with
    // white to exactly these sizes. A picture whose device pixel ratio is 2 or
    // 3 is the same art drawn at that scale, with that many times the pixels.
    // digitSheet: the nine digits as RenderDigits draws them for this ratio;
    // without it, or at another size, they are rendered here.
    BoardArt(const QImage& cellStrip, const QImage& blinkSheet, qreal devicePixelRatio = 1.0,
             const QImage& digitSheet = QImage());

    // The same with the pictures built into the program, drawn at the scale
    // that suits the ratio.
    static BoardArt FromResources(qreal devicePixelRatio = 1.0);

    qreal DevicePixelRatio() const { return dpr_; }
    // Device pixels across one grid line: the whole pixels that one logical
    // pixel covers, at least one, so every line is the same width.
    int LineWidth() const { return lineWidth_; }
    // The device pixel where a logical position falls.
    int ToDevice(int logical) const;

    // The strip frame that shows `frame`, sized for the cell whose top-left
    // logical pixel is (x, y): one grid line wider and taller than the cell,
    // so laid at the cell's corner it covers the neighbours' border lines.
    // Each frame is made at the size asked for when first asked: a new board
    // shows two of the seven, and a whole scale has one cell size.
    const QImage& Sprite(Frame frame, int x, int y) const;
    // Blink sheet frame of column `kind` (0..2) and row `row` (0..3), sized to
    // the cell's own pixels only, leaving its right and bottom border lines
    // (which belong to the neighbours) alone. Made at the first call: 48
    // resized pictures (and, for the built-in art, the reading of the sheet)
    // that the start of the game does without.
    const QImage& Blink(int kind, int row, int x, int y) const;
    // Lays the bold digit 1..9 over whatever `target` shows in a cell whose
    // top-left device pixel is (left, top), its text's top-left corner at
    // (10, 6) inside the cell, without any background; only inside `clip`.
    void LayDigit(QImage& target, int left, int top, int digit, QRect clip) const;

    // The bold sans-serif the digits are written in, about 11 pixels high.
    static QFont MakeDigitFont();
    // The digits 1..9 side by side, each in a transparent square of
    // DigitSide device pixels with its text's top-left corner at (10, 6)
    // logical pixels, black, premultiplied ARGB. The art tool writes these
    // for the ratios 1, 2 and 3 (images/digits.png and its @2x and @3x).
    static QImage RenderDigits(qreal devicePixelRatio);
    // Device pixels across a digit's square: a cell's pitch, rounded up.
    static int DigitSide(qreal devicePixelRatio);

  private:
    struct Glyph {
        QImage pixels;  // premultiplied ARGB, cell-sized, transparent around the ink
        QRect ink;      // device pixels of the image that carry any ink
    };

    // A frame for each of the (at most two) cell widths and heights a
    // fractional ratio gives, indexed 2 * wider + taller (each 0 or 1).
    using SizedFrames = std::array<QImage, 4>;

    // Which of the SizedFrames fits the cell whose top-left logical pixel is (x, y).
    int SizeIndex(int x, int y) const;
    // A 26 x 26 frame (drawn at `scale`) redrawn for a cell of `width` x
    // `height` device pixels: its border lines `lineWidth_` thick on both
    // sides, its inside resampled.
    QImage DeviceFrame(const QImage& frame, int scale, int width, int height) const;
    // `frame` (26 x 26 frame pixels drawn at `scale`) at the size of SizedFrames' `sizeIndex`.
    QImage SizedFrame(const QImage& frame, int scale, int sizeIndex, bool forBlink) const;
    // The scale a picture was drawn at: its device pixel ratio, 1 to 3.
    static int ArtScale(const QImage& picture);
    void CutGlyphs(const QImage& sheet);
    void MakeBlinkFrames() const;

    qreal dpr_;
    int lineWidth_;
    int narrowestCell_;  // device pixels of the smaller cell pitch
    int stripScale_;     // the scale the cell strip was drawn at
    QImage strip_;       // the cell strip on white, which the frames are cut from
    // The cell strip's frames, by frame index, each made when first laid.
    mutable std::array<SizedFrames, 7> stripFrames_{};
    // The blink sheet until its frames are made; then the frames at cell
    // size, index kBlinkRows * kind + row. The built-in sheet is read then
    // from blinkSheetPath_.
    mutable QImage blinkSheet_;
    QString blinkSheetPath_;
    mutable std::array<SizedFrames, kBlinkKinds * kBlinkRows> blink_{};
    std::array<Glyph, 10> glyphs_{};  // index = digit; 0 stays empty
};

}  // namespace tambly
