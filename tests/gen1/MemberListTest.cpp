// The member list that the magic and equipment commands of the first-generation field menu ask
// from: its place, the party window moved below it, and cancel back to the main menu.
#include "O1ScreensFixture.h"

namespace {

class O1MemberList : public O1ScreensFixture {};

TEST_F(O1MemberList, MagicAndEquipmentAskForAMemberAndCancelGoesBackToTheMainMenu) {
  ThreeCharacters();
  StartMenuField();
  for (const int command : {1, 2}) {
    SCOPED_TRACE(command);
    OpenMenu();
    Choose(command);
    TSelectWindow* list = MemberList();
    // Names of up to 16 cells, one row each, margin 1.
    ExpectAt(list, BesideMenuX, MenuY, 23, 3 * 3 + 3);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ALTO", "BRAN", "CORA"}));
    EXPECT_TRUE(Holds(list));
    EXPECT_TRUE(MainMenu()->Disabled);
    EXPECT_EQ(PartyWindow()->X, BesideMenuX);
    EXPECT_EQ(PartyWindow()->Y, MenuY + 12 * 8 + 8);
    Log.clear();
    Press(vk::Escape);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
    EXPECT_FALSE(Listed(list));
    EXPECT_EQ(MemberList(), nullptr);
    EXPECT_EQ(PartyWindow()->Y, MenuY);  // beside the menu again
    EXPECT_TRUE(Holds(MainMenu()));
    Press(vk::Escape);
  }
}

TEST_F(O1MemberList, WithoutPartyMembersTheMainMenuKeepsItsInput) {
  StartMenuField();
  Engine()->PartyCount = 0;
  OpenMenu();
  Choose(1);
  EXPECT_EQ(MemberList(), nullptr);
  EXPECT_TRUE(Holds(MainMenu()));
}

}  // namespace
