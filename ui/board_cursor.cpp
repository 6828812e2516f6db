/*
 * Moves a 1-based cell by plain arithmetic on its column and line. StepCursor clamps both before
 * and after the move, so its line steps need no bounds checks.
 */
#include "ui/board_cursor.h"

#include <algorithm>

#include "game/game.h"

namespace tambly {

int CursorLines(const Game& rules) {
    const TPoint last = rules.FindLastCell();
    return last == kNoCell ? 1 : last.Y;
}

TPoint ClampCursor(TPoint cursor, int lastLine) {
    // std::clamp needs an upper bound no lower than 1, hence the max.
    return {std::clamp(cursor.X, 1, kColumns), std::clamp(cursor.Y, 1, std::max(lastLine, 1))};
}

TPoint StepCursor(TPoint from, CursorStep step, int lastLine, TPoint lastDigit, int pageLines) {
    TPoint to = ClampCursor(from, lastLine);
    const int page = std::max(pageLines, 1);
    switch (step) {
        case CursorStep::Left:
            if (to.X > 1) {
                --to.X;
            } else if (to.Y > 1) {
                // {1, 4} goes to {9, 3}, while {1, 1} stays put.
                to = {kColumns, to.Y - 1};
            }
            break;
        case CursorStep::Right:
            if (to.X < kColumns) {
                ++to.X;
            } else if (to.Y < lastLine) {
                to = {1, to.Y + 1};
            }
            break;
        case CursorStep::Up:
            --to.Y;
            break;
        case CursorStep::Down:
            ++to.Y;
            break;
        case CursorStep::LineStart:
            to.X = 1;
            break;
        case CursorStep::LineEnd:
            to.X = kColumns;
            break;
        case CursorStep::First:
            to = {1, 1};
            break;
        case CursorStep::LastDigit:
            to = lastDigit == kNoCell ? TPoint{1, 1} : lastDigit;
            break;
        case CursorStep::PageUp:
            to.Y -= page;
            break;
        case CursorStep::PageDown:
            to.Y += page;
            break;
    }
    return ClampCursor(to, lastLine);
}

}  // namespace tambly
