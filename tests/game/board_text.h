#pragma once
// Boards in tests are written as text, nine characters a line, '.' or '0' for an
// empty cell, so a failing case reads like the game.

#include <string>
#include <string_view>

#include "game/game.h"

namespace tambly::testing {

// Replaces the Board with the given lines (line 1 first); LastCell becomes the
// last digit, as after a load, unless the caller sets it afterwards.
inline void SetBoard(Game& g, std::string_view text) {
    for (auto& column : g.Cells) column.fill(TPole{});
    int line = 1, column = 1;
    for (const char ch : text) {
        if (ch == '\n') {
            if (column > 1) ++line;
            column = 1;
            continue;
        }
        if (ch == ' ') continue;
        g.Cells[column][line].Digit = static_cast<std::int8_t>(ch == '.' ? 0 : ch - '0');
        ++column;
    }
    g.LastCell = g.FindLastCell();
}

// The Board up to its last line with a digit, '.' for empty cells.
inline std::string BoardText(const Game& g) {
    std::string out;
    const int last = g.FindLastCell().Y;
    for (int line = 1; line <= last; ++line) {
        for (int column = 1; column <= kColumns; ++column) {
            const int d = g.Cells[column][line].Digit;
            out += d == 0 ? '.' : static_cast<char>('0' + d);
        }
        out += '\n';
    }
    return out;
}

// Pixel at the centre of a cell, for the mouse protocol.
inline int CellCentre(int index) {
    return CellToPixel(index) + 12;
}

// A complete click on a cell: press and release over its centre.
inline void Click(Game& g, TPoint p) {
    g.BoardMouseDown(CellCentre(p.X), CellCentre(p.Y));
    g.BoardMouseUp(CellCentre(p.X), CellCentre(p.Y));
}

// Runs the blink to its end (the sixth tick refreshes the board).
inline void FinishBlink(Game& g) {
    for (int i = 0; i < 6 && g.BlinkRunning; ++i) g.Timer1Timer();
}

inline void FinishSlides(Game& g) {
    for (int i = 0; i < 10000 && g.SlideRunning; ++i) g.Timer2Timer();
}

}  // namespace tambly::testing
