// The Board as plain data: what a save takes and a load puts back.

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace tambly::testing {
namespace {

// The snapshot's lines as board text, '.' for empty cells.
std::string LinesText(const BoardSnapshot& s) {
    std::string out;
    for (const BoardSnapshot::Line& line : s.lines) {
        for (const std::int8_t d : line) out += d == 0 ? '.' : static_cast<char>('0' + d);
        out += '\n';
    }
    return out;
}

TEST_F(GameTest, SnapshotHoldsTheLinesUpToTheLastDigit) {
    struct Case {
        const char* name;
        std::string board;
        std::string lines;
    };
    std::string hundredLines;
    for (int l = 1; l < kLines; ++l) hundredLines += ".........\n";
    hundredLines += "........7\n";
    for (const Case& c : {
             Case{"empty board", "", ""},
             Case{"one digit", "5........\n", "5........\n"},
             // A crossed-out line above the last digit is kept as zeros; lines
             // crossed out after it are not stored.
             Case{"gap", "12.......\n.........\n......3..\n.........\n",
                  "12.......\n.........\n......3..\n"},
             Case{"last line", hundredLines, hundredLines},
         }) {
        SetBoard(g, c.board);
        g.LastCell = {kColumns, kLines};  // where copies would go; not stored
        EXPECT_EQ(LinesText(g.TakeSnapshot()), c.lines) << c.name;
    }
}

TEST_F(GameTest, SnapshotTakesTheCountersNotTheirLabels) {
    Click(g, {8, 3});
    Click(g, {9, 3});  // the blink runs; the labels still show the old counts
    g.LinesWritten = 7;
    const BoardSnapshot s = g.TakeSnapshot();
    EXPECT_EQ(host.moves, "0");
    EXPECT_EQ(s.MovesMade, 1);
    EXPECT_EQ(s.LinesWritten, 7);
    EXPECT_EQ(LinesText(s), "123456789\n111213141\n5161718..\n");
    EXPECT_TRUE(g.BlinkRunning) << "taking a snapshot changes nothing";
}

TEST_F(GameTest, RestoredSnapshotIsTheBoardItWasTakenFrom) {
    SetBoard(g, "1.3......\n.........\n9...5...4\n");
    g.MovesMade = 12;
    g.LinesWritten = 9;
    const BoardSnapshot taken = g.TakeSnapshot();
    const auto cells = g.Cells;

    g.NewBoard();
    g.RefreshBoard();
    Cross({8, 3}, {9, 3});
    ASSERT_EQ(g.UndoTop, 1);
    host.Clear();
    g.RestoreSnapshot(taken);

    EXPECT_TRUE(g.Cells == cells);
    EXPECT_EQ(g.TakeSnapshot(), taken);
    EXPECT_EQ(g.LastCell, (TPoint{9, 3}));
    EXPECT_EQ(g.UndoTop, 0);
    EXPECT_EQ(host.moves, "12");
    EXPECT_EQ(host.lines, "9");
    // The crossed-out line 2 goes with its slide, as after any refresh.
    EXPECT_EQ(host.cues, (std::vector<Cue>{Cue::DelLine}));
}

TEST_F(GameTest, RestoreIgnoresLinesPastTheBoard) {
    BoardSnapshot tooLong;
    tooLong.lines.assign(kLines + 1, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    tooLong.lines.back() = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    g.RestoreSnapshot(tooLong);
    EXPECT_EQ(g.TakeSnapshot().lines.size(), static_cast<std::size_t>(kLines));
    EXPECT_EQ(g.LastCell, (TPoint{9, kLines}));
    EXPECT_EQ(g.Cells[9][kLines].Digit, 1);
}

}  // namespace
}  // namespace tambly::testing
