// The status screen of the field menu's equipment command: level, HP, MP, the four stats with
// and without what is worn, experience, and the list of the five equipment slots.
#include <cstdint>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TSelectWindow.h"

using namespace menu;

namespace {

// Two windows make up the screen: DetailWindow holds the drawn figures of the party member at
// place SubChoice, and SubWindow lists what that member wears. ShowStatusWindow makes the first
// anew on each call but refills the second if it is already open. Choosing a slot hands control to
// ShowEquipCandidates, while cancelling removes both windows and returns to the party selection.
constexpr int StatRows = 4;

std::string Number(int64_t value, int width) {
  return PadLeft(std::to_string(value), width);
}

}  // namespace

void TOrvane2::ShowStatusWindow() {
  const TCharacterData* c = MemberAt(SubChoice);
  if (!c) {
    // No one stands at that place any more: back to the main menu.
    RemoveWindowRef(Form, SubWindow);
    RemoveWindowRef(Form, DetailWindow);
    if (PartyStatusWindow) PartyStatusWindow->Visible = true;
    PlaceMenuPartyStatus();
    if (MainMenuWindow) MainMenuWindow->Activate();
    return;
  }
  // SubChoice is a place in the party; GetLevelExp below takes the character number stored there.
  const int character = Player.Party[SubChoice];
  // Hidden rather than removed, so the ways out of this screen can simply make it visible again.
  if (PartyStatusWindow) PartyStatusWindow->Visible = false;
  RemoveWindowRef(Form, DetailWindow);
  DetailWindow = new TWindow(Form, 25, 27);
  TWindow& w = *DetailWindow;
  w.TextOut(2, 2, c->Name);
  w.TextOut(2, 5, SJ(u8"レベル    : ") + Number(c->Level, 4));
  w.TextOut(2, 7, Terms[0]);
  w.TextOut(12, 7, ": " + Number(c->HP, 4) + "/" + Number(c->MaxHP, 4));
  w.TextOut(2, 9, Terms[1]);
  w.TextOut(12, 9, ": " + Number(c->MP, 4) + "/" + Number(c->MaxMP, 4));
  // DetailWindow must be set by now, because the stats are drawn through that field.
  DrawStatusStats(false);
  w.TextOut(2, 21, SJ(u8"経験値      ") + Number(c->Exp, 7));
  const int64_t next = static_cast<int64_t>(GetLevelExp(character, c->Level + 1)) - c->Exp;
  // A dash stands in when nothing is left to gain or the number exceeds seven digits. With 1200
  // needed and 950 gained, 250 is shown.
  w.TextOut(2, 23, SJ(u8"次レベルまで") + (next > 9999999 || next <= 0 ? SJ(u8"     －") : Number(next, 7)));
  w.X = 104;
  w.Y = 24;
  Form.AddWindow(DetailWindow);

  std::vector<std::string> slots;
  for (size_t s = 0; s < c->Equipment.size(); ++s) {
    const uint8_t item = c->Equipment[s];
    slots.push_back(FitText(Terms[6 + s], 8) + ": " + (item != 255 ? Items[item].Name : std::string()));
  }
  if (!SubWindow) {
    SubWindow = CreateSelectWindow(1, 5, 1, 5, 26, slots, 0, 0, false);
    ShowList(Form, SubWindow, RightEdge(w) + 8, 24, MakeHook<&TOrvane2::StatusEquipSlotChosen>(this));
  } else {
    // StatusEquipSlotChosen disables the list on a choice, so an open one gets fresh item names
    // and is activated again.
    SubWindow->SetItems(5, slots);
    SubWindow->Activate();
  }
}

void TOrvane2::DrawStatusStats(bool clear) {
  const TCharacterData* c = MemberAt(SubChoice);
  if (!c || !DetailWindow) return;
  const int character = Player.Party[SubChoice];
  if (clear) DetailWindow->ClearRect(TRect{18, 12, 23, 12 + 2 * StatRows});
  const int16_t effective[StatRows] = {GetMemberAttack(character), GetMemberDefense(character),
                                       GetMemberMagic(character), GetMemberAgility(character)};
  const int16_t own[StatRows] = {c->Attack, c->Defense, c->Magic, c->Agility};
  for (int s = 0; s < StatRows; ++s) {
    // Both arrays must keep the order of Terms[2] to Terms[5]. Stats take every second row: s = 3
    // lands on row 18.
    DetailWindow->TextOut(2, 2 * s + 12, Terms[static_cast<size_t>(s) + 2]);
    DetailWindow->TextOut(12, 2 * s + 12, ": " + Number(effective[s], 3) + " (" + Number(own[s], 3) + ")");
  }
}

void TOrvane2::StatusEquipSlotChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, DetailWindow);
    RemoveWindowRef(Form, SubWindow);
    if (PartyStatusWindow) PartyStatusWindow->Visible = true;
    ShowPartySelectWindow();
    return;
  }
  if (index < 0 || index >= 5 || !SubWindow) return;
  SubWindow->Disabled = true;
  ShowEquipCandidates(index);
}
