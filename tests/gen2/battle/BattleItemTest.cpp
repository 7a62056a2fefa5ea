// Items in battle: healing one ally, reviving and healing every ally, the last piece used up by
// the first of two members, a cure that cancels the cured member's turn, and items that cast.
#include <gtest/gtest.h>

#include <string>

#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "tests/gen2/battle/BattleFixture.h"

namespace {

using namespace battle;

// Each test puts an item in the bag, opens a battle, sets HP or status on the battle's own
// members, and hands both members' orders to one round. Round returns the text typed during it,
// which is searched for the expected lines before HP, MP, status or inventory are compared. Item
// entries are filled during set-up, before a battle opens, and the orders bypass the list windows.
constexpr unsigned Potion = 210, Revival = 211, Calm = 212, Scroll = 213;

class BattleItems : public BattleFixture {
 protected:
  // An ASSERT in the base set-up leaves only that function, so the check stops this one from using
  // an engine that may be null.
  void SetUp() override {
    BattleFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Engine->AddPartyMember(1));
    Define(Potion, "POTION", 6, [](TItemData& i) {
      i.UseUp = 1;
      i.HPGain = 50;
    });
    Define(Revival, "REVIVAL", 7, [](TItemData& i) {
      i.Cures = 0x40;
      i.HPGain = 50;
    });
    Define(Calm, "CALM", 6, [](TItemData& i) { i.Cures = 0x08; });
    Define(Scroll, "SCROLL", 8, [](TItemData& i) { i.SpellNumber = MageSpell; });
  }
  // The entry is blanked first, so no demo value survives in fields that fill leaves alone. Fill
  // is a plain function pointer, so the lambdas passed in cannot capture anything.
  void Define(unsigned n, const std::string& name, uint8_t kind, void (*fill)(TItemData&)) {
    TItemData& i = Engine->Items[n];
    i = TItemData{};
    i.Name = name;
    i.Kind = kind;
    fill(i);
  }
  // Both members' HP out of 100; the orders are given and the round is read to its end.
  std::string Round(TBattleCommand hero, TBattleCommand mira) {
    Choose(0);  // fight: the first member's command window is open
    Engine->MemberCommands[0] = hero;
    Engine->MemberCommands[1] = mira;
    Engine->EndCommandInput();
    // The condition is tested before a key is pressed, so reading stops at the party command;
    // otherwise the reader would choose to run there.
    return TextsUntil([this] { return ReadsBack(); });
  }
  // Called with the battle open: the maximum goes to the character record, the current HP to the
  // battle's member entry.
  void Hurt(int32_t heroHP, int32_t miraHP) {
    for (int p = 0; p < 2; ++p) Character(p).MaxHP = 100;
    Engine->BattleMembers[0].HP = heroHP;
    Engine->BattleMembers[1].HP = miraHP;
  }
  std::string Used(int p, const std::string& item) const {
    return "\\>" + Engine->Player.Characters[Engine->Player.Party[static_cast<std::size_t>(p)]].Name +
           SJ(u8"は") + item + SJ(u8"を使った！") + "\\.\\.\\.\r";
  }
  static constexpr TBattleCommand Defend{BattleCommand::Defend, 0, 0, 0};
};

TEST_F(BattleItems, APotionHealsOneAllyAndIsUsedUp) {
  ASSERT_TRUE(Engine->AddItem(Potion));
  OpenBattle(TwoWeak);
  Hurt(100, 10);
  const std::string texts = Round({BattleCommand::Item, Potion, 0, 1}, Defend);
  const std::string mira = Character(1).Name;
  EXPECT_NE(texts.find(Used(0, "POTION") + "\\<\\.\\>" + mira + SJ(u8"の") + TermText(0) + SJ(u8"が ") +
                       "50" + SJ(u8" 回復した！")),
            std::string::npos)
      << texts;
  EXPECT_EQ(Engine->BattleMembers[1].HP, 60);
  EXPECT_FALSE(Engine->HasItem(Potion));
}

// Who acts first does not matter: one potion makes 10 + 10 + 50 = 70 either way. Equal find and
// rfind would also hold with no use at all, which the sum rules out.
TEST_F(BattleItems, TheSecondMemberToReachForTheLastPieceLosesTheTurnSilently) {
  ASSERT_TRUE(Engine->AddItem(Potion));
  OpenBattle(TwoWeak);
  Hurt(10, 10);
  const std::string texts = Round({BattleCommand::Item, Potion, 0, 0}, {BattleCommand::Item, Potion, 0, 1});
  EXPECT_EQ(texts.find(SJ(u8"を使った！")), texts.rfind(SJ(u8"を使った！"))) << texts;
  EXPECT_EQ(Engine->BattleMembers[0].HP + Engine->BattleMembers[1].HP, 70);
}

// The hero's 80 + 50 is capped at 100, hence the full recovery text. The fallen member returns
// with 1 HP and then gains 50, giving 51.
TEST_F(BattleItems, AReviveAllItemVisitsEveryPositionFallenOrNot) {
  ASSERT_TRUE(Engine->AddItem(Revival));
  OpenBattle(TwoWeak);
  Hurt(80, 0);
  const std::string texts = Round({BattleCommand::Item, Revival, 0, 5}, Defend);
  const std::string hero = Character(0).Name, mira = Character(1).Name;
  EXPECT_NE(texts.find("\\<\\.\\>" + hero + SJ(u8"の") + TermText(0) + SJ(u8"が全回復した！")),
            std::string::npos)
      << texts;
  EXPECT_NE(texts.find("\\<\\.\\>" + mira + TermText(53) + "\\.\\.\\.\\<\\.\\>" + mira), std::string::npos)
      << texts;
  EXPECT_EQ(Engine->BattleMembers[0].HP, 100);
  EXPECT_EQ(Engine->BattleMembers[1].HP, 51);
  EXPECT_TRUE(Engine->HasItem(Revival));  // it is not used up
}

TEST_F(BattleItems, ACureBeforeTheCuredMembersTurnCancelsItAndAnUselessItemSaysSo) {
  ASSERT_TRUE(Engine->AddItem(Calm));
  OpenBattle(TwoWeak);
  Engine->BattleMembers[0].Agility = 10000;  // the hero goes first
  Engine->BattleMembers[1].Agility = 0;
  Engine->BattleMembers[1].Status = StatusBit::Confusion;
  std::string texts = Round({BattleCommand::Item, Calm, 0, 1}, {BattleCommand::Attack, 0, 1, 0});
  const std::string mira = Character(1).Name;
  EXPECT_NE(texts.find(mira + TermText(29 + 4 * 3)), std::string::npos) << texts;
  EXPECT_EQ(Engine->BattleMembers[1].Status, 0);
  EXPECT_EQ(texts.find(mira + TermText(57)), std::string::npos) << texts;
  EXPECT_EQ(texts.find(mira + TermText(40)), std::string::npos) << texts;
  // The status is already gone and CALM restores no HP, so the same order now has no effect to
  // report.
  texts = Round({BattleCommand::Item, Calm, 0, 1}, Defend);
  EXPECT_NE(texts.find("\\<\\.\\>" + mira + SJ(u8"には効果がなかった！")), std::string::npos) << texts;
}

// The spell is given a cost and a message so that a scroll wrongly treated as an ordinary cast
// would show up in the MP or the text.
TEST_F(BattleItems, AScrollCastsItsSpellWithoutCostOrCastText) {
  TMagicData& s = Engine->Magics[MageSpell];
  s = TMagicData{};
  s.Kind = 2;
  s.Effect = {0x80, 0, 0};
  s.Power = 100;
  s.HitRate = 100;
  s.Cost = 50;
  s.Message = "NEVERSHOWN";
  ASSERT_TRUE(Engine->AddItem(Scroll));
  OpenBattle(OneSmall);
  const int32_t mp = Engine->BattleMembers[0].MP;
  const std::string texts = Round({BattleCommand::Item, Scroll, 1, 0}, Defend);
  EXPECT_EQ(texts.find("NEVERSHOWN"), std::string::npos);
  EXPECT_NE(texts.find("\\>\\*2SMALL" + SJ(u8"に ")), std::string::npos) << texts;
  EXPECT_LT(Engine->BattleEnemies[0].HP, 40);
  EXPECT_EQ(Engine->BattleMembers[0].MP, mp);
}

}  // namespace
