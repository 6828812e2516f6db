#pragma once
// The Board as plain data: its lines of digits and the two counters. This is
// what a saved game holds, and what the rules take and restore, so the Board
// has one shape outside the Game.

#include <array>
#include <cstdint>
#include <vector>

#include "game/types.h"

namespace tambly {

struct BoardSnapshot {
    // Columns 1..9 of one Board line; 0 for an empty cell, else the digit.
    using Line = std::array<std::int8_t, kColumns>;

    // Board lines 1, 2, ... up to the last line that holds a digit; none for an
    // empty Board. Never more than kLines.
    std::vector<Line> lines;
    std::int32_t MovesMade = 0;
    std::int32_t LinesWritten = 0;

    friend bool operator==(const BoardSnapshot&, const BoardSnapshot&) = default;
};

}  // namespace tambly
