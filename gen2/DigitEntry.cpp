// The digit entry: a number edited digit by digit in place inside a window, up and down changing
// the digit under the cursor, until confirm or cancel hands it back through EditDone.
#include <algorithm>
#include <string>

#include "gen2/TOrvane2.h"
#include "screen/TFontDIB.h"
#include "screen/TWindow.h"
#include "shell/TGameForm.h"

namespace {

constexpr uint8_t PressUp = 0, PressDown = 1, PressLeft = 2, PressRight = 3, PressConfirm = 4,
                  PressCancel = 5;
constexpr uint8_t DigitPointer = 5;
// No entry is wider than this: the steps of its digits stay far from overflowing.
constexpr int MaxDigits = 9;

int32_t Power10(int n) {
  int32_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

void TOrvane2::StartDigitEntry(TWindow* window, int x, int y, int digits, int value, int maximum,
                               int minimum) {
  EditWindow = window;
  EditX = x;
  EditY = y;
  EditDigits = std::clamp(digits, 1, MaxDigits);
  EditMin = minimum;
  EditMax = std::max(maximum, minimum);
  // A value already outside the range is brought into it for editing; cancel still gives it back.
  EditOldValue = value;
  EditValue = std::clamp(value, EditMin, EditMax);
  EditCursor = EditDigits - 1;
  Form.PointerShape = DigitPointer;
  EditLastMouseY = Form.MouseY;
  Form.OnKey = MakeHook<&TOrvane2::DigitEntryKey>(this);
  Form.OnMouse = MakeHook<&TOrvane2::DigitEntryMouseButton>(this);
  Form.OnMouseMove = MakeHook<&TOrvane2::DigitEntryMouseMove>(this);
  DrawDigitEntry();
}

void TOrvane2::DigitEntryKey(unsigned char button, unsigned char state) {
  if (state != 0 && state != 1) return;
  if (EditCursor < 0) return;
  bool finished = false;
  switch (button) {
    case PressUp:
    case PressDown: {
      const int32_t step = Power10(EditDigits - 1 - EditCursor);
      const int64_t v = static_cast<int64_t>(EditValue) + (button == PressUp ? step : -step);
      EditValue = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(v, EditMax), EditMin));
      break;
    }
    case PressLeft:
      if (EditCursor > 0) --EditCursor;
      break;
    case PressRight:
      if (EditCursor < EditDigits - 1) ++EditCursor;
      break;
    case PressConfirm:
      Form.PlaySE(12);
      finished = true;
      EditCursor = -1;
      EditValue = std::clamp(EditValue, EditMin, EditMax);
      break;
    case PressCancel:
      PlayCancelSound();
      finished = true;
      EditCursor = -1;
      EditValue = EditOldValue;
      break;
    default:
      break;
  }
  DrawDigitEntry();
  if (!finished) return;
  Form.PointerShape = 0;
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  Form.OnMouseMove.Clear();
  EditDone();
}

void TOrvane2::DigitEntryMouseButton(unsigned char button, unsigned char state) {
  if (state != 0) return;
  if (button == 1) DigitEntryKey(PressCancel, 0);
  if (button == 0) DigitEntryKey(PressConfirm, 0);
}

void TOrvane2::DigitEntryMouseMove(short, short y) {
  if (y < EditLastMouseY) DigitEntryKey(PressUp, 0);
  if (y > EditLastMouseY) DigitEntryKey(PressDown, 0);
  EditLastMouseY = y;
}

void TOrvane2::DrawDigitEntry() {
  if (!EditWindow) return;
  std::string text = std::to_string(EditValue);
  if (static_cast<int>(text.size()) < EditDigits)
    text.insert(0, static_cast<size_t>(EditDigits) - text.size(), '0');
  // A value given back from beyond the range may have more digits than the entry: it is shown whole.
  const int cells = std::max(EditDigits, static_cast<int>(text.size()));
  EditWindow->ClearRect(TRect{EditX, EditY, EditX + cells, EditY + 2});
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    if (Form.FontDIB) Form.FontDIB->Inverse = i == EditCursor;
    EditWindow->TextOut(EditX + i, EditY, std::string_view(text).substr(static_cast<size_t>(i), 1));
  }
  if (Form.FontDIB) Form.FontDIB->Inverse = false;
}
