// Random encounters after a step on the field: the weights of the chips, the step counter, the
// threshold drawn from the map's rate and the group drawn from the area.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gen2/TOrvane2.h"
#include "shell/Random.h"
#include "shell/Settings.h"
#include "tests/gen2/WalkFixture.h"

namespace {

using namespace walk;

constexpr uint8_t Grass = 30, Road = 31;  // weights 30 and 0
constexpr unsigned GrassBackground = 5;

// The process-wide generator, stepped the way the player steps it.
struct Lcg {
  uint32_t Seed;
  int Next(int range) {
    Seed = Seed * 134775813u + 1u;
    return static_cast<int>((static_cast<uint64_t>(Seed) * static_cast<uint32_t>(range)) >> 32);
  }
};

class Encounters : public WalkFixture {
 protected:
  void SetUp() override {
    WalkFixture::SetUp();
    ChipSetFile set;
    set.Chip(Grass, 0, 30, GrassBackground).Chip(Road, 0, 0, 9);
    Writer().Write("dat_mcp\\mcp" + std::to_string(TestChips) + ".dat", set.Image());
  }
  MapFile Field(unsigned rate, std::initializer_list<unsigned> groups) const {
    MapFile map = Plain(40);
    map.FillChips(0, 0, 40, 40, Grass).EncounterRate(rate).BattleBGM("FIGHT");
    for (int a = 0; a < 100; ++a) map.AreaGroups(a, groups);
    return map;
  }
  // One step right on foot, to its arrival.
  void StepRight() {
    Key(Right);
    Ticks(8);
  }
};

TEST_F(Encounters, AFixedSeedGivesTheBattleOfTheDrawnThresholdAndTheDrawnGroup) {
  // Road chips weigh nothing: stepping on them draws no number.
  MapFile map = Field(80, {255, 255, 3, 255, 255, 255, 7, 255});
  map.Chip(5, 2, Road).Chip(8, 2, Road);
  Enter(map, 2, 2);
  Engine->EncountersOn = 1;
  for (uint32_t seed : {1u, 12345u, 777777u, 0xDEADBEEFu}) {
    SCOPED_TRACE(seed);
    Enter(map, 2, 2);
    Engine->EncounterSum = 0;
    Engine->BattleRequest = 0;
    RandSeed = seed;
    Lcg rng{seed};
    unsigned sum = 0;
    int expectedStep = -1, expectedGroup = -1;
    for (int step = 1; step <= 12 && expectedStep < 0; ++step) {
      const int x = 2 + step;
      if (x == 5 || x == 8) continue;
      sum = (sum + 30) & 255;
      const int threshold = (rng.Next(5) + 7) * 80 / 8;
      if (threshold >= static_cast<int>(sum)) continue;
      expectedStep = step;
      const unsigned groups[8] = {255, 255, 3, 255, 255, 255, 7, 255};
      do expectedGroup = static_cast<int>(groups[rng.Next(8)]);
      while (expectedGroup == 255);
    }
    ASSERT_GT(expectedStep, 0);
    int step = 0;
    while (!Engine->BattleRequest && step < 12) {
      StepRight();
      ++step;
      if (!Engine->BattleRequest) {
        EXPECT_TRUE(InputOn());
      }
    }
    EXPECT_EQ(step, expectedStep);
    EXPECT_EQ(Engine->BattleRequest, 1);
    EXPECT_EQ(Engine->BattleGroup, expectedGroup);
    EXPECT_EQ(Engine->BattleBackground, GrassBackground);
    EXPECT_EQ(Engine->LossAllowed, 0);
    EXPECT_EQ(Engine->EncounterSum, 0);
    EXPECT_EQ(RandSeed, rng.Seed);
    // The step's arrival leaves input off for the transition; the battle music starts, and the
    // battle's windows will be opaque.
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\FIGHT");
    EXPECT_EQ(TranslucentWindows, 0);
  }
}

TEST_F(Encounters, WeightZeroAndAnAreaWithoutGroupsStartNothing) {
  MapFile map = Field(0, {255, 255, 255, 255, 255, 255, 255, 255});
  map.FillChips(0, 0, 40, 1, Road);
  Enter(map, 2, 0);
  Engine->EncountersOn = 1;
  Engine->EncounterSum = 77;
  const uint32_t seed = RandSeed;
  StepRight();  // a road chip: counter and generator stay as they were
  EXPECT_EQ(Engine->EncounterSum, 77);
  EXPECT_EQ(RandSeed, seed);
  EXPECT_TRUE(InputOn());
  Key(Down);  // grass with rate 0 passes every threshold, but the area has no group
  Ticks(8);
  EXPECT_EQ(Engine->EncounterSum, 0);
  EXPECT_EQ(Engine->BattleRequest, 0);
  EXPECT_TRUE(InputOn());
}

TEST_F(Encounters, TheCounterIsOneByteAndEncountersCanBeSwitchedOff) {
  MapFile map = Field(255, {4});
  Enter(map, 2, 2);
  Engine->EncountersOn = 0;
  StepRight();
  EXPECT_EQ(Engine->EncounterSum, 0);
  EXPECT_EQ(Engine->BattleRequest, 0);
  Engine->EncountersOn = 1;
  // 250 + 30 wraps to 24, below every threshold of rate 255 (223 to 350).
  Engine->EncounterSum = 250;
  StepRight();
  EXPECT_EQ(Engine->EncounterSum, 24);
  EXPECT_EQ(Engine->BattleRequest, 0);
}

TEST_F(Encounters, TheNextFieldTickAnswersTheRequestWithTheFlash) {
  Enter(Field(0, {4}), 2, 2);
  Engine->EncountersOn = 1;
  StepRight();
  ASSERT_EQ(Engine->BattleRequest, 1);
  Engine->MapTick();
  EXPECT_EQ(Engine->BattleRequest, 0);
  EXPECT_FALSE(Form->OnStep.Assigned());
  EXPECT_FALSE(Form->OnDraw.Assigned());
  EXPECT_EQ(Form->OnFlashEnd, MakeHook<&TOrvane2::StartShutterWipe>(Engine));
  EXPECT_EQ(Form->FlashCount, 6);
}

}  // namespace
