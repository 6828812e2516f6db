/*
 * Keeps the design tops while the column has room, and otherwise scales the gaps between controls
 * while their heights stay as they are.
 */
#include "windows/side_column.h"

#include <algorithm>
#include <numeric>

namespace tambly {

QList<int> PackedTops(const QList<int>& designTops, const QList<int>& heights, int room,
                      int bottomMargin) {
    const int count = static_cast<int>(designTops.size());
    if (count == 0) return {};
    const int designEnd = designTops.back() + heights.back() + bottomMargin;
    if (room >= designEnd) return designTops;

    QList<int> gaps;
    int previousEnd = 0;
    for (int i = 0; i < count; ++i) {
        gaps.append(designTops[i] - previousEnd);
        previousEnd = designTops[i] + heights[i];
    }
    const int designGaps = std::accumulate(gaps.begin(), gaps.end(), 0);
    // What the heights and the margin leave for gaps. Tops 10 and 40, heights 20 and 20, margin 5,
    // room 55: designEnd is 65, the gaps 10 and 10, spare 10, so each gap becomes 5 and the tops 5
    // and 30.
    const int spare = room - (designEnd - designGaps);
    QList<int> tops;
    int top = 0;
    for (int i = 0; i < count; ++i) {
        top += std::max(kPackedGap, designGaps > 0 ? gaps[i] * spare / designGaps : 0);
        tops.append(top);
        top += heights[i];
    }
    return tops;
}

int PackedRoom(const QList<int>& heights, int bottomMargin) {
    return std::accumulate(heights.begin(), heights.end(), 0) +
           kPackedGap * static_cast<int>(heights.size()) + bottomMargin;
}

}  // namespace tambly
