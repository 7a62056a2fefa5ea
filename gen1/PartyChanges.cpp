// Changes to the party that events, shops and menus make: experience, HP and MP, gold, members
// and the inventory.
#include <algorithm>

#include "gen1/LevelTable.h"
#include "gen1/TOrvane1.h"

namespace {
constexpr int32_t KMaxGold = 99999;
constexpr uint8_t KNoItem = 128;
constexpr std::size_t KMaxInventory = 128;
}  // namespace

// Adds n and climbs one level for each table entry reached. A member at level 1 with 29 experience
// passes 10 and 25, stops below 47 and ends at level 3. The loop never steps down, so losing
// experience costs no level.
void TOrvane1::AddExp(int member, int32_t n) {
  if (member < 0 || member >= static_cast<int>(Members.size())) return;
  TO1MemberState& m = Members[static_cast<std::size_t>(member)];
  // Experience never wraps: the table's last entry lies far below the 32-bit limit.
  m.Exp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{m.Exp} + n, INT32_MIN, INT32_MAX));
  const auto& table = LevelTable();
  int level = std::min<int>(m.Level, KMaxLevel);
  while (level < KMaxLevel && int64_t{m.Exp} >= int64_t{table[static_cast<std::size_t>(level)]}) ++level;
  // Called only on a change, since it also recomputes the stats. The loop ended below the next
  // table entry, so the new experience is not cut back there.
  if (level != m.Level) SetMemberLevel(member, level);
}

namespace {
// The sum is taken in int, because two 16-bit values could wrap. With a maximum of 45, 20 - 50
// gives 0 and 20 + 50 gives 45.
int16_t ChangeClamped(int16_t value, int delta, int16_t maximum) {
  int v = std::max(value + delta, 0);
  v = std::min<int>(v, maximum);
  return static_cast<int16_t>(v);
}
}  // namespace

void TOrvane1::ChangeHP(int member, int delta) {
  if (member < 0 || member >= static_cast<int>(Members.size())) return;
  TO1MemberState& m = Members[static_cast<std::size_t>(member)];
  m.HP = ChangeClamped(m.HP, delta, m.MaxHP);
}

void TOrvane1::ChangeMP(int member, int delta) {
  if (member < 0 || member >= static_cast<int>(Members.size())) return;
  TO1MemberState& m = Members[static_cast<std::size_t>(member)];
  m.MP = ChangeClamped(m.MP, delta, m.MaxMP);
}

void TOrvane1::AddGold(int32_t n) {
  // The 64-bit sum lets a huge n end at the cap and not wrap to a negative amount.
  Gold = static_cast<int32_t>(std::min<int64_t>(int64_t{Gold} + n, KMaxGold));
}

void TOrvane1::SubtractGold(int32_t n) {
  Gold = static_cast<int32_t>(std::max<int64_t>(int64_t{Gold} - n, 0));
}

void TOrvane1::AddPartyMember(uint8_t character) {
  if (character < Members.size() && PartyCount < Party.size() && !PartyHasMembers(1u << character)) {
    std::array<uint8_t, 4> party = Party;
    // PartyCount is the index of the first slot behind the present members; the test above keeps
    // it inside the array.
    party[PartyCount] = character;
    SetParty(party);
  }
  UpdatePlayerPicture();
}

void TOrvane1::RemovePartyMember(uint8_t character) {
  std::array<uint8_t, 4> party = Party;
  // 255 marks an empty slot. The gap is not closed here; SetParty receives the list with the hole
  // in it.
  for (uint8_t& c : party)
    if (c == character) c = 255;
  SetParty(party);
  UpdatePlayerPicture();
}

// An entry already held is looked for first, so a full inventory still takes more of the same
// item. At 255 the count stays as it is and the answer is still true.
bool TOrvane1::AddItem(uint8_t item) {
  const std::size_t count = std::min<std::size_t>(InventoryCount, KMaxInventory);
  for (std::size_t i = 0; i < count; ++i) {
    auto& entry = Inventory[i];
    if (entry.first != item) continue;
    if (entry.second < 255) ++entry.second;
    return true;
  }
  if (item >= KNoItem || count >= KMaxInventory) return false;
  Inventory[count] = {item, 1};
  InventoryCount = static_cast<uint8_t>(count + 1);
  return true;
}

// Takes away one piece, and the entry with it when none is left. False means that no entry has
// this item.
bool TOrvane1::RemoveItem(uint8_t item) {
  const std::size_t count = std::min<std::size_t>(InventoryCount, KMaxInventory);
  for (std::size_t i = 0; i < count; ++i) {
    auto& entry = Inventory[i];
    if (entry.first != item) continue;
    if (entry.second > 0) --entry.second;
    if (entry.second == 0) {
      // Closing the gap keeps the order of the other entries and leaves no hole in the first
      // InventoryCount places.
      std::move(Inventory.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                Inventory.begin() + static_cast<std::ptrdiff_t>(count),
                Inventory.begin() + static_cast<std::ptrdiff_t>(i));
      // After the shift the last place still holds a copy of its old entry.
      Inventory[count - 1] = {};
      InventoryCount = static_cast<uint8_t>(count - 1);
    }
    return true;
  }
  return false;
}
