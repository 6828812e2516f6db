// The score counters of a loaded game that already stands at the largest 32-bit
// value: the next move or rewrite must not wrap them round (run under UBSan, an
// overflow would end the test).

#include <gtest/gtest.h>

#include <climits>

#include "game_fixture.h"

namespace tambly::testing {
namespace {

TEST(CounterPlus, StopsAtTheLimitsInsteadOfWrapping) {
    struct Case {
        std::int32_t counter, step, sum;
    };
    const Case cases[] = {
        {0, 1, 1},
        {INT32_MAX - 1, 1, INT32_MAX},
        {INT32_MAX, 1, INT32_MAX},
        {INT32_MAX - 2, 5, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN, 1, INT32_MIN + 1},
        {INT32_MIN, -1, INT32_MIN},
        {-5, 3, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CounterPlus(c.counter, c.step), c.sum) << c.counter << " + " << c.step;
}

// Puts a game in place the way a load from the saved-game file does.
void Load(Game& g, std::string_view text, std::int32_t moves, std::int32_t linesWritten) {
    SetBoard(g, text);
    BoardSnapshot saved = g.TakeSnapshot();
    saved.MovesMade = moves;
    saved.LinesWritten = linesWritten;
    g.RestoreSnapshot(saved);
}

TEST_F(GameTest, MoveAtTheLargestCountStaysThere) {
    Load(g, "123456789\n111213141\n516171819\n", INT32_MAX, 3);
    EXPECT_EQ(host.moves, "2147483647");
    Cross({8, 3}, {9, 3});
    EXPECT_EQ(g.Cells[9][3].Digit, 0) << "the move itself is made";
    EXPECT_EQ(g.MovesMade, INT32_MAX);
    EXPECT_EQ(host.moves, "2147483647");
    Cross({1, 1}, {1, 2});
    EXPECT_EQ(g.MovesMade, INT32_MAX);
}

TEST_F(GameTest, RewriteAtTheLargestCountStaysThere) {
    // No move on the board: the rewrite button rewrites it at once.
    Load(g, "123412341\n234123412\n.......39\n", 7, INT32_MAX);
    g.SpeedButton1Click();
    FinishSlides(g);
    EXPECT_EQ(BoardText(g),
              "123412341\n234123412\n.......39\n"
              "123412341\n234123412\n39.......\n");
    EXPECT_EQ(g.LinesWritten, INT32_MAX);
    EXPECT_EQ(host.lines, "2147483647");
    EXPECT_EQ(g.MovesMade, 7);

    // Just below the limit the rewrite's three lines take it up to the limit.
    Load(g, "123412341\n234123412\n.......39\n", 7, INT32_MAX - 1);
    g.SpeedButton1Click();
    EXPECT_EQ(g.LinesWritten, INT32_MAX);
}

}  // namespace
}  // namespace tambly::testing
