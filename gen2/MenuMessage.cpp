// The message window that the field menu's item and spell use report in: the event message window,
// lower by three lines, so the menu's lists above it stay in sight.
#include "gen2/TOrvane2.h"
#include "screen/TMessageWindow.h"
#include "shell/TGameForm.h"

namespace {

constexpr int MessageWidth = 60;
constexpr int SmallMessageHeight = 13;
constexpr int MessageBottom = 376;

}  // namespace

void TOrvane2::OpenMessageWindowSmall() {
  CloseMessageWindow();
  auto* w = new TMessageWindow(Form, MessageWidth, SmallMessageHeight);
  w->X = (640 - w->PixelWidth) / 2;
  w->Y = MessageBottom - w->PixelHeight;
  w->Speed = 1;
  MessageWindow = w;
  Form.AddWindow(w);
}

void TOrvane2::CloseMessageWindow() {
  TMessageWindow* w = MessageWindow;
  MessageWindow = nullptr;
  if (w) Form.RemoveWindow(w);
}
