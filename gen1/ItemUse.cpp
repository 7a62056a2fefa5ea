// Using an item from the item menu: the member it is used on, its effect (HP or MP recovery, the
// cure of poison or paralysis) and the report in the bottom message window.
#include <algorithm>
#include <string>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

constexpr uint8_t KRestoresHP = 7, KRestoresMP = 8, KCuresPoison = 9, KCuresParalysis = 10;
// The member list opens left of the actions when it would pass this edge on their right.
constexpr int KRightLimit = 608;

// Clears the status bit; whether it was set.
bool Cure(TO1MemberState& m, uint8_t bit) {
  if (!(m.Status & bit)) return false;
  m.Status = static_cast<uint8_t>(m.Status & ~bit);
  return true;
}

}  // namespace

void TOrvane1::ShowItemTargets() {
  const TSelectWindow* actions = SelectSlots[ItemActionSlot];
  if (!actions) return;
  RemoveWindowRef(Form, SelectSlots[ItemMemberSlot]);
  TSelectWindow* w = CreatePartySelectWindow();
  SelectSlots[ItemMemberSlot] = w;
  const int x = RightEdge(*actions) + w->PixelWidth > KRightLimit ? actions->X - w->PixelWidth - 8
                                                                  : RightEdge(*actions) + 8;
  ShowList(Form, w, x, actions->Y, MakeHook<&TOrvane1::ItemTargetChosen>(this));
}

void TOrvane1::ItemTargetChosen(int32_t position, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SelectSlots[ItemMemberSlot]);
    if (TSelectWindow* actions = SelectSlots[ItemActionSlot]) actions->Activate();
    return;
  }
  TSelectWindow* w = SelectSlots[ItemMemberSlot];
  if (!w || position < 0 || position >= PartyCount) return;
  UseTarget = static_cast<int16_t>(position);
  w->Disabled = true;
  UseItem(ChosenItem());
}

void TOrvane1::UseItem(uint8_t item) {
  // The disabled lists take no input until the report has been read.
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  const TO1ItemData& d = ItemRecord(item);
  OpenBottomMessageWindow();
  std::string text = d.Name + SJ(u8"を使った！") + "\\.\r";
  bool used = false;
  const int count = std::min<int>(PartyCount, static_cast<int>(Party.size()));
  const uint8_t c = UseTarget >= 0 && UseTarget < count ? Party[static_cast<std::size_t>(UseTarget)] : 255;
  if (c < Members.size()) {
    TO1MemberState& m = Members[c];
    const std::string& name = CharacterData[c].Name;
    switch (d.Kind) {
      case KRestoresHP:
        ChangeHP(c, d.Power);
        text += name + SJ(u8"のＨＰが回復した！\\!");
        used = true;
        break;
      case KRestoresMP:
        ChangeMP(c, d.Power);
        text += name + SJ(u8"のＭＰが回復した！\\!");
        used = true;
        break;
      case KCuresPoison:
        used = Cure(m, TO1MemberState::Poisoned);
        if (used) text += name + SJ(u8"の毒が消えた！\\!");
        break;
      case KCuresParalysis:
        used = Cure(m, TO1MemberState::Paralysed);
        if (used) text += name + SJ(u8"の麻痺が治った！\\!");
        break;
      default:
        break;
    }
  }
  if (used)
    RemoveItem(item);
  else
    text += SJ(u8"効果がなかった！\\!");
  TMessageWindow* w = MessageSlots[BottomMessageSlot];
  w->AddText(text);
  w->OnFinished = MakeHook<&TOrvane1::CloseItemUseWindows>(this);
}

void TOrvane1::CloseItemUseWindows() {
  CloseBottomMessageWindow();
  DrawMenuPartyStatus();
  RemoveWindowRef(Form, SelectSlots[ItemMemberSlot]);
  RemoveWindowRef(Form, SelectSlots[ItemActionSlot]);
  OpenItemMenu();
}
