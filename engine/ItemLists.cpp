/*
 * Formats small numbers and clamps list positions before the engine builds its selection window.
 */
#include "engine/ItemLists.h"

#include <algorithm>

#include "engine/TOrvane.h"

namespace lists {

std::string TwoCells(int n) {
  if (n > 99) return "??";
  std::string s = std::to_string(n);
  if (s.size() < 2) s.insert(0, 2 - s.size(), ' ');
  return s;
}

TSelectWindow* CreateTwoColumnList(TOrvane& engine, const std::vector<std::string>& entries, int itemWidth,
                                   int firstColumn, int index) {
  const int count = static_cast<int>(entries.size());
  if (count == 0) return nullptr;
  index = std::clamp(index, 0, count - 1);
  // With 13 entries and index 12 the column limit is 12 / 5 = 2, so the selected entry is never
  // left of the view.
  firstColumn = std::clamp(firstColumn, 0, index / Rows);
  return engine.CreateSelectWindow(2, Rows, 1, count, itemWidth, entries, index, firstColumn, false);
}

}  // namespace lists
