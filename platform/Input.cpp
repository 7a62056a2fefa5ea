/*
 * Folds the held keys and the joystick into one bit per input state, rebuilt from nothing at each
 * Poll, and hands over the mouse motion gathered since the previous one.
 */
#include "platform/Input.h"

void TInputDevice::SetKeyDown(TKeyCode key, bool down) {
  KeysDown[key & 0xFF] = down;
}

void TInputDevice::Poll() {
  States.reset();
  for (int s = 0; s < KInputStateCount; ++s)
    for (TKeyCode k : KeyAssign[s])
      if (k != 0 && KeysDown[k & 0xFF]) States[s] = true;
  if (ReadJoystick) {
    const TJoystickState j = ReadJoystick();
    if (j.Present) {
      if (j.Y < -JoystickDeadZone) States[0] = true;
      if (j.Y > JoystickDeadZone) States[1] = true;
      if (j.X < -JoystickDeadZone) States[2] = true;
      if (j.X > JoystickDeadZone) States[3] = true;
      // Button bits 0 to 31 fill states 4 to 35, the last one.
      for (int b = 0; b < 32; ++b)
        if (j.Buttons & (1u << b)) States[4 + b] = true;
    }
  }
  MouseDX = FPendingDX;
  MouseDY = FPendingDY;
  FPendingDX = FPendingDY = 0;
}
