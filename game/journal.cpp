// The move journal and undo: every step the player can take back is written
// down before it is made, and Undo writes the saved values back.

#include "game/game.h"

namespace tambly {

namespace {
// Undo writes back only the low 8 bits of a journal value, a cell's width; the
// journalled digits 0..9 pass unchanged, and the mask stays on purpose.
constexpr std::int32_t kCellValueMask = 0xFF;
}  // namespace

void Game::ResetJournal() {
    CandidateList = TPointList{};
    MoveJournal = TPointList{};
    UndoStack.fill(UndoEntry{});
    UndoTop = 0;
}

void Game::Undo() {
    // The line being slid away must not get digits back before it is shifted.
    if (SlideRunning) return;
    if (UndoTop == 0) return;
    StopBlink();
    std::int32_t last = UndoStack[UndoTop].Last;
    if (MoveJournal.Values[last] == -1) {
        LastCell = MoveJournal.Points[last];
        --last;
    }
    for (std::int32_t i = UndoStack[UndoTop].First; i <= last; ++i) {
        const TPoint p = MoveJournal.Points[i];
        if (IsOnBoard(p))
            Cells[p.X][p.Y].Digit =
                static_cast<std::int8_t>(MoveJournal.Values[i] & kCellValueMask);
    }
    --UndoTop;
    host_.PlayCue(Cue::Back);
    host_.SetStatusText(Notice::None, 0);
    host_.SetMessage(Notice::None, 0);
    RefreshBoard();
}

void Game::MakeRoomForStep(int entries) {
    if (UndoTop >= kUndoCapacity) DropOldestStep();
    if (MoveJournal.HasRoom(entries)) return;
    // Entries of undone steps and of steps below the last horizon are of no
    // further use; dropping them may already be enough.
    auto kept = [this] {
        int total = 0;
        for (int s = 1; s <= UndoTop; ++s) total += UndoStack[s].Last - UndoStack[s].First + 1;
        return total;
    };
    while (UndoTop > 0 && kept() + entries > TPointList::kCapacity) DropOldestStep();
    CompactJournal();
}

void Game::DropOldestStep() {
    for (int s = 1; s < UndoTop; ++s) UndoStack[s] = UndoStack[s + 1];
    UndoStack[UndoTop] = UndoEntry{};
    --UndoTop;
}

// Moves the entries of the steps still on the stack to the front of the journal,
// in order, and renumbers the steps.
void Game::CompactJournal() {
    TPointList compact;
    for (int s = 1; s <= UndoTop; ++s) {
        const std::int32_t first = compact.Count + 1;
        for (std::int32_t i = UndoStack[s].First; i <= UndoStack[s].Last; ++i)
            compact.Add(MoveJournal.Points[i], MoveJournal.Values[i]);
        UndoStack[s] = {first, compact.Count};
    }
    MoveJournal = compact;
}

}  // namespace tambly
