// What the characters wear and the stats it gives them, and the spells they have learned.
#include <climits>

#include "tests/gen2/PartyFixture.h"

namespace {

using PairList = std::vector<std::pair<int, int>>;

// Checks how the engine wears items, adds their bonuses to a character's stats and marks spells as
// learned. Each test builds items or a character through the PartyFixture helpers, calls the
// engine, then reads the character's arrays or the inventory pairs. Item, slot and spell numbers
// go in as int, so values that do not fit a byte must be refused rather than cut down.
class PartyEquipment : public PartyFixture {};

TEST_F(PartyEquipment, EquippingPutsEachKindInItsSlotAndLeavesTheInventoryToTheCaller) {
  for (int kind = 1; kind <= 5; ++kind) Equipment(10 + kind, kind);
  // Item 11 is both carried and about to be worn, so an engine that took it from the inventory
  // would show up as a count of 1.
  Carry({{11, 2}});
  for (int kind = 1; kind <= 5; ++kind) {
    EXPECT_TRUE(Engine->EquipItem(6, 10 + kind)) << kind;
    // The slot is the kind less one: item 13 of kind 3 lands in slot 2.
    EXPECT_EQ(Character(6).Equipment[static_cast<std::size_t>(kind - 1)], 10 + kind) << kind;
    EXPECT_TRUE(Engine->IsItemEquipped(6, 10 + kind)) << kind;
  }
  EXPECT_EQ(Pairs(), (PairList{{11, 2}}));
  Equipment(20, 1);
  EXPECT_TRUE(Engine->EquipItem(6, 20));  // the weapon worn before is not given back
  EXPECT_EQ(Pairs(), (PairList{{11, 2}}));
  EXPECT_FALSE(Engine->IsItemEquipped(6, 11));
  EXPECT_FALSE(Engine->IsItemEquipped(7, 20));
  // Only kinds 1 to 5 have a slot, so both neighbours of that range and the largest byte are
  // refused.
  for (int kind : {0, 6, 10, 11, 255}) {
    Engine->Items[30].Kind = static_cast<uint8_t>(kind);
    EXPECT_FALSE(Engine->EquipItem(6, 30)) << kind;
    EXPECT_FALSE(Engine->IsItemEquipped(6, 30)) << kind;
  }
  for (int item : {-1, 256, INT_MAX}) {
    EXPECT_FALSE(Engine->EquipItem(6, item)) << item;
    EXPECT_FALSE(Engine->IsItemEquipped(6, item)) << item;
  }
  EXPECT_EQ(Character(6).Equipment, (std::array<uint8_t, 5>{20, 12, 13, 14, 15}));
}

TEST_F(PartyEquipment, TakingOffGivesTheItemBackOrLosesItWhenThereIsNoRoom) {
  Equipment(11, 1);
  Equipment(12, 2);
  Character(0).Equipment = {11, 12, 255, 255, 255};
  // Item 12 already has 99, the most a pair holds, while item 11 has no pair yet and can open one.
  Carry({{12, 99}});
  EXPECT_TRUE(Engine->UnequipSlot(0, 0));
  EXPECT_EQ(Pairs(), (PairList{{12, 99}, {11, 1}}));
  EXPECT_TRUE(Engine->UnequipSlot(0, 1));  // a full pair: the slot empties all the same
  EXPECT_EQ(Pairs(), (PairList{{12, 99}, {11, 1}}));
  EXPECT_TRUE(Engine->UnequipSlot(0, 2));  // an empty slot
  EXPECT_EQ(Pairs(), (PairList{{12, 99}, {11, 1}}));
  EXPECT_EQ(Character(0).Equipment, (std::array<uint8_t, 5>{255, 255, 255, 255, 255}));
  for (int slot : {5, -1, 255}) EXPECT_FALSE(Engine->UnequipSlot(0, slot)) << slot;
}

TEST_F(PartyEquipment, TheEffectiveStatsAddTheBonusesOfEverySlotInSixteenBits) {
  TCharacterData& c = Character(3);
  c.Attack = 20;
  c.Defense = 15;
  c.Magic = 8;
  c.Agility = 32000;
  Equipment(1, 1, 12, 0, -3, 500);
  Equipment(2, 3, 1, 6, 0, 500);
  Equipment(3, 5, 2, 4, 1, 0);
  c.Equipment = {1, 255, 2, 255, 3};
  // Only filled slots count, and 255 adds nothing: attack is 20 + 12 + 1 + 2 = 35, defense 15 + 0
  // + 6 + 4 = 25, magic 8 - 3 + 0 + 1 = 6.
  EXPECT_EQ(Engine->GetMemberAttack(3), 35);
  EXPECT_EQ(Engine->GetMemberDefense(3), 25);
  EXPECT_EQ(Engine->GetMemberMagic(3), 6);
  // 32000 + 500 + 500 = 33000, and 33000 - 65536 = -32536.
  EXPECT_EQ(Engine->GetMemberAgility(3), -32536);  // 33000 wraps
  EXPECT_EQ(c.Attack, 20);                         // the stats themselves stay bare
  c.Equipment.fill(255);
  EXPECT_EQ(Engine->GetMemberAttack(3), 20);
}

TEST_F(PartyEquipment, LearningAndForgettingMarkEverySlotOfTheSpell) {
  TCharacterData& c = Character(9);
  c.SpellList.fill(255);
  c.Learned.fill(0);
  c.SpellList[0] = 7;
  c.SpellList[4] = 7;
  c.SpellList[5] = 8;
  EXPECT_FALSE(Engine->KnowsSpell(9, 7));
  EXPECT_TRUE(Engine->LearnSpell(9, 7));
  EXPECT_EQ(c.Learned[0], 1);
  EXPECT_EQ(c.Learned[4], 1);
  EXPECT_EQ(c.Learned[5], 0);
  EXPECT_TRUE(Engine->KnowsSpell(9, 7));
  EXPECT_FALSE(Engine->KnowsSpell(9, 8));
  EXPECT_FALSE(Engine->LearnSpell(9, 9));  // not in the list
  EXPECT_TRUE(Engine->ForgetSpell(9, 7));
  EXPECT_FALSE(Engine->KnowsSpell(9, 7));
  EXPECT_EQ(c.Learned, (std::array<uint8_t, 30>{}));
}

TEST_F(PartyEquipment, AnEmptySpellSlotIsNeverLearnedOrKnown) {
  TCharacterData& c = Character(9);
  c.SpellList.fill(255);
  c.Learned.fill(0);
  c.Learned[3] = 1;  // as a damaged save might leave it
  // 255 marks an empty place in the spell list, so a plain search for it would match slot 3, whose
  // learned mark is set.
  for (int spell : {255, -1, 256, INT_MIN}) {
    EXPECT_FALSE(Engine->LearnSpell(9, spell)) << spell;
    EXPECT_FALSE(Engine->ForgetSpell(9, spell)) << spell;
    EXPECT_FALSE(Engine->KnowsSpell(9, spell)) << spell;
  }
  EXPECT_EQ(c.Learned[0], 0);
  EXPECT_EQ(c.Learned[3], 1);
}

}  // namespace
