// Wearing items from the inventory and taking them off: the worn item goes back into the inventory
// and the stat of the slot changes by the difference of the powers.
#include "gen1/TOrvane1.h"

namespace {
constexpr uint8_t KNoItem = 128;
constexpr int KSlots = 5;
}  // namespace

bool TOrvane1::EquipFromInventory(int member, uint8_t item, int slot) {
  if (member < 0 || member >= static_cast<int>(Members.size())) return false;
  TO1MemberState& m = Members[static_cast<std::size_t>(member)];
  int change = 0;
  if (item < KNoItem) {
    const TO1ItemData& data = ItemData[item];
    if (!(data.EquipMask & (1u << member))) return false;
    if (slot >= KSlots) slot = data.Kind - 1;
    // An item of no equipment kind has no slot to go to: it stays in the inventory.
    if (slot < 0 || slot >= KSlots || !RemoveItem(item)) return false;
    change = data.Power;
  } else if (slot < 0 || slot >= KSlots) {
    return false;
  }
  uint8_t& worn = m.Equipment[static_cast<std::size_t>(slot)];
  if (worn < KNoItem) {
    AddItem(worn);  // a full inventory loses it
    change -= ItemData[worn].Power;
  }
  // As ComputeMemberStats keeps them: 16 bits.
  int16_t& stat = slot == 0 ? m.Attack : slot == 4 ? m.Agility : m.Defence;
  stat = static_cast<int16_t>(stat + change);
  worn = item;
  return true;
}
