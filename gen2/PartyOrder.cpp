// The party order screen of the field menu: the members are picked one after another into a new
// order, which replaces the party's once everyone is placed.
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "screen/TSelectWindow.h"

using namespace menu;

namespace {

const std::string& NameOf(const TCharacterData* c) {
  static const std::string none;
  return c ? c->Name : none;
}

}  // namespace

void TOrvane2::StartPartyReorder() {
  CloseInfoWindow();
  const int p = static_cast<int>(PartyCount());
  if (p == 0 || !MainMenuWindow) return;
  MainMenuWindow->Disabled = true;
  for (int i = 0; i < p; ++i) ReorderLeft[static_cast<size_t>(i)] = Player.Party[static_cast<size_t>(i)];
  ReorderLeftCount = static_cast<uint8_t>(p);
  ReorderPlacedCount = 0;
  // Under the order list, which starts with the whole party.
  if (PartyStatusWindow) PartyStatusWindow->Y = MainMenuWindow->Y + 24 * p + 32;
  ShowReorderWindows();
}

void TOrvane2::ShowReorderWindows() {
  RemoveWindowRef(Form, SubWindow);
  RemoveWindowRef(Form, EditorWindow);
  if (!MainMenuWindow) return;
  // Both windows are as wide as the longest name of the whole party, so they keep their places.
  int longest = 0;
  for (int i = 0; i < ReorderLeftCount; ++i)
    longest = std::max(longest, TextLength(NameOf(Member(ReorderLeft[static_cast<size_t>(i)]))));
  for (int i = 0; i < ReorderPlacedCount; ++i)
    longest = std::max(longest, TextLength(NameOf(Member(ReorderPlaced[static_cast<size_t>(i)]))));
  const int listX = RightEdge(*MainMenuWindow) + 8;
  const int listY = MainMenuWindow->Y;
  if (ReorderLeftCount > 0) {
    std::vector<std::string> names;
    for (int i = 0; i < ReorderLeftCount; ++i)
      names.push_back(NameOf(Member(ReorderLeft[static_cast<size_t>(i)])));
    SubWindow = CreateSelectWindow(1, ReorderLeftCount, 1, ReorderLeftCount, longest, names, 0, 0, false);
    ShowList(Form, SubWindow, listX, listY, MakeHook<&TOrvane2::ReorderChosen>(this));
  }
  if (ReorderPlacedCount > 0) {
    EditorWindow =
        AddPlainWindow(Form, longest + 4, 3 * ReorderPlacedCount + 3, listX + (longest + 7) * 8 + 8, listY);
    for (int i = 0; i < ReorderPlacedCount; ++i)
      EditorWindow->TextOut(2, 3 * i + 2, NameOf(Member(ReorderPlaced[static_cast<size_t>(i)])));
  }
}

void TOrvane2::ReorderChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    if (ReorderPlacedCount == 0) {
      EndPartyReorder();
      return;
    }
    // The last one placed goes back to the front of the list.
    const uint8_t c = ReorderPlaced[--ReorderPlacedCount];
    for (int i = ReorderLeftCount; i > 0; --i)
      ReorderLeft[static_cast<size_t>(i)] = ReorderLeft[static_cast<size_t>(i - 1)];
    ReorderLeft[0] = c;
    ++ReorderLeftCount;
    ShowReorderWindows();
    return;
  }
  if (index < 0 || index >= ReorderLeftCount || ReorderPlacedCount >= ReorderPlaced.size()) return;
  ReorderPlaced[ReorderPlacedCount++] = ReorderLeft[static_cast<size_t>(index)];
  for (int i = index; i + 1 < ReorderLeftCount; ++i)
    ReorderLeft[static_cast<size_t>(i)] = ReorderLeft[static_cast<size_t>(i + 1)];
  --ReorderLeftCount;
  if (ReorderLeftCount > 0) {
    ShowReorderWindows();
    return;
  }
  for (int i = 0; i < ReorderPlacedCount; ++i)
    Player.Party[static_cast<size_t>(i)] = ReorderPlaced[static_cast<size_t>(i)];
  DrawMenuPartyStatus();
  EndPartyReorder();
}

void TOrvane2::EndPartyReorder() {
  RemoveWindowRef(Form, SubWindow);
  RemoveWindowRef(Form, EditorWindow);
  PlaceMenuPartyStatus();
  if (MainMenuWindow) MainMenuWindow->Activate();
}
