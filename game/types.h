#pragma once
// Basic value types of the Board: positions, cells and the fixed sizes of the field.

#include <cstdint>

namespace tambly {

inline constexpr int kColumns = 9;
inline constexpr int kLines = 100;
inline constexpr int kCellCount = kColumns * kLines;  // 900

// A position on the Board. X is the column 1..9, Y the line 1..100.
// (0, 0) means "no pick", (-1, -1) means "no cell".
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

inline constexpr TPoint kNoPick{0, 0};
inline constexpr TPoint kNoCell{-1, -1};

// One cell: 0 means empty (never written or crossed out), 1..9 the digit standing there.
struct TPole {
    std::int8_t Digit = 0;
    friend constexpr bool operator==(const TPole&, const TPole&) = default;
};

// How the rules ask a cell to look. The board art (ui/board_art)
// knows which frame of the cell strip shows each one.
enum Frame : int {
    EmptyFrame,
    NormalFrame,
    PressedFrame,
    PickedFrame,
    SourceFrame,
    RangeStartFrame,
    RangeEndFrame,
};

// Columns of the blink sheet, chosen by AnimKind.
enum BlinkColumn : int {
    ClearedColumn = 0,
    RejectedColumn = 1,
    HintColumn = 2,
};

// Cells stand on a 25-pixel pitch in the board image: the mouse protocol
// gets pixel offsets, and the line-removal slide moves by them.
inline constexpr int kCellPitch = 25;

// The score counters (moves made, lines written) as they grow. A loaded game
// may already stand at the largest 32-bit value; from there a counter stays at
// it instead of wrapping round to a negative number.
constexpr std::int32_t CounterPlus(std::int32_t counter, std::int32_t step) {
    const std::int64_t sum = std::int64_t{counter} + step;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

// Pixel offset p to a 1-based cell index; the division truncates toward zero,
// so -1..-24 still give 1.
constexpr std::int32_t PixelToCell(std::int32_t p) {
    return p / kCellPitch + 1;
}
constexpr std::int32_t CellToPixel(std::int32_t i) {
    return i * kCellPitch - kCellPitch;
}

}  // namespace tambly
