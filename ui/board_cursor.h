#pragma once
// The keyboard's place on the Board: which cell the player's keys stand on and
// how each navigation key moves it. The cursor keeps to the nine columns and
// to the lines up to the last one that holds a digit, so it never stands on a
// line the game has not written.

#include "game/types.h"

namespace tambly {

class Game;

// The lines the cursor may reach: up to the last one that holds a digit, and
// line 1 on an empty Board.
int CursorLines(const Game& rules);

enum class CursorStep {
    Left,       // the cell before in reading order, the end of the line above at a line's start
    Right,      // the cell after in reading order, the start of the line below at a line's end
    Up,         // one line up
    Down,       // one line down
    LineStart,  // the line's first cell
    LineEnd,    // the line's last cell
    First,      // the Board's first cell
    LastDigit,  // the last cell that holds a digit
    PageUp,     // as many lines up as the window shows
    PageDown,   // as many lines down
};

// Where `from` goes by `step`. `lastLine` is the last line the cursor may
// reach (at least 1), `lastDigit` the last cell with a digit (or kNoCell),
// `pageLines` the lines a page moves (at least 1).
TPoint StepCursor(TPoint from, CursorStep step, int lastLine, TPoint lastDigit, int pageLines);

// `cursor` brought onto the lines 1..lastLine and columns 1..9.
TPoint ClampCursor(TPoint cursor, int lastLine);

}  // namespace tambly
