#pragma once
// The controls right of the board stand one under another. A window too short
// for their design places packs them closer, so that the lowest of them, the
// counters, still stands above the status bar.

#include <QList>

namespace tambly {

// The least gap left between two packed controls, and above the first.
inline constexpr int kPackedGap = 2;

// The tops for controls of `heights` whose design tops are `designTops`
// (ascending), in a column of `room` pixels: the design tops while the last
// control ends `bottomMargin` above the column's end; otherwise every gap
// (above the first control and between two) shrinks by the same share, to no
// less than kPackedGap.
QList<int> PackedTops(const QList<int>& designTops, const QList<int>& heights, int room,
                      int bottomMargin);

// The least room in which PackedTops keeps every gap and the bottom margin.
int PackedRoom(const QList<int>& heights, int bottomMargin);

}  // namespace tambly
