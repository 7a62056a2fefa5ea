// Filled by a later change: input processing, the function keys and the mouse.
#include "platform/Keys.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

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
  for (int i = 0; i < 6; ++i) {
    const int s = ButtonStates[i];
    const bool pressed = DXInput.State(s);
    if (pressed && OnKey.Assigned()) {
      const uint8_t c = KeyCounters[s];
      auto hook = OnKey;
      if (c == 0)
        hook(i, 0);
      else if (c > 16)
        hook(i, 1), KeyCounters[s] = c / 2;
      else
        hook(i, 2);
      KeyCounters[s] += 1;
    } else if (pressed) {
      KeyCounters[s] = 1;
    } else {
      KeyCounters[s] = 0;
    }
  }
}

void TGameForm::GlideMouse(int16_t, int16_t) {}

void TGameForm::DXDrawKeyDown(TKeyCode key, bool, bool repeat) {
  if (repeat) return;
  if (key == vk::F1) ShowFPS = !ShowFPS;
}

void TGameForm::DXDrawKeyUp(TKeyCode, bool) {}
void TGameForm::DXDrawMouseDown(TMouseButton) {}
void TGameForm::DXDrawMouseUp(TMouseButton) {}
void TGameForm::DXDrawDblClick() {}
void TGameForm::CaptureScreen(const std::string&) {}
