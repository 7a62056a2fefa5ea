#include "screen/TMessageWindow.h"

#include <algorithm>
#include <array>

#include "platform/Encoding.h"
#include "screen/ShiftJIS.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

constexpr uint16_t KLeftHeld = 0x0400;
// Lines below the window are not visible; the row stops growing far past any window, so endless
// text can never overflow the cursor.
constexpr int32_t KMaxRow = 1 << 20;

const std::string& MarkerGlyph() {
  static const std::string g("\xEB\xB7");
  return g;
}

// The full-width marks that may reach one cell into the right margin.
bool IsHangingMark(std::string_view c) {
  static const std::array<std::string, 15> marks = {
      SJ(u8"、"), SJ(u8"。"), SJ(u8"？"), SJ(u8"」"), SJ(u8"”"),  SJ(u8"！"), SJ(u8"ー"), SJ(u8"・"),
      SJ(u8"』"), SJ(u8"】"), SJ(u8"］"), SJ(u8"’"),  SJ(u8"．"), SJ(u8"｝"), SJ(u8"》")};
  return std::find(marks.begin(), marks.end(), c) != marks.end();
}

}  // namespace

TMessageWindow::TMessageWindow(TGameForm& form, int width, int height) : TWindow(form, width, height) {
  CursorX = 2;
  CursorY = 2;
}

TMessageWindow::~TMessageWindow() {
  // Freed without ever being in the list: nothing else did the closing work. Otherwise Closing
  // did it when the window was removed, and the hooks belong to others by now.
  if (NameBox) HideNameBox();
  void* self = static_cast<TMessageWindow*>(this);
  if (Form.OnKey.Data == self) Form.OnKey.Clear();
  if (Form.OnMouse.Data == self) Form.OnMouse.Clear();
}

void TMessageWindow::Closing() {
  HideNameBox();
  // OnKey is cleared whoever holds it; OnMouse only when it is this window's wait handler.
  Form.OnKey.Clear();
  if (HoldsMouse()) Form.OnMouse.Clear();
}

bool TMessageWindow::HoldsMouse() const {
  return Form.OnMouse == MakeHook<&TMessageWindow::WaitClick>(const_cast<TMessageWindow*>(this));
}

void TMessageWindow::ReleaseHooks() {
  Form.OnKey.Clear();
  if (HoldsMouse()) Form.OnMouse.Clear();
}

void TMessageWindow::SetMargin(int32_t m) {
  Margin = std::clamp(m, 0, MaxCells);
  if (CursorX < Margin) CursorX = Margin;
}

void TMessageWindow::AddText(std::string_view s) {
  Text.append(s);
  Active = true;
}

void TMessageWindow::NewLine() {
  AddText("\r");
}

void TMessageWindow::AddWait() {
  AddText("\\!");
}

void TMessageWindow::Clear() {
  // Everything inside the frame, so no ink of the last page stays: a hanging mark reaches into the
  // right margin, and a text with a smaller margin starts left of cell 2.
  ClearRect(TRect{1, 1, Width - 1, Height - 1});
  EraseMarker();
  CursorX = Margin;
  CursorY = 2;
  Waiting = false;
  Instant = false;
  NoWait = false;
  ReleaseHooks();
  Active = false;
  Text.clear();
  Position = 0;
  Budget = 0;
  ++FClears;
}

void TMessageWindow::ShowNameBox() {
  if (Name.empty() || NameBox) return;
  const int length = static_cast<int>(std::min<size_t>(Name.size(), MaxCells));
  auto* box = new TWindow(Form, length + 4, 4);
  box->TextOut(2, 1, Name);
  box->X = X + PixelWidth - box->PixelWidth;
  box->Y = Y - box->PixelHeight - 8;
  NameBox = box;
  Form.AddWindow(box);
}

void TMessageWindow::HideNameBox() {
  if (!NameBox) return;
  TWindow* box = NameBox;
  NameBox = nullptr;
  Form.RemoveWindow(box);
  // A box that never reached the list (the window itself was never shown) is ours to free.
  if (!box->Removed()) delete box;
}

void TMessageWindow::SetName(const std::string& name) {
  const bool sameLength = name.size() == Name.size();
  Name = name;
  if (!NameBox) return;
  if (sameLength) {
    NameBox->ClearRect(TRect{2, 1, NameBox->Width - 2, 3});
    NameBox->TextOut(2, 1, Name);
  } else {
    HideNameBox();
    ShowNameBox();
  }
}

void TMessageWindow::NextLine() {
  CursorX = Margin;
  CursorY = std::min(CursorY + 3, KMaxRow);
}

void TMessageWindow::PutChar(std::string_view character) {
  if (character.empty()) return;
  const bool wide = character.size() == 2;
  const int n = wide && !Narrow ? 2 : 1;
  const int limit = Width - Margin;
  if (CursorX + n > limit && !(n == 2 && CursorX + 1 <= limit && IsHangingMark(character))) NextLine();
  Write(character);
}

void TMessageWindow::DrawMarker() {
  const int32_t x = CursorX, y = CursorY;
  TextOut(Width / 2 - 1, Height - 2, MarkerGlyph());
  CursorX = x;
  CursorY = y;
}

void TMessageWindow::EraseMarker() {
  const int x = Width / 2 - 1, y = Height - 2;
  ClearRect(TRect{x, y, x + 2, y + 2});
}

void TMessageWindow::Update() {
  if (!Active) return;
  if (Waiting) {
    Budget = (Budget + 1) % 16;
    if (Budget == 0)
      DrawMarker();
    else if (Budget == 10)
      EraseMarker();
    return;
  }
  TypeText();
}

void TMessageWindow::TypeText() {
  if (Speed == 0) {
    Budget = 0;
  } else {
    const bool held = Form.DXInput.State(ButtonStates[4]) || (UseMouse && (Form.MouseButtons & KLeftHeld));
    Budget -= held ? 10 : 5;
  }
  if (Position == 0) Position = 1;
  while (Budget <= 0 && static_cast<size_t>(Position) <= Text.size() && !Waiting)
    if (!TypeItem()) return;
  if (Waiting || static_cast<size_t>(Position) <= Text.size()) return;
  Position = 0;
  Text.clear();
  Active = false;
  CallOneShot(OnFinished);
}

bool TMessageWindow::TypeItem() {
  const size_t i = static_cast<size_t>(Position) - 1;
  const size_t length = Text.size();
  const uint8_t b = static_cast<uint8_t>(Text[i]);
  int cost = 0;
  size_t size = 1;
  auto byteAt = [&](size_t k) -> uint8_t { return k < length ? static_cast<uint8_t>(Text[k]) : 0; };

  if (b == 0x0D) {
    NextLine();
    Instant = false;
  } else if (IsSJISLeadByte(b)) {
    // The lead byte comes first: a trail byte 0x5C belongs to its character and starts no code.
    // A lead byte cut off at the end of the text is no character and is passed over.
    if (i + 1 < length) {
      PutChar(std::string_view(Text).substr(i, 2));
      cost = 4;
    }
    size = std::min<size_t>(2, length - i);
  } else if (b == '\\' && i + 1 < length) {
    size = 2;
    switch (byteAt(i + 1)) {
      case '!':
        if (NoWait) break;
        Waiting = true;
        Budget = 0;
        DrawMarker();
        Form.OnKey = MakeHook<&TMessageWindow::WaitKey>(this);
        Form.OnMouse = MakeHook<&TMessageWindow::WaitClick>(this);
        // The code is passed when the wait ends.
        return false;
      case '$':
        ShowNameBox();
        break;
      case '*': {
        // At the very end the missing digit reads as 0.
        const uint8_t n = static_cast<uint8_t>(byteAt(i + 2) - 0x30);
        size = std::min<size_t>(3, length - i);
        Position = static_cast<int32_t>(i + size + 1);
        if (OnCommand.Assigned()) {
          const uint32_t clears = FClears;
          OnCommand(n);
          // The owner may have closed the window or cleared it for new text.
          if (Removed() || FClears != clears) return false;
        }
        return true;
      }
      case '.':
        Budget += Pause;
        break;
      case '/':
        Instant = false;
        if (CursorY >= 5) CursorY -= 3;
        break;
      case '<':
        Instant = false;
        // The cursor's line, the cell a hanging mark reaches into included.
        ClearRect(TRect{Margin, CursorY, Width - Margin + 1, CursorY + 2});
        CursorX = Margin;
        break;
      case '>':
        Instant = true;
        break;
      case '@': {
        size_t k = i + 2;
        unsigned number = 0;
        while (k < length && byteAt(k) >= '0' && byteAt(k) <= '9') {
          number = (number * 10 + (byteAt(k) - '0')) % 256;
          ++k;
        }
        size = k - i;
        if (size > 2) Form.PlaySE(static_cast<uint8_t>(number));
        break;
      }
      case '^':
        NoWait = true;
        break;
      default:
        // Any other byte: a backslash is printed and the byte is read as usual next.
        PutChar("\\");
        cost = 2;
        size = 1;
        break;
    }
  } else {
    // A half-width character; a lone backslash at the very end prints itself.
    PutChar(std::string_view(Text).substr(i, 1));
    cost = 2;
  }
  Position = static_cast<int32_t>(i + size + 1);
  if (!Instant && !(DebugMode > 0 && Form.ShiftHeld)) Budget += cost * Speed;
  return true;
}

void TMessageWindow::EndWait() {
  EraseMarker();
  Waiting = false;
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  Position += 2;
  Budget = 0;
}

void TMessageWindow::WaitKey(unsigned char, unsigned char state) {
  // Held and auto-repeat states never end a wait: only a new press of any button.
  if (state == 0 && Waiting) EndWait();
}

void TMessageWindow::WaitClick(unsigned char, unsigned char state) {
  if (state == 0 && Waiting) EndWait();
}
