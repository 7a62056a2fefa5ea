// The party order screen: members picked one after another, cancel taking the last one back to
// the front of the list, and the new order written once everyone is placed.
#include "gen2/MenuFixture.h"

namespace {

using namespace menutest;

// Drives the party order screen through key presses and checks its windows, the names in them and
// the stored party order. SetUp opens the screen with three members, so each test starts with
// nobody placed. SubWindow holds the members still to pick and EditorWindow those already placed;
// the latter exists only once someone is placed. The party itself must stay unchanged until the
// last pick.
class PartyOrder : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    SetParty({{"ANNA", 1, 9, 1, 9, 1, 0}, {"BO", 2, 9, 2, 9, 1, 0}, {"CY", 3, 9, 3, 9, 1, 0}});
    OpenMenu();
    Choose(3);
  }
  std::vector<std::string> Placed() {
    std::vector<std::string> names;
    if (!Engine->EditorWindow) return names;
    // Each member takes three text rows, so the names stand on rows 2, 5 and 8. Draw a frame
    // before calling this, because it reads what was drawn.
    for (int i = 0; i < Engine->ReorderPlacedCount; ++i)
      names.push_back(Text(Engine->EditorWindow, 2, 3 * i + 2));
    return names;
  }
  std::vector<std::string> Left() {
    // The frame redraws the list after a pick or a cancel, before its entries are read.
    Frame();
    return Items(Engine->SubWindow);
  }
  std::vector<std::string> Party() const {
    std::vector<std::string> names;
    for (int i = 0; i < Engine->Player.PartySize; ++i)
      names.push_back(Engine->Player.Characters[Engine->Player.Party[i]].Name);
    return names;
  }
  // Picks the entry of the list.
  void Pick(int i) {
    // The index counts only the members still in the list, so it shifts with every pick.
    Engine->SubWindow->SetIndex(i);
    Press(walk::Confirm);
  }
};

TEST_F(PartyOrder, TheListAndTheNewOrderStandSideBySide) {
  // The longest name has 4 bytes: the list is 11 cells wide.
  ExpectAt(Engine->SubWindow, 152, 24, 11, 12);
  EXPECT_TRUE(Engine->MainMenuWindow->Disabled);
  EXPECT_TRUE(Holds(Engine->SubWindow));
  // The list is 12 cells of 8 pixels high, from 24 to 120, and the status window starts 8 below
  // it, at 128.
  EXPECT_EQ(Engine->PartyStatusWindow->Y, 24 + 24 * 3 + 32);
  EXPECT_EQ(Engine->EditorWindow, nullptr);
  Pick(1);
  ExpectAt(Engine->SubWindow, 152, 24, 11, 9);
  // The list is 11 cells or 88 pixels wide, and a gap of 8 follows: 152 + 88 + 8 = 248.
  ExpectAt(Engine->EditorWindow, 152 + 88 + 8, 24, 8, 6);
  Frame();
  EXPECT_EQ(Placed(), std::vector<std::string>{"BO"});
  EXPECT_EQ(Left(), (std::vector<std::string>{"ANNA", "CY"}));
  Pick(1);
  ExpectAt(Engine->EditorWindow, 248, 24, 8, 9);
  Frame();
  EXPECT_EQ(Placed(), (std::vector<std::string>{"BO", "CY"}));
  EXPECT_EQ(Party(), (std::vector<std::string>{"ANNA", "BO", "CY"}));
}

TEST_F(PartyOrder, PlacingEveryoneWritesTheOrderAndReturnsToTheMainMenu) {
  // CY leaves ANNA and BO, so index 0 then means ANNA and after that BO.
  Pick(2);
  Pick(0);
  Pick(0);
  EXPECT_EQ(Party(), (std::vector<std::string>{"CY", "ANNA", "BO"}));
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_EQ(Engine->EditorWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->MainMenuWindow));
  EXPECT_EQ(Engine->PartyStatusWindow->Y, 24);
  Frame();
  EXPECT_EQ(Text(Engine->PartyStatusWindow, 2, 2).substr(0, 4), "CY  ");
  EXPECT_EQ(Text(Engine->PartyStatusWindow, 2, 5).substr(0, 4), "ANNA");
}

TEST_F(PartyOrder, CancelPutsTheLastPlacedMemberAtTheFrontOfTheList) {
  struct Case {
    std::vector<int> picks;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {{0}, {"ANNA", "BO", "CY"}},
      {{1}, {"BO", "ANNA", "CY"}},
      {{2, 1}, {"BO", "ANNA"}},
  };
  // In the last case CY and then BO are placed; cancel takes back only BO, who goes before ANNA,
  // and CY stays placed.
  for (const Case& c : cases) {
    for (int i : c.picks) Pick(i);
    CancelWithSound();
    EXPECT_EQ(Left(), c.left);
    EXPECT_EQ(Engine->ReorderPlacedCount, c.picks.size() - 1);
    // Back to nobody placed, then out with the order unchanged.
    while (Engine->ReorderPlacedCount > 0) Press(Cancel);
    // With nobody placed, cancel leaves the screen instead of taking a member back.
    Press(Cancel);
    EXPECT_EQ(Party(), (std::vector<std::string>{"ANNA", "BO", "CY"}));
    EXPECT_TRUE(Holds(Engine->MainMenuWindow));
    // Opens the order screen again for the next case, as SetUp did for the first.
    Engine->MainMenuWindow->SetIndex(3);
    Press(walk::Confirm);
  }
}

TEST_F(PartyOrder, APartyOfOneIsPlacedAtOnceAndAnEmptyOneOpensNothing) {
  // SetUp left the order screen open: the first cancel leaves it and the second closes the menu,
  // which is then opened with another party.
  Press(Cancel);
  Press(Cancel);
  for (int size : {1, 0}) {
    SCOPED_TRACE(size);
    SetParty(size ? std::vector<TMember>{{"ANNA", 1, 9, 1, 9, 1, 0}} : std::vector<TMember>{});
    OpenMenu();
    Choose(3);
    if (size) Press(walk::Confirm);
    EXPECT_EQ(Engine->SubWindow, nullptr);
    EXPECT_TRUE(Holds(Engine->MainMenuWindow));
    EXPECT_EQ(Engine->Player.PartySize, size);
    Press(Cancel);
  }
}

}  // namespace
