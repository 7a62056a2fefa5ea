#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "shell/Random.h"
#include "sound/NoiseSequence.h"

namespace {

// Saves and restores the process-wide noise state around a test.
class NoiseSequence : public ::testing::Test {
 protected:
  void SetUp() override { saved = NoiseState(); }
  void TearDown() override { NoiseState() = saved; }
  TNoiseState saved;
};

}  // namespace

TEST_F(NoiseSequence, StartStateIsDrawnLikeTheProgramsRandomGenerator) {
  const uint32_t savedSeed = RandSeed;
  for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
    RandSeed = seed;
    const int32_t position = Random(256);
    const int32_t step = 2 * Random(4) + 1;
    const int32_t counter = Random(256);
    const TNoiseState s = NoiseStateFromSeed(seed);
    EXPECT_EQ(s.Position, position) << seed;
    EXPECT_EQ(s.Step, step) << seed;
    EXPECT_EQ(s.Counter, counter) << seed;
  }
  RandSeed = savedSeed;
  // Seed 0 (no seeding has happened yet at start-up): position 0, step 1.
  EXPECT_EQ(NoiseStateFromSeed(0).Position, 0);
  EXPECT_EQ(NoiseStateFromSeed(0).Step, 1);
}

TEST_F(NoiseSequence, WalksTheTableAndChangesStrideWhenTheCounterWraps) {
  NoiseState() = TNoiseState{5, 3, 250};
  // Positions 5, 8, 11, 14, 17, 20 with stride 3; the sixth call wraps the counter to 0 after
  // moving to 23, so the stride is 5 from then on: 23, 28.
  const int positions[] = {5, 8, 11, 14, 17, 20, 23, 28};
  for (int p : positions) EXPECT_EQ(NextNoiseInterval(), kNoiseIntervals[p]) << p;
  EXPECT_EQ(NoiseState().Step, 5);
  EXPECT_EQ(NoiseState().Counter, 2);
  EXPECT_EQ(NoiseState().Position, 33);
}

TEST_F(NoiseSequence, StrideStaysOddAndEachRunVisitsEveryEntryOnce) {
  NoiseState() = TNoiseState{17, 7, 0};
  for (int run = 0; run < 5; ++run) {
    EXPECT_EQ(NoiseState().Step % 2, 1);
    std::set<int> positions;
    for (int i = 0; i < 256; ++i) {
      positions.insert(NoiseState().Position);
      const uint8_t v = NextNoiseInterval();
      EXPECT_GE(v, 2);
      EXPECT_LE(v, 17);
    }
    EXPECT_EQ(positions.size(), 256u) << run;
  }
  // 7 -> 1 -> 3 -> 5 -> 7 -> 1 after five wraps.
  EXPECT_EQ(NoiseState().Step, 1);
}
