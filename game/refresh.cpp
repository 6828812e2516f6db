// The refresh after every change of the Board: removal of fully crossed-out
// lines with their slide, the redraw, the counters and the win.

#include "game/game.h"
#include "game/records_entry.h"

namespace tambly {

void Game::RefreshBoard() {
    FindEmptyLine();
    for (int line = 1; line <= kLines; ++line)
        for (int column = 1; column <= kColumns; ++column)
            DrawCell({column, line}, Cells[column][line].Digit > 0 ? NormalFrame : EmptyFrame);
    if (FirstPick.X != 0 && SecondPick.X != 0) {
        FirstPick = kNoPick;
        SecondPick = kNoPick;
    }
    host_.SetBoardEnabled(true);
    host_.SetRewriteEnabled(true);
    host_.ShowCounters(MovesMade, LinesWritten);
    if (UndoTop == 0) host_.SetUndoEnabled(false);
    CheckWin();
}

void Game::FindEmptyLine() {
    const int last = FindLastCell().Y;
    for (int line = 1; line <= last - 1; ++line) {
        bool empty = true;
        for (int column = 1; column <= kColumns && empty; ++column)
            empty = Cells[column][line].Digit == 0;
        if (empty) {
            StartLineRemoval(line);
            return;
        }
    }
}

void Game::StartLineRemoval(std::int32_t line) {
    host_.PlayCue(Cue::DelLine);
    RemovedLineTop = CellToPixel(line + 1);
    canvas_.SlideCapture(RemovedLineTop);
    AnimFrame = 1;
    SlideRunning = true;
    host_.StartSlideTimer();
}

void Game::Timer2Timer() {
    if (!SlideRunning) return;
    if (AnimFrame >= kSlideEndFrame) {
        StopSlide();
        ShiftLinesUp(PixelToCell(RemovedLineTop) - 1);
        return;
    }
    canvas_.SlideDraw(RemovedLineTop - 1 - 2 * AnimFrame);
    ++AnimFrame;
}

void Game::ShiftLinesUp(std::int32_t line) {
    const int last = FindLastCell().Y;
    for (int column = 1; column <= kColumns; ++column)
        for (int k = line; k <= last; ++k)
            Cells[column][k].Digit = k + 1 <= kLines ? Cells[column][k + 1].Digit : std::int8_t{0};
    UndoTop = 0;
    --LastCell.Y;
    RefreshBoard();
}

void Game::CheckWin() {
    if (FindLastCell() != kNoCell) return;
    UndoTop = 0;
    host_.PlayCue(Cue::Win);
    // The counters as the player sees them: RefreshBoard, the only caller,
    // has just shown these very values.
    const std::string lines = std::to_string(LinesWritten);
    const std::string name = host_.AskWinnerName(LinesWritten);
    host_.AddRecordsEntry(RecordsEntry(name, lines, std::to_string(MovesMade)));
    // A won game has nothing left to rewrite; the button stays off until the
    // Board holds digits again.
    host_.SetRewriteEnabled(false);
}

}  // namespace tambly
