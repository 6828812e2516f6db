// The Board itself: the reset for a new game, the search for the last digit,
// and the drawing of cells with the board's own rules.

#include <algorithm>

#include "game/game.h"

namespace tambly {

Game::Game(GameHost& host, BoardCanvas& canvas) : host_(host), canvas_(canvas) {}

// Scans backwards from the bottom right, so the first digit met is the last in reading order; an
// empty Board gives kNoCell.
TPoint Game::FindLastCell() const {
    for (int line = kLines; line >= 1; --line)
        for (int column = kColumns; column >= 1; --column)
            if (Cells[column][line].Digit > 0) return {column, line};
    return kNoCell;
}

// Sets up data only: drawing takes a RefreshBoard afterwards, and running timers and the journal
// are left as they are.
void Game::NewBoard() {
    FirstPick = kNoPick;
    SecondPick = kNoPick;
    LastCell = {9, 3};
    AnimKind = 0;
    MovesMade = 0;
    LinesWritten = 3;
    host_.SetMessage(Notice::None, 0);
    for (auto& column : Cells) column.fill(TPole{});
    for (int i = 1; i <= kColumns; ++i) Cells[i][1].Digit = static_cast<std::int8_t>(i);
    // Lines 2 and 3 hold the numbers 11 to 19 written one after another.
    std::int8_t run = 0;
    for (int index = 10; index <= 27; ++index) {
        // Even indexes get the tens digit 1, odd ones the next unit: 10 and 11 fill (1,2) and
        // (2,2) with 1 and 1, 12 and 13 hold 1 and 2, and 27 puts the 9 at (9,3), which is
        // LastCell.
        const TPoint p = IndexToCell(index);
        Cells[p.X][p.Y].Digit = index % 2 == 0 ? std::int8_t{1} : ++run;
    }
    PressedCell = kNoCell;
}

void Game::DrawSprite(TPoint p, Frame frame) {
    if (IsOnBoard(p)) canvas_.DrawSprite(p.X, p.Y, frame);
}

// An empty cell ignores `frame` and shows EmptyFrame. The sprite goes first because the digit is
// laid over it.
void Game::DrawCell(TPoint p, Frame frame) {
    if (!IsOnBoard(p)) return;
    const int digit = Cells[p.X][p.Y].Digit;
    canvas_.DrawSprite(p.X, p.Y, digit == 0 ? EmptyFrame : frame);
    if (digit != 0) canvas_.DrawDigit(p.X, p.Y, digit);
}

void Game::DrawBlinkFrame(TPoint p, int kind, int row) {
    if (!IsOnBoard(p)) return;
    canvas_.DrawBlinkFrame(p.X, p.Y, kind, row);
    const int digit = Cells[p.X][p.Y].Digit;
    if (digit != 0) canvas_.DrawDigit(p.X, p.Y, digit);
}

// The flag makes a repeated stop harmless: the host hears of it only while a blink runs.
void Game::StopBlink() {
    if (!BlinkRunning) return;
    BlinkRunning = false;
    host_.StopBlinkTimer();
}

void Game::StopSlide() {
    if (!SlideRunning) return;
    SlideRunning = false;
    host_.StopSlideTimer();
}

void Game::StopAnimations() {
    StopBlink();
    StopSlide();
}

BoardSnapshot Game::TakeSnapshot() const {
    BoardSnapshot snapshot;
    const int last = FindLastCell().Y;  // -1 for an empty Board: no lines
    for (int line = 1; line <= last; ++line) {
        BoardSnapshot::Line& digits = snapshot.lines.emplace_back();
        for (int column = 1; column <= kColumns; ++column)
            digits[column - 1] = Cells[column][line].Digit;
    }
    snapshot.MovesMade = MovesMade;
    snapshot.LinesWritten = LinesWritten;
    return snapshot;
}

// The animations stop before the cells change, since a later slide tick would shift lines of the
// new Board. With no lines in the snapshot every cell becomes 0.
void Game::RestoreSnapshot(const BoardSnapshot& snapshot) {
    StopAnimations();
    const int count = static_cast<int>(std::min<std::size_t>(snapshot.lines.size(), kLines));
    for (int line = 1; line <= kLines; ++line)
        for (int column = 1; column <= kColumns; ++column)
            Cells[column][line].Digit =
                line <= count ? snapshot.lines[line - 1][column - 1] : std::int8_t{0};
    MovesMade = snapshot.MovesMade;
    LinesWritten = snapshot.LinesWritten;
    // The old steps describe the replaced Board, so none may stay reachable.
    UndoTop = 0;
    // Has to follow the cell loop, because it searches the digits just written.
    LastCell = FindLastCell();
    RefreshBoard();
}

}  // namespace tambly
