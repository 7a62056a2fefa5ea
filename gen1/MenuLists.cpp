// The inventory list and a character's spell list, which the shop and the menus show.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ItemLists.h"
#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"

namespace {
constexpr uint8_t KSpellCount = 32;
}  // namespace

TSelectWindow* TOrvane1::CreateInventoryWindow(int firstColumn, int index) {
  const int count = std::min<int>(InventoryCount, static_cast<int>(Inventory.size()));
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) {
    const auto [item, n] = Inventory[static_cast<std::size_t>(i)];
    // An item number beyond the table is no item of the game: its entry stays blank.
    const std::string name = item < ItemData.size() ? ItemData[item].Name : std::string();
    entries.push_back(menu::FitText(name, lists::NameWidth) + ":" + lists::TwoCells(n));
  }
  return lists::CreateTwoColumnList(*this, entries, lists::NameWidth + 3, firstColumn, index);
}

TSelectWindow* TOrvane1::BuildMagicListWindow(int member, int firstColumn, int index) {
  MagicListCount = 0;
  if (member < 0 || member >= static_cast<int>(Members.size())) return nullptr;
  const uint8_t level = Members[static_cast<std::size_t>(member)].Level;
  const TO1CharacterData& c = CharacterData[static_cast<std::size_t>(member)];
  std::vector<std::string> entries;
  for (uint8_t spell = 0; spell < KSpellCount; ++spell) {
    if (c.LearnLevels[spell] > level) continue;
    const TO1MagicData& m = MagicData[spell];
    MagicList[MagicListCount++] = spell;
    entries.push_back(menu::FitText(m.Name, lists::NameWidth) + "[" + lists::TwoCells(m.Cost) + "]");
  }
  return lists::CreateTwoColumnList(*this, entries, lists::NameWidth + 4, firstColumn, index);
}
