// The item command of the field menu: the inventory list and its actions, using items on the
// party with their reports, sorting, discarding and equipping.
#include "gen2/ItemMenuFixture.h"
#include "platform/Encoding.h"

namespace {

using namespace menutest;
using walk::Confirm;
using walk::Down;
using PairList = std::vector<std::pair<int, int>>;

class ItemMenu : public ItemMenuFixture {
 protected:
  void SetUp() override {
    ItemMenuFixture::SetUp();
    SetParty({{"ALTO", 10, 50, 2, 20, 3, 0}, {"MIRA", 30, 30, 5, 5, 4, 0}});
  }
};

TEST_F(ItemMenu, TheListShowsEveryPairBesideTheMenuWithThePartyStatusUnderIt) {
  Usable(1, {"HERB", 6});
  Usable(2, {"ABCDEFGHIJKLMNOPQRS", 6});
  Usable(3, {SJ(u8"あいうえおかきく") + "X", 6});
  Carry({{1, 3}, {2, 99}, {3, 100}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  for (int pairs : {10, 11}) {
    SCOPED_TRACE(pairs);
    Engine->InventoryCount = static_cast<uint8_t>(pairs);
    OpenItems();
    TSelectWindow* list = Engine->ListWindow;
    ExpectAt(list, 152, 24, pairs > 10 ? 49 : 48, 18);
    EXPECT_EQ(list->Count, pairs);
    Frame();
    const std::vector<std::string> shown = Items(list);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], "HERB            : 3");
    EXPECT_EQ(shown[1], "ABCDEFGHIJKLMNOP:99");
    // A double-byte character is never cut in half.
    EXPECT_EQ(shown[2], SJ(u8"あいうえおかきく") + ":??");
    EXPECT_TRUE(Engine->MainMenuWindow->Disabled);
    EXPECT_TRUE(Holds(list));
    ExpectAt(Engine->PartyStatusWindow, 152, 24 + 144 + 8, Engine->PartyStatusWindow->Width, 9);

    Sounds.clear();
    Press(Cancel);
    EXPECT_EQ(Sounds, std::vector<int>{13});
    EXPECT_FALSE(Listed(list));
    EXPECT_EQ(Engine->ListWindow, nullptr);
    EXPECT_TRUE(Holds(Engine->MainMenuWindow));
    EXPECT_EQ(Engine->PartyStatusWindow->Y, 24);
    Engine->CloseMainMenu();
  }
}

TEST_F(ItemMenu, AnEmptyInventoryShowsTheNoticeAndTheMainMenuStaysActive) {
  OpenItems();
  EXPECT_EQ(Engine->ListWindow, nullptr);
  ExpectAt(Engine->InfoWindow, 152, 24, 20, 4);
  Frame();
  EXPECT_EQ(Text(Engine->InfoWindow, 2, 1), SJ(u8"道具がありません"));
  EXPECT_EQ(Engine->PartyStatusWindow->X, 152);
  EXPECT_EQ(Engine->PartyStatusWindow->Y, 24 + 32 + 8);
  EXPECT_TRUE(Holds(Engine->MainMenuWindow));
  // The next command closes the notice.
  Choose(4);
  EXPECT_EQ(Engine->InfoWindow, nullptr);
}

TEST_F(ItemMenu, ARecoveryItemHealsTheChosenMemberReportsAndReopensTheList) {
  Usable(1, {"POTION", 6, 30});
  Usable(2, {"OTHER", 6});
  Carry({{2, 1}, {1, 2}});
  OpenItems();
  ChooseAction(1, 0);  // POTION, use
  TSelectWindow* actions = Engine->SubWindow;
  ASSERT_NE(Engine->TargetWindow, nullptr);
  EXPECT_TRUE(actions->Disabled);
  EXPECT_TRUE(Holds(Engine->TargetWindow));
  Frame();
  EXPECT_EQ(Items(Engine->TargetWindow), (std::vector<std::string>{"ALTO", "MIRA"}));
  Press(Confirm);  // ALTO

  EXPECT_EQ(Character(0).HP, 40);
  EXPECT_EQ(Pairs(), (PairList{{2, 1}, {1, 1}}));
  EXPECT_FALSE(Form->OnKey.Assigned());
  ExpectAt(Engine->MessageWindow, 80, 376 - 104, 60, 13);
  EXPECT_EQ(MessageText(),
            "\\>POTION" + SJ(u8"を 使った！") + "\r\\.\\>ALTO" + SJ(u8"の ＨＰ が回復した！") + "\r\\*0\\!");
  TypeOut();
  Frame();
  EXPECT_EQ(Text(Engine->PartyStatusWindow, 2, 2), SJ(u8"ALTO  Ｌ 3  40/50   2/20"));
  EXPECT_EQ(Text(Engine->MessageWindow, 2, 2), "POTION" + SJ(u8"を 使った！"));
  EXPECT_EQ(Text(Engine->MessageWindow, 2, 5), "ALTO" + SJ(u8"の ＨＰ が回復した！"));
  ReadMessage();

  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  ASSERT_NE(Engine->ListWindow, nullptr);
  EXPECT_EQ(Engine->ListWindow->Index, 1);
  EXPECT_TRUE(Holds(Engine->ListWindow));
  Frame();
  EXPECT_EQ(Items(Engine->ListWindow)[1], "POTION          : 1");
}

}  // namespace
