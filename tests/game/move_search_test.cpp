/*
 * Checks the search for remaining moves and what the rewrite button does with its result.
 * FindMoves lists cells that can pair in CandidateList, and CountMoves turns that list into an
 * estimate and empties it. A click on the button then rewrites the board at zero, hints the pair
 * at one and only reports the number above one. The last test runs the search beside an exhaustive
 * one on random boards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "exhaustive_search.h"
#include "game_fixture.h"
#include "random_boards.h"

namespace tambly::testing {
namespace {

TEST_F(GameTest, CountMovesIsAnEstimatePerDigitClass) {
    SetBoard(g, "1999.....\n");
    for (int c = 1; c <= 4; ++c) AddCandidate(g, {c, 1});
    AddCandidate(g, {2, 1});  // already listed
    EXPECT_EQ(g.CandidateList.Count, 4);
    // 1 and 9 add up to ten and share a class, so the four cells give 4 / 2 = 2, although three
    // neighbouring pairs could be crossed out.
    EXPECT_EQ(g.CountMoves(), 2);
    EXPECT_EQ(g.CandidateList.Count, 0);
    EXPECT_EQ(g.CandidateList.Points[1], kNoPick);
}

TEST_F(GameTest, SingleMoveIsHintedFromItsLaterCell) {
    // Only move: (2, 1) = 3 and (5, 2) = 7, joined in reading order.
    SetBoard(g, ".3.......\n....7....\n");
    g.SpeedButton1Click();
    EXPECT_EQ(host.message, "moves left: 1");
    EXPECT_EQ(host.status, "moves left: 1");
    EXPECT_EQ(host.colour, MessageColour::Green);
    EXPECT_EQ(host.cues, (std::vector<Cue>{Cue::Hint}));
    EXPECT_EQ(g.FirstPick, (TPoint{5, 2}));
    EXPECT_EQ(g.SecondPick, (TPoint{2, 1}));
    EXPECT_EQ(g.AnimKind, HintColumn);
    EXPECT_FALSE(host.rewriteEnabled);
    EXPECT_FALSE(host.boardEnabled) << "the hint blink takes no clicks";
    g.Timer1Timer();
    EXPECT_EQ(host.screen[5][2].blinkKind, HintColumn);
    // A hinted cell keeps its digit while it blinks, unlike a crossed-out one, which shows none.
    EXPECT_EQ(host.screen[5][2].digit, 7);
    FinishBlink(g);
    EXPECT_TRUE(host.rewriteEnabled);
    EXPECT_TRUE(host.boardEnabled);
    EXPECT_EQ(g.FirstPick, kNoPick);
    EXPECT_EQ(host.message, "moves left: 1") << "the phrase stays until the next action";
}

TEST_F(GameTest, ThreeCellsOfOneClassCountOneAndHintTheLastPair) {
    // 1, 9, 1 side by side: three pairs, one class, estimate 1.
    SetBoard(g, "191......\n");
    g.SpeedButton1Click();
    EXPECT_EQ(host.message, "moves left: 1");
    // The later pair in reading order wins: (3, 1) with (2, 1), not (2, 1) with (1, 1).
    EXPECT_EQ(g.FirstPick, (TPoint{3, 1}));
    EXPECT_EQ(g.SecondPick, (TPoint{2, 1}));
}

TEST_F(GameTest, SeveralMovesGiveAPlainMessage) {
    // One pair of 2s, one pair of 5s.
    SetBoard(g, "22..5.55.\n");
    g.SpeedButton1Click();
    // The 2s count one and the three 5s also count one, which makes 2.
    EXPECT_EQ(host.message, "moves left: 2");
    EXPECT_EQ(host.cues, (std::vector<Cue>{Cue::NonDown}));
    EXPECT_FALSE(g.BlinkRunning);
    EXPECT_FALSE(host.rewriteEnabled) << "stays off until the next refresh";
    Cross({1, 1}, {2, 1});
    EXPECT_TRUE(host.rewriteEnabled);
    EXPECT_EQ(host.message, "");
}

TEST_F(GameTest, NoMoveClearsTheLineAndRewrites) {
    SetBoard(g, "12.......\n");
    host.message = "old";
    g.SpeedButton1Click();
    EXPECT_EQ(host.colour, MessageColour::WindowText);
    EXPECT_EQ(host.message, "");
    EXPECT_EQ(host.status, "");
    EXPECT_EQ(host.cues, (std::vector<Cue>{Cue::Down}));
    // The rewrite appends the remaining digits 1 and 2 right after the last one, on the same line.
    EXPECT_EQ(BoardText(g), "1212.....\n");
}

// The fast search must give what the exhaustive one gives: the same candidate
// list in the same order, the same estimate and the same hinted pair.
TEST(MoveSearchDifferential, AgreesWithTheExhaustiveSearch) {
    int boards = 100000;
    if (const char* env = std::getenv("TAMBLY_DIFFERENTIAL_BOARDS")) boards = std::atoi(env);
    FakeHost host;
    Game fast(host, host), slow(host, host);
    std::mt19937 rng(20261215);
    const BoardShape shapes[] = {BoardShape::Dense,     BoardShape::Sparse, BoardShape::LongGaps,
                                 BoardShape::NearEdges, BoardShape::Dense,  BoardShape::NoMoves};
    for (int i = 0; i < boards; ++i) {
        // Board 0 is completely full; from board 1 on the shapes take turns, with Dense filling
        // two of the six places.
        const BoardShape shape = i == 0 ? BoardShape::Full : shapes[i % 6];
        FillRandomBoard(fast, rng, shape);
        // Both games must search identical cells, and only the cells are copied: LastCell in slow
        // stays as it was.
        slow.Cells = fast.Cells;
        const MoveSearchResult want = ExhaustiveSearch(slow);
        const MoveSearchResult got = fast.FindMoves();
        ASSERT_EQ(got.found, want.found) << "board " << i;
        ASSERT_EQ(got.a, want.a) << "board " << i;
        ASSERT_EQ(got.b, want.b) << "board " << i;
        ASSERT_EQ(fast.CandidateList.Count, slow.CandidateList.Count) << "board " << i;
        for (int k = 1; k <= fast.CandidateList.Count; ++k)
            ASSERT_EQ(fast.CandidateList.Points[k], slow.CandidateList.Points[k]) << "board " << i;
        // This has to follow the list comparison, because CountMoves empties the list it reads.
        ASSERT_EQ(fast.CountMoves(), slow.CountMoves()) << "board " << i;
        fast.CandidateList.Clear();
        slow.CandidateList.Clear();
    }
}

}  // namespace
}  // namespace tambly::testing
