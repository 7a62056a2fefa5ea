#pragma once
// The input component: 36 input states (up, down, left, right, buttons 1 to 32) polled once a frame
// from the keyboard (three keys per state) and joystick 0, and the mouse's relative motion.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

#include "platform/Keys.h"

constexpr int KInputStateCount = 36;

struct TJoystickState {
  bool Present = false;
  int X = 0;             // -1000 (left) to 1000 (right)
  int Y = 0;             // -1000 (up) to 1000 (down)
  uint32_t Buttons = 0;  // bit n: button n + 1
};

class TInputDevice {
 public:
  using TKeyAssign = std::array<std::array<TKeyCode, 3>, KInputStateCount>;

  // Reads the devices into States and moves the collected mouse motion into MouseDX and MouseDY.
  void Poll();
  bool State(int index) const { return index >= 0 && index < KInputStateCount && States[index]; }

  // Keys currently held, fed by the window system's key events (or by the headless driver).
  void SetKeyDown(TKeyCode key, bool down);
  bool KeyDown(TKeyCode key) const { return KeysDown[key & 0xFF]; }
  void ReleaseAllKeys() { KeysDown.reset(); }

  void AddMouseMotion(int dx, int dy) {
    FPendingDX += dx;
    FPendingDY += dy;
  }

  std::bitset<KInputStateCount> States;
  TKeyAssign KeyAssign{};
  int MouseDX = 0;
  int MouseDY = 0;
  bool UseDirectInput = true;  // kept for the settings; has no effect here
  int JoystickDeadZone = 50;   // in the 1000-per-direction units of the axes
  std::function<TJoystickState()> ReadJoystick;

 private:
  std::bitset<256> KeysDown;
  int FPendingDX = 0;
  int FPendingDY = 0;
};
