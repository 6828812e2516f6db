// Drawing cost of the board at scales 1 and 3: the rules' full redraw of a
// board holding 900 digits into the board scene, the same with the repaint of
// the lines on screen that it causes, a new board's first drawing, the art
// the start makes, and one blink frame of a pair.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <random>

#include "bench/null_host.h"
#include "game/game.h"
#include "tests/game/random_boards.h"
#include "ui/board_art.h"
#include "ui/board_painter.h"
#include "ui/board_scene.h"

namespace tambly::bench {
namespace {

// What a 600-pixel-high window shows of the board: 22 lines.
constexpr QRect kOnScreen(0, 0, kBoardImageWidth, 22 * kCellPitch);

struct Board {
    NullHost host;
    BoardScene scene;
    Game game{host, scene};
};

// Two boards of 900 random digits, drawn in turn, so every redraw changes
// nearly every cell.
struct TwoFullBoards {
    TwoFullBoards() {
        std::mt19937 random(3);
        for (Game* g : {&first.game, &second.game})
            testing::FillRandomBoard(*g, random, testing::BoardShape::Full);
    }
    void Redraw(Board& target, const Game& from) {
        target.game.Cells = from.Cells;
        target.game.RefreshBoard();
    }
    Board first, second;
};

void BM_RefreshBoardFull(benchmark::State& state) {
    TwoFullBoards boards;
    Board shown;
    bool flip = false;
    for (auto _ : state) {
        boards.Redraw(shown, (flip = !flip) ? boards.first.game : boards.second.game);
        benchmark::DoNotOptimize(shown.scene.TakeChanged());
    }
}

// The redraw as the player sees it: the rules redraw all 900 cells, and the
// lines on screen are repainted at the screen's scale.
void BM_FullRedrawOnScreen(benchmark::State& state) {
    const qreal scale = static_cast<qreal>(state.range(0));
    const BoardArt art = BoardArt::FromResources(scale);
    QImage screen(QSize(kOnScreen.width(), kOnScreen.height()) * scale, QImage::Format_RGB32);
    screen.setDevicePixelRatio(scale);
    QImage scratch;
    TwoFullBoards boards;
    Board shown;
    bool flip = false;
    for (auto _ : state) {
        boards.Redraw(shown, (flip = !flip) ? boards.first.game : boards.second.game);
        const QRegion changed = shown.scene.TakeChanged() & kOnScreen;
        QPainter painter(&screen);
        PaintBoardArea(painter, shown.scene, art, changed, scratch);
    }
}

// A new game's board drawn on a scene nothing was drawn on yet, as at the
// start: every cell and every grid line between them changes.
void BM_FirstDraw(benchmark::State& state) {
    for (auto _ : state) {
        Board b;
        b.game.NewBoard();
        b.game.RefreshBoard();
        benchmark::DoNotOptimize(b.scene.TakeChanged());
    }
}

// The board's art at the screen's scale as the start makes it: the cell
// strip read, the digits rendered, and the two frames a new board shows.
void BM_ArtAtStart(benchmark::State& state) {
    const qreal scale = static_cast<qreal>(state.range(0));
    for (auto _ : state) {
        const BoardArt art = BoardArt::FromResources(scale);
        benchmark::DoNotOptimize(art.Sprite(EmptyFrame, 0, 0));
        benchmark::DoNotOptimize(art.Sprite(NormalFrame, 0, 0));
    }
}

void BM_BlinkFrame(benchmark::State& state) {
    Board b;
    Game& g = b.game;
    g.NewBoard();
    g.RefreshBoard();
    g.FirstPick = {8, 3};
    g.SecondPick = {9, 3};
    int row = 0;
    for (auto _ : state) {
        g.DrawBlinkFrame(g.FirstPick, RejectedColumn, row);
        g.DrawBlinkFrame(g.SecondPick, RejectedColumn, row);
        benchmark::DoNotOptimize(b.scene.TakeChanged());
        row = (row + 1) % 5;
    }
}

BENCHMARK(BM_RefreshBoardFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedrawOnScreen)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArtAtStart)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlinkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tambly::bench

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
