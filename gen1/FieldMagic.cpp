// Magic from the field menu: a member's spell list, and the one spell with an effect in the field,
// the return spell, with its cost, its message and its white flash. The warp itself is in
// gen1/MagicWarp.cpp.
#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {
constexpr uint8_t KCastSound = 13;
constexpr int KFlashSpeed = 48, KFlashBackSpeed = 128;
}  // namespace

void TOrvane1::ShowFieldMagicList() {
  const int c = MenuCharacter();
  TSelectWindow* list = c >= 0 ? BuildMagicListWindow(c, 0, 0) : nullptr;
  // Knowing no spell, the member list keeps its input.
  if (!list) return;
  RemoveWindowRef(Form, SelectSlots[MemberListSlot]);
  MenuParam = static_cast<int16_t>(c);
  RemoveWindowRef(Form, SelectSlots[SpellListSlot]);
  SelectSlots[SpellListSlot] = list;
  PlaceBesideMainMenu(*list);
  list->OnSelect = MakeHook<&TOrvane1::FieldMagicChosen>(this);
  Form.AddWindow(list);
  list->Activate();
}

void TOrvane1::FieldMagicChosen(int32_t index, bool confirmed) {
  TSelectWindow* list = SelectSlots[SpellListSlot];
  if (!confirmed) {
    RemoveWindowRef(Form, SelectSlots[SpellListSlot]);
    ShowPartySelectWindow();
    return;
  }
  if (!list || index < 0 || index >= MagicListCount) return;
  if (!CastFieldMagic(MenuParam, MagicList[static_cast<std::size_t>(index)])) return;
  // The list stays on the screen, but a second confirm during the flash would cast once more.
  list->Disabled = true;
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
}

bool TOrvane1::CastFieldMagic(int caster, int spell) {
  if (caster < 0 || caster >= static_cast<int>(Members.size()) || spell < 0 ||
      spell >= static_cast<int>(MagicData.size()))
    return false;
  const uint8_t cost = MagicData[static_cast<std::size_t>(spell)].Cost;
  if (Members[static_cast<std::size_t>(caster)].MP < cost) return false;
  MenuParam = static_cast<int16_t>(caster);
  MenuIndex = static_cast<int16_t>(spell);
  if (spell != ReturnSpell) return false;
  Form.PlaySE(KCastSound);
  CastMagicMessage();
  ChangeMP(caster, -static_cast<int>(cost));
  return true;
}

void TOrvane1::CastMagicMessage() {
  OpenBottomMessageWindow();
  const std::string& caster = CharacterData[static_cast<std::size_t>(MenuParam) % CharacterData.size()].Name;
  const std::string& spell = MagicData[static_cast<std::size_t>(MenuIndex) % MagicData.size()].Name;
  MessageSlots[BottomMessageSlot]->AddText(caster + SJ(u8" は") + "\r" + spell + SJ(u8" の魔法を使った！"));
  MagicFlash();
}

void TOrvane1::MagicFlash() {
  TPaletteTable white{};
  MakeSolidPalette(TRGBQuad{255, 255, 255, 0}, white);
  Form.FadeTo(white, KFlashSpeed);
  Form.OnFadeEnd = MakeHook<&TOrvane1::MagicFlashPeaked>(this);
}

void TOrvane1::MagicFlashPeaked(bool) {
  FadeToTint(KFlashBackSpeed);
  Form.OnFadeEnd = MakeHook<&TOrvane1::ApplyFieldMagic>(this);
}

void TOrvane1::ApplyFieldMagic(bool) {
  if (MenuIndex == ReturnSpell) StartWarpFade();
}
