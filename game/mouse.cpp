// The mouse protocol on the board image and the blink that answers a judged
// pair or shows the hint.

#include "game/game.h"

namespace tambly {

void Game::BoardMouseDown(int x, int y) {
    if (!BoardTakesClicks()) return;
    PressedCell = {PixelToCell(x), PixelToCell(y)};
    if (DigitAt(PressedCell) == 0 || PressedCell == FirstPick) return;
    host_.PlayCue(Cue::Write);
    DrawCell(PressedCell, PressedFrame);
}

void Game::BoardMouseUp(int x, int y) {
    if (!BoardTakesClicks()) return;
    if (PressedCell.X == -1) return;
    if (DigitAt(PressedCell) == 0 || PressedCell == FirstPick) return;
    if (PixelToCell(x) == PressedCell.X && PixelToCell(y) == PressedCell.Y) {
        PickCell();
        PressedCell.X = -1;
    } else {
        DrawCell(PressedCell, NormalFrame);
    }
}

void Game::Timer1Timer() {
    if (!BlinkRunning) return;
    if (AnimFrame >= kBlinkFrames) {
        StopBlink();
        RefreshBoard();
        return;
    }
    DrawBlinkFrame(FirstPick, AnimKind, AnimFrame);
    DrawBlinkFrame(SecondPick, AnimKind, AnimFrame);
    ++AnimFrame;
}

}  // namespace tambly
