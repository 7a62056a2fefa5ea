// Spells in battle: the formulas against their rules, and enemies casting through whole rounds:
// damage over the whole party, the price in MP, the bar of status 0x04, healing, and the counter
// spell that a blow provokes.
#include <gtest/gtest.h>

#include <string>

#include "gen2/TOrvane2.h"
#include "gen2/battle/BattleMagicFormulas.h"
#include "platform/Encoding.h"
#include "tests/gen2/battle/BattleFixture.h"

namespace {

using namespace battle;

// The spell formulas are checked on plain numbers first, then through whole rounds in which an
// enemy casts. The battle tests write the spell into the engine's table before opening the battle,
// and adjust the stats of members and enemies afterwards. Orders are given by keys, and the round
// is read until the party is asked again or the battle is decided. The 11 damage expected in the
// rounds is the first row of the damage table.
TEST(MagicFormulas, FollowTheirRules) {
  // A draw of 0 gives 20 less the variance, here 15, and a draw of 0.5 gives 20 itself.
  EXPECT_EQ(magic::RandomFactor(0, 0.7), 20.0);  // no variance, no randomness
  EXPECT_EQ(magic::RandomFactor(5, 0.0), 15.0);
  EXPECT_EQ(magic::RandomFactor(5, 0.5), 20.0);
  struct DamageCase {
    double R;
    uint8_t V;
    int64_t A, D;
    int32_t H;
    int64_t Expected;
  };
  // The product is divided by 12800 and the fraction dropped: 20 * 230 * 64 = 294400 gives 23, and
  // 20 * -40 * 64 = -51200 gives -4.
  const DamageCase damage[] = {
      {0.0, 0, 250, 20, 32, 11},                               // 20 * 230 * 32 / 12800 = 11.5
      {0.0, 0, 250, 20, 64, 23},  {0.5, 10, 250, 20, 64, 23},  // the factor is 20 in the middle
      {0.0, 10, 250, 20, 64, 11},                              // 10 * 230 * 64 = 147200
      {0.0, 0, 10, 50, 64, -4},                                // -4.0: negative values truncate toward zero
      {0.0, 0, 250, 20, 0, 0},
  };
  for (const DamageCase& c : damage)
    EXPECT_EQ(magic::Damage(c.R, c.V, c.A, c.D, c.H), c.Expected) << c.A << " " << c.D << " " << c.H;
  EXPECT_EQ(magic::RecoveryAmount(20.0, 0, 100), 100);
  EXPECT_EQ(magic::RecoveryAmount(20.0, 95, 0), 9);  // 1900 / 200
  EXPECT_EQ(magic::RecoveryAmount(20.0, 0, 0), 0);
  // In the second case 19 div 10 is 1 twice, making 2; dividing the sum of 38 once would give 3.
  EXPECT_EQ(magic::StatAmount(20.0, 10, 5, 0, 0, 3), 8);   // 10 * 5 div 10 + 3
  EXPECT_EQ(magic::StatAmount(20.0, 19, 1, 19, 1, 0), 2);  // each product divided on its own

  // Level 64 is neutral. Bits 0x80, 0x40 and 0x20 of the third byte pick levels 16, 17 and 18.
  // Chosen levels multiply in units of 64, so 32 * 128 / 64 = 64 and half cancels double, while a
  // single 0 makes the whole factor 0.
  std::array<uint8_t, 20> levels{};
  levels.fill(64);
  levels[16] = 32;   // element 2 half
  levels[17] = 128;  // element 3 double
  levels[18] = 0;    // element 4 immune
  EXPECT_EQ(magic::ElementFactor({0, 0, 0}, levels), 64);
  EXPECT_EQ(magic::ElementFactor({0, 0, 0xC0}, levels), 64);  // 32 and 128
  EXPECT_EQ(magic::ElementFactor({0, 0, 0x40}, levels), 128);
  EXPECT_EQ(magic::ElementFactor({0, 0, 0x20}, levels), 0);
  EXPECT_EQ(magic::ElementFactor({0, 0, 0x60}, levels), 0);
}

class BattleMagic : public BattleFixture {
 protected:
  // Hands out the table entry itself, so writing through the reference changes the spell the
  // battle casts.
  TMagicData& Spell(unsigned n = MageSpell) { return Engine->Magics[n]; }
  // A spell the mage casts on the whole party: HP damage from its magic, no variance.
  void WholePartyBlast() {
    // Kind 3 aims at the whole opposing side, which is the party when an enemy casts. The blank
    // entry keeps the variance at 0, so the damage does not depend on the seed.
    TMagicData& s = Spell();
    s = TMagicData{};
    s.Kind = 3;
    s.Effect = {0x80, 0, 0};
    s.Power = 5;
    s.Factor2 = 10;
    s.HitRate = 100;
    s.Cost = 3;
    s.Sound = 54;
    s.Message = "BLAST";
  }
  // Members with fixed stats: the blast does 11 to a defender (see the formula table).
  void SetMembers() {
    // Loops over the actual party, since some tests fight with the hero alone and one adds a
    // second member.
    for (std::size_t p = 0; p < Engine->PartyCount(); ++p) {
      Character(static_cast<int>(p)).MaxHP = 500;
      TBattleMember& m = Engine->BattleMembers[p];
      m.HP = 500;
      m.Magic = 8;
      m.Defense = 5;
    }
  }
  // Needs the party command to hold the keys. The first choice is fight, then each member in turn
  // takes the fourth command, so the number of choices must match the party size.
  void AllDefend() {
    Choose(0);
    for (std::size_t p = 0; p < Engine->PartyCount(); ++p) Choose(3);
  }
};

TEST_F(BattleMagic, AnEnemySpellHitsEveryMemberInTurnAndCostsNothingAt9999MP) {
  ASSERT_TRUE(Engine->AddPartyMember(1));
  WholePartyBlast();
  OpenBattle(OneMage);
  SetMembers();
  AllDefend();
  const std::string texts = TextsUntil([this] { return ReadsBack(); });
  const std::string hero = Character(0).Name, mira = Character(1).Name;
  EXPECT_NE(texts.find("\\>\\*0MAGEBLAST\\.\\*1\\.\\.\r"), std::string::npos) << texts;
  const std::string heroLine = "\\>\\*2" + hero + SJ(u8"に ") + "11" + SJ(u8" のダメージ！") + "\\.\\.\\.\r";
  const std::string miraLine = "\\>\\*2" + mira + SJ(u8"に ") + "11" + SJ(u8" のダメージ！") + "\\.\\.\\.\r";
  ASSERT_NE(texts.find(heroLine), std::string::npos) << texts;
  // Searching for both lines joined by the break between them proves that the second member is hit
  // directly after the hero.
  EXPECT_NE(texts.find(heroLine + "\\<\\/\\<\\." + miraLine), std::string::npos) << texts;
  EXPECT_EQ(Engine->BattleMembers[0].HP, 489);
  EXPECT_EQ(Engine->BattleMembers[1].HP, 489);
  EXPECT_EQ(Engine->BattleEnemies[0].MP, 9999);
}

// Three rounds of one battle share the mage. With 2 MP the price of 3 is not met; with 3 MP only
// the status stops the cast, and nothing is paid; with the status cleared, exactly 3 MP is enough
// and leaves 0.
TEST_F(BattleMagic, ACasterShortOfMPOrUnderStatus4LosesTheTurn) {
  WholePartyBlast();
  OpenBattle(OneMage);
  SetMembers();
  Engine->BattleEnemies[0].MP = 2;
  AllDefend();
  std::string texts = TextsUntil([this] { return ReadsBack(); });
  EXPECT_NE(texts.find("\\>" + TermText(1) + SJ(u8"がたりない！") + "\\.\\.\\."), std::string::npos) << texts;
  EXPECT_EQ(Engine->BattleMembers[0].HP, 500);
  EXPECT_EQ(Engine->BattleEnemies[0].MP, 2);
  Engine->BattleEnemies[0].MP = 3;
  Engine->BattleEnemies[0].Status = 0x04;
  AllDefend();
  texts = TextsUntil([this] { return ReadsBack(); });
  EXPECT_NE(texts.find("\\>MAGE" + TermText(36) + "\\.\\.\\."), std::string::npos) << texts;
  EXPECT_EQ(Engine->BattleEnemies[0].MP, 3);
  Engine->BattleEnemies[0].Status = 0;
  AllDefend();
  ASSERT_TRUE(ReadRound());
  EXPECT_EQ(Engine->BattleEnemies[0].MP, 0);
  EXPECT_EQ(Engine->BattleMembers[0].HP, 489);
}

// The same 100 HP is healed twice from 10. Against a maximum of 50 the result is cut to 50 and the
// text reports a full recovery; with the maximum raised to 500 it reaches 110 and the text names
// the amount.
TEST_F(BattleMagic, AHealingSpellHealsTheCastersSideUpToItsMaximum) {
  TMagicData& s = Spell();
  s = TMagicData{};
  s.Kind = 0;
  s.Effect = {0x80, 0, 0};
  s.Power = 100;  // 100 HP with no variance
  s.HitRate = 100;
  s.Sound = 54;
  s.Message = "HEAL";
  OpenBattle(OneMage);
  TBattleEnemy& mage = Engine->BattleEnemies[0];
  mage.HP = 10;
  AllDefend();
  std::string texts = TextsUntil([this] { return ReadsBack(); });
  EXPECT_EQ(mage.HP, 50);
  EXPECT_NE(texts.find("\\>MAGE" + SJ(u8"の") + TermText(0) + SJ(u8"が 全回復した！") + "\\.\\.\\.\r"),
            std::string::npos)
      << texts;
  mage.HP = 10;
  mage.MaxHP = 500;
  AllDefend();
  texts = TextsUntil([this] { return ReadsBack(); });
  EXPECT_EQ(mage.HP, 110);
  EXPECT_NE(texts.find("\\>MAGE" + SJ(u8"の") + TermText(0) + SJ(u8"が 100 回復した！")), std::string::npos)
      << texts;
}

TEST_F(BattleMagic, ABlowProvokesTheCounterSpellBeforeAnyoneElseActs) {
  // Must match the 7 in LARGE's action slot 2 in the fixture's enemy data.
  constexpr unsigned Counter = 7;  // LARGE's counter spell
  TMagicData& s = Spell(Counter);
  s = TMagicData{};
  s.Kind = 2;
  s.Effect = {0x80, 0, 0};
  s.HitRate = 0;  // it never lands: the miss line names the target
  s.MessageKind = 3;
  s.Sound = 54;
  s.Message = "COUNTER";
  OpenBattle(LargeAndSmall);
  // Fight, then attack, then the first target.
  Choose(0);
  Choose(0);
  Choose(0);  // LARGE
  const std::string texts = TextsUntil([this] { return ReadsBack(); });
  const std::string hero = Character(0).Name;
  const std::size_t blow = texts.find(hero + TermText(57));
  const std::size_t counter = texts.find("\\>\\*0LARGECOUNTER\\.\\*1\\.\\.\r");
  ASSERT_NE(blow, std::string::npos) << texts;
  ASSERT_NE(counter, std::string::npos) << texts;
  EXPECT_LT(blow, counter);
  // The search starts at the counter's own text, so a miss line typed earlier in the round cannot
  // satisfy it.
  EXPECT_NE(texts.find("\\>" + hero + TermText(58) + "\\.\\.\\.\r", counter), std::string::npos) << texts;
  EXPECT_EQ(Engine->BattleEnemies[0].ForcedSpell, 255);
}

}  // namespace
