// The debug menu of the system menu: encounters on and off, the variable list with its digit
// entry, the switch grid, and the warp dialog with its fade to another map and place.
#include <string>
#include <utility>
#include <vector>

#include "gen2/MenuFixture.h"
#include "platform/Encoding.h"
#include "shell/Settings.h"

namespace {

using namespace menutest;
using walk::Confirm;
using walk::Down;
using walk::Left;
using walk::Right;
using walk::Up;

// The helpers open each debug window by index and confirm. Results are then read from the engine's
// fields, from the form's key hook, or from the pixels drawn.
class DebugMenu : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    DebugMode = 1;
  }
  // Field menu, system menu, debug menu.
  void OpenDebugMenu() {
    OpenMenu();
    Choose(Engine->MenuCount - 1);
    ASSERT_NE(Engine->SystemWindow, nullptr);
    Choose(2);
    ASSERT_NE(Engine->SubWindow, nullptr);
  }
  // The debug menu's entry n, confirmed.
  void Entry(int n) {
    Engine->SubWindow->SetIndex(n);
    Press(Confirm);
  }
  void OpenVariable(int n) {
    OpenDebugMenu();
    Entry(1);
    ASSERT_NE(Engine->TargetWindow, nullptr);
    Engine->TargetWindow->SetIndex(n);
    Press(Confirm);
  }
  void Presses(const std::vector<uint8_t>& buttons) {
    for (uint8_t b : buttons) Press(b);
  }

  // What one cell of a window shows on the last frame: the character, and whether it is drawn
  // in inverse (the glyph's own bits turned over, the mark in its top-left pixel gone).
  std::pair<char, bool> Cell(const TWindow* w, int cx, int cy) const {
    const TSurface& s = Form->DXDraw->Surface();
    const int px = w->X + 8 * cx, py = w->Y + 8 * cy;
    auto ink = [&s](int x, int y) { return s.GetPixel(x, y) == TWindow::TextColour; };
    // Two pixels are needed to tell inverse: a blank cell also has no ink in its top-left pixel,
    // but it has none beside it either, so it does not count as inverse.
    const bool inverse = !ink(px, py) && ink(px + 1, py);
    int v = 0;
    // Pixel row 1 of a glyph holds its character code, with the leftmost pixel as the highest bit.
    // '7' is 0x37, 00110111; in inverse the ink reads 11001000, and comparing each pixel with the
    // flag turns it back.
    for (int k = 0; k < 8; ++k) v = v << 1 | (ink(px + k, py + 1) != inverse ? 1 : 0);
    return {static_cast<char>(v), inverse};
  }
  // The characters of n cells from (cx, cy), with the one in inverse in brackets.
  std::string Marked(const TWindow* w, int cx, int cy, int n) {
    // A frame is run first so that the pixels show the last key press; each call therefore moves
    // time on by one frame.
    Frame();
    std::string text;
    for (int i = 0; i < n; ++i) {
      const auto [c, inverse] = Cell(w, cx + i, cy);
      text += inverse ? std::string("[") + c + "]" : std::string(1, c);
    }
    return text;
  }
  // Comparing the form's key hook with the engine's bound method shows which handler takes the
  // keys at this moment.
  bool DigitEntryRuns() const { return Form->OnKey == MakeHook<&TOrvane2::DigitEntryKey>(Engine); }
  bool GridRuns() const { return Form->OnKey == MakeHook<&TOrvane2::SwitchGridKey>(Engine); }
};

TEST_F(DebugMenu, TheMenuOpensBesideTheSystemMenuAndTogglingEncountersRebuildsIt) {
  OpenDebugMenu();
  Frame();
  EXPECT_EQ(Engine->SubChoice, 2);
  EXPECT_TRUE(Engine->SystemWindow->Disabled);
  ExpectAt(Engine->SubWindow, 120 + 80, 120 + 8 + 32, 19, 15);
  EXPECT_EQ(Items(Engine->SubWindow), (std::vector<std::string>{SJ(u8"敵出現：オフ"), SJ(u8"変数設定"),
                                                                SJ(u8"スイッチ設定"), SJ(u8"場所移動")}));
  EXPECT_TRUE(Holds(Engine->SubWindow));

  // Encounters start off, so three confirms give on, off, on. The later passes press the rebuilt
  // menu, whose cursor must still be on entry 0 for the confirm to toggle again.
  for (const int on : {1, 0, 1}) {
    SCOPED_TRACE(on);
    TSelectWindow* old = Engine->SubWindow;
    Press(Confirm);
    Frame();
    EXPECT_EQ(Engine->EncountersOn, on);
    EXPECT_FALSE(Listed(old));
    ExpectAt(Engine->SubWindow, 200, 160, 19, 15);
    EXPECT_EQ(Items(Engine->SubWindow)[0], on ? SJ(u8"敵出現：オン") : SJ(u8"敵出現：オフ"));
    EXPECT_EQ(Engine->SubWindow->Index, 0);
    EXPECT_TRUE(Holds(Engine->SubWindow));
  }

  TSelectWindow* menu = Engine->SubWindow;
  CancelWithSound();
  EXPECT_FALSE(Listed(menu));
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SystemWindow));
}

TEST_F(DebugMenu, TheVariableListShowsEveryVariableAndTheEntryEditsInPlace) {
  Engine->Variables[0] = 0;
  Engine->Variables[3] = 7;
  Engine->Variables[9] = 42;
  OpenDebugMenu();
  Entry(1);
  Frame();
  TSelectWindow* list = Engine->TargetWindow;
  ExpectAt(list, 240, 68, 20, 33);
  EXPECT_TRUE(Engine->SubWindow->Disabled);
  EXPECT_EQ(list->Count, 100);
  const std::vector<std::string> items = Items(list);
  EXPECT_EQ(items[0], SJ(u8"変数 0番：00"));
  EXPECT_EQ(items[3], SJ(u8"変数 3番：07"));
  EXPECT_EQ(items[9], SJ(u8"変数 9番：42"));
  EXPECT_TRUE(Holds(list));

  list->SetIndex(3);
  Sounds.clear();
  Press(Confirm);
  EXPECT_TRUE(list->Disabled);
  EXPECT_TRUE(DigitEntryRuns());
  EXPECT_EQ(Form->PointerShape, 5);
  EXPECT_EQ(Engine->ListChoice, 3);
  // The cursor starts on the rightmost digit, over the entry's own digits.
  EXPECT_EQ(Marked(list, 15, 11, 2), "0[7]");
  Presses({Up, Up});
  // Rows stand three cells apart from cell 2, so variable 3 is on cell row 3 * 3 + 2 = 11. Up on
  // the last digit adds 1 each time: 7 becomes 9.
  EXPECT_EQ(Marked(list, 15, 11, 2), "0[9]");
  Press(Left);
  EXPECT_EQ(Marked(list, 15, 11, 2), "[0]9");
  Press(Up);
  EXPECT_EQ(Marked(list, 15, 11, 2), "[1]9");
  // The variable changes only when the entry ends.
  EXPECT_EQ(Engine->Variables[3], 7);
  Press(Confirm);
  EXPECT_EQ(Engine->Variables[3], 19);
  EXPECT_EQ(Marked(list, 15, 11, 2), "19");
  EXPECT_EQ(Sounds.back(), 12);
  EXPECT_EQ(Form->PointerShape, 0);
  EXPECT_FALSE(Form->OnMouseMove.Assigned());
  EXPECT_TRUE(Holds(list));
  // The place in the list is kept in the engine and not in the window, so it outlives the list and
  // is there when the list reopens.
  EXPECT_EQ(Engine->VariableListIndex, 3);
  EXPECT_EQ(Engine->VariableListColumn, 0);

  CancelWithSound();
  EXPECT_FALSE(Listed(list));
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SubWindow));
}

TEST_F(DebugMenu, EachChangeOfADigitStaysWithinTheRange) {
  struct Case {
    int start;
    std::vector<uint8_t> keys;
    int result;
  };
  // Each entry starts on the last digit, and a step adds or takes 1 or 10 from the whole number,
  // stopping at 0 and 99. So 95 + 10 gives 99, and five steps down from 40 borrow from the tens to
  // give 35. In the last case the cursor goes to the tens and back, then 5 + 1 + 10 = 16.
  const Case cases[] = {
      {95, {Left, Up}, 99},    // not 105 nor 5
      {3, {Left, Down}, 0},    // not -7
      {98, {Up, Up, Up}, 99},  // and no wrapping back to 0
      {0, {Down}, 0},          //
      {40, {Down, Down, Down, Down, Down}, 35},
      {5, {Left, Left, Left, Up}, 15},  // left stops at the first digit
      {5, {Right, Right, Up}, 6},       // right stops at the last
      {5, {Left, Right, Up, Left, Up}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Engine->Variables[12] = static_cast<uint8_t>(c.start);
    OpenVariable(12);
    ASSERT_TRUE(DigitEntryRuns());
    Presses(c.keys);
    EXPECT_EQ(Engine->EditValue, c.result);
    Press(Confirm);
    EXPECT_EQ(Engine->Variables[12], c.result);
    // Closes the whole menu, since OpenVariable starts each case from the field menu.
    Engine->CloseMainMenu();
  }
}

TEST_F(DebugMenu, CancellingAnEntryKeepsTheValueAndTheListReopensOnTheLastVariable) {
  Engine->Variables[57] = 31;
  OpenVariable(57);
  TSelectWindow* list = Engine->TargetWindow;
  // 31 goes to 32 on the last digit, then to 42 on the first. Variable 57 is on row 7 of its
  // column, hence cell row 7 * 3 + 2 = 23.
  Presses({Up, Left, Up});
  EXPECT_EQ(Marked(list, 15, 7 * 3 + 2, 2), "[4]2");
  CancelWithSound();
  EXPECT_EQ(Engine->Variables[57], 31);
  EXPECT_EQ(Marked(list, 15, 7 * 3 + 2, 2), "31");
  EXPECT_TRUE(Holds(list));
  EXPECT_FALSE(DigitEntryRuns());

  Press(Cancel);
  Entry(1);
  ASSERT_NE(Engine->TargetWindow, nullptr);
  // The place is remembered although the entry was cancelled. With ten variables to a column, 57
  // is column 5, row 7, which is why the item read below has index 7.
  EXPECT_EQ(Engine->TargetWindow->Index, 57);
  EXPECT_EQ(Engine->TargetWindow->FirstColumn, 5);
  Frame();
  EXPECT_EQ(Items(Engine->TargetWindow)[7], SJ(u8"変数57番：31"));
}

TEST_F(DebugMenu, AVariableAnEventSetBeyondTheRangeIsEditedWithinItAndCancelGivesItBack) {
  // Events may store any byte; the entry edits 0 to 99.
  Engine->Variables[4] = 150;
  OpenVariable(4);
  TSelectWindow* list = Engine->TargetWindow;
  // 150 is brought down to 99 when the entry opens, before any digit key. The entry draws two
  // digits over the three of "150", so the last 0 of the list text stays visible beside them.
  EXPECT_EQ(Engine->EditValue, 99);
  EXPECT_EQ(Marked(list, 15, 14, 3), "9[9]0");
  Press(Cancel);
  EXPECT_EQ(Engine->Variables[4], 150);
  EXPECT_EQ(Marked(list, 15, 14, 3), "150");

  // The first confirm opens the entry again, and the second stores the 99 it started with although
  // no digit was changed.
  Press(Confirm);
  Press(Confirm);
  EXPECT_EQ(Engine->Variables[4], 99);
}

TEST_F(DebugMenu, TheEntryTakesNewAndRepeatedPressesAndTheMouse) {
  Engine->Variables[1] = 10;
  OpenVariable(1);
  Form->OnKey(Up, 2);  // held: nothing
  EXPECT_EQ(Engine->EditValue, 10);
  Form->OnKey(Up, 1);  // auto-repeat
  EXPECT_EQ(Engine->EditValue, 11);
  // The pointer going up counts up, going down counts down.
  const short y = Form->MouseY;
  // Each movement here counts one step whatever its length: two moves of 3 pixels up take 11 to
  // 13, 4 pixels down give 12, and the repeated position changes nothing.
  Form->OnMouseMove(0, static_cast<short>(y - 3));
  Form->OnMouseMove(0, static_cast<short>(y - 6));
  EXPECT_EQ(Engine->EditValue, 13);
  Form->OnMouseMove(0, static_cast<short>(y - 2));
  Form->OnMouseMove(0, static_cast<short>(y - 2));
  EXPECT_EQ(Engine->EditValue, 12);
  Form->OnMouse(0, 1);  // a double click does nothing
  EXPECT_TRUE(DigitEntryRuns());
  Sounds.clear();
  Form->OnMouse(1, 0);  // right click: cancel
  EXPECT_EQ(Sounds, std::vector<int>{13});
  EXPECT_EQ(Engine->Variables[1], 10);

  Press(Confirm);
  Press(Up);
  Sounds.clear();
  Form->OnMouse(0, 0);  // left click: confirm
  EXPECT_EQ(Sounds, std::vector<int>{12});
  EXPECT_EQ(Engine->Variables[1], 11);
  EXPECT_TRUE(Holds(Engine->TargetWindow));
}

TEST_F(DebugMenu, TheSwitchGridShowsAPageAndConfirmTogglesTheSwitchUnderTheCursor) {
  // The tens pick the row and the ones the column: switch 3 lies in row 0, column 3, and switch 10
  // in row 1, column 0.
  Engine->Switches[3] = 1;
  Engine->Switches[10] = 1;
  OpenDebugMenu();
  Entry(2);
  TWindow* editor = Engine->EditorWindow;
  ExpectAt(editor, 244, 96, 19, 26);
  EXPECT_TRUE(Engine->SubWindow->Disabled);
  EXPECT_TRUE(GridRuns());
  Frame();
  EXPECT_EQ(Text(editor, 7, 2), "0123456789");
  EXPECT_EQ(Text(editor, 2, 4).substr(0, 5), SJ(u8"00x："));
  EXPECT_EQ(Marked(editor, 7, 4, 10), "[-]--O------");
  EXPECT_EQ(Text(editor, 2, 6), SJ(u8"01x：") + "O---------");
  // Grid rows stand two cells apart from cell row 4, so the last, row 9, is at 4 + 2 * 9 = 22.
  EXPECT_EQ(Text(editor, 2, 22), SJ(u8"09x：") + "----------");

  Presses({Down, Right, Right});
  EXPECT_EQ(Marked(editor, 7, 6, 10), "O-[-]-------");
  EXPECT_EQ(Marked(editor, 7, 4, 3), "---");
  Sounds.clear();
  Press(Confirm);
  EXPECT_EQ(Engine->Switches[12], 1);
  EXPECT_EQ(Sounds, std::vector<int>{12});
  EXPECT_EQ(Marked(editor, 7, 6, 10), "O-[O]-------");
  EXPECT_EQ(Engine->SwitchGridPage, 0);
  EXPECT_EQ(Engine->SwitchGridCell, 12);
  Press(Confirm);
  EXPECT_EQ(Engine->Switches[12], 0);

  CancelWithSound();
  EXPECT_FALSE(Listed(editor));
  EXPECT_EQ(Engine->EditorWindow, nullptr);
  EXPECT_FALSE(Form->OnMouseMove.Assigned());
  EXPECT_TRUE(Holds(Engine->SubWindow));
}

TEST_F(DebugMenu, TheGridCursorRunsOverThePageEdgesOntoTheNextPage) {
  struct Case {
    int page, cell;
    uint8_t key;
    int newPage, newRow, newColumn;
  };
  // A sideways step over the edge keeps the row and an upward or downward one keeps the column,
  // while the page number runs round between 9 and 0. Right from switch 599 thus goes to page 6,
  // row 9, column 0, which is switch 690.
  const Case cases[] = {
      {0, 0, Left, 9, 0, 9},  {9, 90, Down, 0, 0, 0}, {0, 0, Up, 9, 9, 0},     {0, 9, Right, 1, 0, 0},
      {3, 45, Down, 3, 5, 5}, {3, 45, Left, 3, 4, 4}, {5, 99, Right, 6, 9, 0}, {5, 38, Up, 5, 2, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page * 100 + c.cell);
    // The remembered place is set by hand, so the grid opens with its cursor on the case's start
    // cell.
    Engine->SwitchGridPage = static_cast<int16_t>(c.page);
    Engine->SwitchGridCell = static_cast<int16_t>(c.cell);
    Engine->Switches.fill(0);
    // Only the target switch is on, so an O inside the brackets proves page, row and column
    // together. The first case, Left from switch 0, expects 909.
    Engine->Switches[static_cast<size_t>(c.newPage * 100 + c.newRow * 10 + c.newColumn)] = 1;
    OpenDebugMenu();
    Entry(2);
    TWindow* editor = Engine->EditorWindow;
    Press(c.key);
    EXPECT_EQ(Engine->GridPage, c.newPage);
    Frame();
    EXPECT_EQ(Text(editor, 2, 2 * c.newRow + 4).substr(0, 2),
              std::to_string(c.newPage) + std::to_string(c.newRow));
    std::string row(10, '-');
    row[static_cast<size_t>(c.newColumn)] = 'O';
    row.insert(static_cast<size_t>(c.newColumn), "[");
    row.insert(static_cast<size_t>(c.newColumn) + 2, "]");
    EXPECT_EQ(Marked(editor, 7, 2 * c.newRow + 4, 10), row);
    Press(Cancel);
    Engine->CloseMainMenu();
  }
}

TEST_F(DebugMenu, TheGridReopensOnTheLastToggledSwitch) {
  OpenDebugMenu();
  Entry(2);
  // Up from row 0 lands on row 9 of page 9, the next Up on row 8, and Right on column 1. The last
  // Down shows that toggling sets the remembered place and moving the cursor does not.
  Presses({Up, Up, Right, Confirm, Down});  // switch 981 on, then the cursor one row further
  EXPECT_EQ(Engine->Switches[981], 1);
  Press(Cancel);
  Entry(2);
  EXPECT_EQ(Engine->GridPage, 9);
  EXPECT_EQ(Engine->GridRow, 8);
  EXPECT_EQ(Engine->EditCursor, 1);
  EXPECT_EQ(Marked(Engine->EditorWindow, 7, 2 * 8 + 4, 10), "-[O]--------");
  Frame();
  EXPECT_EQ(Text(Engine->EditorWindow, 2, 20).substr(0, 2), "98");
}

TEST_F(DebugMenu, ClosingTheGridBringsTheEventPagesOfTheChangedSwitchesAtOnce) {
  MapFile map = Plain(5);
  map.Event(5, 4, 4);
  map.Page(5, 0);
  map.Page(5, 1).WhenSwitch(7);
  Enter(map, 2, 3);
  ASSERT_EQ(Engine->Map.Events[5].Page, 0);
  OpenDebugMenu();
  Entry(2);
  // Seven steps right from cell 0 reach switch 7, the condition of page 1. The event keeps page 0
  // while the grid is open; closing the grid chooses the page again.
  Presses({Right, Right, Right, Right, Right, Right, Right, Confirm});
  EXPECT_EQ(Engine->Switches[7], 1);
  EXPECT_EQ(Engine->Map.Events[5].Page, 0);
  Press(Cancel);
  EXPECT_EQ(Engine->Map.Events[5].Page, 1);
}

TEST_F(DebugMenu, ThePointerMovesTheGridCursorAndALeftClickTogglesTheCellUnderIt) {
  OpenDebugMenu();
  Entry(2);
  TWindow* editor = Engine->EditorWindow;
  // A cell is 8 pixels wide and 16 high, and the first one starts 7 text cells right of the
  // window's corner and 4 below it.
  const int left = editor->X + 7 * 8, top = editor->Y + 4 * 8;
  auto point = [this](int x, int y) {
    Form->MouseX = static_cast<int16_t>(x);
    Form->MouseY = static_cast<int16_t>(y);
    Form->OnMouseMove(Form->MouseX, Form->MouseY);
  };
  // Column 6, row 3, then a click there.
  point(left + 6 * 8 + 3, top + 3 * 16 + 15);
  EXPECT_EQ(Engine->EditCursor, 6);
  EXPECT_EQ(Engine->GridRow, 3);
  Form->OnMouse(0, 0);
  EXPECT_EQ(Engine->Switches[36], 1);
  // Outside the grid the pointer moves nothing and a click toggles nothing.
  point(left + 80, top);
  // Ten columns of 8 pixels end at left + 79, so left + 80 is the first point outside; left - 1
  // below is the nearest one on the other side.
  Form->OnMouse(0, 0);
  point(left - 1, top + 3 * 16);
  Form->OnMouse(0, 0);
  EXPECT_EQ(Engine->Switches[36], 1);
  EXPECT_EQ(Engine->EditCursor, 6);
  EXPECT_EQ(Engine->GridRow, 3);
  EXPECT_EQ(Marked(editor, 7, 10, 10), "------[O]---");
  EXPECT_EQ(Marked(editor, 7, 4, 1), "-");
  Sounds.clear();
  Form->OnMouse(1, 0);
  EXPECT_EQ(Sounds, std::vector<int>{13});
  EXPECT_EQ(Engine->EditorWindow, nullptr);
}

class DebugWarp : public DebugMenu {
 protected:
  void SetUp() override {
    DebugMenu::SetUp();
    // Map 901 gives the warps a place to go other than the current map.
    Writer().Write("dat_map\\map901.dat", Plain(40).Build());
  }
  void OpenWarp() {
    OpenDebugMenu();
    Entry(3);
    ASSERT_NE(Engine->TargetWindow, nullptr);
  }
  // Row r of the dialog set from its value to v by the keys: each digit stepped up or down.
  void SetRow(int row, int from, int to) {
    Engine->TargetWindow->SetIndex(row);
    Press(Confirm);
    ASSERT_TRUE(DigitEntryRuns());
    Presses({Left, Left});
    // Steps are counted digit by digit, so the from value must be what the row shows now. From 2
    // to 159 they are 1, 5 and 7; from 999 to 902 they are 0, -9 and -7. For each digit one of the
    // two loops below runs, or neither when it stays the same.
    const int steps[3] = {to / 100 - from / 100, to / 10 % 10 - from / 10 % 10, to % 10 - from % 10};
    for (int d = 0; d < 3; ++d) {
      for (int i = 0; i < steps[d]; ++i) Press(Up);
      for (int i = 0; i > steps[d]; --i) Press(Down);
      Press(Right);
    }
    Press(Confirm);
  }
};

TEST_F(DebugWarp, TheDialogShowsTheCurrentPlaceAndWarpsAfterTheFade) {
  OpenWarp();
  TSelectWindow* dialog = Engine->TargetWindow;
  Frame();
  ExpectAt(dialog, 248, 140, 18, 15);
  EXPECT_EQ(Items(dialog), (std::vector<std::string>{SJ(u8"マップ：900"), SJ(u8"Ｘ座標：002"),
                                                     SJ(u8"Ｙ座標：003"), SJ(u8"移動！")}));
  EXPECT_TRUE(Holds(dialog));

  SetRow(0, 900, 901);
  EXPECT_EQ(Engine->ActionValue, 901);
  EXPECT_EQ(Marked(dialog, 12, 2, 3), "901");
  EXPECT_TRUE(Holds(dialog));
  SetRow(1, 2, 159);
  EXPECT_EQ(Engine->WarpX, 159);
  SetRow(2, 3, 17);
  EXPECT_EQ(Engine->WarpY, 17);

  dialog->SetIndex(3);
  Press(Confirm);
  // Under the fade nothing answers the keys.
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_EQ(Engine->Player.Map, walk::TestMap);
  // After these frames the map has changed and the windows are gone, but MenuOpen stays set until
  // the second run of 12 frames.
  Frames(12);
  // A 40-chip map: x 159 lands on 39.
  EXPECT_EQ(Engine->Player.Map, 901);
  EXPECT_EQ(X(), 39);
  EXPECT_EQ(Y(), 17);
  EXPECT_EQ(Engine->MainMenuWindow, nullptr);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_EQ(Engine->SystemWindow, nullptr);
  EXPECT_TRUE(Form->WindowList.empty());
  EXPECT_TRUE(Engine->MenuOpen);
  Frames(12);
  EXPECT_FALSE(Engine->MenuOpen);
  // The next field tick gives the keys to the field.
  Ticks(1);
  EXPECT_TRUE(InputOn());
}

TEST_F(DebugWarp, AWarpOnTheSameMapMovesThePlayerWithinIt) {
  Engine->Map.Events[0].State = 7;  // a map change would reset the event states
  OpenWarp();
  SetRow(1, 2, 99);
  SetRow(2, 3, 1);
  Engine->TargetWindow->SetIndex(3);
  Press(Confirm);
  Frames(30);
  EXPECT_EQ(Engine->Player.Map, walk::TestMap);
  // The dialog took 99, and the player comes out on column 4, while row 1 is taken as entered.
  EXPECT_EQ(X(), 4);
  EXPECT_EQ(Y(), 1);
  EXPECT_EQ(Engine->Map.Events[0].State, 7);
  EXPECT_FALSE(Engine->MenuOpen);
}

TEST_F(DebugWarp, AMapTheGameDoesNotHaveIsRefusedAndTheDialogStays) {
  OpenWarp();
  TSelectWindow* dialog = Engine->TargetWindow;
  // 999, the highest number, and 902: no map exists for either.
  for (const int map : {999, 902}) {
    SCOPED_TRACE(map);
    // The dialog keeps 999 after the first refusal, so the second pass counts its steps from
    // ActionValue and not from 900.
    SetRow(0, Engine->ActionValue, map);
    EXPECT_EQ(Engine->ActionValue, map);
    dialog->SetIndex(3);
    Sounds.clear();
    Press(Confirm);
    // The list's own confirm sound, then the refusal.
    EXPECT_EQ(Sounds, (std::vector<int>{12, 13}));
    EXPECT_FALSE(Form->OnFadeEnd.Assigned());
    // The accepted warp to map 901 is complete within 24 frames, so 30 are enough to show one that
    // had started.
    Frames(30);
    EXPECT_EQ(Engine->Player.Map, walk::TestMap);
    EXPECT_TRUE(Holds(dialog));
  }
}

}  // namespace
