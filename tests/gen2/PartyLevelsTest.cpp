// Experience, levels and the stats a level gives.
#include <climits>

#include "gen2/Experience.h"
#include "tests/gen2/PartyFixture.h"

namespace {

class PartyLevels : public PartyFixture {
 protected:
  static constexpr int C = 4;
  // Character 4 at a level with its stats, curve (1, 2, 3), break level 10, top level 30, and a
  // spell to learn at each of the levels 1, 5, 12, 30 and 31.
  TCharacterData& Hero(int level) {
    TCharacterData& c = Character(C);
    c.ExpCurve = {1, 2, 3};
    c.BreakLevel = 10;
    c.MaxLevel = 30;
    for (std::size_t k = 0; k < 6; ++k) {
      c.StatBase[k] = static_cast<int16_t>(10 * (k + 1));
      c.StatGrowth[k] = 20;
    }
    c.SpellList.fill(255);
    c.LearnLevels.fill(0);
    c.Learned.fill(0);
    const uint8_t levels[] = {1, 5, 12, 30, 31};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
      c.SpellList[i] = static_cast<uint8_t>(40 + i);
      c.LearnLevels[i] = levels[i];
    }
    EXPECT_TRUE(Engine->SetMemberLevel(C, level, 0));
    c.Exp = Exp(level);
    c.HP = c.MaxHP;
    c.MP = c.MaxMP;
    return c;
  }
  int32_t Exp(int level) { return Engine->GetLevelExp(C, level); }
  std::vector<int> LearnedSpells() {
    std::vector<int> spells;
    for (std::size_t i = 0; i < 30; ++i)
      if (Character(C).Learned[i]) spells.push_back(Character(C).SpellList[i]);
    return spells;
  }
};

TEST_F(PartyLevels, TheExperienceOfALevelFollowsTheTablesInWrappingThirtyTwoBitArithmetic) {
  struct Case {
    uint8_t A, B, Cst;
    int Level;
    int32_t Exp;
  } const cases[] = {
      {10, 10, 0, 2, 15},              // (10 x 4 + 460) div 100 + 10 x 1
      {1, 2, 3, 1, 3},                 // level 1 is the constant
      {1, 2, 3, 5, 79},                //
      {0, 1, 0, 54, -3315},            // a negative dividend rounds toward zero: -331556 div 100
      {0, 0, 0, 48, 0},                //
      {255, 255, 255, 99, 243166665},  // 255 x T1[99] wraps past 2^32
      {1, 2, 3, 0, 10000000},          // outside 1 to 99 no experience is enough
      {1, 2, 3, 100, 10000000},        //
      {1, 2, 3, -1, 10000000},         //
  };
  for (const Case& c : cases) {
    Character(0).ExpCurve = {c.A, c.B, c.Cst};
    EXPECT_EQ(Engine->GetLevelExp(0, c.Level), c.Exp)
        << int(c.A) << "," << int(c.B) << "," << int(c.Cst) << " at " << c.Level;
  }
  // The tables themselves, at the steps the kit's own numbers take.
  EXPECT_EQ(ExperienceTable(0, 43) - ExperienceTable(0, 42), 2980);
  EXPECT_EQ(ExperienceTable(0, 45) - ExperienceTable(0, 44), 3608);
  EXPECT_EQ(ExperienceTable(2, 49), -566700);
  EXPECT_EQ(ExperienceTable(1, 99), 91140790);
}

TEST_F(PartyLevels, EachLevelCountsTwiceUpToTheBreakLevelAndOnceAfterIt) {
  TCharacterData& c = Hero(1);
  c.StatGrowth[1] = -7;  // a falling stat rounds toward zero too
  c.HP = 3;
  c.MP = 2;
  struct Case {
    int Level, Effective;
  } const cases[] = {{1, 0}, {2, 2}, {10, 18}, {11, 19}, {30, 38}};
  for (const Case& k : cases) {
    ASSERT_TRUE(Engine->SetMemberLevel(C, k.Level, 0));
    EXPECT_EQ(c.Level, k.Level);
    EXPECT_EQ(c.MaxHP, 10 + 20 * k.Effective / 20) << k.Level;
    EXPECT_EQ(c.MaxMP, 20 + -7 * k.Effective / 20) << k.Level;
    EXPECT_EQ(c.Agility, 60 + k.Effective) << k.Level;
  }
  EXPECT_EQ(c.MaxMP, 20 - 13);  // -266 div 20
  EXPECT_EQ(c.HP, 3);           // HP and MP are not touched
  EXPECT_EQ(c.MP, 2);
  EXPECT_TRUE(Engine->SetMemberLevel(C, 45, 0));
  EXPECT_EQ(c.Level, 30);  // no further than the top level
  c.MaxLevel = 150;        // beyond the tables
  EXPECT_TRUE(Engine->SetMemberLevel(C, 120, 0));
  EXPECT_EQ(c.Level, 99);
}

TEST_F(PartyLevels, SettingALevelLearnsOnlyTheSpellsOfExactlyThatLevel) {
  Hero(1);
  EXPECT_TRUE(Engine->SetMemberLevel(C, 12, 1));
  EXPECT_EQ(LearnedSpells(), (std::vector<int>{42}));
  EXPECT_TRUE(Engine->SetMemberLevel(C, 5, 0));
  EXPECT_EQ(LearnedSpells(), (std::vector<int>{42}));
}

TEST_F(PartyLevels, AHugeGainClimbsLevelByLevelToTheTopLearningOnTheWay) {
  TCharacterData& c = Hero(1);
  const int16_t hp = c.HP;
  EXPECT_TRUE(Engine->AddExp(C, INT_MAX));
  EXPECT_EQ(c.Level, 30);
  EXPECT_EQ(c.Exp, 9999999);
  EXPECT_EQ(LearnedSpells(), (std::vector<int>{41, 42, 43}));  // not level 1's: it was never reached
  EXPECT_EQ(c.HP, hp);                                         // only the maximum grows
  EXPECT_GT(c.MaxHP, hp);
}

TEST_F(PartyLevels, AGainReachesAsFarAsTheExperienceGoesAndKeepsTheSum) {
  TCharacterData& c = Hero(2);
  EXPECT_TRUE(Engine->AddExp(C, Exp(4) - Exp(2)));
  EXPECT_EQ(c.Level, 4);
  EXPECT_EQ(c.Exp, Exp(4));
  EXPECT_TRUE(Engine->AddExp(C, Exp(5) - Exp(4) - 1));
  EXPECT_EQ(c.Level, 4);
  EXPECT_TRUE(Engine->AddExp(C, 1));
  EXPECT_EQ(c.Level, 5);
  EXPECT_EQ(LearnedSpells(), (std::vector<int>{41}));
}

TEST_F(PartyLevels, AGainStopsWhereTheTablesNoLongerRise) {
  TCharacterData& c = Hero(1);
  c.ExpCurve = {0, 0, 0};  // Exp(38) 21056, Exp(39) 20960
  c.MaxLevel = 99;
  c.Exp = 0;
  EXPECT_TRUE(Engine->AddExp(C, 5000000));
  EXPECT_EQ(c.Level, 38);
  EXPECT_FALSE(Engine->LevelUp(C, 1));
  EXPECT_EQ(c.Level, 38);
}

TEST_F(PartyLevels, ANegativeGainNeverLeavesTheExperienceBelowZero) {
  TCharacterData& c = Hero(5);
  EXPECT_TRUE(Engine->AddExp(C, INT_MIN));
  EXPECT_EQ(c.Exp, 0);
  EXPECT_EQ(c.Level, 5);  // a gain never lowers the level
}

TEST_F(PartyLevels, ALevelUpSetsTheExperienceOfTheNewLevelAndStopsAtTheTop) {
  TCharacterData& c = Hero(3);
  EXPECT_TRUE(Engine->LevelUp(C, 2));
  EXPECT_EQ(c.Level, 5);
  EXPECT_EQ(c.Exp, Exp(5));
  EXPECT_EQ(LearnedSpells(), (std::vector<int>{41}));
  EXPECT_FALSE(Engine->LevelUp(C, 0));
  EXPECT_FALSE(Engine->LevelUp(C, -3));
  EXPECT_EQ(c.Level, 5);

  EXPECT_TRUE(Engine->LevelUp(C, INT_MAX));  // more steps than levels: the rest are refused
  EXPECT_EQ(c.Level, 30);
  EXPECT_EQ(c.Exp, Exp(30));
  c.Exp = 12345;
  EXPECT_FALSE(Engine->LevelUp(C, 1));
  EXPECT_EQ(c.Exp, 12345);
}

TEST_F(PartyLevels, ATopLevelBeyondTheTablesEndsAtNinetyNine) {
  TCharacterData& c = Hero(1);
  c.ExpCurve = {5, 5, 0};  // rises all the way to 4,466,801 at level 99
  c.MaxLevel = 200;
  EXPECT_TRUE(Engine->LevelUp(C, 500));
  EXPECT_EQ(c.Level, 99);
  EXPECT_EQ(c.Exp, Exp(99));
  EXPECT_FALSE(Engine->LevelUp(C, 1));
  EXPECT_EQ(c.Exp, Exp(99));
  EXPECT_TRUE(Engine->AddExp(C, INT_MAX));
  EXPECT_EQ(c.Level, 99);
  EXPECT_EQ(c.Exp, 9999999);
}

TEST_F(PartyLevels, ALevelDownLeavesJustBelowTheLevelLeftAndCutsHPAndMP) {
  TCharacterData& c = Hero(5);
  Engine->SetMemberLevel(C, 12, 1);
  Engine->SetMemberLevel(C, 5, 1);
  c.HP = c.MaxHP;
  c.MP = 1;
  const int32_t threshold = Exp(5);
  EXPECT_TRUE(Engine->LevelDown(C, 1));
  EXPECT_EQ(c.Level, 4);
  EXPECT_EQ(c.Exp, threshold - 1);
  EXPECT_EQ(c.HP, c.MaxHP);
  EXPECT_EQ(c.MP, 1);                                      // only a value above the new maximum comes down
  EXPECT_EQ(LearnedSpells(), (std::vector<int>{41, 42}));  // learned spells stay learned
  EXPECT_TRUE(Engine->LevelDown(C, 10));
  EXPECT_EQ(c.Level, 1);
  EXPECT_EQ(c.Exp, Exp(2) - 1);
  EXPECT_FALSE(Engine->LevelDown(C, 1));
  EXPECT_EQ(c.Exp, Exp(2) - 1);
}

TEST_F(PartyLevels, ALossLowersTheLevelButLeavesHPAboveTheNewMaximum) {
  TCharacterData& c = Hero(10);
  const int16_t hp = c.HP;
  EXPECT_TRUE(Engine->SubtractExp(C, c.Exp - Exp(7)));
  EXPECT_EQ(c.Level, 7);
  EXPECT_EQ(c.Exp, Exp(7));
  EXPECT_EQ(c.HP, hp);
  EXPECT_GT(c.HP, c.MaxHP);
  EXPECT_TRUE(Engine->SubtractExp(C, INT_MAX));
  EXPECT_EQ(c.Exp, 0);
  EXPECT_EQ(c.Level, 1);
}

TEST_F(PartyLevels, ANegativeLossNeverCarriesTheExperienceBeyondItsMaximum) {
  TCharacterData& c = Hero(10);
  EXPECT_TRUE(Engine->SubtractExp(C, INT_MIN));
  EXPECT_EQ(c.Exp, 9999999);
  EXPECT_EQ(c.Level, 10);  // a loss never raises the level
}

}  // namespace
