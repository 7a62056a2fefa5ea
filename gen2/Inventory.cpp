// The items the party carries, as (item, count) pairs in the order they were first added, and
// the gold.
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "screen/Helpers.h"

namespace {

constexpr uint8_t MaxCount = 99;
constexpr std::size_t MaxPairs = 255;  // the pair count is one byte
constexpr int32_t MaxGold = 9999999;
constexpr uint8_t NoItem = 255;  // an empty equipment slot

bool IsItemNumber(int item) {
  return item >= 0 && item <= 255;
}

}  // namespace

bool TOrvane2::HasItem(int item) {
  if (!IsItemNumber(item)) return false;
  for (std::size_t i = 0; i < InventoryCount; ++i)
    if (Inventory[i].first == item && Inventory[i].second > 0) return true;
  if (item == NoItem) return false;
  for (std::size_t i = 0; i < PartyCount(); ++i)
    if (const TCharacterData* c = Member(Player.Party[i]))
      if (std::find(c->Equipment.begin(), c->Equipment.end(), item) != c->Equipment.end()) return true;
  return false;
}

bool TOrvane2::AddItem(int item) {
  if (!IsItemNumber(item)) return false;
  for (std::size_t i = 0; i < InventoryCount; ++i) {
    auto& [number, count] = Inventory[i];
    if (number != item) continue;
    if (count >= MaxCount) return false;
    ++count;
    return true;
  }
  if (InventoryCount >= MaxPairs) return false;
  Inventory[InventoryCount] = {static_cast<uint8_t>(item), 1};
  ++InventoryCount;
  return true;
}

bool TOrvane2::RemoveItem(int item) {
  if (!IsItemNumber(item)) return false;
  for (std::size_t i = 0; i < InventoryCount; ++i) {
    auto& [number, count] = Inventory[i];
    // A pair of count 0 (from a damaged save) holds nothing to take.
    if (number != item || count == 0) continue;
    if (--count == 0) {
      std::copy(Inventory.begin() + static_cast<std::ptrdiff_t>(i) + 1, Inventory.begin() + InventoryCount,
                Inventory.begin() + static_cast<std::ptrdiff_t>(i));
      --InventoryCount;
      Inventory[InventoryCount] = {NoItem, 0};
    }
    return true;
  }
  // Not carried: a party member may wear it, in the one slot its kind goes in.
  const TItemData& data = Items[static_cast<std::size_t>(item)];
  if (!data.IsEquipment() || item == NoItem) return false;
  for (std::size_t i = 0; i < PartyCount(); ++i)
    if (TCharacterData* c = Member(Player.Party[i])) {
      uint8_t& slot = c->Equipment[static_cast<std::size_t>(data.Kind - 1)];
      if (slot != item) continue;
      slot = NoItem;
      return true;
    }
  return false;
}

void TOrvane2::AddGold(int32_t n) {
  Player.Gold = AddClamp(Player.Gold, n, MaxGold, 0);
}

void TOrvane2::SubtractGold(int32_t n) {
  Player.Gold = SubClamp(Player.Gold, n, MaxGold, 0);
}
