#pragma once
// What the rules have drawn on the board, kept as a few bytes a cell rather
// than as pixels: the frame each cell was last given, the digits laid over
// it, and the line-removal slides. The board view paints the part on screen
// from this, at the screen's own resolution (board_painter.h), so the game
// never holds a picture of the whole 100-line column.
//
// Drawing order counts where pictures overlap: a cell's frame is one grid
// line wider and taller than the cell, and whichever of two neighbours was
// drawn later owns the line they share; a slide covers everything drawn
// before it below its top. So every frame and slide carries the moment it was
// drawn, and the painter lays them in that order.

#include <QRegion>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board_canvas.h"
#include "game/types.h"

namespace tambly {

class BoardScene : public BoardCanvas {
  public:
    // What a cell shows, in the order it is laid: a frame of the cell strip,
    // which also covers the grid lines the cell shares with its neighbours
    // right and below; maybe a blink frame over the cell's own pixels, which
    // leaves those lines as the strip frame drew them; then its digits.
    struct Cell {
        std::uint64_t spriteAt = 0;   // 0: never drawn, the board's white shows
        std::int8_t sprite = kBlank;  // a Frame, or kBlank
        std::uint64_t blinkAt = 0;    // 0: no blink frame since the strip frame
        std::int8_t blink = 0;        // blink sheet frame, BoardArt::kBlinkRows * kind + row
        // Digits laid since the last frame, first one first; a second is kept
        // so that ink laid over ink looks as it did.
        std::array<std::int8_t, 2> digits{};

        // When the cell's own pixels were last covered.
        std::uint64_t OwnPixelsAt() const { return std::max(spriteAt, blinkAt); }
    };
    static constexpr std::int8_t kBlank = -1;

    struct Layer;
    // The lines under a removed line, as they looked when it went, drawn with
    // their top at y (and a row of empty cells under them); it covers the
    // board from y down.
    struct Slide {
        std::uint64_t drawnAt = 0;
        int top = 0;  // where the captured part began on the board
        int y = 0;
        std::shared_ptr<const Layer> captured;
    };
    // The whole look of the board: every cell, and the slides not yet drawn over.
    struct Layer {
        std::array<Cell, kCellCount> cells{};
        std::vector<Slide> slides;
    };

    static constexpr int Index(int column, int line) { return (line - 1) * kColumns + column - 1; }

    const Layer& Current() const { return now_; }

    void DrawSprite(int column, int line, Frame frame) override;
    // Digit 0 (and anything outside 1..9) lays nothing.
    void DrawDigit(int column, int line, int digit) override;
    // The blink's fifth frame (row 4, and any later row) repeats row 3, the
    // settled look the cell keeps until the refresh 100 ms later.
    void DrawBlinkFrame(int column, int line, int kind, int row) override;
    void SlideCapture(int removedLineTop) override;
    void SlideDraw(int y) override;

    // Where the board looks different since the last call, in logical pixels
    // of the board: the cells whose frame or digits changed, the grid lines
    // whose owner changed, and the slides' reach. The view repaints only that.
    QRegion TakeChanged();

  private:
    static bool IsOnBoard(int column, int line);
    // Forgets the slides that cells drawn since have covered wholly.
    void DropCoveredSlides();

    std::uint64_t clock_ = 0;
    // The slide being drawn; its capture, taken at the removal's start.
    int slideTop_ = 0;
    std::shared_ptr<const Layer> captured_;
    Layer now_;
    Layer shown_;  // as the last TakeChanged left it
};

}  // namespace tambly
