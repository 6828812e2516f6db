/*
 * Plays pairs through the fixture and checks how the undo stack and the move journal stay in step.
 * A crossed pair appends two cells to the journal and pushes one step holding their first and last
 * 1-based indexes. Undo pops the newest step and puts its digits back but leaves the journal
 * entries in place, so new steps go on after them. Loading a board drops the steps and keeps the
 * journal.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace tambly::testing {
namespace {

TEST_F(GameTest, UndoOnAnEmptyStackDoesNothingAtAll) {
    EXPECT_FALSE(host.undoEnabled);
    host.recordDrawing = true;
    g.Undo();
    EXPECT_TRUE(host.events.empty());
}

TEST_F(GameTest, UndoRestoresPairsNewestFirst) {
    Cross({8, 3}, {9, 3});
    Cross({1, 1}, {1, 2});
    EXPECT_EQ(g.UndoTop, 2);
    host.message = "moves left: 3";
    host.status = "moves left: 3";

    g.Undo();
    EXPECT_EQ(BoardText(g), "123456789\n111213141\n5161718..\n");
    EXPECT_EQ(host.cues.back(), Cue::Back);
    EXPECT_EQ(host.message, "");
    EXPECT_EQ(host.status, "");
    EXPECT_EQ(g.MovesMade, 2) << "an undone pair still counts as a move";
    EXPECT_EQ(g.MoveJournal.Count, 4);
    EXPECT_TRUE(host.undoEnabled);

    g.Undo();
    EXPECT_EQ(BoardText(g), "123456789\n111213141\n516171819\n");
    EXPECT_EQ(g.UndoTop, 0);
    EXPECT_FALSE(host.undoEnabled);

    Cross({2, 2}, {3, 2});
    // The two undone pairs keep entries 1 to 4, so this pair lands in 5 and 6 although its step is
    // again number 1.
    EXPECT_EQ(g.MoveJournal.Count, 6);
    EXPECT_EQ(g.UndoStack[1].First, 5);
    EXPECT_EQ(g.UndoStack[1].Last, 6);
}

TEST_F(GameTest, UndoDuringTheBlinkStopsItFirst) {
    Click(g, {8, 3});
    Click(g, {9, 3});
    // The pair was crossed out and journalled at the second click, so there is already a step to
    // undo while the blink runs.
    g.Timer1Timer();
    g.Undo();
    EXPECT_FALSE(g.BlinkRunning);
    EXPECT_FALSE(host.timer1);
    EXPECT_EQ(g.FirstPick, kNoPick);
    EXPECT_EQ(g.Cells[9][3].Digit, 9);
    EXPECT_EQ(host.screen[9][3].frame, NormalFrame);
    host.recordDrawing = true;
    host.Clear();
    g.Timer1Timer();  // a tick already queued draws nothing
    EXPECT_TRUE(host.events.empty());
}

TEST_F(GameTest, LoadEmptiesTheStackButNotTheJournal) {
    Cross({8, 3}, {9, 3});
    BoardSnapshot loaded;
    loaded.lines = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 2, 1, 3, 1, 4, 1}};
    loaded.MovesMade = 7;
    loaded.LinesWritten = 5;
    g.RestoreSnapshot(loaded);
    EXPECT_EQ(g.UndoTop, 0);
    EXPECT_EQ(g.MoveJournal.Count, 2);
    EXPECT_FALSE(host.undoEnabled);
    EXPECT_EQ(g.LastCell, (TPoint{9, 2}));
    EXPECT_EQ(BoardText(g), "123456789\n111213141\n");
    EXPECT_EQ(host.moves, "7");
    EXPECT_EQ(host.lines, "5");
}

// The same small board laid again before every pair gives an endless run of
// valid pairs: the two 1s one above the other.
class CapacityTest : public GameTest {
  protected:
    void CrossPairs(int count) {
        for (int i = 0; i < count; ++i) {
            SetBoard(g, "1.......3\n1.......5\n2........\n");
            Cross({1, 1}, {1, 2});
        }
    }
};

TEST_F(CapacityTest, TheOldestStepsAreForgottenFirst) {
    CrossPairs(200);
    EXPECT_EQ(g.UndoTop, 200);
    EXPECT_EQ(g.MoveJournal.Count, 400);
    CrossPairs(1);  // a 201st step pushes out the first
    EXPECT_EQ(g.UndoTop, 200);
    EXPECT_EQ(g.UndoStack[200].Last, g.MoveJournal.Count);

    // 450 pairs would need 900 entries; the journal never writes past its end
    // and the newest steps stay whole and undoable.
    CrossPairs(300);
    EXPECT_LE(g.MoveJournal.Count, TPointList::kCapacity);
    EXPECT_EQ(g.UndoTop, 200);
    for (int s = 1; s <= g.UndoTop; ++s) {
        // First and Last are both inclusive, so a pair gives Last - First = 1, and they must still
        // point at its cells in click order.
        EXPECT_EQ(g.UndoStack[s].Last - g.UndoStack[s].First, 1) << "step " << s;
        EXPECT_EQ(g.MoveJournal.Points[g.UndoStack[s].First], (TPoint{1, 1}));
        EXPECT_EQ(g.MoveJournal.Points[g.UndoStack[s].Last], (TPoint{1, 2}));
    }
    g.Undo();
    EXPECT_EQ(BoardText(g), "1.......3\n1.......5\n2........\n");
}

}  // namespace
}  // namespace tambly::testing
