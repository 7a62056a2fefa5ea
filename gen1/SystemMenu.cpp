// The system menu of the field menu: saving to and loading from the eight slots, and quitting.
#include <string>
#include <vector>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "screen/TSelectWindow.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

constexpr int KSlots = 8;

}  // namespace

// A second call while the menu is open only places the party status again and leaves the list
// alone.
void TOrvane1::OpenSystemMenu() {
  PlaceMenuPartyStatus();
  if (SelectSlots[SystemMenuSlot]) return;
  // MagicList is borrowed to map rows to commands. Quit is row 2 normally and row 3 when the debug
  // entry is present, so the handler looks the command up here and does not rely on the row
  // number. Whatever fills MagicList while this menu is open would change what its rows do.
  MagicListCount = 0;
  MagicList[MagicListCount++] = SaveCommand;
  MagicList[MagicListCount++] = LoadCommand;
  if (DebugMode != 0) MagicList[MagicListCount++] = DebugCommand;
  MagicList[MagicListCount++] = QuitCommand;
  std::vector<std::string> items;
  for (int i = 0; i < MagicListCount; ++i)
    items.push_back(SystemCommandText(MagicList[static_cast<size_t>(i)]));
  TSelectWindow* w = CreateSelectWindow(1, MagicListCount, 1, MagicListCount, 10, items, 0, 0, false);
  // Without a main menu the window is centred on 320, 200. With one it overlaps that menu's lower
  // right corner.
  int x = 320 - w->PixelWidth / 2, y = 200 - w->PixelHeight / 2;
  if (TSelectWindow* menu = SelectSlots[MainMenuSlot]) {
    x = RightEdge(*menu) - 24;
    y = BottomEdge(*menu) - 48;
    menu->Disabled = true;
  }
  SelectSlots[SystemMenuSlot] = w;
  ShowList(Form, w, x, y, MakeHook<&TOrvane1::SystemMenuChosen>(this));
}

void TOrvane1::CloseSystemMenu() {
  RemoveWindowRef(Form, SelectSlots[SystemMenuSlot]);
}

void TOrvane1::SystemMenuChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    CloseSystemMenu();
    ActivateMainMenu();
    return;
  }
  TSelectWindow* w = SelectSlots[SystemMenuSlot];
  if (!w || index < 0 || index >= MagicListCount) return;
  switch (const uint8_t command = MagicList[static_cast<size_t>(index)]) {
    case SaveCommand:
    case LoadCommand:
      // MenuParam outlives this call: ShowSaveSlots uses it for the height of the list, and
      // SaveSlotChosen uses it to tell saving from loading.
      MenuParam = command;
      w->Disabled = true;
      ShowSaveSlots();
      break;
    case QuitCommand:
      // The form frees this engine here: nothing of it may be touched after the call.
      Form.QuitGame();
      break;
    default:
      break;
  }
}

void TOrvane1::ShowSaveSlots() {
  TSelectWindow* system = SelectSlots[SystemMenuSlot];
  if (!system) return;
  RemoveWindowRef(Form, SelectSlots[SaveSlotListSlot]);
  // Four of the eight slots fit in a column, and the list opens at the slot last saved to.
  TSelectWindow* list =
      CreateSelectWindow(1, 4, 1, KSlots, 8, LoadMenuItems(), SaveCursor, SaveCursorColumn, true);
  SelectSlots[SaveSlotListSlot] = list;
  ShowList(Form, list, system->X + 80, system->Y + 8 + 16 * MenuParam,
           MakeHook<&TOrvane1::SaveSlotChosen>(this));
}

void TOrvane1::SaveSlotChosen(int32_t index, bool confirmed) {
  TSelectWindow* list = SelectSlots[SaveSlotListSlot];
  // Returns to the system menu, which was disabled when the slot list opened and needs activating
  // to take input again.
  auto back = [this] {
    RemoveWindowRef(Form, SelectSlots[SaveSlotListSlot]);
    if (TSelectWindow* system = SelectSlots[SystemMenuSlot]) system->Activate();
  };
  if (!confirmed) {
    PlayCancelSound();
    back();
    return;
  }
  if (!list || index < 0 || index >= KSlots) return;
  if (MenuParam == SaveCommand) {
    // Rows count from 0 and save files from 1, so row 0 writes slot 1.
    const bool saved = WriteSaveFile(index + 1);
    if (!saved) {
      Form.StatusText = "Save Failed";
      Form.StatusTime = 72;
    }
    SaveCursor = static_cast<int16_t>(index);
    // Row 5 lies in the second column, 5 / 4 = 1.
    SaveCursorColumn = static_cast<int16_t>(index / 4);
    // After a failed save the slot list stays open under the status text.
    if (saved) back();
    return;
  }
  // Choosing a slot without a file does nothing, and the list remains.
  if (!SaveExists(index + 1)) return;
  // Keeps the row for LoadSlotFaded, which runs only when the fade has ended and receives no slot
  // itself.
  MenuIndex = static_cast<int16_t>(index);
  FadeOutFromList(Form, *list, 32, MakeHook<&TOrvane1::LoadSlotFaded>(this));
}

// The windows are closed before loading, since they belong to the game that is being left.
void TOrvane1::LoadSlotFaded(bool) {
  Form.PlayBGM("(OFF)", true);
  CloseWindows();
  // Enters the field anew, or ends the program when the file turned out unreadable.
  LoadGame(MenuIndex + 1);
}
