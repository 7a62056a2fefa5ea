// The members' levels and stats, and the tests that event pages ask of the party.
#include <algorithm>

#include "gen1/LevelTable.h"
#include "gen1/TOrvane1.h"

namespace {
// Numbers from here up stand for no item: an equipment slot adds no power, and HasItem is met
// without a search.
constexpr uint8_t KNoItem = 128;
}  // namespace

// Derives the stats from level, growth and equipment alone, so it must run again after a change to
// any of them. HP and MP are left as they are, even above a lowered maximum. Level 5 with HPGrowth
// 12 gives MaxHP 90.
void TOrvane1::ComputeMemberStats(int member) {
  if (member < 0 || member >= static_cast<int>(Members.size())) return;
  TO1MemberState& m = Members[static_cast<std::size_t>(member)];
  const TO1CharacterData& c = CharacterData[static_cast<std::size_t>(member)];
  auto power = [this, &m](int slot) -> int {
    const uint8_t item = m.Equipment[static_cast<std::size_t>(slot)];
    return item < KNoItem ? ItemData[item].Power : 0;
  };
  const int level = m.Level;
  m.MaxHP = static_cast<int16_t>(level * c.HPGrowth + 30);
  m.MaxMP = static_cast<int16_t>(level * c.MPGrowth);
  m.Attack = static_cast<int16_t>(level * c.AttackGrowth + power(0));
  // Defence grows by AttackGrowth, as Attack does; slots 1 to 3 add to it. BaseDefence is the same
  // value without the equipment.
  m.Defence = static_cast<int16_t>(level * c.AttackGrowth + power(1) + power(2) + power(3));
  m.Agility = static_cast<int16_t>(level * c.AgilityGrowth + power(4));
  m.BaseDefence = static_cast<int16_t>(level * c.AttackGrowth);
  m.Luck = static_cast<int16_t>(level * c.LuckGrowth);
}

// Sets the level, then the stats, then pulls the experience into that level's range, so that the
// next AddExp starts from a matching pair.
void TOrvane1::SetMemberLevel(int member, int level) {
  if (member < 0 || member >= static_cast<int>(Members.size())) return;
  TO1MemberState& m = Members[static_cast<std::size_t>(member)];
  // The level table ends at 99; a start level or saved level above it is taken as 99.
  m.Level = static_cast<uint8_t>(std::clamp(level, 0, KMaxLevel));
  ComputeMemberStats(member);
  const auto& table = LevelTable();
  int64_t exp = m.Exp;
  // Level 3 holds 25 to 46: 60 becomes 46, and 5 becomes 25 in the next line. Level 99 has no
  // upper bound, and its index would lie past the table.
  if (m.Level < KMaxLevel) exp = std::min<int64_t>(exp, int64_t{table[m.Level]} - 1);
  if (m.Level > 0) exp = std::max<int64_t>(exp, table[m.Level - 1u]);
  m.Exp = static_cast<int32_t>(exp);
}

void TOrvane1::RecoverMember(int member) {
  if (member < 0 || member >= static_cast<int>(Members.size())) return;
  TO1MemberState& m = Members[static_cast<std::size_t>(member)];
  // The maxima must be up to date, as ComputeMemberStats left them.
  m.HP = m.MaxHP;
  m.MP = m.MaxMP;
  m.Status = 0;
}

// Bit c asks for character c, so mask 5 needs characters 0 and 2 both. An empty mask is always
// met. Slots from PartyCount on are not looked at.
bool TOrvane1::PartyHasMembers(uint8_t mask) const {
  for (int c = 0; c < 8; ++c) {
    if (!(mask & (1u << c))) continue;
    if (std::find(Party.begin(), Party.begin() + std::min<int>(PartyCount, 4), c) ==
        Party.begin() + std::min<int>(PartyCount, 4))
      return false;
  }
  return true;
}

// An entry whose count is zero does not count as having the item.
bool TOrvane1::HasItem(uint8_t item) const {
  if (item >= KNoItem) return true;
  const int count = std::min<int>(InventoryCount, static_cast<int>(Inventory.size()));
  for (int i = 0; i < count; ++i)
    if (Inventory[static_cast<std::size_t>(i)].first == item &&
        Inventory[static_cast<std::size_t>(i)].second > 0)
      return true;
  return false;
}
