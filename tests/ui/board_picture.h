#pragma once
// The board drawn the way the game first drew it: one image of the whole
// 100-line column at device resolution, every drawing call painting straight
// into it, and a slide bitmap as large for a removed line. The game now keeps
// the board as a BoardScene and paints only what is on screen; this image
// stays here as the reference that painting is checked against, pixel for
// pixel, at every scale.
//
// All coordinates are logical pixels of the 225 x 2500 board.

#include <QImage>
#include <QRect>

#include "game/board_canvas.h"
#include "ui/board_art.h"

namespace tambly::testing {

class BoardPicture : public BoardCanvas {
  public:
    BoardPicture(const QImage& cellStrip, const QImage& blinkSheet, qreal devicePixelRatio = 1.0)
        : BoardPicture(BoardArt(cellStrip, blinkSheet, devicePixelRatio)) {}
    explicit BoardPicture(BoardArt art);
    static BoardPicture FromResources(qreal devicePixelRatio = 1.0);

    // Positions are columns 1..9 and lines 1..100; a position off the board
    // draws nothing at all.

    // Copies the strip frame to the cell's top-left pixel; the right and
    // bottom edges of the board clip it.
    void DrawSprite(int column, int line, Frame frame) override;
    // Lays the bold digit over the cell; digit 0 draws nothing.
    void DrawDigit(int column, int line, int digit) override;
    // The blink frame into the cell's own pixels; rows past 3 repeat row 3.
    void DrawBlinkFrame(int column, int line, int kind, int row) override;
    // Copies the board from y = removedLineTop to its bottom into the top of
    // the slide bitmap and lays a row of empty cells right under it.
    void SlideCapture(int removedLineTop) override;
    // Draws the whole slide bitmap onto the board with its top-left corner at
    // (0, y); whatever falls below the board is cut off.
    void SlideDraw(int y) override;

    const QImage& Image() const { return board_; }
    const QImage& SlideBitmap() const { return slide_; }
    const BoardArt& Art() const { return art_; }
    qreal DevicePixelRatio() const { return art_.DevicePixelRatio(); }
    int LineWidth() const { return art_.LineWidth(); }
    QFont DigitFont() const { return BoardArt::MakeDigitFont(); }
    static QFont MakeDigitFont() { return BoardArt::MakeDigitFont(); }

  private:
    static bool IsOnBoard(int column, int line);
    int ToDevice(int logical) const { return art_.ToDevice(logical); }

    BoardArt art_;
    QImage board_;
    QImage slide_;  // made at the first slide
};

}  // namespace tambly::testing
