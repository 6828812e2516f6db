// The move search against its exhaustive form on the boards that matter: the
// start of a game, a full board of 900 digits and a sparse board.

#include <benchmark/benchmark.h>

#include <random>

#include "bench/null_host.h"
#include "tests/game/exhaustive_search.h"
#include "tests/game/random_boards.h"

namespace tambly::bench {
namespace {

enum Board { Starting, Full, Sparse };

void Prepare(Game& g, Board board) {
    std::mt19937 rng(7);
    switch (board) {
        case Starting:
            g.NewBoard();
            break;
        case Full:
            testing::FillRandomBoard(g, rng, testing::BoardShape::Full);
            break;
        case Sparse:
            testing::FillRandomBoard(g, rng, testing::BoardShape::LongGaps);
            break;
    }
}

void BM_FastSearch(benchmark::State& state) {
    NullHost host;
    Game g(host, host);
    Prepare(g, static_cast<Board>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.FindMoves());
        g.CandidateList.Clear();
    }
}

void BM_ExhaustiveSearch(benchmark::State& state) {
    NullHost host;
    Game g(host, host);
    Prepare(g, static_cast<Board>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(testing::ExhaustiveSearch(g));
        g.CandidateList.Clear();
    }
}

// Arguments: 0 starting board, 1 full board, 2 sparse board.
BENCHMARK(BM_FastSearch)->Arg(Starting)->Arg(Full)->Arg(Sparse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExhaustiveSearch)
    ->Arg(Starting)
    ->Arg(Full)
    ->Arg(Sparse)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tambly::bench
