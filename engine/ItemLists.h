#pragma once
// The lists that the menus, shops and battles of both generations build alike: two columns of
// five rows that scroll by columns, each entry a name in 16 cells with a small number beside it.
#include <string>
#include <vector>

class TOrvane;
class TSelectWindow;

namespace lists {

constexpr int Rows = 5;
constexpr int NameWidth = 16;

// A count or a cost right-aligned in two cells; "??" when it does not fit.
std::string TwoCells(int n);

// The entries in two columns of Rows rows through the engine's own selection window, the index
// lowered to the last entry and the first column to the index's column; null for no entries.
TSelectWindow* CreateTwoColumnList(TOrvane& engine, const std::vector<std::string>& entries, int itemWidth,
                                   int firstColumn, int index);

}  // namespace lists
