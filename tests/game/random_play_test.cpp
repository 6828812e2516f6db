// Thousands of whole games played at random through the rules, with every kind
// of input in any order, checking the Board's invariants after every step. The
// sanitizer build runs the same games, so a million steps also look for undefined
// behaviour.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>

#include "game_fixture.h"
#include "random_boards.h"

namespace tambly::testing {
namespace {

struct Snapshot {
    decltype(Game::Cells) cells;
    TPoint lastCell;
};

class RandomPlayer {
  public:
    explicit RandomPlayer(unsigned seed) : rng_(seed) {}

    // How often each cue sounded: the events the games went through.
    std::map<std::string, int> Events() const {
        std::map<std::string, int> counts;
        for (const Cue cue : host_.cues) ++counts[CueLabel(cue)];
        return counts;
    }

    // Returns the number of steps taken.
    int PlayGame(int maxSteps) {
        StartNewGame();
        for (int step = 0; step < maxSteps; ++step) {
            if (g_.FindLastCell() == kNoCell && !g_.BlinkRunning && !g_.SlideRunning) return step;
            Step();
            if (::testing::Test::HasFatalFailure()) return step + 1;
        }
        return maxSteps;
    }

  private:
    FakeHost host_;
    Game g_{host_, host_};
    std::mt19937 rng_;
    std::deque<Snapshot> undoable_;  // the Board before each step on the stack

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void StartNewGame() {
        g_.StopAnimations();
        g_.NewBoard();
        g_.RefreshBoard();
        g_.ResetJournal();
        g_.RefreshBoard();
        undoable_.clear();
    }

    // A click on each cell of a real move, found from a random digit.
    bool ClickRealMove() {
        std::vector<TPoint> digits;
        for (int l = 1; l <= kLines; ++l)
            for (int c = 1; c <= kColumns; ++c)
                if (g_.Cells[c][l].Digit > 0) digits.push_back({c, l});
        if (digits.empty()) return false;
        const TPoint a = digits[Roll(static_cast<int>(digits.size()))];
        for (const TPoint b : digits)
            if (b != a && g_.AreNeighbours(a, b) && g_.IsPairMatch(a, b)) {
                Click(g_, a);
                if (host_.boardEnabled && g_.BoardTakesClicks()) Click(g_, b);
                return true;
            }
        return false;
    }

    void Step() {
        const Snapshot before{g_.Cells, g_.LastCell};
        const int topBefore = g_.UndoTop;
        const int lastBefore = g_.UndoStack[g_.UndoTop].Last;
        bool undid = false;

        switch (Roll(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6:
                if (host_.boardEnabled && !ClickRealMove()) Click(g_, RandomCell());
                break;
            case 7:
            case 8:
                if (host_.boardEnabled) {
                    // Press and release anywhere, also off the image while the mouse is held.
                    g_.BoardMouseDown(Roll(225), Roll(2500));
                    g_.BoardMouseUp(Roll(300) - 40, Roll(2600) - 50);
                }
                break;
            case 9:
            case 10:
            case 11:
                g_.Timer1Timer();
                break;
            case 12:
            case 13:
            case 14:
                g_.Timer2Timer();
                break;
            case 15:
                if (host_.undoEnabled) {
                    g_.Undo();
                    undid = g_.UndoTop == topBefore - 1;
                }
                break;
            case 16:
            case 17:
                if (host_.rewriteEnabled) g_.SpeedButton1Click();
                break;
            case 18:
                if (Roll(10) == 0) {
                    Game other(host_, host_);
                    FillRandomBoard(other, rng_, static_cast<BoardShape>(Roll(5)));
                    BoardSnapshot loaded = other.TakeSnapshot();
                    // Now and then a saved game whose counters stand at the top.
                    const bool atTop = Roll(4) == 0;
                    loaded.MovesMade = atTop ? INT32_MAX - Roll(3) : Roll(100);
                    loaded.LinesWritten = atTop ? INT32_MAX - Roll(3) : 3 + Roll(50);
                    g_.RestoreSnapshot(loaded);
                }
                break;
            default:
                if (Roll(50) == 0) StartNewGame();
                break;
        }
        Track(before, topBefore, lastBefore, undid);
        CheckInvariants();
    }

    TPoint RandomCell() {
        const int last = std::max(1, g_.FindLastCell().Y);
        return {1 + Roll(kColumns), 1 + Roll(last)};
    }

    void Track(const Snapshot& before, int topBefore, int lastBefore, bool undid) {
        if (undid) {
            ASSERT_FALSE(undoable_.empty());
            EXPECT_TRUE(undoable_.back().cells == g_.Cells) << "undo must restore the Board";
            EXPECT_EQ(undoable_.back().lastCell, g_.LastCell);
            undoable_.pop_back();
        } else if (g_.UndoTop == 0) {
            undoable_.clear();
        } else if (g_.UndoTop > topBefore ||
                   (g_.UndoTop == topBefore && g_.UndoStack[g_.UndoTop].Last != lastBefore)) {
            undoable_.push_back(before);
            while (static_cast<int>(undoable_.size()) > g_.UndoTop) undoable_.pop_front();
        }
        ASSERT_EQ(static_cast<int>(undoable_.size()), g_.UndoTop);
    }

    void CheckInvariants() {
        for (int c = 1; c <= kColumns; ++c)
            for (int l = 1; l <= kLines; ++l)
                ASSERT_TRUE(g_.Cells[c][l].Digit >= 0 && g_.Cells[c][l].Digit <= 9);
        const TPoint last = g_.FindLastCell();
        if (last != kNoCell) {
            ASSERT_GE(Game::CellToIndex(g_.LastCell), Game::CellToIndex(last));
        }
        ASSERT_GE(g_.MoveJournal.Count, 0);
        ASSERT_LE(g_.MoveJournal.Count, TPointList::kCapacity);
        ASSERT_GE(g_.UndoTop, 0);
        ASSERT_LE(g_.UndoTop, Game::kUndoCapacity);
        int previousLast = 0;
        for (int s = 1; s <= g_.UndoTop; ++s) {
            const UndoEntry e = g_.UndoStack[s];
            ASSERT_GT(e.First, previousLast) << "steps follow each other in time";
            ASSERT_LE(e.First, e.Last + 1);
            ASSERT_LE(e.Last, g_.MoveJournal.Count);
            previousLast = e.Last;
        }
        // The loads here never store a negative count, so one means a counter wrapped.
        ASSERT_GE(g_.MovesMade, 0);
        ASSERT_GE(g_.LinesWritten, 0);
        ASSERT_EQ(host_.timer1, g_.BlinkRunning);
        ASSERT_EQ(host_.timer2, g_.SlideRunning);
    }
};

// Games with seeds 1000, 1001, ... until at least 2000 games (TAMBLY_RANDOM_GAMES)
// and a million steps (TAMBLY_RANDOM_STEPS) are played; TAMBLY_RANDOM_SEED moves
// the first seed.
TEST(RandomPlay, AMillionStepsKeepTheBoardSound) {
    long long wanted = 1'000'000;
    if (const char* env = std::getenv("TAMBLY_RANDOM_STEPS")) wanted = std::atoll(env);
    unsigned games = 2000;
    if (const char* env = std::getenv("TAMBLY_RANDOM_GAMES"))
        games = static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    unsigned firstSeed = 1000;
    if (const char* env = std::getenv("TAMBLY_RANDOM_SEED"))
        firstSeed = static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    std::map<std::string, int> events;
    long long steps = 0;
    unsigned seed = firstSeed;
    for (; steps < wanted || seed - firstSeed < games; ++seed) {
        RandomPlayer player(seed);
        steps += player.PlayGame(1500);
        ASSERT_FALSE(::testing::Test::HasFailure()) << "game seed " << seed;
        for (const auto& [cue, n] : player.Events()) events[cue] += n;
    }
    std::cout << steps << " steps in " << seed - firstSeed << " games from seed " << firstSeed
              << "\n";
    // The games must really have gone through every kind of step.
    for (const char* cue :
         {"Destroy", "NonDestroy", "Back", "Down", "DelLine", "Hint", "Win", "GameOver"})
        EXPECT_GT(events[cue], 0) << cue;
    for (const auto& [cue, n] : events) std::cout << cue << ": " << n << "\n";
}

}  // namespace
}  // namespace tambly::testing
