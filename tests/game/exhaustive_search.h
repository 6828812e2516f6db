#pragma once
// The move search written out literally: every ordered pair of digit cells in
// reading order, each tested with the neighbour walks, candidates collected by
// a linear scan. Slow on purpose; the fast search must agree with it exactly.

#include "game/game.h"

namespace tambly::testing {

// Lists a cell as a candidate of a move, once.
inline void AddCandidate(Game& g, TPoint p) {
    for (std::int32_t i = 1; i <= g.CandidateList.Count; ++i)
        if (g.CandidateList.Points[i] == p) return;
    g.CandidateList.Add(p, 0);
}

inline MoveSearchResult ExhaustiveSearch(Game& g) {
    MoveSearchResult result;
    const int last = g.FindLastCell().Y;
    for (int la = 1; la <= last; ++la)
        for (int ca = 1; ca <= kColumns; ++ca) {
            const TPoint a{ca, la};
            if (g.Cells[ca][la].Digit == 0) continue;
            for (int lb = 1; lb <= last; ++lb)
                for (int cb = 1; cb <= kColumns; ++cb) {
                    const TPoint b{cb, lb};
                    if (g.Cells[cb][lb].Digit == 0 || b == a) continue;
                    if (g.AreNeighbours(a, b) && g.IsPairMatch(a, b)) {
                        AddCandidate(g, a);
                        AddCandidate(g, b);
                        result = {true, a, b};
                    }
                }
        }
    return result;
}

}  // namespace tambly::testing
