// The inventory as a selection list, shared by the item menu, the shop's sell list and the
// battle's item command: two columns of five rows, one entry per (item, count) pair.
#include <string>
#include <vector>

#include "engine/ItemLists.h"
#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"

TSelectWindow* TOrvane2::CreateInventoryWindow(int firstColumn, int index) {
  std::vector<std::string> entries;
  for (int i = 0; i < InventoryCount; ++i) {
    const auto [item, count] = Inventory[static_cast<std::size_t>(i)];
    entries.push_back(menu::FitText(Items[item].Name, lists::NameWidth) + ":" + lists::TwoCells(count));
  }
  return lists::CreateTwoColumnList(*this, entries, lists::NameWidth + 3, firstColumn, index);
}
