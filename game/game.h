#pragma once
// The one front door to the state of a running game: the Board, the variables
// beside it, the move journal with its undo stack, and every rule that reads or
// writes them. The Board is drawn on the BoardCanvas, and the commands on
// offer, the message, sound, records and dialogs are reached only through the
// GameHost, both given at construction.
//
// The class has no game.cpp: each section below names the file of game/ that
// holds it; the data and the arithmetic of positions are all here.

#include <array>
#include <cstdint>
#include <string>

#include "game/board_canvas.h"
#include "game/board_snapshot.h"
#include "game/game_host.h"
#include "game/point_list.h"
#include "game/types.h"

namespace tambly {

// One undoable step: the range of journal entries it wrote.
struct UndoEntry {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

// What the move search finds: whether any move exists and the last ordered
// pair in search order, which is the pair the hint shows.
struct MoveSearchResult {
    bool found = false;
    TPoint a{};
    TPoint b{};
};

class Game {
  public:
    static constexpr int kUndoCapacity = 200;
    // Blink ticks: frames 0..4 are drawn, the sixth tick ends the blink.
    static constexpr int kBlinkFrames = 5;
    // Slide ticks: twelve drawing ticks, the thirteenth shifts the lines.
    static constexpr int kSlideEndFrame = 13;

    Game(GameHost& host, BoardCanvas& canvas);

    // --- The Board and the game-wide state: board.cpp ---------------------
    // Cells[column][line], both 1-based; row and column 0 are never used.
    std::array<std::array<TPole, kLines + 1>, kColumns + 1> Cells{};
    TPoint LastCell{9, 3};
    TPoint FirstPick = kNoPick;
    TPoint SecondPick = kNoPick;
    TPoint PressedCell = kNoCell;
    std::int32_t MovesMade = 0;
    std::int32_t LinesWritten = 3;
    std::int32_t AnimKind = 0;
    std::int32_t AnimFrame = 0;
    std::int32_t RemovedLineTop = 0;

    // --- Journal and undo: journal.cpp ------------------------------------
    TPointList MoveJournal;
    TPointList CandidateList;
    std::array<UndoEntry, kUndoCapacity + 1> UndoStack{};  // 1-based
    std::int32_t UndoTop = 0;

    // Whether the blink timer (Timer1) and the slide timer (Timer2) run.
    bool BlinkRunning = false;
    bool SlideRunning = false;

    // --- Positions (pure arithmetic, no range checks): here ---------------
    static constexpr std::int32_t CellToIndex(TPoint p) { return (p.Y - 1) * kColumns + p.X; }
    static constexpr TPoint IndexToCell(std::int32_t n) {
        const std::int32_t q = n / kColumns;
        const std::int32_t r = n - kColumns * q;
        return r == 0 ? TPoint{kColumns, q} : TPoint{r, q + 1};
    }
    static constexpr TPoint NextCell(TPoint p, int step) {
        if (p.X == 1 && step < 0) return {kColumns, p.Y + step};
        if (p.X == kColumns && step > 0) return {1, p.Y + step};
        return {p.X + step, p.Y};
    }
    static constexpr bool IsOnBoard(TPoint p) {
        return p.X >= 1 && p.X <= kColumns && p.Y >= 1 && p.Y <= kLines;
    }

    int DigitAt(TPoint p) const { return IsOnBoard(p) ? Cells[p.X][p.Y].Digit : 0; }
    // board.cpp
    TPoint FindLastCell() const;
    void NewBoard();

    // --- Pairs: pair_rule.cpp ---------------------------------------------
    bool IsPairMatch(TPoint a, TPoint b) const;
    bool AreNeighbours(TPoint a, TPoint b) const;
    void PickCell();
    void TryPair();
    void StartFeedback(bool cleared);

    // --- Mouse protocol on the board image (pixel offsets): mouse.cpp -----
    void BoardMouseDown(int x, int y);
    void BoardMouseUp(int x, int y);
    bool BoardTakesClicks() const { return !BlinkRunning && !SlideRunning; }

    // --- Blink (Timer1): mouse.cpp, beside the clicks it answers ----------
    void Timer1Timer();

    // --- Journal and undo: journal.cpp ------------------------------------
    void Undo();
    void ResetJournal();

    // --- Move search: move_search.cpp -------------------------------------
    void SpeedButton1Click();
    void CheckMoves();
    std::int32_t CountMoves();
    // Finds every move in time linear in the number of cells, filling
    // CandidateList in the order an exhaustive pairwise search would.
    MoveSearchResult FindMoves();

    // --- Rewrite: rewrite.cpp ---------------------------------------------
    void Rewrite();

    // --- Refresh, line removal and win: refresh.cpp -----------------------
    void RefreshBoard();
    void FindEmptyLine();
    void StartLineRemoval(std::int32_t line);
    void Timer2Timer();
    void ShiftLinesUp(std::int32_t line);
    void CheckWin();

    // --- Drawing with the cell rules applied: board.cpp -------------------
    void DrawCell(TPoint p, Frame frame);
    void DrawSprite(TPoint p, Frame frame);
    void DrawBlinkFrame(TPoint p, int kind, int row);

    // Stops a running blink or slide before the Board is replaced or rolled
    // back under it (undo, new game, load).
    void StopAnimations();

    // The Board up to its last line with a digit, and the counters themselves
    // rather than their labels, which lag one move behind while the blink of a
    // crossed-out pair runs. Changes nothing.
    BoardSnapshot TakeSnapshot() const;
    // Puts a snapshot (a loaded game) in place of the game on screen: lines
    // after the snapshot's become empty, nothing done before can be undone,
    // LastCell is the last digit, and the Board is refreshed. The caller has
    // checked the digits; lines past kLines are ignored.
    void RestoreSnapshot(const BoardSnapshot& snapshot);

  private:
    // journal.cpp. Makes room for a new undo step of `entries` journal
    // entries, forgetting the oldest steps first when the stack or the
    // journal is full.
    void MakeRoomForStep(int entries);
    void DropOldestStep();
    void CompactJournal();
    // board.cpp
    void StopBlink();
    void StopSlide();

    GameHost& host_;
    BoardCanvas& canvas_;
};

}  // namespace tambly
