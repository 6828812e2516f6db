#pragma once
// Where the rules draw the Board: cells, digits, blink frames and the slide of
// a removed line. The board picture draws these itself; the rules' tests use
// a recording fake that keeps the last frame of every cell.

#include "game/types.h"

namespace tambly {

class BoardCanvas {
  public:
    virtual ~BoardCanvas() = default;

    // Positions passed here are always cells of the Board.
    virtual void DrawSprite(int column, int line, Frame frame) = 0;
    // Lays a digit 1..9 over whatever the cell shows (never called for 0).
    virtual void DrawDigit(int column, int line, int digit) = 0;
    // Blink sheet frame `row` of column `kind`, scaled into the cell's 25 x 25 pixels.
    virtual void DrawBlinkFrame(int column, int line, int kind, int row) = 0;
    // Line-removal slide: take the Board from y = removedLineTop down, with a
    // row of empty cells under it ...
    virtual void SlideCapture(int removedLineTop) = 0;
    // ... and draw it back onto the Board with its top at y.
    virtual void SlideDraw(int y) = 0;
};

}  // namespace tambly
