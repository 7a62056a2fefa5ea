// Changing equipment on the status screen: the carried items the member may wear in the chosen
// slot, the change of the slot's stat under the cursor, and putting one on or taking it off.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

// Numbers below this index ItemData; this one and above mean that nothing is worn.
constexpr uint8_t KNoItem = 128;
constexpr int KSlots = 5;

// The status window's row of the stat that the slot's items change.
int StatRow(int slot) {
  // Slots 1 to 3 share row 14, since EquipFromInventory applies all three to Defence.
  return slot == 0 ? 12 : slot == 4 ? 16 : 14;
}

}  // namespace

void TOrvane1::ShowEquipCandidates(int slot) {
  const int c = MenuCharacter();
  const TSelectWindow* slots = SelectSlots[EquipSlotListSlot];
  if (c < 0 || !slots || slot < 0 || slot >= KSlots) return;
  // Remembers the slot for the two hooks below, which receive only a list index. MagicList is
  // filled in step with names, so that index also finds the item number.
  MenuParam = static_cast<int16_t>(slot);
  std::vector<std::string> names;
  MagicListCount = 0;
  const int count = std::min<int>(InventoryCount, static_cast<int>(Inventory.size()));
  // One place stays for the none entry.
  for (int i = 0; i < count && MagicListCount + 1u < MagicList.size(); ++i) {
    const uint8_t item = Inventory[static_cast<std::size_t>(i)].first;
    if (item >= KNoItem) continue;
    const TO1ItemData& d = ItemData[item];
    // Kind is one more than the slot, so slot 2 takes Kind 3. Bit c of EquipMask admits member c:
    // member 1 needs the bit of value 2.
    if (d.Kind != slot + 1 || !(d.EquipMask & (1u << c))) continue;
    MagicList[MagicListCount++] = item;
    names.push_back(d.Name);
  }
  // The none entry comes last and is added without conditions, so the list has at least one entry
  // even when nothing fits.
  MagicList[MagicListCount++] = KNoItem;
  names.push_back(SJ(u8"（なし）"));
  // The old list has to go before its slot is overwritten, or the pointer to it would be lost.
  RemoveWindowRef(Form, SelectSlots[EquipCandidateSlot]);
  TSelectWindow* list = CreateSelectWindow(1, 5, 0, MagicListCount, 16, names, 0, 0, false);
  SelectSlots[EquipCandidateSlot] = list;
  list->OnChange = MakeHook<&TOrvane1::DrawEquipStatDiff>(this);
  ShowList(Form, list, slots->X + 32, slots->Y + 32 + 24 * slot,
           MakeHook<&TOrvane1::EquipCandidateChosen>(this));
  // Shows the difference for entry 0 straight away, before the cursor moves.
  DrawEquipStatDiff(0);
}

void TOrvane1::DrawEquipStatDiff(int32_t index) {
  const int c = MenuCharacter();
  TWindow* w = WindowSlots[StatusWindowSlot];
  if (c < 0 || !w || index < 0 || index >= MagicListCount || MenuParam < 0 || MenuParam >= KSlots) return;
  // Cleared before the test for zero, so an item of equal power leaves the place blank instead of
  // showing the previous difference.
  w->ClearRect(TRect{17, 12, 22, 18});
  auto power = [this](uint8_t item) { return item < KNoItem ? int{ItemData[item].Power} : 0; };
  const uint8_t worn = Members[static_cast<std::size_t>(c)].Equipment[static_cast<std::size_t>(MenuParam)];
  // No item counts as power 0: choosing none while wearing power 12 gives -12, and power 15 over
  // 12 gives +3.
  const int d = power(MagicList[static_cast<std::size_t>(index)]) - power(worn);
  if (d == 0) return;
  w->TextOut(17, StatRow(MenuParam), (d > 0 ? "+" : "-") + PadLeft(std::to_string(std::abs(d)), 3));
}

void TOrvane1::EquipCandidateChosen(int32_t index, bool confirmed) {
  const int c = MenuCharacter();
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SelectSlots[EquipCandidateSlot]);
    if (TSelectWindow* slots = SelectSlots[EquipSlotListSlot]) slots->Activate();
    DrawStatusStats(c, true);
    return;
  }
  if (c < 0 || index < 0 || index >= MagicListCount) return;
  // On refusal the candidate list stays open and nothing is redrawn. MenuParam supplies the slot,
  // which the none entry could not tell by itself.
  if (!EquipFromInventory(c, MagicList[static_cast<std::size_t>(index)], MenuParam)) return;
  RemoveWindowRef(Form, SelectSlots[EquipCandidateSlot]);
  DrawStatusStats(c, true);
  ShowEquipSlots();
}
