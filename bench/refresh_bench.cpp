// Drawing cost in the real main window (offscreen): a full redraw of a board
// holding 900 digits, and one blink frame of a pair.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <random>

#include "tests/game/random_boards.h"
#include "tests/support/game_window.h"

namespace tambly::bench {
namespace {

struct Window {
    QTemporaryDir dir;
    testing::DialogLog boxes;
    testing::GameWindow game{dir.path(), boxes};
    Game& Rules() { return game.session.Rules(); }
};

void BM_RefreshBoardFull(benchmark::State& state) {
    Window w;
    std::mt19937 rng(3);
    testing::FillRandomBoard(w.Rules(), rng, testing::BoardShape::Full);
    for (auto _ : state) w.Rules().RefreshBoard();
}

void BM_BlinkFrame(benchmark::State& state) {
    Window w;
    Game& g = w.Rules();
    g.FirstPick = {8, 3};
    g.SecondPick = {9, 3};
    int row = 0;
    for (auto _ : state) {
        g.DrawBlinkFrame(g.FirstPick, RejectedColumn, row);
        g.DrawBlinkFrame(g.SecondPick, RejectedColumn, row);
        row = (row + 1) % 5;
    }
}

BENCHMARK(BM_RefreshBoardFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlinkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tambly::bench

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
