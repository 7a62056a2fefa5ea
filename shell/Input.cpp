// Input once per frame: six game buttons with key states from the polled input states, the mouse
// pointer and its clicks, and the form's own keys (frame rate, music, effects, capture, debug).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Encoding.h"
#include "platform/Keys.h"
#include "platform/System.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

constexpr uint16_t KLeftClick = 0x0100, KLeftHeld = 0x0400, KDoubleClick = 0x0200, KRightClick = 0x0001,
                   KRightHeld = 0x0004;

int16_t Clamp16(int64_t v, int64_t low, int64_t high) {
  return static_cast<int16_t>(std::clamp(v, low, high));
}

// "20240105_093007"
std::string CaptureName(const TDateTime& t) {
  char name[32];
  std::snprintf(name, sizeof(name), "%04d%02d%02d_%02d%02d%02d", t.Year % 10000, t.Month % 100, t.Day % 100,
                t.Hour % 100, t.Minute % 100, t.Second % 100);
  return name;
}

bool IsShift(TKeyCode key) {
  return key == vk::Shift || key == vk::LShift || key == vk::RShift;
}

}  // namespace

TInputDevice::TKeyAssign DefaultKeyAssign() {
  TInputDevice::TKeyAssign a{};
  a[0] = {vk::Letter('K'), vk::Up, vk::Numpad(8)};
  a[1] = {vk::Letter('J'), vk::Down, vk::Numpad(2)};
  a[2] = {vk::Letter('H'), vk::Left, vk::Numpad(4)};
  a[3] = {vk::Letter('L'), vk::Right, vk::Numpad(6)};
  a[4] = {vk::Letter('Z'), vk::Space, vk::Return};
  a[5] = {vk::Letter('X'), vk::Escape, vk::Numpad(0)};
  return a;
}

void TGameForm::ProcessInput() {
  for (uint8_t i = 0; i < 6; ++i) {
    const uint8_t s = ButtonStates[i];
    if (s >= KeyCounters.size()) continue;
    const bool pressed = DXInput.State(s);
    if (pressed && OnKey.Assigned()) {
      const uint8_t c = KeyCounters[s];
      if (c == 0) {
        OnKey(i, 0);
      } else if (c > 16) {
        OnKey(i, 1);
        KeyCounters[s] = c / 2;
      } else {
        OnKey(i, 2);
      }
      KeyCounters[s] += 1;
    } else if (pressed) {
      // Counting on without a listener makes the next screen see a held button, not a new press.
      KeyCounters[s] = 1;
    } else {
      KeyCounters[s] = 0;
    }
  }

  if (!UseMouse) return;
  const int dx = DXInput.MouseDX, dy = DXInput.MouseDY;
  if (dx == 0 && dy == 0) {
    if (PointerIdle > 540)
      PointerVisible = 0;
    else
      ++PointerIdle;
  } else {
    // Wide sums: a burst of motion as large as the count holds must not overflow.
    MouseX = Clamp16(int64_t{MouseX} + dx, 0, 639);
    MouseY = Clamp16(int64_t{MouseY} + dy, 0, 399);
    if (PointerIdle > 0) {
      PointerIdle = static_cast<int16_t>(std::min<int>(PointerIdle, 144) - 36);
      if (PointerIdle <= 0) {
        PointerVisible = 1;
        PointerIdle = 0;
      }
    }
    OnMouseMove(MouseX, MouseY);
  }
  if (MouseButtons != 0) {
    PointerIdle = 0;
    PointerVisible = 1;
  }
  if (MouseButtons & KDoubleClick) {
    MouseButtons &= ~KDoubleClick;
    OnMouse(0, 1);
  }
  if (MouseButtons & KLeftClick) {
    MouseButtons &= ~KLeftClick;
    OnMouse(0, 0);
    LeftHoldFrames = 0;
  }
  if (MouseButtons & KRightClick) {
    MouseButtons &= ~KRightClick;
    OnMouse(1, 0);
  }
  if (MouseButtons & KLeftHeld) {
    if (LeftHoldFrames < 6) {
      ++LeftHoldFrames;
      OnMouse(0, 2);
    } else {
      OnMouse(0, 3);
    }
  }
}

void TGameForm::GlideMouse(int16_t x, int16_t y) {
  // The pointer never leaves the picture, and a far target still glides rather than wrapping the
  // byte of steps into a jump.
  GlideTargetX = Clamp16(x, 0, 639);
  GlideTargetY = Clamp16(y, 0, 399);
  const int steps = (std::abs(MouseX - GlideTargetX) + std::abs(MouseY - GlideTargetY)) / 128 + 2;
  GlideSteps = static_cast<uint8_t>(std::min(steps, 255));
}

void TGameForm::DXDrawKeyDown(TKeyCode key, bool, bool repeat) {
  // The window system's key repeat must not switch a toggle back and forth or take a capture a frame.
  if (key == vk::F(1) && !repeat) ShowFPS = !ShowFPS;
  if (key == vk::F(2) && !repeat) {
    BGMOn = !BGMOn;
    if (BGMOn) {
      StatusText = SJ(u8"ＢＧＭ オン");
      if (!CurrentBGM.empty()) PlayBGM(CurrentBGM, true);
    } else {
      StatusText = SJ(u8"ＢＧＭ オフ");
      StopBGM();
    }
    StatusTime = 72;
  }
  if (key == vk::F(3) && !repeat) {
    SEOn = !SEOn;
    StatusText = SEOn ? SJ(u8"効果音 オン") : SJ(u8"効果音 オフ");
    StatusTime = 72;
  }
  if (key == vk::F(8) && !repeat) {
    // Beside the program when that folder can be written, else in the user's data folder.
    std::string folder = PlayerProgramFolder() + "snapshot";
    if (!MakeFolders(folder) || !FolderWritable(folder)) {
      folder = UserDataFolder() + "snapshot";
      MakeFolders(folder);  // a failure shows as a failed capture
    }
    CaptureScreen(folder + "/" + CaptureName(LocalNow()) + ".bmp");
  }
  if (IsShift(key)) ShiftHeld = 1;
  if (key == vk::Delete && DebugMode > 0) DebugSkip = 1;
}

void TGameForm::DXDrawKeyUp(TKeyCode key, bool) {
  if (IsShift(key)) ShiftHeld = 0;
  if (key == vk::Delete) DebugSkip = 0;
}

void TGameForm::DXDrawMouseDown(TMouseButton button) {
  if (button == TMouseButton::Left) MouseButtons |= KLeftClick | KLeftHeld;
  if (button == TMouseButton::Right) MouseButtons |= KRightClick | KRightHeld;
}

void TGameForm::DXDrawMouseUp(TMouseButton button) {
  if (button == TMouseButton::Left) MouseButtons &= ~KLeftHeld;
  if (button == TMouseButton::Right) MouseButtons &= ~KRightHeld;
}

void TGameForm::DXDrawDblClick() {
  MouseButtons |= KDoubleClick;
}
