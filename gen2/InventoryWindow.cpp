// The inventory as a selection list, shared by the item menu, the shop's sell list and the
// battle's item command: two columns of five rows, one entry per (item, count) pair.
#include <algorithm>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"

namespace {

constexpr int ListRows = 5;
constexpr int NameWidth = 16;

std::string CountText(int count) {
  if (count > 99) return "??";
  return menu::PadLeft(std::to_string(count), 2);
}

}  // namespace

TSelectWindow* TOrvane2::CreateInventoryWindow(int firstColumn, int index) {
  const int pairs = InventoryCount;
  if (pairs == 0) return nullptr;
  index = std::clamp(index, 0, pairs - 1);
  firstColumn = std::clamp(firstColumn, 0, index / ListRows);
  std::vector<std::string> entries;
  for (int i = 0; i < pairs; ++i) {
    const auto [item, count] = Inventory[static_cast<std::size_t>(i)];
    entries.push_back(menu::FitText(Items[item].Name, NameWidth) + ":" + CountText(count));
  }
  return CreateSelectWindow(2, ListRows, 1, pairs, NameWidth + 3, entries, index, firstColumn, false);
}
