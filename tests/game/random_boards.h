#pragma once
// Seeded random Boards of several shapes, for comparing the move search with
// its exhaustive form and for measuring both.

#include <random>

#include "game/game.h"

namespace tambly::testing {

enum class BoardShape { Dense, Sparse, LongGaps, NearEdges, NoMoves, Full };

inline void FillRandomBoard(Game& g, std::mt19937& rng, BoardShape shape) {
    for (auto& column : g.Cells) column.fill(TPole{});
    std::uniform_int_distribution<int> digit(1, 9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto put = [&](int column, int line) {
        g.Cells[column][line].Digit = static_cast<std::int8_t>(digit(rng));
    };
    switch (shape) {
        case BoardShape::Dense: {
            const int lines = std::uniform_int_distribution<int>(1, 12)(rng);
            const double p = 0.4 + 0.6 * unit(rng);
            for (int l = 1; l <= lines; ++l)
                for (int c = 1; c <= kColumns; ++c)
                    if (unit(rng) < p) put(c, l);
            break;
        }
        case BoardShape::Sparse: {
            const int count = std::uniform_int_distribution<int>(0, 40)(rng);
            for (int i = 0; i < count; ++i)
                put(std::uniform_int_distribution<int>(1, 9)(rng),
                    std::uniform_int_distribution<int>(1, 100)(rng));
            break;
        }
        case BoardShape::LongGaps: {
            // Runs of digits separated by long runs of crossed-out cells.
            int index = std::uniform_int_distribution<int>(1, 30)(rng);
            while (index <= kCellCount) {
                const int run = std::uniform_int_distribution<int>(1, 6)(rng);
                for (int i = 0; i < run && index <= kCellCount; ++i, ++index) {
                    const TPoint p = Game::IndexToCell(index);
                    put(p.X, p.Y);
                }
                index += std::uniform_int_distribution<int>(5, 120)(rng);
            }
            break;
        }
        case BoardShape::NearEdges: {
            // Digits crowd lines 95..100 and the first and last columns.
            for (int l = 95; l <= 100; ++l)
                for (int c = 1; c <= kColumns; ++c)
                    if (unit(rng) < 0.5) put(c, l);
            for (int l = 1; l <= 100; ++l) {
                if (unit(rng) < 0.1) put(1, l);
                if (unit(rng) < 0.1) put(9, l);
            }
            break;
        }
        case BoardShape::NoMoves: {
            // Full lines of 1..4 shifted by one each line: no two neighbours are
            // equal and none add up to ten. Past 50 lines a rewrite cannot fit.
            const int lines = std::uniform_int_distribution<int>(1, 60)(rng);
            for (int l = 1; l <= lines; ++l)
                for (int c = 1; c <= kColumns; ++c)
                    g.Cells[c][l].Digit = static_cast<std::int8_t>((l + c) % 4 + 1);
            break;
        }
        case BoardShape::Full:
            for (int l = 1; l <= kLines; ++l)
                for (int c = 1; c <= kColumns; ++c) put(c, l);
            break;
    }
    g.LastCell = g.FindLastCell();
}

}  // namespace tambly::testing
