// The field menu: the main menu that the cancel button opens on the map, with the gold window
// and, in debug mode, the map and position; its commands and the way back to the field.
#include <algorithm>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

using namespace menu;

// Builds the menu first, because the gold window takes its place and width from it and the
// position window hangs below the gold window. A call while the menu is open does nothing.
void TOrvane2::OpenMainMenu() {
  if (MainMenuWindow) return;
  // CloseMainMenu glides the mouse back to this spot.
  SavedMouseX = Form.MouseX;
  SavedMouseY = Form.MouseY;
  Form.PlaySE(12);

  MenuIds = {0, 1, 2, 3, 4};
  MenuCount = Player.OrderEntryHidden ? 4 : 5;
  std::vector<std::string> items = {Terms[17], Terms[16], SJ(u8"装備"), SJ(u8"並び替え")};
  items.resize(MenuCount);
  // The last row is the system command whatever the count. With the order entry hidden there are 4
  // rows, so row 3 gives id 4 and id 3 cannot be chosen.
  MenuIds[MenuCount - 1] = 4;
  items[MenuCount - 1] = SJ(u8"システム");
  const int longest = LongestText(items);
  MainMenuWindow = CreateSelectWindow(1, MenuCount, 1, MenuCount, longest, items, 0, 0, false);
  ShowList(Form, MainMenuWindow, 24, 24, MakeHook<&TOrvane2::MainMenuChosen>(this));

  if (!GoldWindow) {
    std::string gold = std::to_string(Player.Gold) + Terms[11];
    const int width = MainMenuWindow->Width - 4;
    // The padding stops at the menu's inner width: with a menu 20 wide and a text of 6, min(16,
    // 22) gives 16, and the 4 added below make both windows 20 wide.
    gold = PadLeft(gold, std::min(width, TextLength(gold) + 16));
    GoldWindow =
        AddPlainWindow(Form, TextLength(gold) + 4, 4, MainMenuWindow->X, BottomEdge(*MainMenuWindow) + 8);
    GoldWindow->TextOut(2, 1, gold);

    if (DebugMode != 0) {
      const int map = Player.Map;
      // A map number outside MapNames gives an empty name. The conditional makes a temporary
      // string, which the reference keeps alive.
      const std::string& name = map >= 0 && map < static_cast<int>(MapNames.size())
                                    ? MapNames[static_cast<size_t>(map)]
                                    : std::string();
      const std::string line1 = "MAP" + ThreeDigits(map) + SJ(u8"：") + name;
      const std::string line2 = "(X:" + ThreeDigits(Player.X) + ",Y:" + ThreeDigits(Player.Y) + ")";
      RemoveWindowRef(Form, PositionWindow);
      const int l1 = TextLength(line1), l2 = TextLength(line2);
      const int longestLine = std::max({TextLength(gold), l1, l2});
      PositionWindow =
          AddPlainWindow(Form, longestLine + 4, 6, MainMenuWindow->X, BottomEdge(*GoldWindow) + 8);
      PositionWindow->TextOut(2, 1, line1);
      // Both lines end in the same column unless the second is the longer one.
      PositionWindow->TextOut(l2 > l1 ? 2 : l1 + 2 - l2, 3, line2);
    }
  }

  DrawMenuPartyStatus();
  PlaceMenuPartyStatus();
  MenuOpen = true;
}

void TOrvane2::MainMenuChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    CloseMainMenu();
    return;
  }
  // The index is a row, not a command; MenuIds translates it. A row out of range leaves the menu
  // open.
  if (index < 0 || index >= MenuCount) return;
  MenuChoice = MenuIds[static_cast<size_t>(index)];
  switch (MenuChoice) {
    case 0:
      OpenItemMenu();
      break;
    // Both commands share the party window; MenuChoice still tells them apart.
    case 1:
    case 2:
      ShowPartySelectWindow();
      break;
    case 3:
      StartPartyReorder();
      break;
    default:
      OpenSystemMenu();
      break;
  }
}

void TOrvane2::CloseMainMenu() {
  auto remove = [this](auto*& window) { RemoveWindowRef(Form, window); };
  remove(MainMenuWindow);
  remove(GoldWindow);
  remove(PositionWindow);
  remove(PartyStatusWindow);
  CloseInfoWindow();
  CloseSystemMenu();
  remove(SubWindow);
  remove(EditorWindow);
  remove(TargetWindow);
  remove(DetailWindow);
  remove(ListWindow);
  CloseMessageWindow();
  MenuOpen = false;
  // Makes the next MapTick look for an auto-start event or give the player input again.
  AutoStartCheck = 1;
  // ReturnToTitle sets QuitRequest around its call, so the mouse stays put then.
  if (UseMouse && !QuitRequest) Form.GlideMouse(SavedMouseX, SavedMouseY);
}
