// Equipping from the inventory: the item leaves it, the worn one comes back, and the stat of the
// slot changes by the difference of their powers.
#include "O1Fixture.h"

namespace {

class O1Equipping : public O1Fixture {
 protected:
  void SetUp() override {
    O1Fixture::SetUp();
    Game.Items.Item(1, "SWORD", 10, 1, 5, 0x01).Item(2, "BUCKLER", 10, 3, 2, 0x03);
    Game.Items.Item(3, "TOWER", 10, 3, 6, 0x01).Item(4, "RING", 10, 5, -3, 0x01);
    Game.Items.Item(5, "HERB", 10, 7, 30, 0xFF);
    Game.Player.StartLevel(0, 2).Growth(0, 4, 3, 5, 1, 1).StartLevel(1, 1);
    WriteGame();
    E = MakeEngine();
    E->NewGame();
  }
  void TearDown() override {
    E.reset();
    O1Fixture::TearDown();
  }
  void Give(std::initializer_list<std::pair<uint8_t, uint8_t>> items) {
    E->InventoryCount = 0;
    for (const auto& entry : items) E->Inventory[E->InventoryCount++] = entry;
  }
  int Held(uint8_t item) {
    for (int i = 0; i < E->InventoryCount; ++i)
      if (E->Inventory[static_cast<std::size_t>(i)].first == item)
        return E->Inventory[static_cast<std::size_t>(i)].second;
    return 0;
  }
  std::unique_ptr<TOrvane1> E;
};

TEST_F(O1Equipping, AShieldForAShieldChangesDefenceByTheDifference) {
  Give({{2, 1}, {3, 2}});
  TO1MemberState& m = E->Members[0];
  ASSERT_EQ(m.Defence, 8);
  ASSERT_TRUE(E->EquipFromInventory(0, 2, 2));
  EXPECT_EQ(m.Defence, 10);
  EXPECT_EQ(Held(2), 0);
  ASSERT_TRUE(E->EquipFromInventory(0, 3, 9));  // above 4: the slot of its kind
  EXPECT_EQ(m.Equipment[2], 3);
  EXPECT_EQ(m.Defence, 14);
  EXPECT_EQ(m.BaseDefence, 8);
  EXPECT_EQ(Held(2), 1);
  EXPECT_EQ(Held(3), 1);
  // Recomputed from the level and the equipment, the stats are the same.
  const TO1MemberState worn = m;
  E->ComputeMemberStats(0);
  EXPECT_EQ(m.Defence, worn.Defence);
}

TEST_F(O1Equipping, EachSlotChangesItsOwnStatAndTakingOffGivesTheItemBack) {
  Give({{1, 1}, {4, 1}});
  TO1MemberState& m = E->Members[0];
  ASSERT_TRUE(E->EquipFromInventory(0, 1, 0));
  ASSERT_TRUE(E->EquipFromInventory(0, 4, 4));
  EXPECT_EQ(m.Attack, 8 + 5);
  EXPECT_EQ(m.Agility, 6 - 3);
  EXPECT_EQ(E->InventoryCount, 0);
  ASSERT_TRUE(E->EquipFromInventory(0, 128, 0));
  EXPECT_EQ(m.Attack, 8);
  EXPECT_EQ(m.Equipment[0], 128);
  EXPECT_EQ(Held(1), 1);
  EXPECT_TRUE(E->EquipFromInventory(0, 255, 0));  // nothing worn: nothing changes
  EXPECT_EQ(m.Attack, 8);
  EXPECT_EQ(E->InventoryCount, 1);
}

TEST_F(O1Equipping, WhatCannotBeWornStaysWhereItWas) {
  Give({{1, 1}, {3, 1}, {5, 1}});
  const auto before = E->Members;
  const auto held = E->Inventory;
  EXPECT_FALSE(E->EquipFromInventory(1, 3, 2));    // not for this character
  EXPECT_FALSE(E->EquipFromInventory(0, 2, 2));    // not held
  EXPECT_FALSE(E->EquipFromInventory(0, 5, 7));    // a herb has no slot
  EXPECT_FALSE(E->EquipFromInventory(0, 128, 5));  // no such slot
  EXPECT_FALSE(E->EquipFromInventory(0, 1, -1));
  EXPECT_FALSE(E->EquipFromInventory(8, 1, 0));
  EXPECT_EQ(E->Inventory, held);
  EXPECT_EQ(E->InventoryCount, 3);
  for (std::size_t c = 0; c < before.size(); ++c) {
    EXPECT_EQ(E->Members[c].Equipment, before[c].Equipment);
    EXPECT_EQ(E->Members[c].Defence, before[c].Defence);
  }
}

}  // namespace
