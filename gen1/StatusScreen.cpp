// The status screen of the equipment command: the member's level, HP, MP, stats, luck and
// experience, and the list of the five equipment slots beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "gen1/LevelTable.h"
#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

constexpr int KStatusWidth = 24, KStatusHeight = 27, KNameBytes = 17, KSlots = 5;
constexpr uint8_t KNoItem = 128;

// Takes 64 bits so that the experience still needed can be passed without narrowing.
std::string Number(int64_t value, int width) {
  return PadLeft(std::to_string(value), width);
}

// The slot must be 0 to 4, as it is not checked here. The labels are built once, on the first
// call, and the reference stays valid afterwards.
const std::string& SlotLabel(int slot) {
  static const std::string labels[KSlots] = {SJ(u8"武器"), SJ(u8"鎧　"), SJ(u8"盾　"), SJ(u8"兜　"),
                                             SJ(u8"指輪")};
  return labels[slot];
}

}  // namespace

// The party window is only hidden, so that cancelling can show it again, while the member list is
// removed and later rebuilt. An empty party place changes nothing.
void TOrvane1::ShowStatusWindow() {
  const int c = MenuCharacter();
  if (c < 0) return;
  if (TWindow* party = WindowSlots[PartyStatusSlot]) party->Visible = false;
  RemoveWindowRef(Form, SelectSlots[MemberListSlot]);
  DrawStatusWindow(c);
  // The status window has to be in its final place before ShowEquipSlots, which positions the slot
  // list from its right edge and top.
  PlaceBesideMainMenu(*WindowSlots[StatusWindowSlot]);
  ShowEquipSlots();
}

// The character number must be valid, since it indexes the tables unchecked. The caller has
// already ruled out -1.
void TOrvane1::DrawStatusWindow(int c) {
  const TO1MemberState& m = Members[static_cast<std::size_t>(c)];
  RemoveWindowRef(Form, WindowSlots[StatusWindowSlot]);
  auto* w = new TWindow(Form, KStatusWidth, KStatusHeight);
  // Stored before the stats are drawn, because DrawStatusStats finds its window through this slot.
  WindowSlots[StatusWindowSlot] = w;
  Form.AddWindow(w);
  w->TextOut(2, 2, FitText(CharacterData[static_cast<std::size_t>(c)].Name, KNameBytes));
  w->TextOut(2, 5, SJ(u8"レベル  ：") + Number(m.Level, 4));
  const std::string colon = SJ(u8"    ：");
  w->TextOut(2, 7, SJ(u8"ＨＰ") + colon + Number(m.HP, 4) + "/" + Number(m.MaxHP, 4));
  w->TextOut(2, 9, SJ(u8"ＭＰ") + colon + Number(m.MP, 4) + "/" + Number(m.MaxMP, 4));
  DrawStatusStats(c, false);
  w->TextOut(2, 18, SJ(u8"運      ：") + Number(m.Luck, 4));
  w->TextOut(2, 21, SJ(u8"経験値      ") + Number(m.Exp, 8));
  // The table entry for the current level is the total experience that ends it: with an entry of
  // 100 and 60 gained, 40 is shown. At the highest level a dash appears and the table is not read.
  const std::string next =
      m.Level < KMaxLevel ? Number(int64_t{LevelTable()[m.Level]} - m.Exp, 8) : std::string("       -");
  w->TextOut(2, 23, SJ(u8"次レベルまで") + next);
}

void TOrvane1::DrawStatusStats(int c, bool redraw) {
  TWindow* w = WindowSlots[StatusWindowSlot];
  if (!w || c < 0 || c >= static_cast<int>(Members.size())) return;
  const TO1MemberState& m = Members[static_cast<std::size_t>(c)];
  const TO1CharacterData& d = CharacterData[static_cast<std::size_t>(c)];
  // Only the figures are cleared. A label starts at column 2 and takes 6 columns, 2 spaces and a
  // 2-column colon, so the figures begin at column 12.
  if (redraw) w->ClearRect(TRect{12, 12, 23, 18});
  static const std::string labels[3] = {SJ(u8"攻撃力"), SJ(u8"防御力"), SJ(u8"素早さ")};
  const int values[3] = {m.Attack, m.Defence, m.Agility};
  // The bracketed figure is the value from level and growth alone: level 10 with a growth of 3
  // gives 30. For defence the member's stored base is used instead.
  const int bases[3] = {m.Level * d.AttackGrowth, m.BaseDefence, m.Level * d.AgilityGrowth};
  for (int i = 0; i < 3; ++i)
    w->TextOut(2, 12 + 2 * i,
               labels[i] + SJ(u8"  ：") + Number(values[i], 4) + " (" + Number(bases[i], 3) + ")");
}

// Needs the status window to exist, as the list is placed against it.
void TOrvane1::ShowEquipSlots() {
  const int c = MenuCharacter();
  TWindow* status = WindowSlots[StatusWindowSlot];
  if (c < 0 || !status) return;
  const TO1MemberState& m = Members[static_cast<std::size_t>(c)];
  std::vector<std::string> rows;
  for (int s = 0; s < KSlots; ++s) {
    const uint8_t item = m.Equipment[static_cast<std::size_t>(s)];
    // An empty slot keeps its row with a blank name, so the row number is always the equipment
    // slot number.
    rows.push_back(SlotLabel(s) + SJ(u8"：") + (item < KNoItem ? ItemData[item].Name : std::string()));
  }
  RemoveWindowRef(Form, SelectSlots[EquipSlotListSlot]);
  TSelectWindow* list = CreateSelectWindow(1, KSlots, 0, KSlots, 22, rows, 0, 0, false);
  SelectSlots[EquipSlotListSlot] = list;
  ShowList(Form, list, RightEdge(*status) + 8, status->Y, MakeHook<&TOrvane1::StatusEquipSlotChosen>(this));
}

// Cancelling undoes ShowStatusWindow: both windows go, the party window becomes visible and the
// member list is opened again.
void TOrvane1::StatusEquipSlotChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    RemoveWindowRef(Form, SelectSlots[EquipSlotListSlot]);
    RemoveWindowRef(Form, WindowSlots[StatusWindowSlot]);
    if (TWindow* party = WindowSlots[PartyStatusSlot]) party->Visible = true;
    ShowPartySelectWindow();
    return;
  }
  TSelectWindow* list = SelectSlots[EquipSlotListSlot];
  if (!list || index < 0 || index >= KSlots) return;
  // The slot list stays on screen without input while the candidates for that slot are shown.
  list->Disabled = true;
  ShowEquipCandidates(index);
}
