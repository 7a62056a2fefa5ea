// The spell and item lists of the member command driven by keys: a spell and an item chosen,
// aimed and used; each kind of choice opening a target list beside the entry, taking a whole side
// or being refused; cancel walking back; and no list at all without spells or items.
#include <gtest/gtest.h>

#include <string>

#include "gen2/TOrvane2.h"
#include "tests/gen2/battle/BattleFixture.h"

namespace {

using namespace battle;

constexpr unsigned Zap = 70, Potion = 210, Scroll = 213;

class BattleLists : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Engine->AddPartyMember(1));
    for (int p = 0; p < 2; ++p) {
      Character(p).Learned.fill(0);
      Character(p).SpellList.fill(255);
    }
    TMagicData& s = Engine->Magics[Zap];
    s = TMagicData{};
    s.Kind = 2;
    s.Effect = {0x80, 0, 0};
    s.Power = 5;
    s.Factor2 = 10;
    s.HitRate = 100;
    s.Cost = 3;
    s.Name = "ZAP";
    TItemData& potion = Engine->Items[Potion];
    potion = TItemData{};
    potion.Name = "POTION";
    potion.Kind = 6;
    potion.UseUp = 0;  // kept, so the list can reopen on it
    potion.HPGain = 50;
    TItemData& scroll = Engine->Items[Scroll];
    scroll = TItemData{};
    scroll.Name = "SCROLL";
    scroll.Kind = 8;
    scroll.SpellNumber = Zap;
  }
  // The hero knows the spells given, in list order.
  void Learn(std::initializer_list<unsigned> spells) {
    std::size_t i = 0;
    for (unsigned s : spells) {
      Character(0).SpellList[i] = static_cast<uint8_t>(s);
      Character(0).Learned[i++] = 1;
    }
  }
  // Fight, then the hero's magic (1) or item (2) command.
  void OpenList(int command) {
    ASSERT_TRUE(AtPartyCommand());
    Choose(0);
    Choose(command);
  }
  void ExpectListBesideCommand() const {
    const TSelectWindow* list = Engine->BattleListWindow;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ActiveChoice(), list);
    EXPECT_EQ(list->X, Engine->BattleCommandWindow->X + Engine->BattleCommandWindow->PixelWidth);
    EXPECT_EQ(list->Y, Engine->BattleCommandWindow->Y);
    EXPECT_TRUE(Engine->BattleCommandWindow->Disabled);
  }
  // The target list holds the keys over the list's right-hand part (entry in the left column) or
  // its left-hand part (entry in the right column).
  void ExpectTargetBesideEntry(const TSelectWindow* target, bool entryOnTheRight) const {
    const TSelectWindow* list = Engine->BattleListWindow;
    ASSERT_NE(target, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ActiveChoice(), target);
    EXPECT_TRUE(list->Disabled);
    EXPECT_EQ(target->X, entryOnTheRight ? list->X + 8 : list->X + list->PixelWidth - target->PixelWidth - 8);
    EXPECT_EQ(target->Y, 240);
  }
  void ExpectBackAtHerosCommand() const {
    EXPECT_EQ(ActiveChoice(), Engine->BattleCommandWindow);
    EXPECT_EQ(Engine->BattleListWindow, nullptr);
    EXPECT_EQ(Engine->BattleAction.ActorIndex, 0);
  }
};

TEST_F(BattleLists, ASpellChosenByKeysIsCastOnTheChosenEnemy) {
  Learn({Zap});
  OpenBattle(TwoWeak);
  Engine->BattleMembers[0].MP = 10;
  Engine->BattleMembers[0].Magic = 8;
  OpenList(1);
  ExpectListBesideCommand();
  Press(vk::Return);
  ExpectTargetBesideEntry(Engine->EnemyTargetWindow, false);
  Choose(1);  // the second weak one
  EXPECT_EQ(Engine->BattleListWindow, nullptr);
  EXPECT_EQ(Engine->BattleAction.ActorIndex, 1);
  Choose(3);  // the second member defends; the round runs
  ASSERT_TRUE(ReadRound());
  EXPECT_EQ(Engine->BattleMembers[0].MP, 7);
  EXPECT_EQ(Engine->BattleEnemies[0].HP, 1);
  EXPECT_EQ(Engine->BattleEnemies[1].HP, 0);
}

TEST_F(BattleLists, AnItemChosenByKeysIsUsedOnTheChosenAllyAndItsPlaceIsKept) {
  ASSERT_TRUE(Engine->AddItem(Scroll));
  ASSERT_TRUE(Engine->AddItem(Potion));
  const int potionEntry = Engine->Inventory[0].first == Potion ? 0 : 1;
  OpenBattle(TwoWeak);
  Character(1).MaxHP = 100;
  Engine->BattleMembers[1].HP = 10;
  OpenList(2);
  ExpectListBesideCommand();
  Choose(potionEntry);
  ExpectTargetBesideEntry(Engine->AllyTargetWindow, false);
  Choose(1);  // the second member
  EXPECT_EQ(Engine->ItemListIndex, potionEntry);
  EXPECT_EQ(Engine->ItemListColumn, 0);
  EXPECT_EQ(Engine->BattleAction.ActorIndex, 1);
  Choose(3);
  ASSERT_TRUE(ReadRound());
  EXPECT_EQ(Engine->BattleMembers[1].HP, 60);
  // The next round's item list opens on the same entry.
  OpenList(2);
  ASSERT_NE(Engine->BattleListWindow, nullptr);
  EXPECT_EQ(Engine->BattleListWindow->Index, potionEntry);
}

TEST_F(BattleLists, EachKindOfSpellAimsItsOwnWayOrIsRefused) {
  Learn({Zap});
  OpenBattle(TwoWeak);
  OpenList(1);
  ExpectListBesideCommand();
  for (uint8_t kind : {0, 1, 2, 3, 4, 9}) {
    SCOPED_TRACE(kind);
    Engine->Magics[Zap].Kind = kind;
    Press(vk::Return);
    if (kind == 0 || kind == 2) {
      ExpectTargetBesideEntry(kind == 0 ? Engine->AllyTargetWindow : Engine->EnemyTargetWindow, false);
      Press(vk::Escape);  // the list takes the keys back
      EXPECT_EQ(ActiveChoice(), Engine->BattleListWindow);
      EXPECT_FALSE(Engine->BattleListWindow->Disabled);
    } else if (kind == 1 || kind == 3) {
      // The whole side at once: on to the next member.
      EXPECT_EQ(Engine->BattleListWindow, nullptr);
      EXPECT_EQ(Engine->BattleAction.ActorIndex, 1);
      const TBattleCommand& c = Engine->MemberCommands[0];
      EXPECT_EQ(c.Command, BattleCommand::Magic);
      EXPECT_EQ(c.Number, Zap);
      EXPECT_EQ(c.TargetSide, kind == 1 ? 0 : 1);
      EXPECT_EQ(c.TargetIndex, BattleCommand::WholeSide);
      Press(vk::Escape);  // back to the hero, who chooses again
      EXPECT_EQ(Engine->BattleAction.ActorIndex, 0);
      Choose(1);
    } else {
      // Spells for the field only: the list stays open with the keys.
      EXPECT_EQ(ActiveChoice(), Engine->BattleListWindow);
      EXPECT_EQ(Engine->BattleAction.ActorIndex, 0);
    }
  }
  Press(vk::Escape);
  ExpectBackAtHerosCommand();
  EXPECT_FALSE(Engine->BattleCommandWindow->Disabled);
}

TEST_F(BattleLists, EachKindOfItemAimsItsOwnWayOrIsRefused) {
  constexpr unsigned Tonic = 214, Trinket = 215;
  Engine->Items[Tonic] = Engine->Items[Potion];
  Engine->Items[Tonic].Name = "TONIC";
  Engine->Items[Tonic].Kind = 7;
  Engine->Items[Trinket] = TItemData{};
  Engine->Items[Trinket].Name = "TRINKET";
  for (unsigned n : {Potion, Scroll, Tonic, Trinket}) ASSERT_TRUE(Engine->AddItem(static_cast<int>(n)));
  OpenBattle(TwoWeak);
  struct ItemCase {
    unsigned Item;
    uint8_t SpellKind;  // of the scroll's spell
    int Target;         // 0 ally list, 1 enemy list, 2 whole side, 3 refused
    uint8_t Side;
  };
  const ItemCase cases[] = {
      {Potion, 0, 0, 0}, {Tonic, 0, 2, 0},  {Trinket, 0, 3, 0}, {Scroll, 0, 0, 0},
      {Scroll, 1, 2, 0}, {Scroll, 2, 1, 1}, {Scroll, 3, 2, 1},  {Scroll, 4, 3, 0},
  };
  OpenList(2);
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Item) + " " + std::to_string(c.SpellKind));
    Engine->Magics[Zap].Kind = c.SpellKind;
    int entry = 0;
    while (Engine->Inventory[static_cast<std::size_t>(entry)].first != c.Item) ++entry;
    ASSERT_NE(Engine->BattleListWindow, nullptr);
    Engine->BattleListWindow->SetIndex(entry);
    Press(vk::Return);
    if (c.Target <= 1) {
      ExpectTargetBesideEntry(c.Target == 0 ? Engine->AllyTargetWindow : Engine->EnemyTargetWindow, false);
      EXPECT_EQ(Engine->MemberCommands[0].Number, c.Item);
      EXPECT_EQ(Engine->ItemListIndex, entry);
      Press(vk::Escape);
      EXPECT_EQ(ActiveChoice(), Engine->BattleListWindow);
    } else if (c.Target == 2) {
      EXPECT_EQ(Engine->BattleListWindow, nullptr);
      EXPECT_EQ(Engine->BattleAction.ActorIndex, 1);
      const TBattleCommand& m = Engine->MemberCommands[0];
      EXPECT_EQ(m.Command, BattleCommand::Item);
      EXPECT_EQ(m.Number, c.Item);
      EXPECT_EQ(m.TargetSide, c.Side);
      EXPECT_EQ(m.TargetIndex, BattleCommand::WholeSide);
      Press(vk::Escape);
      EXPECT_EQ(Engine->BattleAction.ActorIndex, 0);
      Choose(2);
    } else {
      EXPECT_EQ(ActiveChoice(), Engine->BattleListWindow);
      EXPECT_EQ(Engine->BattleAction.ActorIndex, 0);
    }
  }
  Press(vk::Escape);
  ExpectBackAtHerosCommand();
}

TEST_F(BattleLists, AnEntryInTheRightColumnGetsItsTargetListOverTheLeftOne) {
  Learn({Zap, Zap, Zap, Zap, Zap, Zap});
  OpenBattle(TwoWeak);
  OpenList(1);
  ASSERT_NE(Engine->BattleListWindow, nullptr);
  ASSERT_EQ(Engine->BattleListWindow->Count, 6);
  Engine->BattleListWindow->SetIndex(5);
  Press(vk::Return);
  ExpectTargetBesideEntry(Engine->EnemyTargetWindow, true);
}

TEST_F(BattleLists, WithoutSpellsOrItemsTheCommandWindowKeepsTheKeys) {
  OpenBattle(TwoWeak);
  ASSERT_EQ(Engine->InventoryCount, 0);
  OpenList(1);
  ExpectBackAtHerosCommand();
  EXPECT_FALSE(Engine->BattleCommandWindow->Disabled);
  Press(vk::Down);
  Press(vk::Return);  // the item command
  ExpectBackAtHerosCommand();
  EXPECT_FALSE(Engine->BattleCommandWindow->Disabled);
  EXPECT_EQ(Engine->MemberCommands[0].Command, BattleCommand::Item);
}

}  // namespace
