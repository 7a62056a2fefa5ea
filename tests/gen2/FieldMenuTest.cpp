// The field menu: opening it with cancel and closing it again, its windows' places and texts, the
// party status window, the member list, and the system menu's save, load and quit.
#include <filesystem>
#include <fstream>

#include "gen2/MenuFixture.h"
#include "platform/Encoding.h"
#include "platform/Keys.h"
#include "screen/TMessageWindow.h"
#include "shell/Settings.h"

namespace {

using namespace menutest;
using walk::Confirm;
using walk::Down;

// Drives the real field menu through key presses, mouse hooks and direct engine calls, then checks
// the engine's window pointers, the form's window list and the drawn text. Control passes down a
// chain: main menu, then system menu or member list, then slot list. While a lower window is open
// the one above it is disabled, and cancel hands the keys back up one level. Window places are in
// pixels and sizes in cells of 8 pixels, so most expected numbers are sums of the neighbouring
// window's edge and a gap of 8. Table tests close the menu after each case, because opening it
// again while it is open changes nothing.
class FieldMenu : public MenuFixture {
 protected:
  // File numbers start at 1 but list indexes at 0: choosing index 2 concerns save3.dat.
  std::filesystem::path SlotFile(int slot) const {
    return std::filesystem::path(Folder.Path()) / ("save" + std::to_string(slot) + ".dat");
  }
  // From the main menu to the system menu (the last main-menu entry).
  void OpenSystemMenu() {
    OpenMenu();
    // Counting from the end finds the system entry whether the menu has four or five entries.
    Choose(Engine->MenuCount - 1);
    // A failed ASSERT returns from this helper only; the calling test still runs on.
    ASSERT_NE(Engine->SystemWindow, nullptr);
  }
};

TEST_F(FieldMenu, CancelOpensTheMenuWithGoldAndPartyAndCancelGivesTheFieldBack) {
  // The fields are name, HP, maximum HP, MP, maximum MP, level and condition bits. Bit 0x01 shows
  // as 毒 in place of the level.
  SetParty({{SJ(u8"アルト"), 25, 30, 3, 12, 1, 0}, {SJ(u8"ミラ"), 8, 120, 0, 0, 12, 0x01}});
  Engine->Player.Gold = 1234;
  // The pointer's place at opening is what closing has to give back, so it is set before the menu
  // opens.
  Form->MouseX = 300;
  Form->MouseY = 200;
  OpenMenu();
  Frame();
  EXPECT_TRUE(Engine->MenuOpen);
  EXPECT_EQ(Sounds, std::vector<int>{12});

  TSelectWindow* menu = Engine->MainMenuWindow;
  // Five entries of 3 cells plus 3 make a height of 18 cells, or 144 pixels. The gold window
  // therefore starts at 24 + 144 + 8 = 176, and the status window at 24 + 15 * 8 + 8 = 152.
  ExpectAt(menu, 24, 24, 15, 18);
  EXPECT_EQ(Items(menu), (std::vector<std::string>{SJ(u8"道具"), SJ(u8"魔法"), SJ(u8"装備"), SJ(u8"並び替え"),
                                                   SJ(u8"システム")}));
  EXPECT_EQ(menu->Index, 0);
  EXPECT_TRUE(Holds(menu));
  // The pointer glides onto the first entry.
  EXPECT_EQ(Form->GlideTargetX, 24 + 6 * 8);
  EXPECT_EQ(Form->GlideTargetY, 24 + 3 * 8);
  // A second open changes nothing.
  const size_t shown = Form->WindowList.size();
  Engine->OpenMainMenu();
  EXPECT_EQ(Engine->MainMenuWindow, menu);
  EXPECT_EQ(Form->WindowList.size(), shown);
  EXPECT_EQ(Sounds, std::vector<int>{12});

  // The text takes 4 digits and 8 bytes of unit, and the frame adds 4 cells: 16, one more than the
  // menu's own 15.
  ExpectAt(Engine->GoldWindow, 24, 176, 16, 4);
  EXPECT_EQ(Text(Engine->GoldWindow, 2, 1), SJ(u8"1234ゴールド"));
  EXPECT_EQ(Engine->PositionWindow, nullptr);

  // Names to 6 + 2 bytes, the status column 4, HP in 3 digits, MP in 2.
  ExpectAt(Engine->PartyStatusWindow, 152, 24, 32, 9);
  EXPECT_EQ(Text(Engine->PartyStatusWindow, 2, 2), SJ(u8"アルト  Ｌ 1   25/ 30   3/12"));
  EXPECT_EQ(Text(Engine->PartyStatusWindow, 2, 5), SJ(u8"ミラ    毒      8/120   0/ 0"));

  // The field stands still under the menu, and the keys stay with it.
  Ticks(5);
  EXPECT_TRUE(Holds(menu));
  EXPECT_EQ(X(), 2);

  // A message the menu's screens left open goes with the menu.
  Engine->OpenMessageWindow();
  // The addresses are copied first because closing sets the engine's own pointers to null.
  const std::vector<TWindow*> windows = {menu, Engine->GoldWindow, Engine->PartyStatusWindow,
                                         Engine->MessageWindow};
  Press(Cancel);
  EXPECT_EQ(Sounds, (std::vector<int>{12, 13}));
  for (const TWindow* w : windows) EXPECT_FALSE(Listed(w));
  EXPECT_EQ(Engine->MainMenuWindow, nullptr);
  EXPECT_EQ(Engine->GoldWindow, nullptr);
  EXPECT_EQ(Engine->PartyStatusWindow, nullptr);
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_FALSE(Engine->MenuOpen);
  // The glide target is the pointer's place from before the menu opened.
  EXPECT_EQ(Form->GlideTargetX, 300);
  EXPECT_EQ(Form->GlideTargetY, 200);
  // Between the closing and the next field tick no key handler is set at all.
  EXPECT_FALSE(Form->OnKey.Assigned());
  // The next field tick looks for auto-start events and hands the keys back to the field.
  Ticks(1);
  EXPECT_TRUE(InputOn());
  Key(walk::Right);
  EXPECT_EQ(X(), 3);
}

TEST_F(FieldMenu, TheKeyboardOpensAndClosesTheMenuThroughTheFrameLoop) {
  // The key is held for one frame and released for another, so the second call counts as a new
  // press.
  auto escape = [this] {
    App.PressKey(vk::Escape);
    Frame();
    App.ReleaseKey(vk::Escape);
    Frame();
  };
  escape();
  ASSERT_NE(Engine->MainMenuWindow, nullptr);
  EXPECT_EQ(ScreenText(24 + 32, 24 + 16, 4), SJ(u8"道具"));
  escape();
  EXPECT_EQ(Engine->MainMenuWindow, nullptr);
  // Reading the screen again proves that the picture was redrawn, not just that the pointer was
  // cleared.
  EXPECT_NE(ScreenText(24 + 32, 24 + 16, 4), SJ(u8"道具"));
}

TEST_F(FieldMenu, TheRightMouseButtonOpensAndClosesTheMenuAndALeftClickChooses) {
  Form->OnMouse(1, 0);
  ASSERT_NE(Engine->MainMenuWindow, nullptr);
  // A hook's Data is the object it is bound to, so this shows that mouse input now goes to the
  // main menu.
  EXPECT_EQ(Form->OnMouse.Data, static_cast<void*>(Engine->MainMenuWindow));
  // A click on "システム".
  Form->MouseX = 24 + 48;
  // Entries lie 3 cells, or 24 pixels, apart, so index 4 is 96 pixels below the first.
  Form->MouseY = 24 + 4 * 24 + 20;
  Engine->MainMenuWindow->SetIndex(4);
  Form->OnMouse(0, 0);
  ASSERT_NE(Engine->SystemWindow, nullptr);
  // A right click goes back one level at a time: first the system menu closes, then the main menu.
  Form->OnMouse(1, 0);
  EXPECT_EQ(Engine->SystemWindow, nullptr);
  Form->OnMouse(1, 0);
  EXPECT_EQ(Engine->MainMenuWindow, nullptr);
  EXPECT_FALSE(Engine->MenuOpen);
}

TEST_F(FieldMenu, AHiddenOrderEntryLeavesFourEntriesWithTheSystemMenuFourth) {
  struct Case {
    bool hidden;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {false, {SJ(u8"道具"), SJ(u8"魔法"), SJ(u8"装備"), SJ(u8"並び替え"), SJ(u8"システム")}},
      {true, {SJ(u8"道具"), SJ(u8"魔法"), SJ(u8"装備"), SJ(u8"システム")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden);
    Engine->Player.OrderEntryHidden = c.hidden ? 1 : 0;
    OpenMenu();
    Frame();
    const int n = static_cast<int>(c.items.size());
    EXPECT_EQ(Engine->MenuCount, n);
    EXPECT_EQ(Engine->MainMenuWindow->Height, 3 * n + 3);
    EXPECT_EQ(Items(Engine->MainMenuWindow), c.items);
    Choose(n - 1);
    // MenuChoice holds the command, not the row. With the order entry hidden the system menu is
    // row 3 but still command 4.
    EXPECT_EQ(Engine->MenuChoice, 4);
    ASSERT_NE(Engine->SystemWindow, nullptr);
    EXPECT_TRUE(Engine->MainMenuWindow->Disabled);
    // Closing the main menu from above takes the open system window along, which also clears the
    // way for the next case.
    Engine->CloseMainMenu();
    EXPECT_EQ(Engine->SystemWindow, nullptr);
  }
}

TEST_F(FieldMenu, TheGoldTextIsRightAlignedToTheMenuOrWidensItsWindow) {
  struct Case {
    const char* what;
    int gold;
    std::string unit, firstEntry, text;
    int width;
  };
  const std::string wide = "ABCDEFGHIJKLMNOPQRST";  // a 20-byte entry: a menu 27 cells wide
  // The window is the text plus 4 cells. A menu 15 wide leaves 11 for the text, so "7G" gets 9
  // blanks. The 17-byte text widens the window to 21. A menu 27 wide would need 21 blanks for
  // "1G", but 16 is the limit, giving 18 + 4 = 22.
  const Case cases[] = {
      {"short", 7, "G", SJ(u8"道具"), "         7G", 15},
      {"exactly the width", 123456789, "GP", SJ(u8"道具"), "123456789GP", 15},
      {"wider than the menu", 123456789, SJ(u8"ゴールド"), SJ(u8"道具"), SJ(u8"123456789ゴールド"), 21},
      {"at most 16 blanks", 1, "G", wide, std::string(16, ' ') + "1G", 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine->Player.Gold = c.gold;
    // Both terms must be in place before the menu opens, since its windows are built from them
    // then.
    Engine->Terms[11] = c.unit;
    Engine->Terms[17] = c.firstEntry;
    OpenMenu();
    Frame();
    const TWindow* gold = Engine->GoldWindow;
    ExpectAt(gold, 24, 24 + Engine->MainMenuWindow->PixelHeight + 8, c.width, 4);
    EXPECT_EQ(ScreenText(gold->X + 16, gold->Y + 8, gold->Width - 3), c.text);
    Engine->CloseMainMenu();
  }
}

TEST_F(FieldMenu, InDebugModeThePositionWindowEndsBothLinesInOneColumn) {
  // Without debug mode there is no position window.
  DebugMode = 1;
  struct Case {
    std::string name, line1;
    int line2Column, width;
  };
  const Case cases[] = {
      // Line 2 is the longer one: it starts at cell 2.
      {"", SJ(u8"MAP900："), 2, 17},
      {"ABCDEFGHIJ", SJ(u8"MAP900：ABCDEFGHIJ"), 18 + 2 - 13, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine->MapNames[900] = c.name;
    OpenMenu();
    Frame();
    const TWindow* gold = Engine->GoldWindow;
    const TWindow* pos = Engine->PositionWindow;
    ExpectAt(pos, 24, gold->Y + gold->PixelHeight + 8, c.width, 6);
    EXPECT_EQ(Text(pos, 2, 1), c.line1);
    EXPECT_EQ(Text(pos, c.line2Column, 3), "(X:002,Y:003)");
    EXPECT_EQ(Text(pos, 2, 3).find_first_not_of(' '), static_cast<size_t>(c.line2Column - 2));
    Engine->CloseMainMenu();
    EXPECT_FALSE(Listed(pos));
    EXPECT_EQ(Engine->PositionWindow, nullptr);
  }
}

TEST_F(FieldMenu, ThePartyStatusColumnFitsTheWorstConditionOfAnyMember) {
  // Terms 25, 24 and 19 of the demo: 戦闘不能 (8 bytes), 麻痺 (4), 毒 (2).
  struct Case {
    const char* what;
    std::vector<TMember> party;
    std::vector<std::string> lines;
    int width;
  };
  // The width is the longest name, the status column, twice the digits of the largest maximum HP
  // and MP, and 12. The text follows the condition bit 0x40, but the column grows to 8 for either
  // that bit or zero HP, so a member may show a level in a wide column. In 0x21 the bit 0x20 wins
  // over poison, 0x01.
  const Case cases[] = {
      {"dead",
       {{"A", 0, 9, 0, 9, 3, 0x40}, {"BB", 9, 9, 9, 9, 99, 0}},
       {SJ(u8"A   戦闘不能  0/9  0/9"), SJ(u8"BB  Ｌ99      9/9  9/9")},
       2 + 8 + 2 + 2 + 12},
      {"no HP counts as dead",
       {{"A", 0, 9, 0, 9, 3, 0}},
       {SJ(u8"A  Ｌ 3      0/9  0/9")},
       1 + 8 + 2 + 2 + 12},
      {"immobile before poison",
       {{"A", 5, 10, 5, 100, 3, 0x21}},
       {SJ(u8"A  麻痺   5/10    5/100")},
       1 + 4 + 4 + 6 + 12},
      {"dead but with HP still fits",
       {{"A", 5, 9, 0, 9, 3, 0x40}},
       {SJ(u8"A  戦闘不能  5/9  0/9")},
       1 + 8 + 2 + 2 + 12},
      {"empty party", {}, {}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParty(c.party);
    OpenMenu();
    Frame();
    const int p = static_cast<int>(c.party.size());
    ExpectAt(Engine->PartyStatusWindow, 152, 24, c.width, 3 * p + 3);
    for (int i = 0; i < p; ++i) EXPECT_EQ(Text(Engine->PartyStatusWindow, 2, 3 * i + 2), c.lines[i]);
    Engine->CloseMainMenu();
  }
}

TEST_F(FieldMenu, RedrawingTheStatusWindowKeepsItInPlaceAndShowsTheNewValues) {
  SetParty({{"A", 5, 10, 1, 1, 2, 0}});
  OpenMenu();
  TWindow* status = Engine->PartyStatusWindow;
  Engine->Player.Characters[0].HP = 10;
  Engine->Player.Characters[0].MaxHP = 100;
  // Changing the characters does not touch the window; this call measures and draws it again.
  // Maximum HP going from 10 to 100 adds a digit on both sides of the slash, so the width grows
  // from 23 to 25.
  Engine->DrawMenuPartyStatus();
  Frame();
  // The window object stays the same, so pointers held to it remain good.
  EXPECT_EQ(Engine->PartyStatusWindow, status);
  ExpectAt(status, 152, 24, 1 + 4 + 6 + 2 + 12, 6);
  EXPECT_EQ(Text(status, 2, 2), SJ(u8"A  Ｌ 2   10/100  1/1"));
}

TEST_F(FieldMenu, TheMemberListOpensBesideTheMenuAndCancelReturnsToIt) {
  SetParty({{"ALTO", 5, 9, 0, 9, 3, 0}, {"MIRA", 0, 9, 0, 9, 3, 0x40}, {"KAI", 9, 9, 9, 9, 3, 0}});
  // Magic and equipment share this member list; MenuChoice tells them apart.
  for (int command : {1, 2}) {
    SCOPED_TRACE(command);
    OpenMenu();
    Choose(command);
    EXPECT_EQ(Engine->MenuChoice, command);
    TSelectWindow* list = Engine->SubWindow;
    ExpectAt(list, 152, 24, 4 + 7, 12);
    Frame();
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ALTO", "MIRA", "KAI"}));
    EXPECT_TRUE(Engine->MainMenuWindow->Disabled);
    EXPECT_TRUE(Holds(list));
    EXPECT_EQ(Engine->PartyStatusWindow->X, 152);
    // The list is 3 * 3 + 3 = 12 cells high, or 96 pixels, and the status window moves to 8 pixels
    // below it. Cancel moves it up again.
    EXPECT_EQ(Engine->PartyStatusWindow->Y, 24 + 96 + 8);
    CancelWithSound();
    EXPECT_FALSE(Listed(list));
    EXPECT_EQ(Engine->SubWindow, nullptr);
    EXPECT_EQ(Engine->PartyStatusWindow->Y, 24);
    EXPECT_TRUE(Holds(Engine->MainMenuWindow));
    Press(Cancel);
  }
}

TEST_F(FieldMenu, MagicPassesOverADeadMemberAndTheScreensNotYetThereGiveTheMenuBack) {
  SetParty({{"ALTO", 5, 9, 0, 9, 3, 0}, {"MIRA", 0, 9, 0, 9, 3, 0x40}});
  OpenMenu();
  Choose(1);
  Choose(1);  // MIRA is dead: the list stays
  EXPECT_TRUE(Holds(Engine->SubWindow));
  Press(walk::Up);
  Press(Confirm);
  // SubChoice is the member's index in the party, here ALTO.
  EXPECT_EQ(Engine->SubChoice, 0);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->MainMenuWindow));
  // The item menu comes back to the main menu too.
  Engine->MainMenuWindow->SetIndex(0);
  Press(Confirm);
  EXPECT_TRUE(Holds(Engine->MainMenuWindow));
  EXPECT_TRUE(Engine->MenuOpen);
}

TEST_F(FieldMenu, WithAnEmptyPartyTheMemberListDoesNotOpen) {
  SetParty({});
  OpenMenu();
  Choose(1);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->MainMenuWindow));
  // Creating the list directly gives null for an empty party, so callers have to expect that.
  EXPECT_EQ(Engine->CreatePartySelectWindow(), nullptr);
}

TEST_F(FieldMenu, TheInfoWindowKeepsThePlaceOfTheOneItReplaces) {
  OpenMenu();
  Engine->ShowInfoWindow("ABC");
  TWindow* first = Engine->InfoWindow;
  // Three bytes of text plus 4 cells make 7; the longer text below makes 11 + 4 = 15.
  ExpectAt(first, 24, 24, 7, 4);
  first->X = 100;
  first->Y = 60;
  Engine->ShowInfoWindow("LONGER TEXT");
  // The second call puts up a new window, so the old pointer serves only as an address from here
  // on.
  EXPECT_FALSE(Listed(first));
  ExpectAt(Engine->InfoWindow, 100, 60, 15, 4);
  Frame();
  EXPECT_EQ(Text(Engine->InfoWindow, 2, 1), "LONGER TEXT");
  // Opening the system menu closes it.
  Choose(4);
  EXPECT_EQ(Engine->InfoWindow, nullptr);
}

TEST_F(FieldMenu, TheSystemMenuHasTheDebugEntryOnlyInDebugMode) {
  struct Case {
    uint8_t debug;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {0, {SJ(u8"セーブ"), SJ(u8"ロード"), SJ(u8"ゲーム終了")}},
      {1, {SJ(u8"セーブ"), SJ(u8"ロード"), SJ(u8"デバッグ"), SJ(u8"ゲーム終了")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.debug});
    DebugMode = c.debug;
    OpenSystemMenu();
    Frame();
    const int n = static_cast<int>(c.items.size());
    // The main menu's lower right corner is at (144, 168); the system window overlaps it by 24
    // pixels across and 48 down.
    ExpectAt(Engine->SystemWindow, 144 - 24, 168 - 48, 17, 3 * n + 3);
    EXPECT_EQ(Items(Engine->SystemWindow), c.items);
    EXPECT_EQ(Engine->EntryCount, n);
    EXPECT_TRUE(Holds(Engine->SystemWindow));
    // Without debug mode index 2 is the quit entry, so it must not be chosen here.
    if (c.debug) {
      // The debug entry opens the debug menu; its cancel gives the system menu the keys back.
      Choose(2);
      EXPECT_EQ(Engine->SubChoice, 2);
      EXPECT_TRUE(Holds(Engine->SubWindow));
      CancelWithSound();
      EXPECT_TRUE(Holds(Engine->SystemWindow));
    }
    TSelectWindow* system = Engine->SystemWindow;
    CancelWithSound();
    EXPECT_FALSE(Listed(system));
    EXPECT_EQ(Engine->SystemWindow, nullptr);
    EXPECT_TRUE(Holds(Engine->MainMenuWindow));
    Press(Cancel);
    EXPECT_FALSE(Engine->MenuOpen);
  }
}

TEST_F(FieldMenu, TheSlotListOpensOnTheLastSlotBesideTheChosenEntry) {
  struct Case {
    int action;
    int16_t last;
    int firstColumn;
    std::vector<std::string> shown;
  };
  // Eight slots stand in two columns of four, one column shown at a time. Last slot 5 is in column
  // 5 / 4 = 1, which shows slots 5 to 8.
  const Case cases[] = {
      {0, 0, 0, {SJ(u8"データ１"), SJ(u8"データ２"), SJ(u8"データ３"), SJ(u8"データ４")}},
      {1, 5, 1, {SJ(u8"データ５"), SJ(u8"データ６"), SJ(u8"データ７"), SJ(u8"データ８")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Engine->LastSlot = c.last;
    Engine->LastSlotColumn = static_cast<int16_t>(c.last / 4);
    OpenSystemMenu();
    Choose(c.action);
    TSelectWindow* slots = Engine->SubWindow;
    // The list starts 16 pixels lower for load than for save: y is 128 or 144.
    ExpectAt(slots, 120 + 80, 120 + 8 + 16 * c.action, 16, 15);
    EXPECT_EQ(slots->Count, 8);
    EXPECT_EQ(slots->Index, c.last);
    EXPECT_EQ(slots->FirstColumn, c.firstColumn);
    EXPECT_TRUE(Engine->SystemWindow->Disabled);
    EXPECT_TRUE(Holds(slots));
    Frame();
    EXPECT_EQ(Items(slots), c.shown);
    Press(Cancel);
    EXPECT_FALSE(Listed(slots));
    EXPECT_TRUE(Holds(Engine->SystemWindow));
    Engine->CloseMainMenu();
  }
}

TEST_F(FieldMenu, AFailedSaveShowsOnTheStatusLineAndKeepsTheListOnTheFailedSlot) {
  // The slot's name is taken by a folder, so the file cannot be written.
  std::filesystem::create_directory(SlotFile(3));
  OpenSystemMenu();
  Choose(0);
  Choose(2);
  EXPECT_EQ(Form->StatusText, "Save Failed");
  EXPECT_EQ(Form->StatusTime, 72);
  // The chosen slot is remembered even though writing it failed.
  EXPECT_EQ(Engine->LastSlot, 2);
  EXPECT_EQ(Engine->LastSlotColumn, 0);
  EXPECT_TRUE(Holds(Engine->SubWindow));
}

TEST_F(FieldMenu, ASavedSlotIsWrittenWholeAndLoadsBackThroughTheMenu) {
  Engine->Player.Gold = 777;
  OpenSystemMenu();
  Choose(0);
  // Index 4 is the first slot of the second column and belongs to save5.dat.
  Engine->SubWindow->SetIndex(4);
  Press(Confirm);
  ASSERT_TRUE(std::filesystem::exists(SlotFile(5)));
  EXPECT_EQ(std::filesystem::file_size(SlotFile(5)), 8112u);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SystemWindow));
  EXPECT_EQ(Engine->LastSlot, 4);
  EXPECT_EQ(Engine->LastSlotColumn, 1);
  // No status message is running, unlike after a failed save.
  EXPECT_EQ(Form->StatusTime, 0);

  // Gold and position are changed after saving, so the values checked below can only come from the
  // file.
  Engine->Player.Gold = 1;
  Engine->SetPlayerPosition(4, 4);
  Choose(1);
  ASSERT_NE(Engine->SubWindow, nullptr);
  EXPECT_EQ(Engine->SubWindow->Index, 4);
  EXPECT_EQ(Engine->SubWindow->FirstColumn, 1);
  Press(Confirm);
  // Loading waits for the screen to fade out, so the menu is checked some frames later.
  Frames(20);
  EXPECT_EQ(Engine->MainMenuWindow, nullptr);
  EXPECT_EQ(Engine->Player.Gold, 777);
  EXPECT_EQ(Engine->Player.Map, walk::TestMap);
  EXPECT_EQ(X(), 2);
  EXPECT_EQ(Y(), 3);
  EXPECT_EQ(Engine->LastSlot, 4);
  // The loaded game fades in and its first field tick gives the keys to the field.
  Frames(20);
  EXPECT_EQ(Form->OnStep, MakeHook<&TOrvane2::MapTick>(Engine));
  EXPECT_TRUE(InputOn());
}

TEST_F(FieldMenu, NothingIsSavedInTheAirship) {
  OpenSystemMenu();
  // The airship is checked twice: when save is chosen, and again when a slot is chosen.
  Engine->Player.Riding = 2;
  Press(Confirm);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SystemWindow));
  // Taking off while the list is open changes nothing either.
  Engine->Player.Riding = 0;
  Press(Confirm);
  Engine->Player.Riding = 2;
  Press(Confirm);
  EXPECT_TRUE(Holds(Engine->SubWindow));
  EXPECT_EQ(Form->StatusTime, 0);
  EXPECT_FALSE(std::filesystem::exists(SlotFile(1)));
}

TEST_F(FieldMenu, LoadingPassesOverAnEmptySlotAndAnUnreadableOneEndsOnTheTitle) {
  // The temporary stream closes at the end of this statement, so the short file is on disk before
  // the menu reads it.
  std::ofstream(SlotFile(2), std::ios::binary) << "short";
  OpenSystemMenu();
  Choose(1);
  Press(Confirm);  // slot 1 is empty
  EXPECT_TRUE(Holds(Engine->SubWindow));
  // No fade has been started, so the empty slot is turned down before anything else changes.
  EXPECT_FALSE(Form->OnFadeEnd.Assigned());
  Press(Down);
  Press(Confirm);
  TSelectWindow* slots = Engine->SubWindow;
  EXPECT_TRUE(slots->Disabled);
  // With the list's handler and the form's key hook gone, no second slot can be chosen during the
  // fade.
  EXPECT_FALSE(slots->OnSelect.Assigned());
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_EQ(Engine->ListChoice, 1);
  EXPECT_EQ(Form->OnFadeEnd, MakeHook<&TOrvane2::LoadSlotFaded>(Engine));
  // A field tick is put in by hand so that the check below shows that returning to the title
  // removes it.
  Form->OnStep = MakeHook<&TOrvane2::MapTick>(Engine);
  Frames(20);
  EXPECT_FALSE(Engine->MenuOpen);
  EXPECT_EQ(Engine->MainMenuWindow, nullptr);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  // The title is back, with its own input, and no field tick runs behind it.
  EXPECT_FALSE(Form->OnStep.Assigned());
  // TitleKey belongs to the base class, so the engine is cast to it to build a hook that compares
  // equal.
  EXPECT_EQ(Form->OnKey, MakeHook<&TOrvane::TitleKey>(static_cast<TOrvane*>(Engine)));
}

TEST_F(FieldMenu, ReturningToTheTitleClosesTheMenuWithoutMovingThePointer) {
  OpenSystemMenu();
  Choose(0);
  // This is a copy, because returning to the title changes the form's own list.
  const std::vector<TWindow*> shown = Form->WindowList;
  // The 1 is a marker: closing by cancel would overwrite it with the pointer's old place.
  Form->GlideTargetX = 1;
  Engine->ReturnToTitle();
  for (const TWindow* w : shown) EXPECT_FALSE(Listed(w));
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_EQ(Engine->SystemWindow, nullptr);
  EXPECT_FALSE(Engine->MenuOpen);
  EXPECT_EQ(Form->GlideTargetX, 1);
}

TEST_F(FieldMenu, QuitEndsTheGameAtOnce) {
  OpenSystemMenu();
  Choose(2);
  // The form lets go of its engine within the key press itself, so the checks from here on use
  // only Form.
  EXPECT_EQ(Form->Engine, nullptr);
  EXPECT_TRUE(Form->WindowList.empty());
  Frames(10);
  EXPECT_TRUE(Form->Closed());
}

}  // namespace
