// The debug menu of the system menu: random encounters on and off, the 100 variables, the 1000
// switches and a warp to any map and position.
#include <algorithm>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TMapData.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"
#include "shell/GameFolder.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

// These follow the order of the items in OpenDebugMenu, whose index DebugMenuChosen switches on.
constexpr int EncounterEntry = 0, VariableEntry = 1, SwitchEntry = 2, WarpEntry = 3;
// The first three rows also index the value and maximum arrays in WarpDialogChosen, so they must
// stay 0 to 2.
constexpr int MapRow = 0, XRow = 1, YRow = 2, GoRow = 3;
constexpr int VariableRows = 10;

// The top-left pixel that centres a window of the size in cells on the picture.
int CentredX(int width) {
  // Cells are 8 pixels wide and 320 is the middle: 19 cells start at 320 - 76 = 244.
  return 320 - width * 8 / 2;
}
int CentredY(int height) {
  return 200 - height * 8 / 2;
}

// A select window with its handler, centred.
void ShowCentred(TGameForm& form, TSelectWindow* list, TSelectWindow::TSelectHook onSelect) {
  ShowList(form, list, CentredX(list->Width), CentredY(list->Height), onSelect);
}

// A cancelled list or dialog of the debug menu goes, and the debug menu takes the keys back.
void BackToDebugMenu(TOrvane2& engine) {
  engine.PlayCancelSound();
  RemoveWindowRef(engine.Form, engine.TargetWindow);
  if (engine.SubWindow) engine.SubWindow->Activate();
}

}  // namespace

void TOrvane2::OpenDebugMenu() {
  // The menu is placed relative to the system window and cannot open without it.
  if (!SystemWindow) return;
  const std::vector<std::string> items = {SJ(u8"敵出現：") + (EncountersOn ? SJ(u8"オン") : SJ(u8"オフ")),
                                          SJ(u8"変数設定"), SJ(u8"スイッチ設定"), SJ(u8"場所移動")};
  SubWindow = CreateSelectWindow(1, 4, 1, 4, 12, items, 0, 0, false);
  ShowList(Form, SubWindow, SystemWindow->X + 80, SystemWindow->Y + 8 + 16 * SubChoice,
           MakeHook<&TOrvane2::DebugMenuChosen>(this));
}

void TOrvane2::DebugMenuChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SubWindow);
    if (SystemWindow) SystemWindow->Activate();
    return;
  }
  if (!SubWindow) return;
  switch (index) {
    case EncounterEntry:
      EncountersOn = EncountersOn ? 0 : 1;
      RemoveWindowRef(Form, SubWindow);
      // The encounter state is part of the first item's text, so the menu is built anew to show
      // it.
      OpenDebugMenu();
      break;
    case VariableEntry:
      // The menu stays open behind the list; BackToDebugMenu activates this same window again.
      SubWindow->Disabled = true;
      ShowVariableList();
      break;
    case SwitchEntry:
      SubWindow->Disabled = true;
      ShowSwitchEditor();
      break;
    case WarpEntry:
      SubWindow->Disabled = true;
      ShowWarpDialog();
      break;
    default:
      break;
  }
}

void TOrvane2::ShowVariableList() {
  // TargetWindow serves both the variable list and the warp dialog, so whatever it still holds
  // goes first.
  RemoveWindowRef(Form, TargetWindow);
  std::vector<std::string> items;
  for (size_t n = 0; n < Variables.size(); ++n)
    items.push_back(SJ(u8"変数") + PadLeft(std::to_string(n), 2) + SJ(u8"番：") + TwoDigits(Variables[n]));
  TargetWindow = CreateSelectWindow(1, VariableRows, 1, static_cast<int>(items.size()), 12, items,
                                    VariableListIndex, VariableListColumn, false);
  ShowCentred(Form, TargetWindow, MakeHook<&TOrvane2::VariableChosen>(this));
}

void TOrvane2::VariableChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    BackToDebugMenu(*this);
    return;
  }
  if (!TargetWindow || index < 0 || index >= static_cast<int>(Variables.size())) return;
  TargetWindow->Disabled = true;
  StartDigitEntry(TargetWindow, 15, (index % VariableRows) * 3 + 2, 2, Variables[static_cast<size_t>(index)],
                  99, 0);
  EditDone = MakeHook<&TOrvane2::VariableEntered>(this);
  // VariableEntered gets no argument, so the variable's number waits here until the entry ends.
  // The warp dialog keeps its row in the same field.
  ListChoice = static_cast<uint8_t>(index);
}

void TOrvane2::VariableEntered() {
  const size_t n = ListChoice;
  if (n < Variables.size()) Variables[n] = static_cast<uint8_t>(std::clamp(EditValue, 0, 255));
  // Remembered for the next ShowVariableList, which opens at the same place: variable 37 is in
  // column 3.
  VariableListIndex = static_cast<int16_t>(n);
  VariableListColumn = static_cast<int16_t>(n / VariableRows);
  if (TargetWindow) TargetWindow->Activate();
}

void TOrvane2::ShowSwitchEditor() {
  RemoveWindowRef(Form, EditorWindow);
  constexpr int width = 19, height = 26;
  EditorWindow = AddPlainWindow(Form, width, height, CentredX(width), CentredY(height));
  // EditDone is shared by all editors of this menu, so each one sets it to its own ending.
  EditDone = MakeHook<&TOrvane2::CloseSwitchEditor>(this);
  StartSwitchGrid(EditorWindow, 2, 2);
}

void TOrvane2::CloseSwitchEditor() {
  PlayCancelSound();
  RemoveWindowRef(Form, EditorWindow);
  // The switches changed here take effect on the event pages at once.
  RefreshEventPages();
  if (SubWindow) SubWindow->Activate();
}

void TOrvane2::ShowWarpDialog() {
  RemoveWindowRef(Form, TargetWindow);
  // The dialog edits copies; the player's own map and position stay as they are until DoWarp, so
  // cancelling has nothing to undo.
  ActionValue = Player.Map;
  WarpX = Player.X;
  WarpY = Player.Y;
  const std::vector<std::string> items = {SJ(u8"マップ：") + ThreeDigits(ActionValue),
                                          SJ(u8"Ｘ座標：") + ThreeDigits(WarpX),
                                          SJ(u8"Ｙ座標：") + ThreeDigits(WarpY), SJ(u8"移動！")};
  TargetWindow = CreateSelectWindow(1, 4, 1, 4, 11, items, 0, 0, false);
  ShowCentred(Form, TargetWindow, MakeHook<&TOrvane2::WarpDialogChosen>(this));
}

// The three value rows open a digit entry that ends in WarpValueEntered and returns here. The last
// row checks the map, fades to black and leaves the move itself to DoWarp at the end of the fade.
void TOrvane2::WarpDialogChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    BackToDebugMenu(*this);
    return;
  }
  if (!TargetWindow) return;
  if (index == GoRow) {
    // A number the game has no map for is refused here: the dialog stays for another number.
    if (!IsDataFileNumber(ActionValue) || !GameFileExists(MapFileName(ActionValue))) {
      PlayCancelSound();
      return;
    }
    // Nothing may start a second warp or close the dialog under the fade.
    TargetWindow->Disabled = true;
    TargetWindow->OnSelect.Clear();
    Form.OnKey.Clear();
    Form.OnMouse.Clear();
    Form.FadeTo(BlackPalette(), 64);
    Form.OnFadeEnd = MakeHook<&TOrvane2::DoWarp>(this);
    return;
  }
  if (index < MapRow || index > YRow) return;
  ListChoice = static_cast<uint8_t>(index);
  TargetWindow->Disabled = true;
  const int values[3] = {ActionValue, WarpX, WarpY};
  const int maxima[3] = {999, 159, 159};
  // The same line spacing as in the variable list: the Y row, index 2, has its entry at cell 8.
  StartDigitEntry(TargetWindow, 12, 3 * index + 2, 3, values[index], maxima[index], 0);
  EditDone = MakeHook<&TOrvane2::WarpValueEntered>(this);
}

void TOrvane2::WarpValueEntered() {
  switch (ListChoice) {
    case MapRow:
      // Clamped while still an int, before the value is narrowed; for the coordinates below, 159
      // also fits a byte.
      ActionValue = static_cast<int16_t>(std::clamp(EditValue, 0, 999));
      break;
    case XRow:
      WarpX = static_cast<uint8_t>(std::clamp(EditValue, 0, 159));
      break;
    case YRow:
      WarpY = static_cast<uint8_t>(std::clamp(EditValue, 0, 159));
      break;
    default:
      break;
  }
  if (TargetWindow) TargetWindow->Activate();
}

// Runs on the black picture. The map is changed before the position is limited, because the limit
// comes from the size of the new map: X 159 on a map of size 100 becomes 99. A warp within the
// current map skips the change and only moves the player.
void TOrvane2::DoWarp(bool) {
  CloseMainMenu();
  // The field stays still until the fade in has ended.
  MenuOpen = true;
  if (ActionValue != Player.Map) ChangeMap(ActionValue);
  // For a map size of 0 the limit stays 0 rather than -1, which would become 255 in a byte.
  const int last = std::max(Map.MapSize() - 1, 0);
  WarpX = static_cast<uint8_t>(std::min<int>(WarpX, last));
  WarpY = static_cast<uint8_t>(std::min<int>(WarpY, last));
  SetPlayerPosition(WarpX, WarpY);
  Form.FadeTo(Form.BasePalette, 64);
  Form.OnFadeEnd = MakeHook<&TOrvane2::WarpDone>(this);
  RefreshEventPages();
}
