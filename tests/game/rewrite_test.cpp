#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"

namespace tambly::testing {
namespace {

// 20 digits with no move between them, ending at (9, 3).
const char* const kTwentyDigitsNoMove =
    "123412341\n"
    "234123412\n"
    ".......39\n";

class RewriteTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        host.recordDrawing = true;
    }
    int EventIndex(const std::string& e) {
        auto it = std::find(host.events.begin(), host.events.end(), e);
        return it == host.events.end() ? -1 : static_cast<int>(it - host.events.begin());
    }
};

TEST_F(RewriteTest, CopiesAfterLastCellWithMarksPausesAndScore) {
    SetBoard(g, kTwentyDigitsNoMove);
    ASSERT_EQ(g.LastCell, (TPoint{9, 3}));
    ASSERT_FALSE(g.FindMoves().found);
    g.CandidateList.Clear();
    host.Clear();
    g.Rewrite();

    // Marks on (1, 4) and (2, 6), shown, 500 ms, then the cue.
    const int start = EventIndex("sprite 1,4 " + std::to_string(RangeStartFrame));
    const int end = EventIndex("sprite 2,6 " + std::to_string(RangeEndFrame));
    ASSERT_GE(start, 0);
    EXPECT_EQ(end, start + 1);
    EXPECT_EQ(host.events[end + 1], "repaint");
    EXPECT_EQ(host.events[end + 2], "pause 500");
    EXPECT_EQ(host.events[end + 3], "cue Down");
    // Each copy: source marked, target drawn, shown, 15 ms.
    EXPECT_EQ(host.events[end + 4], "sprite 1,1 " + std::to_string(SourceFrame));
    EXPECT_EQ(host.events[end + 5], "digit 1,1 1");
    EXPECT_EQ(host.events[end + 6], "sprite 1,4 " + std::to_string(NormalFrame));
    EXPECT_EQ(host.events[end + 7], "digit 1,4 1");
    EXPECT_EQ(host.events[end + 8], "repaint");
    EXPECT_EQ(host.events[end + 9], "pause 15");
    EXPECT_EQ(host.pausedMs, 500 + 20 * 15);

    EXPECT_EQ(BoardText(g),
              "123412341\n234123412\n.......39\n"
              "123412341\n234123412\n39.......\n");
    EXPECT_EQ(g.LinesWritten, 6);
    EXPECT_EQ(host.lines, "6");
    EXPECT_EQ(g.LastCell, (TPoint{2, 6}));
    EXPECT_EQ(g.UndoTop, 1);
    EXPECT_EQ(g.UndoStack[1].First, 1);
    EXPECT_EQ(g.UndoStack[1].Last, 21);
    EXPECT_EQ(g.MoveJournal.Count, 21);
    EXPECT_EQ(g.MoveJournal.Points[1], (TPoint{1, 4}));
    EXPECT_EQ(g.MoveJournal.Values[1], 0);
    EXPECT_EQ(g.MoveJournal.Points[21], (TPoint{9, 3}));
    EXPECT_EQ(g.MoveJournal.Values[21], -1);
    EXPECT_FALSE(host.undoEnabled) << "a rewrite's push does not enable undo";
    EXPECT_TRUE(host.rewriteEnabled);
}

TEST_F(RewriteTest, UndoOfARewriteRestoresLastCellButKeepsTheScore) {
    SetBoard(g, kTwentyDigitsNoMove);
    g.Rewrite();
    // The button is off, but the rewrite is on the stack behind it; a pair
    // enables the button and two undos take back the pair, then the rewrite.
    Cross({9, 3}, {1, 4});  // the old last 9 and the copy of the first 1
    g.Undo();
    g.Undo();
    EXPECT_EQ(BoardText(g), kTwentyDigitsNoMove);
    EXPECT_EQ(g.LastCell, (TPoint{9, 3}));
    EXPECT_EQ(g.LinesWritten, 6);
    g.Rewrite();
    EXPECT_EQ(g.LinesWritten, 9) << "a second rewrite adds its lines again";
}

TEST_F(RewriteTest, SingleDigitAndExactFit) {
    // One digit left: both marks fall on the cell after LastCell, the copy too.
    SetBoard(g, "....7....\n");
    g.LastCell = {9, 2};  // the crossed-out rest of line 2 stays between
    host.Clear();
    g.Rewrite();
    EXPECT_EQ(EventIndex("sprite 1,3 " + std::to_string(RangeEndFrame)),
              EventIndex("sprite 1,3 " + std::to_string(RangeStartFrame)) + 1);
    EXPECT_EQ(BoardText(g), "....7....\n.........\n7........\n");
    EXPECT_EQ(g.LinesWritten, 3 + 1);
    EXPECT_TRUE(g.AreNeighbours({1, 3}, {5, 1}));
    FinishSlides(g);  // line 2 was left empty above the copy

    // LastCell and the copies in one line: the score does not change.
    SetBoard(g, "12.......\n");
    g.LinesWritten = 3;
    g.Rewrite();
    EXPECT_EQ(g.LinesWritten, 3);
}

TEST_F(RewriteTest, OverflowLosesAndChangesNothing) {
    // 10 digits, LastCell at index 890: 890 + 10 = 900 fits exactly ...
    SetBoard(g, "1234.1234\n23.......\n");
    g.LastCell = {8, 99};
    g.Rewrite();
    EXPECT_EQ(g.Cells[9][100].Digit, 3);
    EXPECT_EQ(g.LastCell, (TPoint{9, 100}));
    FinishSlides(g);

    // ... and one more digit does not.
    SetBoard(g, "1234.1234\n234......\n");
    g.LastCell = {8, 99};
    g.LinesWritten = 50;
    host.Clear();
    host.rewriteEnabled = false;
    const auto before = g.Cells;
    const int journal = g.MoveJournal.Count, top = g.UndoTop;
    g.Rewrite();
    EXPECT_EQ(host.cues, (std::vector<Cue>{Cue::GameOver}));
    ASSERT_EQ(host.infos.size(), 1u);
    EXPECT_EQ(host.infos[0], "loss");
    EXPECT_TRUE(before == g.Cells);
    EXPECT_EQ(g.LastCell, (TPoint{8, 99}));
    EXPECT_EQ(g.LinesWritten, 50);
    EXPECT_EQ(g.MoveJournal.Count, journal);
    EXPECT_EQ(g.UndoTop, top);
    EXPECT_FALSE(host.rewriteEnabled) << "no refresh runs after a loss";
}

TEST_F(RewriteTest, CrossedOutLastLineIsRemovedOnceCopiesFollowIt) {
    // Line 2 is fully crossed out and is the last written line: it stays ...
    SetBoard(g, "12.......\n");
    g.LastCell = {9, 2};
    g.RefreshBoard();
    EXPECT_FALSE(g.SlideRunning);
    // ... until the rewrite writes after it; the slide starts after the copy.
    g.Rewrite();
    EXPECT_TRUE(g.SlideRunning);
    EXPECT_EQ(g.LastCell, (TPoint{2, 3}));
    EXPECT_EQ(g.MoveJournal.Values[g.UndoStack[g.UndoTop].Last], -1);
    FinishSlides(g);
    EXPECT_EQ(BoardText(g), "12.......\n12.......\n");
    EXPECT_EQ(g.LastCell, (TPoint{2, 2}));
    EXPECT_EQ(g.UndoTop, 0);
}

}  // namespace
}  // namespace tambly::testing
