// Filled by a later change: the settings file. Until then the defaults apply.
#include "shell/Settings.h"

#include "shell/TGameForm.h"

uint8_t WaitAnimation = 0;
uint8_t WindowTranslucency = 0;
uint8_t TranslucentWindows = 0;
uint8_t MaxTicksPerFrame = 1;
uint8_t DebugMode = 0;
uint8_t UseMIDI = 0;
uint8_t Use256Colours = 0;
uint8_t UseDirectInput = 1;
uint8_t UseMouse = 1;
std::array<uint8_t, 26> UsableDrives{};
uint16_t InMapMoveWait = 30;
uint16_t OtherMapMoveWait = 160;
uint8_t ShowFPS = 0;
std::array<uint8_t, 6> ButtonStates{0, 1, 2, 3, 4, 5};

void ResetSettingsGlobals() {
  WaitAnimation = 0;
  WindowTranslucency = 0;
  TranslucentWindows = 0;
  MaxTicksPerFrame = 1;
  DebugMode = 0;
  UseMIDI = 0;
  Use256Colours = 0;
  UseDirectInput = 1;
  UseMouse = 1;
  UsableDrives = {};
  InMapMoveWait = 30;
  OtherMapMoveWait = 160;
  ShowFPS = 0;
  ButtonStates = {0, 1, 2, 3, 4, 5};
}

void LoadSettings() {
  if (!GameForm) return;
  GameForm->BGMOn = 1;
  GameForm->SEOn = 1;
}
