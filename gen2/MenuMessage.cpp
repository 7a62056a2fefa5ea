// The message window that the field menu's item and spell use report in: the event message window
// three lines lower, on the same bottom edge, so the menu's lists above it stay in sight.
#include "gen2/TOrvane2.h"
#include "screen/TMessageWindow.h"

namespace {

constexpr int SmallMessageHeight = 13;

}  // namespace

void TOrvane2::OpenMessageWindowSmall() {
  OpenMessageWindow();
  TMessageWindow& w = *MessageWindow;
  const int bottom = w.Y + w.PixelHeight;
  w.Resize(w.Width, SmallMessageHeight);
  w.Y = bottom - w.PixelHeight;
}
