// The inventory list and the spell list that the shop and the menus show.
#include <string>
#include <vector>

#include "O1Fixture.h"
#include "screen/TSelectWindow.h"

namespace {

// Sets up a small game of two items and three named spells, builds the engine straight on the
// written folder and checks the list windows it returns by their fields, with no keys pressed. The
// game data has to be written before the engine is made. Each test keeps its current window in
// List, which owns it.
class O1Lists : public O1Fixture {
 protected:
  void SetUp() override {
    O1Fixture::SetUp();
    // The 17-letter names and the cost of 120 are one character too long for their columns, to
    // show the cutting.
    Game.Items.Item(0, "HERB", 7, 7, 30, 0).Item(1, "ABCDEFGHIJKLMNOPQ", 1, 0, 0, 0);
    Game.Magic.Spell(0, "HEAL", 3).Spell(2, "ABCDEFGHIJKLMNOPQ", 120).Spell(5, "FIRE", 12);
    Game.Player.StartLevel(0, 4).StartLevel(1, 1);
    // Level 50 keeps every spell out of reach before the next line lowers four for member 0. At
    // level 4 he knows 0, 2 and 5, while 7 needs level 5.
    for (int s = 0; s < 32; ++s) Game.Player.LearnLevel(0, s, 50).LearnLevel(1, s, 50);
    Game.Player.LearnLevel(0, 0, 1).LearnLevel(0, 2, 4).LearnLevel(0, 5, 3).LearnLevel(0, 7, 5);
    WriteGame();
    E = MakeEngine();
    E->NewGame();
  }
  void TearDown() override {
    // The list goes before the engine, and both before the base fixture's teardown, as the engine
    // was built on its form.
    List.reset();
    E.reset();
    O1Fixture::TearDown();
  }
  std::unique_ptr<TOrvane1> E;
  std::unique_ptr<TSelectWindow> List;
};

TEST_F(O1Lists, TheInventoryListShowsNamesAndCountsInTwoColumnsOfFive) {
  EXPECT_EQ(E->CreateInventoryWindow(0, 0), nullptr);
  E->Inventory[0] = {0, 7};
  E->Inventory[1] = {1, 100};
  E->Inventory[2] = {0, 99};
  E->InventoryCount = 3;
  List.reset(E->CreateInventoryWindow(0, 1));
  ASSERT_NE(List, nullptr);
  EXPECT_EQ(List->Items,
            (std::vector<std::string>{"HERB            : 7", "ABCDEFGHIJKLMNOP:??", "HERB            :99"}));
  EXPECT_EQ(List->Columns, 2);
  EXPECT_EQ(List->Rows, 5);
  EXPECT_EQ(List->ItemWidth, 19);
  EXPECT_EQ(List->Index, 1);

  // An index beyond the list comes back to its last entry, a first column to that entry's.
  for (int i = 3; i < 14; ++i) E->Inventory[static_cast<std::size_t>(i)] = {0, 1};
  E->InventoryCount = 14;
  List.reset(E->CreateInventoryWindow(5, 40));
  // Index 40 becomes 13, and with five rows 13 / 5 gives column 2.
  EXPECT_EQ(List->Index, 13);
  EXPECT_EQ(List->FirstColumn, 2);
  List.reset(E->CreateInventoryWindow(-3, -1));
  EXPECT_EQ(List->Index, 0);
  EXPECT_EQ(List->FirstColumn, 0);
}

TEST_F(O1Lists, TheSpellListHoldsTheSpellsOfTheMembersLevelWithTheirCosts) {
  List.reset(E->BuildMagicListWindow(0, 0, 0));
  ASSERT_NE(List, nullptr);
  EXPECT_EQ(List->Items, (std::vector<std::string>{"HEAL            [ 3]", "ABCDEFGHIJKLMNOP[??]",
                                                   "FIRE            [12]"}));
  EXPECT_EQ(List->ItemWidth, 20);
  EXPECT_EQ(List->Columns, 2);
  EXPECT_EQ(List->Rows, 5);
  ASSERT_EQ(E->MagicListCount, 3);
  EXPECT_EQ(E->MagicList[0], 0);
  EXPECT_EQ(E->MagicList[1], 2);
  EXPECT_EQ(E->MagicList[2], 5);
  List.reset(E->BuildMagicListWindow(0, 4, 9));
  EXPECT_EQ(List->Index, 2);
  EXPECT_EQ(List->FirstColumn, 0);

  List.reset();
  EXPECT_EQ(E->BuildMagicListWindow(1, 0, 0), nullptr);  // knows nothing yet
  // A member without spells also clears the count of 3 left by the earlier calls.
  EXPECT_EQ(E->MagicListCount, 0);
  EXPECT_EQ(E->BuildMagicListWindow(8, 0, 0), nullptr);
  EXPECT_EQ(E->BuildMagicListWindow(-1, 0, 0), nullptr);
}

}  // namespace
