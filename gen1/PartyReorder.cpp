// The party reorder of the field menu: the members are picked one after another into a new order,
// cancel takes back the last pick, and the order replaces the party's once everyone is placed.
// The state lives in MagicList: the counts of the members left and placed, then both lists.
#include <string>
#include <vector>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

constexpr std::size_t KLeftCount = 0, KPlacedCount = 1, KLeft = 2, KPlaced = 10;
constexpr int KNameBytes = 17, KPlacedWidth = 21;

}  // namespace

void TOrvane1::StartPartyReorder() {
  const int n = std::min<int>(PartyCount, static_cast<int>(Party.size()));
  if (n == 0) return;
  MagicList[KLeftCount] = static_cast<uint8_t>(n);
  MagicList[KPlacedCount] = 0;
  for (int i = 0; i < n; ++i)
    MagicList[KLeft + static_cast<std::size_t>(i)] = Party[static_cast<std::size_t>(i)];
  TWindow* party = WindowSlots[PartyStatusSlot];
  if (const TSelectWindow* menu = SelectSlots[MainMenuSlot]; party && menu) party->Y = menu->Y + 24 * n + 32;
  ShowReorderWindows();
}

void TOrvane1::ShowReorderWindows() {
  RemoveWindowRef(Form, SelectSlots[ReorderListSlot]);
  RemoveWindowRef(Form, WindowSlots[ReorderPlacedSlot]);
  auto name = [this](std::size_t at) -> const std::string& {
    return CharacterData[MagicList[at] % CharacterData.size()].Name;
  };
  const int left = MagicList[KLeftCount], placed = MagicList[KPlacedCount];
  TSelectWindow* list = nullptr;
  if (left > 0) {
    std::vector<std::string> names;
    for (int i = 0; i < left; ++i)
      names.push_back(FitText(name(KLeft + static_cast<std::size_t>(i)), KNameBytes));
    list = CreateSelectWindow(1, left, 1, left, KNameBytes, names, 0, 0, false);
    SelectSlots[ReorderListSlot] = list;
    PlaceBesideMainMenu(*list);
    ShowList(Form, list, list->X, list->Y, MakeHook<&TOrvane1::ReorderChosen>(this));
  }
  if (placed > 0) {
    auto* w = new TWindow(Form, KPlacedWidth, 3 * placed + 3);
    PlaceBesideMainMenu(*w);
    if (list) w->X = RightEdge(*list) + 8;
    for (int i = 0; i < placed; ++i) w->TextOut(2, 3 * i + 2, name(KPlaced + static_cast<std::size_t>(i)));
    WindowSlots[ReorderPlacedSlot] = w;
    Form.AddWindow(w);
  }
}

void TOrvane1::ReorderChosen(int32_t index, bool confirmed) {
  uint8_t& left = MagicList[KLeftCount];
  uint8_t& placed = MagicList[KPlacedCount];
  if (!confirmed) {
    PlayCancelSound();
    if (placed == 0) {
      EndPartyReorder();
      return;
    }
    // The last one placed goes back to the front of the list.
    const uint8_t c = MagicList[KPlaced + --placed];
    for (std::size_t i = left; i > 0; --i) MagicList[KLeft + i] = MagicList[KLeft + i - 1];
    MagicList[KLeft] = c;
    ++left;
    ShowReorderWindows();
    return;
  }
  if (index < 0 || index >= left) return;
  MagicList[KPlaced + placed++] = MagicList[KLeft + static_cast<std::size_t>(index)];
  for (std::size_t i = static_cast<std::size_t>(index); i + 1 < left; ++i)
    MagicList[KLeft + i] = MagicList[KLeft + i + 1];
  --left;
  if (left > 0) {
    ShowReorderWindows();
    return;
  }
  for (std::size_t i = 0; i < placed && i < Party.size(); ++i) Party[i] = MagicList[KPlaced + i];
  DrawMenuPartyStatus();
  EndPartyReorder();
  UpdatePlayerPicture();
}

void TOrvane1::EndPartyReorder() {
  RemoveWindowRef(Form, SelectSlots[ReorderListSlot]);
  RemoveWindowRef(Form, WindowSlots[ReorderPlacedSlot]);
  PlaceMenuPartyStatus();
  ActivateMainMenu();
}
