// The field menu that cancel opens on the map: its five commands, the gold and, in debug mode,
// the map position; and the way back to the field.
#include <algorithm>
#include <string>
#include <vector>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TSelectWindow.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

const std::vector<std::string>& MainMenuItems() {
  static const std::vector<std::string> items = {SJ(u8"アイテム"), SJ(u8"魔法"), SJ(u8"装備"),
                                                 SJ(u8"並び替え"), SJ(u8"システム")};
  return items;
}

}  // namespace

void TOrvane1::OpenMainMenu() {
  // Only the standing field opens it: an event or a screen of its own keeps its state.
  if (EngineState != StateField) return;
  ShowMainMenu();
  DrawMenuPartyStatus();
  PlaceMenuPartyStatus();
  EngineState = StateMenu;
  SelectSlots[MainMenuSlot]->PointMouse();
}

void TOrvane1::CloseMainMenu() {
  CloseWindows();
  AutoCheckPending = true;
  EngineState = StateField;
  Form.OnKey = MakeHook<&TOrvane1::MapKey>(this);
  Form.OnMouse = MakeHook<&TOrvane1::MapMouse>(this);
}

void TOrvane1::ShowMainMenu() {
  if (SelectSlots[MainMenuSlot]) return;
  Form.PlaySE(15);
  TSelectWindow* menu = CreateSelectWindow(1, 5, 1, 5, 8, MainMenuItems(), 0, 0, false);
  menu->X = 24;
  menu->Y = 32;
  menu->OnSelect = MakeHook<&TOrvane1::MainMenuChosen>(this);
  SelectSlots[MainMenuSlot] = menu;
  Form.AddWindow(menu);

  if (WindowSlots[GoldSlot]) return;
  const std::string gold = PadLeft(std::to_string(Gold) + SJ(u8" Ｇ"), menu->Width - 4);
  TWindow* goldWindow = AddPlainWindow(Form, TextLength(gold) + 4, 4, menu->X, BottomEdge(*menu) + 8);
  goldWindow->TextOut(2, 1, gold);
  WindowSlots[GoldSlot] = goldWindow;

  if (DebugMode == 0) return;
  const std::string line1 = "MAP: " + ZeroPad(Screen, 4) + " (" + TwoDigits(EventFile) + ")";
  const std::string line2 = "(X:" + ZeroPad(PosX(PlayerPos), 4) + ",Y:" + ZeroPad(PosY(PlayerPos), 4) + ")";
  RemoveWindowRef(Form, WindowSlots[PositionSlot]);
  const int l1 = TextLength(line1), l2 = TextLength(line2);
  TWindow* position =
      AddPlainWindow(Form, std::max({TextLength(gold), l1, l2}) + 4, 6, menu->X, BottomEdge(*goldWindow) + 8);
  position->TextOut(2, 1, line1);
  // Both lines end in the same column unless the second is the longer one.
  position->TextOut(l2 > l1 ? 2 : l1 - l2 + 2, 3, line2);
  WindowSlots[PositionSlot] = position;
}

void TOrvane1::MainMenuChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    CloseMainMenu();
    return;
  }
  TSelectWindow* menu = SelectSlots[MainMenuSlot];
  if (!menu || index < 0 || index >= static_cast<int32_t>(MainMenuItems().size())) return;
  MenuCommand = static_cast<uint8_t>(index);
  switch (index) {
    case 0:
      menu->Disabled = true;
      OpenItemMenu();
      break;
    case 1:
    case 2:
      menu->Disabled = true;
      ShowPartySelectWindow();
      break;
    case 3:
      // Nobody to reorder: the menu stays as it is.
      if (PartyCount == 0) return;
      menu->Disabled = true;
      StartPartyReorder();
      break;
    default:
      OpenSystemMenu();
      break;
  }
}

void TOrvane1::ActivateMainMenu() {
  if (TSelectWindow* menu = SelectSlots[MainMenuSlot]) menu->Activate();
}
