#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"

namespace tambly::testing {
namespace {

TEST_F(GameTest, CrossedOutLineSlidesAwayAndTheLinesBelowMoveUp) {
    SetBoard(g,
             "123456789\n"
             "1.......9\n"  // the pair that empties line 2
             "516171819\n");
    Cross({9, 1}, {9, 2});  // 9 and 9 in column 9: line 2 still has its 1
    host.Clear();
    Click(g, {1, 1});
    Click(g, {1, 2});  // 1 and 1: line 2 is now empty
    FinishBlink(g);
    EXPECT_EQ(host.cues.back(), Cue::DelLine);
    ASSERT_TRUE(g.SlideRunning);
    EXPECT_EQ(g.RemovedLineTop, 50);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "slide-capture 50"),
              host.events.end());

    // Twelve drawing ticks, 3, 5, ... 25 pixels up, then the shift.
    host.Clear();
    for (int tick = 1; tick <= 12; ++tick) g.Timer2Timer();
    std::vector<std::string> expected;
    for (int frame = 1; frame <= 12; ++frame)
        expected.push_back("slide-draw " + std::to_string(50 - 1 - 2 * frame));
    EXPECT_EQ(host.events, expected);
    EXPECT_EQ(BoardText(g), ".2345678.\n.........\n516171819\n")
        << "not shifted before the 13th tick";
    g.Timer2Timer();
    EXPECT_FALSE(g.SlideRunning);
    EXPECT_FALSE(host.timer2);
    EXPECT_EQ(BoardText(g), ".2345678.\n516171819\n");
    EXPECT_EQ(g.LastCell, (TPoint{9, 2}));
    EXPECT_EQ(g.UndoTop, 0);
    EXPECT_FALSE(host.undoEnabled);
}

TEST_F(GameTest, TwoEmptyLinesGoOneAfterTheOtherTopmostFirst) {
    SetBoard(g, "1........\n.........\n2........\n.........\n3........\n");
    g.RefreshBoard();
    EXPECT_EQ(g.RemovedLineTop, 50);
    FinishSlides(g);
    EXPECT_EQ(BoardText(g), "1........\n2........\n3........\n");
    EXPECT_EQ(std::count(host.cues.begin(), host.cues.end(), Cue::DelLine), 2);
}

TEST_F(GameTest, EmptyLineAfterTheLastDigitStays) {
    SetBoard(g, "1........\n2........\n");
    g.LastCell = {9, 3};
    g.RefreshBoard();
    EXPECT_FALSE(g.SlideRunning);
}

TEST_F(GameTest, RemovalWithDigitsOnLine100) {
    SetBoard(g, "1........\n.........\n2........\n");
    g.Cells[5][100].Digit = 7;
    g.Cells[5][99].Digit = 6;
    g.LastCell = {9, 100};
    g.RefreshBoard();
    FinishSlides(g);  // removes lines 2, then 3 .. 98 one by one
    EXPECT_EQ(g.Cells[1][1].Digit, 1);
    EXPECT_EQ(g.Cells[1][2].Digit, 2);
    EXPECT_EQ(g.Cells[5][3].Digit, 6);
    EXPECT_EQ(g.Cells[5][4].Digit, 7);
    EXPECT_EQ(g.Cells[5][100].Digit, 0);
    EXPECT_EQ(g.LastCell, (TPoint{9, 4}));
}

TEST_F(GameTest, InputDuringASlideWaitsForTheShift) {
    SetBoard(g, "11.......\n.........\n22.......\n");
    g.RefreshBoard();
    ASSERT_TRUE(g.SlideRunning);
    // The board, the rewrite button and undo have no effect until the shift.
    Click(g, {1, 1});
    EXPECT_EQ(g.FirstPick, kNoPick);
    g.UndoTop = 1;
    g.UndoStack[1] = {1, 2};
    g.Undo();
    EXPECT_EQ(g.UndoTop, 1);
    host.Clear();
    g.SpeedButton1Click();
    EXPECT_TRUE(host.cues.empty());
    FinishSlides(g);
    EXPECT_EQ(BoardText(g), "11.......\n22.......\n");
    Click(g, {1, 1});
    EXPECT_EQ(g.FirstPick, (TPoint{1, 1}));
}

TEST_F(GameTest, LastPairWinsWithTheNameDialogAndARecord) {
    SetBoard(g, "....55...\n");
    g.LinesWritten = 12;
    g.MovesMade = 39;
    host.names.push_back("Вася");
    Cross({5, 1}, {6, 1});
    EXPECT_EQ(host.cues.back(), Cue::Win);
    EXPECT_EQ(host.lastNameScore, 12);
    ASSERT_EQ(host.records.size(), 1u);
    EXPECT_EQ(host.records[0], "Вася - строк = 12, ходов = 40.");
    EXPECT_EQ(g.UndoTop, 0);
    EXPECT_FALSE(host.rewriteEnabled);

    // A won game ignores the rewrite button: one win, one entry.
    g.SpeedButton1Click();
    EXPECT_EQ(host.records.size(), 1u);

    // An empty Board refreshed again (as after loading it) is announced again;
    // a cancelled dialog records the default name.
    g.RefreshBoard();
    ASSERT_EQ(host.records.size(), 2u);
    EXPECT_EQ(host.records[1], "Игрок - строк = 12, ходов = 40.");
}

TEST_F(GameTest, RefreshKeepsALoneFirstPick) {
    Click(g, {3, 1});
    g.RefreshBoard();
    EXPECT_EQ(g.FirstPick, (TPoint{3, 1}));
    EXPECT_EQ(host.screen[3][1].frame, NormalFrame) << "kept, but no longer shown";
}

}  // namespace
}  // namespace tambly::testing
