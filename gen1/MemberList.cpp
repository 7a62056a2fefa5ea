// The list of party members that the magic and equipment commands of the field menu ask from,
// and the place beside the main menu where the menu's screens stand.
#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {
constexpr int KMenuX = 24, KMenuY = 32, KMenuWidth = 120;
constexpr uint8_t KMagicCommand = 1, KEquipCommand = 2;
}  // namespace

void TOrvane1::PlaceBesideMainMenu(TWindow& w) {
  const TSelectWindow* menu = SelectSlots[MainMenuSlot];
  w.X = (menu ? RightEdge(*menu) : KMenuX + KMenuWidth) + 8;
  w.Y = menu ? menu->Y : KMenuY;
}

int TOrvane1::MenuCharacter() const {
  if (MenuMember < 0 || MenuMember >= std::min<int>(PartyCount, static_cast<int>(Party.size()))) return -1;
  const uint8_t c = Party[static_cast<std::size_t>(MenuMember)];
  return c < Members.size() ? c : -1;
}

void TOrvane1::ShowPartySelectWindow() {
  // Nobody to ask for: the main menu keeps its input.
  if (PartyCount == 0) {
    ActivateMainMenu();
    return;
  }
  RemoveWindowRef(Form, SelectSlots[MemberListSlot]);
  TSelectWindow* list = CreatePartySelectWindow();
  SelectSlots[MemberListSlot] = list;
  PlaceBesideMainMenu(*list);
  if (TWindow* party = WindowSlots[PartyStatusSlot]) party->Y = BottomEdge(*list) + 8;
  ShowList(Form, list, list->X, list->Y, MakeHook<&TOrvane1::PartyMemberChosen>(this));
}

void TOrvane1::PartyMemberChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SelectSlots[MemberListSlot]);
    PlaceMenuPartyStatus();
    ActivateMainMenu();
    return;
  }
  if (index < 0 || index >= PartyCount) return;
  MenuMember = static_cast<int16_t>(index);
  if (MenuCommand == KMagicCommand)
    ShowFieldMagicList();
  else if (MenuCommand == KEquipCommand)
    ShowStatusWindow();
}
