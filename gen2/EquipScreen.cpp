// Changing equipment on the status screen: the carried items a member may wear in the chosen
// slot, best first, what each would change in the four stats, and putting one on or taking the
// worn one off.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TSelectWindow.h"

using namespace menu;

namespace {

// Builds the list of items that fit one equipment slot, shows the stat differences for the row
// under the cursor, and applies the choice. ShowEquipCandidates leaves the slot in TargetChoice
// and the rows in EntryIds and EntryCount; the two hooks it installs, DrawEquipStatDiff and
// EquipCandidateChosen, look their row up there, so these must not change while the list is open.
// SubChoice is a place in the party, which Player.Party turns into the character number that the
// equipping functions take.
constexpr uint8_t NoItem = 255;

// The four bonuses of an item in stat order; all 0 for no item.
std::array<int, 4> Bonuses(const TItemDatas& items, uint8_t item) {
  // 255 marks an empty slot and must not be used as an index; zeros let it compare like an item
  // without bonuses.
  if (item == NoItem) return {0, 0, 0, 0};
  const TItemData& d = items[item];
  return {d.AttackBonus, d.DefenseBonus, d.MagicBonus, d.AgilityBonus};
}

}  // namespace

void TOrvane2::EquipFromInventory(int character, int item) {
  // The character's right to wear the item is not tested here; ShowEquipCandidates filters by
  // EquipMask beforehand.
  if (item < 0 || item >= NoItem || !Items[static_cast<size_t>(item)].IsEquipment()) return;
  const TCharacterData* c = Member(character);
  if (!c) return;
  const int slot = Items[static_cast<size_t>(item)].Kind - 1;
  // UnequipSlot hands the old item to the inventory. EquipItem alone would overwrite it in the
  // slot.
  if (c->Equipment[static_cast<size_t>(slot)] != NoItem) UnequipSlot(character, slot);
  EquipItem(character, item);
  // EquipItem leaves the inventory as it is, so the item now worn is taken out here.
  RemoveItem(item);
}

void TOrvane2::ShowEquipCandidates(int slot) {
  const TCharacterData* c = MemberAt(SubChoice);
  if (!c || !SubWindow || slot < 0 || slot >= 5) return;
  const int character = Player.Party[SubChoice];
  TargetChoice = static_cast<uint8_t>(slot);
  // Sorted by the sum of the bonuses, highest first; equal sums keep the inventory's order.
  std::vector<uint8_t> ids;
  std::vector<int16_t> keys;
  // One place in EntryIds stays free for the empty entry that is added after the loop.
  for (size_t i = 0; i < InventoryCount && ids.size() + 1 < EntryIds.size(); ++i) {
    const uint8_t item = Inventory[i].first;
    if (item == NoItem) continue;
    const TItemData& d = Items[item];
    // Kind counts from 1 and slots from 0; bit n of EquipMask admits character n.
    if (d.Kind != slot + 1 || !((d.EquipMask >> character) & 1)) continue;
    const auto key = static_cast<int16_t>(d.AttackBonus + d.DefenseBonus + d.MagicBonus + d.AgilityBonus);
    // With sums 12 and 7 already listed, a 9 goes in at index 1 and another 7 at index 2.
    size_t at = 0;
    while (at < keys.size() && keys[at] >= key) ++at;
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), item);
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), key);
  }
  ids.push_back(NoItem);
  EntryCount = static_cast<uint16_t>(ids.size());
  std::vector<std::string> names;
  for (size_t i = 0; i < ids.size(); ++i) {
    EntryIds[i] = ids[i];
    names.push_back(ids[i] == NoItem ? SJ(u8"（なし）") : Items[ids[i]].Name);
  }
  RemoveWindowRef(Form, ListWindow);
  ListWindow = CreateSelectWindow(1, 5, 1, EntryCount, 16, names, 0, 0, false);
  ListWindow->OnChange = MakeHook<&TOrvane2::DrawEquipStatDiff>(this);
  DrawEquipStatDiff(0);
  ShowList(Form, ListWindow, SubWindow->X + 64, SubWindow->Y + 24 * slot + 32,
           MakeHook<&TOrvane2::EquipCandidateChosen>(this));
}

void TOrvane2::DrawEquipStatDiff(int32_t index) {
  const TCharacterData* c = MemberAt(SubChoice);
  if (!c || !DetailWindow || index < 0 || index >= EntryCount) return;
  DetailWindow->ClearRect(TRect{18, 12, 23, 20});
  const auto worn = Bonuses(Items, c->Equipment[TargetChoice % 5]);
  const auto candidate = Bonuses(Items, EntryIds[static_cast<size_t>(index)]);
  for (int s = 0; s < 4; ++s) {
    // A worn bonus of 12 against a candidate's 7 gives -5; the empty entry gives the worn bonuses
    // negated.
    const int d = candidate[static_cast<size_t>(s)] - worn[static_cast<size_t>(s)];
    DetailWindow->TextOut(18, 2 * s + 12, (d >= 0 ? "+" : "-") + PadLeft(std::to_string(d >= 0 ? d : -d), 3));
  }
}

void TOrvane2::EquipCandidateChosen(int32_t index, bool confirmed) {
  // Only the window goes here; the rows in EntryIds are still read below.
  RemoveWindowRef(Form, ListWindow);
  if (!confirmed) {
    PlayCancelSound();
    DrawStatusStats(true);
    if (SubWindow) SubWindow->Activate();
    return;
  }
  const TCharacterData* c = MemberAt(SubChoice);
  if (c && index >= 0 && index < EntryCount) {
    const int character = Player.Party[SubChoice];
    const uint8_t item = EntryIds[static_cast<size_t>(index)];
    if (item == NoItem)
      UnequipSlot(character, TargetChoice);
    else
      EquipFromInventory(character, item);
  }
  ShowStatusWindow();
}
