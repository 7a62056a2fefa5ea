#include "gen1/LevelTable.h"

const std::array<uint32_t, KMaxLevel>& LevelTable() {
  static const std::array<uint32_t, KMaxLevel> table = [] {
    std::array<uint32_t, KMaxLevel> t{0,    10,   25,   47,   80,   129,   202,   311,   474,   718,  1084,
                                      1633, 2456, 3690, 5541, 8317, 12481, 18727, 28096, 42149, 64317};
    // From level 21 on each step grows by the step before it and 10000 more.
    for (std::size_t i = 21; i < t.size(); ++i) t[i] = t[i - 1] + (t[i - 1] - t[i - 2]) + 10000;
    return t;
  }();
  return table;
}
