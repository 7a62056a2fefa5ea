// The party's gold at the bottom right of the screen, shown by the shop, the inn and the menus.
#include <string>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/TWindow.h"

namespace {
constexpr std::size_t KGoldWindow = 1;
constexpr int KMinText = 10;
constexpr int KRight = 592, KBottom = 360;
}  // namespace

void TOrvane1::ShowGoldWindow() {
  HideGoldWindow();
  const std::string text = menu::PadLeft(std::to_string(Gold) + SJ(u8" Ｇ"), KMinText);
  auto* w = new TWindow(Form, menu::TextLength(text) + 4, 4);
  w->X = KRight - w->PixelWidth;
  w->Y = KBottom - w->PixelHeight;
  w->TextOut(2, 1, text);
  WindowSlots[KGoldWindow] = w;
  Form.AddWindow(w);
}

void TOrvane1::HideGoldWindow() {
  menu::RemoveWindowRef(Form, WindowSlots[KGoldWindow]);
}
