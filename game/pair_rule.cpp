// The one move of the game: two neighbouring digits that are equal or sum to
// ten are crossed out.

#include "game/game.h"

namespace tambly {

bool Game::IsPairMatch(TPoint a, TPoint b) const {
    const int da = DigitAt(a);
    const int db = DigitAt(b);
    return da == db || da + db == 10;
}

// The walks stop one short of the board's edge and compare the stopping place
// with B without reading it; since B always holds a digit this answers the same
// as walking to the edge, and no walk reads outside the Board.
bool Game::AreNeighbours(TPoint a, TPoint b) const {
    if (a.X == b.X) {
        int j = a.Y - 1;
        while (j > 0 && Cells[a.X][j].Digit == 0) --j;
        if (j == b.Y) return true;
        int k = a.Y + 1;
        while (k < kLines && Cells[a.X][k].Digit == 0) ++k;
        if (k == b.Y) return true;
    }
    if (a.Y == b.Y) {
        int j = a.X - 1;
        while (j > 1 && Cells[j][a.Y].Digit == 0) --j;
        if (j == b.X) return true;
        int k = a.X + 1;
        while (k < kColumns && Cells[k][a.Y].Digit == 0) ++k;
        if (k == b.X) return true;
    }
    // On the same line the reading-order walk always goes forward.
    const int step = a.Y > b.Y ? -1 : 1;
    int p = CellToIndex(a) + step;
    while (p > 0 && p < kCellCount) {
        const TPoint c = IndexToCell(p);
        if (Cells[c.X][c.Y].Digit != 0) break;
        p += step;
    }
    return IndexToCell(p) == b;
}

void Game::PickCell() {
    DrawCell(PressedCell, PickedFrame);
    host_.RepaintNow();
    if (FirstPick.X == 0) {
        FirstPick = PressedCell;
        return;
    }
    if (FirstPick == PressedCell) return;
    SecondPick = PressedCell;
    TryPair();
}

void Game::TryPair() {
    if (!AreNeighbours(FirstPick, SecondPick) || !IsPairMatch(FirstPick, SecondPick)) {
        StartFeedback(false);
        return;
    }
    MakeRoomForStep(2);
    ++UndoTop;
    MoveJournal.Add(FirstPick, DigitAt(FirstPick));
    UndoStack[UndoTop].First = MoveJournal.Count;
    MoveJournal.Add(SecondPick, DigitAt(SecondPick));
    UndoStack[UndoTop].Last = MoveJournal.Count;
    MovesMade = CounterPlus(MovesMade, 1);
    host_.SetUndoEnabled(true);
    Cells[FirstPick.X][FirstPick.Y].Digit = 0;
    Cells[SecondPick.X][SecondPick.Y].Digit = 0;
    StartFeedback(true);
    host_.SetStatusText(Notice::None, 0);
    host_.SetMessage(Notice::None, 0);
}

void Game::StartFeedback(bool cleared) {
    AnimKind = cleared ? ClearedColumn : RejectedColumn;
    AnimFrame = 0;
    BlinkRunning = true;
    host_.StartBlinkTimer();
    host_.SetBoardEnabled(false);
    host_.SetRewriteEnabled(false);
    host_.PlayCue(cleared ? Cue::Destroy : Cue::NonDestroy);
}

}  // namespace tambly
