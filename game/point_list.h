#pragma once
// A fixed list of up to 900 positions with one value each; entries are numbered from 1.

#include <array>
#include <cstdint>

#include "game/types.h"

namespace tambly {

class TPointList {
  public:
    static constexpr int kCapacity = kCellCount;

    // Index 0 is unused so that entries keep their 1-based numbers.
    std::array<TPoint, kCapacity + 1> Points{};
    std::array<std::int32_t, kCapacity + 1> Values{};
    std::int32_t Count = 0;

    // Callers make sure there is room (HasRoom); a full list ignores the call
    // rather than write past its end.
    void Add(TPoint p, std::int32_t value) {
        if (Count >= kCapacity) return;
        ++Count;
        Points[Count] = p;
        Values[Count] = value;
    }

    void Clear() {
        Points.fill(TPoint{});
        Values.fill(0);
        Count = 0;
    }

    bool HasRoom(int entries) const { return Count + entries <= kCapacity; }
};

}  // namespace tambly
