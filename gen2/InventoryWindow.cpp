// The inventory as a selection list, shared by the item menu, the shop's sell list and the
// battle's item command: two columns of five rows, one entry per (item, count) pair.
#include <algorithm>
#include <string>
#include <vector>

#include "gen2/TOrvane2.h"
#include "screen/ShiftJIS.h"

namespace {

constexpr int ListRows = 5;
constexpr std::size_t NameWidth = 16;

// The name in exactly NameWidth bytes: cut before a double-byte character that would not fit
// whole, then padded with blanks.
std::string FitName(const std::string& name) {
  std::size_t n = 0;
  while (n < name.size()) {
    const std::size_t size = IsSJISLeadByte(static_cast<uint8_t>(name[n])) ? 2 : 1;
    if (n + size > NameWidth) break;
    n += size;
  }
  std::string fitted = name.substr(0, n);
  fitted.append(NameWidth - fitted.size(), ' ');
  return fitted;
}

std::string CountText(int count) {
  if (count > 99) return "??";
  std::string text = std::to_string(count);
  return text.size() < 2 ? " " + text : text;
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
    entries.push_back(FitName(Items[item].Name) + ":" + CountText(count));
  }
  return CreateSelectWindow(2, ListRows, 1, pairs, static_cast<int>(NameWidth) + 3, entries, index,
                            firstColumn, false);
}
