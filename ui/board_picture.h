#pragma once
// The board image and everything that is drawn into it: the cell frames from the
// cell strip, the blink frames from the blink sheet, the bold digits, and the
// slide bitmap that carries the lines under a removed line upwards.
//
// All coordinates here are logical pixels of the 225 x 2500 board. The pixels
// themselves are kept at the screen's device pixel ratio, so on a 2x screen the
// board stays sharp: frames are scaled once, at construction, and digits are
// rendered as real text at that ratio. At a ratio like 1.25 a cell is 31 device
// pixels wide in some columns and 32 in others; every frame is made for each
// cell size, with its border lines kept crisp and equally thick, so the grid
// shows lines of one width everywhere.
//
// Drawing is plain pixel copying (no QPainter per call): RefreshBoard redraws
// all 900 cells after every move, and that has to stay far below a frame time.

#include <QFont>
#include <QImage>
#include <QRect>
#include <array>

#include "game/board_canvas.h"
#include "game/types.h"

namespace tambly {

// The board image holds every cell at the rules' pitch: 225 x 2500 pixels.
inline constexpr int kBoardImageWidth = kColumns * kCellPitch;
inline constexpr int kBoardImageHeight = kLines * kCellPitch;

class BoardPicture : public BoardCanvas {
  public:
    // cellStrip: the 182 x 26 strip of seven cell frames; blinkSheet: the 78 x 104
    // sheet of 3 columns x 4 rows of blink frames. Both are taken as opaque
    // pictures on white (transparent pixels become white), cut or padded with
    // white to exactly these sizes. A picture whose device pixel ratio is 2 or
    // 3 is the same art drawn at that scale, with that many times the pixels.
    BoardPicture(const QImage& cellStrip, const QImage& blinkSheet, qreal devicePixelRatio = 1.0);

    // The same with the two pictures built into the program, drawn at the
    // scale that suits the ratio.
    static BoardPicture FromResources(qreal devicePixelRatio = 1.0);

    // Positions are columns 1..9 and lines 1..100. A position off the board (the
    // cleared picks (0, 0) of a blink cut short by an undo, for instance) draws
    // nothing at all.

    // Copies the 26 x 26 strip frame that shows `frame` to the cell's top-left
    // pixel; the right and bottom edges of the board clip it.
    void DrawSprite(int column, int line, Frame frame) override;
    // Lays the bold digit over the cell, its text's top-left corner at (10, 6)
    // inside the cell, without any background. Digit 0 (and anything outside
    // 1..9) draws nothing.
    void DrawDigit(int column, int line, int digit) override;
    // Scales the blink sheet frame of column `kind` (0..2) and row `row` into
    // the cell's own 25 x 25 pixels, leaving its right and bottom border lines
    // (which belong to the neighbours) alone. The sheet has rows 0..3 only; the
    // blink's fifth frame (row 4, and any later row) repeats row 3, the settled
    // look the cell keeps until the refresh 100 ms later.
    void DrawBlinkFrame(int column, int line, int kind, int row) override;

    // Line-removal slide: copies the board from y = removedLineTop to its bottom
    // into the top of the slide bitmap and lays a row of empty cells (the left
    // 25 x 26 pixels of the empty frame, nine times) right under it.
    void SlideCapture(int removedLineTop) override;
    // Draws the whole slide bitmap onto the board with its top-left corner at
    // (0, y); whatever falls below the board is cut off.
    void SlideDraw(int y) override;

    // The part of the board drawn since the last call, in logical pixels; the
    // view repaints it.
    QRect TakeChanged();

    const QImage& Image() const { return board_; }
    const QImage& SlideBitmap() const { return slide_; }
    qreal DevicePixelRatio() const { return dpr_; }
    // Device pixels across one grid line: the whole pixels that one logical
    // pixel covers, at least one, so every line is the same width.
    int LineWidth() const { return lineWidth_; }
    const QFont& DigitFont() const { return digitFont_; }

    // The bold sans-serif the digits are written in, about 11 pixels high.
    static QFont MakeDigitFont();

  private:
    struct Glyph {
        QImage pixels;  // premultiplied ARGB, cell-sized, transparent around the ink
        QRect ink;      // device pixels of the image that carry any ink
    };

    // A frame for each of the (at most two) cell widths and heights a
    // fractional ratio gives, indexed 2 * wider + taller (each 0 or 1).
    using SizedFrames = std::array<QImage, 4>;

    int ToDevice(int logical) const;
    static bool IsOnBoard(int column, int line);
    // The frame, sized for the cell whose top-left logical pixel is (x, y).
    const QImage& FrameFor(const SizedFrames& frames, int x, int y) const;
    // A 26 x 26 frame (drawn at `scale`) redrawn for a cell of `width` x
    // `height` device pixels: its border lines `lineWidth_` thick on both
    // sides, its inside resampled.
    QImage DeviceFrame(const QImage& frame, int scale, int width, int height) const;
    // `frame` is 26 x 26 frame pixels drawn at `scale`.
    SizedFrames MakeSizedFrames(const QImage& frame, int scale, bool forBlink) const;
    // The scale a picture was drawn at: its device pixel ratio, 1 to 3.
    static int ArtScale(const QImage& picture);
    void RenderGlyphs();
    // The blink frames from blinkSheet_, made at the first blink: 48 resized
    // pictures that the start of the game does without.
    void MakeBlinkFrames();

    qreal dpr_;
    int lineWidth_;
    int narrowestCell_;                    // device pixels of the smaller cell pitch
    std::array<SizedFrames, 7> strip_{};   // the cell strip's frames, by frame index
    QImage blinkSheet_;                    // the blink sheet until blink_ is made
    std::array<SizedFrames, 12> blink_{};  // blink frames at cell size, index 4*kind + row
    QFont digitFont_;
    std::array<Glyph, 10> glyphs_{};  // index = digit; 0 stays empty
    QImage board_;                    // Image2
    QImage slide_;                    // SlideBitmap, made at the first slide
    QRect changed_;                   // drawn since TakeChanged, logical pixels
};

}  // namespace tambly
