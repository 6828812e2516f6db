// Drawing cost in the real main window (offscreen): a full redraw of a board
// holding 900 digits, and one blink frame of a pair.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <random>

#include "tests/game/random_boards.h"
#include "ui/main_window.h"

namespace tambly::bench {
namespace {

class SilentOutput : public AudioOutput {
  public:
    bool available() const override { return false; }
    bool play(const QString&, QString*) override { return true; }
};

struct Window {
    QTemporaryDir dir;
    TForm1 form{dir.filePath(QStringLiteral("kelvor.ini")), std::make_unique<SilentOutput>()};
};

void BM_RefreshBoardFull(benchmark::State& state) {
    Window w;
    std::mt19937 rng(3);
    testing::FillRandomBoard(w.form.game(), rng, testing::BoardShape::Full);
    for (auto _ : state) w.form.game().RefreshBoard();
}

void BM_BlinkFrame(benchmark::State& state) {
    Window w;
    Game& g = w.form.game();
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
