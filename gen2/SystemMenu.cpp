// The system menu of the field menu: saving to and loading from the eight slots, the debug menu
// and quitting.
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "screen/TSelectWindow.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

using namespace menu;

void TOrvane2::OpenSystemMenu() {
  CloseInfoWindow();
  PlaceMenuPartyStatus();
  if (SystemWindow || !MainMenuWindow) return;
  EntryCount = 0;
  EntryIds[EntryCount++] = SaveCommand;
  EntryIds[EntryCount++] = LoadCommand;
  if (DebugMode != 0) EntryIds[EntryCount++] = DebugCommand;
  EntryIds[EntryCount++] = QuitCommand;
  std::vector<std::string> items;
  for (int i = 0; i < EntryCount; ++i) items.push_back(SystemCommandText(EntryIds[static_cast<size_t>(i)]));
  SystemWindow = CreateSelectWindow(1, EntryCount, 1, EntryCount, 10, items, 0, 0, false);
  MainMenuWindow->Disabled = true;
  ShowList(Form, SystemWindow, RightEdge(*MainMenuWindow) - 24, BottomEdge(*MainMenuWindow) - 48,
           MakeHook<&TOrvane2::SystemMenuChosen>(this));
}

void TOrvane2::CloseSystemMenu() {
  RemoveWindowRef(Form, SystemWindow);
}

void TOrvane2::SystemMenuChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    CloseSystemMenu();
    if (MainMenuWindow) MainMenuWindow->Activate();
    return;
  }
  if (index < 0 || index >= EntryCount || !SystemWindow) return;
  switch (EntryIds[static_cast<size_t>(index)]) {
    case SaveCommand:
      // No game is saved in the air.
      if (Player.Riding == 2) return;
      SubChoice = 0;
      SystemWindow->Disabled = true;
      ShowSaveSlots();
      break;
    case LoadCommand:
      SubChoice = 1;
      SystemWindow->Disabled = true;
      ShowSaveSlots();
      break;
    case DebugCommand:
      SubChoice = 2;
      SystemWindow->Disabled = true;
      OpenDebugMenu();
      break;
    default:
      // The form frees this engine here: nothing of it may be touched after the call.
      Form.QuitGame();
      break;
  }
}

void TOrvane2::ShowSaveSlots() {
  if (!SystemWindow) return;
  SubWindow = CreateSelectWindow(1, 4, 1, 8, 8, LoadMenuItems(), LastSlot, LastSlotColumn, false);
  ShowList(Form, SubWindow, SystemWindow->X + 80, SystemWindow->Y + 8 + 16 * SubChoice,
           MakeHook<&TOrvane2::SaveSlotChosen>(this));
}

void TOrvane2::SaveSlotChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SubWindow);
    if (SystemWindow) SystemWindow->Activate();
    return;
  }
  if (index < 0 || index >= 8 || !SubWindow) return;
  if (SubChoice == SaveCommand) {
    if (Player.Riding == 2) return;
    const bool saved = WriteSaveFile(index + 1);
    if (!saved) {
      Form.StatusText = "Save Failed";
      Form.StatusTime = 72;
    }
    LastSlot = static_cast<int16_t>(index);
    LastSlotColumn = static_cast<int16_t>(index / 4);
    if (!saved) return;
    RemoveWindowRef(Form, SubWindow);
    if (SystemWindow) SystemWindow->Activate();
    return;
  }
  if (!SaveExists(index + 1)) return;
  ListChoice = static_cast<uint8_t>(index);
  FadeOutFromList(Form, *SubWindow, 32, MakeHook<&TOrvane2::LoadSlotFaded>(this));
}

void TOrvane2::LoadSlotFaded(bool) {
  PlayEventBGM("(OFF)", true);
  CloseMainMenu();
  // No field tick or key may reach the old game while the slot loads; a slot that turns out
  // unreadable goes back to the title, which installs its own hooks.
  Form.OnStep.Clear();
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  LoadGame(ListChoice + 1);
}
