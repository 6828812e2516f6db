// The rewrite: with no move left, every digit still standing is written again,
// in reading order, after the last cell ever written.

#include "game/game.h"

namespace tambly {

namespace {
// Both pauses block the whole program on purpose: the rewrite runs to its end
// inside one click, repainting by hand, with no input or timer in between.
constexpr int kMarkPauseMs = 500;  // the range marks stand this long before copying
constexpr int kCopyPauseMs = 15;   // per copied digit, so the copy can be watched
}  // namespace

void Game::Rewrite() {
    const TPoint last = FindLastCell();
    std::int32_t n = 0;
    for (int line = 1; line <= last.Y; ++line)
        for (int column = 1; column <= kColumns; ++column)
            if (Cells[column][line].Digit > 0) ++n;

    if (CellToIndex(LastCell) + n > kCellCount) {
        host_.PlayCue(Cue::GameOver);
        host_.ShowLoss();
        return;
    }

    DrawSprite(NextCell(LastCell, 1), RangeStartFrame);
    const TPoint end = IndexToCell(CellToIndex(LastCell) + n);
    DrawSprite(end, RangeEndFrame);
    host_.RepaintNow();
    host_.Pause(kMarkPauseMs);
    host_.PlayCue(Cue::Down);

    LinesWritten = CounterPlus(LinesWritten, end.Y - LastCell.Y);

    MakeRoomForStep(n + 1);
    const std::int32_t k = MoveJournal.Count;
    ++UndoTop;
    UndoStack[UndoTop] = {k + 1, k + n + 1};

    TPoint source{1, 1};
    TPoint target = NextCell(LastCell, 1);
    const std::int32_t sourceEnd = CellToIndex(last);
    for (std::int32_t i = 1; i <= sourceEnd; ++i) {
        const std::int8_t digit = Cells[source.X][source.Y].Digit;
        if (digit > 0) {
            MoveJournal.Add(target, 0);
            Cells[target.X][target.Y].Digit = digit;
            DrawCell(source, SourceFrame);
            DrawCell(target, NormalFrame);
            host_.RepaintNow();
            host_.Pause(kCopyPauseMs);
            target = NextCell(target, 1);
        }
        source = NextCell(source, 1);
    }

    RefreshBoard();
    MoveJournal.Add(LastCell, -1);
    LastCell = FindLastCell();
}

}  // namespace tambly
