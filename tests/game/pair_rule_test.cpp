#include <gtest/gtest.h>

#include "game_fixture.h"

namespace tambly::testing {
namespace {

TEST_F(GameTest, NeighboursOnTheStartingBoard) {
    struct Case {
        TPoint a, b;
        bool neighbours, match;
    };
    const Case cases[] = {
        {{8, 3}, {9, 3}, true, true},    // same line, adjacent, 1 + 9
        {{1, 1}, {1, 2}, true, true},    // same column, equal
        {{9, 1}, {1, 2}, true, true},    // end of line 1, start of line 2
        {{1, 1}, {3, 1}, false, false},  // (2, 1) stands between
        {{1, 1}, {2, 2}, false, true},   // diagonal, nothing joins them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.AreNeighbours(c.a, c.b), c.neighbours) << c.a.X << "," << c.a.Y;
        EXPECT_EQ(g.AreNeighbours(c.b, c.a), c.neighbours) << "swapped";
        EXPECT_EQ(g.IsPairMatch(c.a, c.b), c.match);
    }
    g.Cells[2][1].Digit = 0;
    EXPECT_TRUE(g.AreNeighbours({1, 1}, {3, 1}));
    EXPECT_FALSE(g.IsPairMatch({1, 1}, {3, 1}));
}

TEST_F(GameTest, NeighboursAcrossEmptyCells) {
    SetBoard(g, "");
    // One column, lines 1 and 100, nothing between.
    g.Cells[4][1].Digit = 3;
    g.Cells[4][100].Digit = 7;
    EXPECT_TRUE(g.AreNeighbours({4, 1}, {4, 100}));
    EXPECT_TRUE(g.AreNeighbours({4, 100}, {4, 1}));
    g.Cells[4][50].Digit = 1;
    EXPECT_FALSE(g.AreNeighbours({4, 1}, {4, 100}));

    // Reading order across lines: (3, 5) and (7, 7) with (4, 5) .. (6, 7) empty.
    SetBoard(g,
             ".........\n.........\n.........\n.........\n"
             "..2......\n"
             ".........\n"
             "......8..\n");
    EXPECT_TRUE(g.AreNeighbours({3, 5}, {7, 7}));
    EXPECT_TRUE(g.AreNeighbours({7, 7}, {3, 5}));
    g.Cells[9][6].Digit = 1;
    EXPECT_FALSE(g.AreNeighbours({3, 5}, {7, 7}));

    // The very first and very last cells of the Board.
    SetBoard(g, "");
    g.Cells[1][1].Digit = 5;
    g.Cells[9][100].Digit = 5;
    EXPECT_TRUE(g.AreNeighbours({1, 1}, {9, 100}));
    EXPECT_TRUE(g.AreNeighbours({9, 100}, {1, 1}));
}

TEST_F(GameTest, PairMatchTable) {
    SetBoard(g, "554650...\n");
    EXPECT_TRUE(g.IsPairMatch({1, 1}, {2, 1}));   // 5 5
    EXPECT_TRUE(g.IsPairMatch({3, 1}, {4, 1}));   // 4 6
    EXPECT_FALSE(g.IsPairMatch({3, 1}, {5, 1}));  // 4 5
    EXPECT_FALSE(g.IsPairMatch({6, 1}, {1, 1}));  // empty and 5
    EXPECT_TRUE(g.IsPairMatch({6, 1}, {7, 1}));   // two empties match, never asked in play
}

TEST_F(GameTest, ValidPairIsJournalledAndCrossedOutBeforeTheBlink) {
    Click(g, {8, 3});
    EXPECT_EQ(g.FirstPick, (TPoint{8, 3}));
    EXPECT_EQ(host.screen[8][3].frame, PickedFrame);
    host.message = "moves left: 2";
    host.status = "moves left: 2";
    Click(g, {9, 3});

    EXPECT_EQ(g.Cells[8][3].Digit, 0);
    EXPECT_EQ(g.Cells[9][3].Digit, 0);
    EXPECT_EQ(g.MovesMade, 1);
    EXPECT_EQ(g.MoveJournal.Count, 2);
    EXPECT_EQ(g.MoveJournal.Points[1], (TPoint{8, 3}));
    EXPECT_EQ(g.MoveJournal.Values[1], 1);
    EXPECT_EQ(g.MoveJournal.Points[2], (TPoint{9, 3}));
    EXPECT_EQ(g.MoveJournal.Values[2], 9);
    EXPECT_EQ(g.UndoTop, 1);
    EXPECT_EQ(g.UndoStack[1].First, 1);
    EXPECT_EQ(g.UndoStack[1].Last, 2);
    EXPECT_TRUE(host.undoEnabled);
    EXPECT_FALSE(host.boardEnabled);
    EXPECT_FALSE(host.rewriteEnabled);
    EXPECT_EQ(host.message, "");
    EXPECT_EQ(host.status, "");
    EXPECT_EQ(host.cues, (std::vector<Cue>{Cue::Write, Cue::Write, Cue::Destroy}));
    EXPECT_EQ(g.AnimKind, ClearedColumn);

    // Five frames 100 ms apart on both cells, then the refresh.
    for (int row = 0; row < 5; ++row) {
        g.Timer1Timer();
        EXPECT_EQ(host.screen[8][3].blinkRow, row);
        EXPECT_EQ(host.screen[9][3].blinkKind, ClearedColumn);
        EXPECT_EQ(host.screen[9][3].digit, 0) << "a crossed pair shows no digit";
    }
    EXPECT_TRUE(g.BlinkRunning);
    g.Timer1Timer();
    EXPECT_FALSE(g.BlinkRunning);
    EXPECT_FALSE(host.timer1);
    EXPECT_EQ(g.FirstPick, kNoPick);
    EXPECT_EQ(g.SecondPick, kNoPick);
    EXPECT_EQ(host.screen[8][3].frame, EmptyFrame);
    EXPECT_TRUE(host.boardEnabled);
    EXPECT_TRUE(host.rewriteEnabled);
    EXPECT_EQ(host.moves, "1");
}

TEST_F(GameTest, RejectedPairOnlyBlinks) {
    host.message = "moves left: 5";
    Click(g, {1, 1});
    Click(g, {3, 1});  // not neighbours
    EXPECT_EQ(g.MovesMade, 0);
    EXPECT_EQ(g.MoveJournal.Count, 0);
    EXPECT_EQ(g.UndoTop, 0);
    EXPECT_EQ(host.message, "moves left: 5");
    EXPECT_EQ(host.cues.back(), Cue::NonDestroy);
    g.Timer1Timer();
    EXPECT_EQ(host.screen[1][1].blinkKind, RejectedColumn);
    EXPECT_EQ(host.screen[1][1].digit, 1) << "a rejected pair keeps its digits visible";
    FinishBlink(g);
    EXPECT_EQ(g.FirstPick, kNoPick);
    EXPECT_EQ(BoardText(g), "123456789\n111213141\n516171819\n");

    Click(g, {2, 1});
    Click(g, {3, 1});  // neighbours, 2 and 3 do not match
    EXPECT_EQ(host.cues.back(), Cue::NonDestroy);
    EXPECT_EQ(g.MovesMade, 0);
}

TEST_F(GameTest, MouseProtocol) {
    // Same cell twice: one pick, no feedback, no cue on the second press.
    Click(g, {5, 1});
    host.Clear();
    Click(g, {5, 1});
    EXPECT_TRUE(host.cues.empty());
    EXPECT_EQ(g.FirstPick, (TPoint{5, 1}));
    EXPECT_FALSE(g.BlinkRunning);

    // Press on a digit and release on another cell: cue at the press, frame back.
    g.BoardMouseDown(CellCentre(2), CellCentre(1));
    EXPECT_EQ(host.cues, (std::vector<Cue>{Cue::Write}));
    EXPECT_EQ(host.screen[2][1].frame, PressedFrame);
    g.BoardMouseUp(CellCentre(3), CellCentre(1));
    EXPECT_EQ(host.screen[2][1].frame, NormalFrame);
    EXPECT_EQ(g.FirstPick, (TPoint{5, 1}));
    EXPECT_EQ(g.PressedCell, (TPoint{2, 1}));

    // A release a little left of the image or above it still counts as column 1 / line 1.
    SetUp();
    g.BoardMouseDown(CellCentre(1), CellCentre(1));
    g.BoardMouseUp(-24, -10);
    EXPECT_EQ(g.FirstPick, (TPoint{1, 1}));
    EXPECT_EQ(g.PressedCell.X, -1);

    // A release right of the image never picks.
    SetUp();
    g.BoardMouseDown(CellCentre(9), CellCentre(1));
    g.BoardMouseUp(225, CellCentre(1));
    EXPECT_EQ(g.FirstPick, kNoPick);

    // A press on a crossed-out cell plays nothing and draws nothing.
    SetUp();
    g.Cells[4][2].Digit = 0;
    host.recordDrawing = true;
    Click(g, {4, 2});
    EXPECT_TRUE(host.cues.empty());
    EXPECT_TRUE(host.events.empty());
}

TEST_F(GameTest, EmptiedFirstPickIsRejected) {
    Click(g, {1, 3});         // 5
    g.Cells[1][3].Digit = 0;  // as an undone rewrite would leave it
    Click(g, {1, 2});
    EXPECT_EQ(host.cues.back(), Cue::NonDestroy);
    EXPECT_EQ(g.MovesMade, 0);
}

}  // namespace
}  // namespace tambly::testing
