// The party reorder of the first-generation field menu: picking the members one by one, the
// window of those placed, cancel taking back the last pick, and the new order with its leader.
#include "O1ScreensFixture.h"

namespace {

class O1PartyReorder : public O1ScreensFixture {
 protected:
  void StartReorder() {
    ThreeCharacters();
    StartMenuField();
    OpenMenu();
    Choose(3);
    ASSERT_NE(ReorderList(), nullptr);
  }
  // Reads the names back from the window's picture, one every three rows from row 2; the bound
  // leaves out the last row, so a height of 6 gives row 2 alone. Without a window the result is
  // empty, and blank rows at the end are dropped.
  std::vector<std::string> Placed() {
    std::vector<std::string> names;
    for (int i = 0; PlacedWindow() && 3 * i + 2 < PlacedWindow()->Height - 1; ++i)
      names.push_back(WindowText(PlacedWindow(), 2, 3 * i + 2));
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
  }
};

TEST_F(O1PartyReorder, ThirdFirstSecondGivesThatOrderAndTheLeadersPicture) {
  StartReorder();
  TOrvane1* e = Engine();
  ExpectAt(ReorderList(), BesideMenuX, MenuY, 17 + 3 + 3 + 1, 3 * 3 + 3);
  EXPECT_EQ(Items(ReorderList()), (std::vector<std::string>{"ALTO", "BRAN", "CORA"}));
  EXPECT_TRUE(Holds(ReorderList()));
  EXPECT_EQ(PlacedWindow(), nullptr);
  // The party window makes room for the list: 24 * 3 + 32 is 104 pixels, the list's 12 rows of 8
  // and a gap of 8. It has to be back at MenuY once the reorder ends.
  EXPECT_EQ(PartyWindow()->Y, MenuY + 24 * 3 + 32);

  Choose(2);  // CORA
  EXPECT_EQ(Items(ReorderList()), (std::vector<std::string>{"ALTO", "BRAN"}));
  ExpectAt(PlacedWindow(), ReorderList()->X + ReorderList()->PixelWidth + 8, MenuY, 21, 6);
  EXPECT_EQ(Placed(), std::vector<std::string>{"CORA"});
  EXPECT_TRUE(Holds(ReorderList()));
  // The index counts the names still listed, not the party: with CORA gone 0 is ALTO, and after
  // that 0 is BRAN.
  Choose(0);  // ALTO
  EXPECT_EQ(Items(ReorderList()), std::vector<std::string>{"BRAN"});
  EXPECT_EQ(Placed(), (std::vector<std::string>{"CORA", "ALTO"}));
  EXPECT_EQ(e->PartyCount, 3);
  EXPECT_EQ(e->Party[0], 0);  // nothing changes before the last pick
  Choose(0);                  // BRAN
  EXPECT_EQ(e->Party, (std::array<uint8_t, 4>{2, 0, 1, 255}));
  EXPECT_EQ(ReorderList(), nullptr);
  EXPECT_EQ(PlacedWindow(), nullptr);
  EXPECT_TRUE(Holds(MainMenu()));
  EXPECT_EQ(PartyWindow()->Y, MenuY);
  EXPECT_EQ(WindowText(PartyWindow(), 2, 2).substr(0, 4), "CORA");
  // CORA is character 2, whose picture the fixture sets to 3 + 2.
  EXPECT_EQ(e->PlayerPicture, 5);
}

TEST_F(O1PartyReorder, CancelPutsTheLastPickBackOnTopAndWithoutPicksEndsTheReorder) {
  StartReorder();
  TOrvane1* e = Engine();
  Choose(1);  // BRAN
  EXPECT_EQ(Placed(), std::vector<std::string>{"BRAN"});
  Log.clear();
  Press(vk::Escape);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
  // BRAN does not return to its old place between ALTO and CORA, so the list no longer follows the
  // party's order.
  EXPECT_EQ(Items(ReorderList()), (std::vector<std::string>{"BRAN", "ALTO", "CORA"}));
  EXPECT_EQ(PlacedWindow(), nullptr);
  EXPECT_TRUE(Holds(ReorderList()));
  Press(vk::Escape);
  EXPECT_EQ(ReorderList(), nullptr);
  EXPECT_EQ(e->Party, (std::array<uint8_t, 4>{0, 1, 2, 255}));
  EXPECT_TRUE(Holds(MainMenu()));
  EXPECT_EQ(PartyWindow()->Y, MenuY);
}

}  // namespace
