// The first-generation system menu: its rows with and without debug mode, saving to a slot,
// a save that fails, loading a slot back through the fade, an empty slot, and quitting.
#include <filesystem>

#include "O1MenuFixture.h"
#include "platform/Encoding.h"
#include "shell/Settings.h"

namespace {

class O1SystemMenu : public O1MenuFixture {
 protected:
  std::filesystem::path SlotFile(int slot) const {
    return std::filesystem::path(Folder.Path()) / ("savedata." + std::to_string(slot));
  }
  void OpenSystemMenu() {
    OpenMenu();
    Choose(4);
    ASSERT_NE(SystemMenu(), nullptr);
  }
  // From the field to the slot list of the save (row 0) or load (row 1) command.
  void OpenSlots(int row) {
    OpenSystemMenu();
    Choose(row);
    ASSERT_NE(SlotList(), nullptr);
  }
  // Slot n (1..8) chosen from the list's cursor at slot 1: the second column is to the right.
  void ChooseSlot(int slot) {
    if (slot > 4) Press(vk::Right);
    Choose((slot - 1) % 4);
  }
};

TEST_F(O1SystemMenu, ItsRowsFollowDebugModeAndCancelGoesBackToTheMainMenu) {
  struct TCase {
    uint8_t Debug;
    std::vector<std::string> Rows;
  };
  const TCase cases[] = {
      {0, {SJ(u8"セーブ"), SJ(u8"ロード"), SJ(u8"ゲーム終了")}},
      {1, {SJ(u8"セーブ"), SJ(u8"ロード"), SJ(u8"デバッグ"), SJ(u8"ゲーム終了")}},
  };
  StartMenuField();
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Debug));
    DebugMode = c.Debug;
    OpenSystemMenu();
    const int rows = static_cast<int>(c.Rows.size());
    // From 24 pixels left of the main menu's right edge and 48 above its bottom.
    ExpectAt(SystemMenu(), 144 - 24, 176 - 48, 17, 3 * rows + 3);
    EXPECT_EQ(Items(SystemMenu()), c.Rows);
    EXPECT_TRUE(Holds(SystemMenu()));
    EXPECT_TRUE(MainMenu()->Disabled);
    EXPECT_EQ(PartyWindow()->X, 152);
    if (c.Debug) {
      // The debug row does nothing yet.
      Choose(2);
      EXPECT_TRUE(Holds(SystemMenu()));
      EXPECT_EQ(SlotList(), nullptr);
    }
    Log.clear();
    TSelectWindow* system = SystemMenu();
    Press(vk::Escape);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
    EXPECT_FALSE(Listed(system));
    EXPECT_EQ(SystemMenu(), nullptr);
    EXPECT_TRUE(Holds(MainMenu()));
    Press(vk::Escape);
    ASSERT_EQ(MainMenu(), nullptr);
  }
}

TEST_F(O1SystemMenu, WithoutTheMainMenuItStandsInTheMiddleAndItsCancelReturnsNowhere) {
  StartMenuField();
  Engine()->OpenSystemMenu();
  ExpectAt(SystemMenu(), 320 - 17 * 4, 200 - 12 * 4, 17, 12);
  EXPECT_TRUE(Holds(SystemMenu()));
  Press(vk::Escape);
  EXPECT_EQ(SystemMenu(), nullptr);
  EXPECT_FALSE(Form->OnKey.Assigned());
}

TEST_F(O1SystemMenu, TheLastRowQuits) {
  StartMenuField();
  OpenSystemMenu();
  Choose(2);
  EXPECT_EQ(Form->Engine, nullptr);
  Frames(20);
  EXPECT_TRUE(Form->Closed());
}

TEST_F(O1SystemMenu, ASaveToSlotSixKeepsTheMenuOpenAndTheNextListOnThatSlot) {
  StartMenuField();
  TOrvane1* e = Engine();
  OpenSlots(0);
  TSelectWindow* list = SlotList();
  ExpectAt(list, 120 + 80, 128 + 8, list->Width, 15);
  EXPECT_EQ(Items(list), (std::vector<std::string>{SJ(u8"データ１"), SJ(u8"データ２"), SJ(u8"データ３"),
                                                   SJ(u8"データ４")}));
  EXPECT_TRUE(SystemMenu()->Disabled);
  ChooseSlot(6);
  EXPECT_TRUE(std::filesystem::exists(SlotFile(6)));
  EXPECT_EQ(std::filesystem::file_size(SlotFile(6)), 270u);
  EXPECT_EQ(e->SaveCursor, 5);
  EXPECT_EQ(e->SaveCursorColumn, 1);
  EXPECT_FALSE(Listed(list));
  EXPECT_EQ(SlotList(), nullptr);
  EXPECT_TRUE(Holds(SystemMenu()));
  EXPECT_EQ(e->EngineState, TOrvane1::StateMenu);
  // The next list opens scrolled to slots 5..8 with slot 6 chosen.
  Choose(0);
  ASSERT_NE(SlotList(), nullptr);
  EXPECT_EQ(SlotList()->Index, 5);
  EXPECT_EQ(SlotList()->FirstColumn, 1);
  EXPECT_EQ(Items(SlotList()), (std::vector<std::string>{SJ(u8"データ５"), SJ(u8"データ６"), SJ(u8"データ７"),
                                                         SJ(u8"データ８")}));
}

TEST_F(O1SystemMenu, ASaveThatCannotBeWrittenSaysSoAndLeavesTheListOpen) {
  StartMenuField();
  std::filesystem::create_directory(SlotFile(3));  // no file can take its place
  OpenSlots(0);
  Press(vk::Down);
  Press(vk::Down);
  Form->OnKey(4, 0);
  EXPECT_EQ(Form->StatusText, "Save Failed");
  EXPECT_EQ(Form->StatusTime, 72);
  EXPECT_EQ(Engine()->SaveCursor, 2);
  EXPECT_EQ(Engine()->SaveCursorColumn, 0);
  EXPECT_TRUE(Holds(SlotList()));
  EXPECT_TRUE(std::filesystem::is_directory(SlotFile(3)));
}

TEST_F(O1SystemMenu, ALoadFadesOutWithoutInputAndContinuesTheSavedGame) {
  StartMenuField();
  TOrvane1* e = Engine();
  e->Gold = 777;
  OpenSlots(0);
  ChooseSlot(2);
  Press(vk::Escape);
  Press(vk::Escape);
  ASSERT_EQ(MainMenu(), nullptr);
  Walk(vk::Right);
  Walk(vk::Right);
  e->Gold = 5;
  ASSERT_EQ(e->PlayerPos, MakeWorldPos(StartX + 2, StartY));

  OpenSlots(1);
  // The load list stands a row lower, beside its command.
  EXPECT_EQ(SlotList()->Y, 128 + 8 + 16);
  EXPECT_EQ(SlotList()->Index, 1);  // the slot last saved
  Log.clear();
  Press(vk::Return);
  TSelectWindow* list = SlotList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Disabled);
  EXPECT_FALSE(list->OnSelect.Assigned());
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_EQ(e->MenuIndex, 1);
  // A second confirm or a cancel during the fade reaches nothing.
  Press(vk::Return);
  Press(vk::Escape);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"15"});
  EXPECT_EQ(e->Gold, 5);
  Frames(16);
  EXPECT_TRUE(Logged("PlayBGM", "(OFF) restart"));
  EXPECT_EQ(Form->WindowList.size(), 0u);
  EXPECT_EQ(MainMenu(), nullptr);
  EXPECT_EQ(e->Gold, 777);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX, StartY));
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  Frames(20);  // the field fades in and takes the keys
  EXPECT_TRUE(FieldHoldsKeys());
  Walk(vk::Left);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX - 1, StartY));
}

TEST_F(O1SystemMenu, AnEmptySlotDoesNotLoad) {
  StartMenuField();
  OpenSlots(1);
  Log.clear();
  ChooseSlot(4);
  EXPECT_TRUE(Holds(SlotList()));
  EXPECT_FALSE(Form->OnFadeEnd.Assigned());
  // The cancel leaves the list for the system menu.
  Press(vk::Escape);
  EXPECT_EQ(SlotList(), nullptr);
  EXPECT_TRUE(Holds(SystemMenu()));
}

}  // namespace
