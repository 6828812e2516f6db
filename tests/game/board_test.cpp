/*
 * Pins the board's coordinate arithmetic and the state a new board starts from. The position tests
 * need no Game object and use values on and past the board's edges. The others build a Game on a
 * FakeHost and write its cells and counters directly, with no clicks or timer ticks.
 */
#include <gtest/gtest.h>

#include "board_text.h"
#include "fake_host.h"

namespace tambly::testing {
namespace {

// The numbers 1 to 19 without 10, written digit by digit: 9 + 18 = 27 digits, three full lines.
const char* const kStartingBoard =
    "123456789\n"
    "111213141\n"
    "516171819\n";

TEST(Positions, IndexArithmetic) {
    EXPECT_EQ(Game::CellToIndex({1, 1}), 1);
    EXPECT_EQ(Game::CellToIndex({9, 3}), 27);
    EXPECT_EQ(Game::CellToIndex({9, 100}), 900);
    EXPECT_EQ(Game::CellToIndex({-1, -1}), -19);

    struct Case {
        int index;
        TPoint cell;
    };
    for (const Case& c : {Case{1, {1, 1}}, Case{9, {9, 1}}, Case{10, {1, 2}}, Case{900, {9, 100}},
                          Case{0, {9, 0}}, Case{901, {1, 101}}, Case{-19, {-1, -1}}})
        EXPECT_EQ(Game::IndexToCell(c.index), c.cell) << "index " << c.index;

    EXPECT_EQ(Game::NextCell({9, 3}, 1), (TPoint{1, 4}));
    EXPECT_EQ(Game::NextCell({1, 4}, -1), (TPoint{9, 3}));
    EXPECT_EQ(Game::NextCell({5, 7}, 1), (TPoint{6, 7}));
    EXPECT_EQ(Game::NextCell({9, 100}, 1), (TPoint{1, 101}));
}

TEST(Positions, PixelArithmeticTruncatesTowardZero) {
    struct Case {
        int pixel;
        int cell;
    };
    // Cells are 25 pixels wide. As -24 / 25 truncates to 0, pixels -1 to -24 still give cell 1;
    // -25 is the first to give 0.
    for (const Case& c : {Case{0, 1}, Case{24, 1}, Case{25, 2}, Case{224, 9}, Case{2499, 100},
                          Case{-1, 1}, Case{-24, 1}, Case{-25, 0}, Case{225, 10}})
        EXPECT_EQ(PixelToCell(c.pixel), c.cell) << "pixel " << c.pixel;
    EXPECT_EQ(CellToPixel(1), 0);
    EXPECT_EQ(CellToPixel(9), 200);
    EXPECT_EQ(CellToPixel(100), 2475);
    EXPECT_EQ(CellToPixel(0), -25);
}

TEST(FindLastCell, ScansFromTheEnd) {
    FakeHost host;
    Game g(host, host);
    EXPECT_EQ(g.FindLastCell(), kNoCell);
    g.Cells[9][100].Digit = 4;
    EXPECT_EQ(g.FindLastCell(), (TPoint{9, 100}));
    g.Cells[9][100].Digit = 0;
    g.Cells[1][1].Digit = 4;
    EXPECT_EQ(g.FindLastCell(), (TPoint{1, 1}));
}

TEST(NewBoard, LaysOutTheStartingDigitsAndResetsTheCounters) {
    FakeHost host;
    Game g(host, host);
    SetBoard(g, "999999999\n999999999\n999999999\n999999999\n........7\n");
    g.Cells[3][100].Digit = 5;
    g.MovesMade = 17;
    g.LinesWritten = 40;
    g.FirstPick = {2, 2};
    g.SecondPick = {3, 3};
    host.message = "moves left: 2";

    g.NewBoard();

    EXPECT_EQ(BoardText(g), kStartingBoard);
    int digits = 0;
    for (int c = 1; c <= 9; ++c)
        for (int l = 1; l <= 100; ++l) digits += g.Cells[c][l].Digit > 0;
    EXPECT_EQ(digits, 27);
    EXPECT_EQ(g.FindLastCell(), (TPoint{9, 3}));
    EXPECT_EQ(g.LastCell, (TPoint{9, 3}));
    EXPECT_EQ(g.MovesMade, 0);
    EXPECT_EQ(g.LinesWritten, 3);
    EXPECT_EQ(g.FirstPick, kNoPick);
    EXPECT_EQ(g.SecondPick, kNoPick);
    EXPECT_EQ(g.PressedCell, kNoCell);
    EXPECT_EQ(host.message, "");
}

// LastCell is stored, so emptying cells does not move it; FindLastCell looks at the digits afresh
// and steps back to column 7.
TEST(NewBoard, CrossingOutLeavesLastCellBehind) {
    FakeHost host;
    Game g(host, host);
    g.NewBoard();
    g.Cells[8][3].Digit = 0;
    g.Cells[9][3].Digit = 0;
    EXPECT_EQ(g.LastCell, (TPoint{9, 3}));
    EXPECT_EQ(g.FindLastCell(), (TPoint{7, 3}));
}

}  // namespace
}  // namespace tambly::testing
