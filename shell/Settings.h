#pragma once
// The player's settings, read from "Mirelo.ini" beside the program and in the game folder, and the
// global switches that the rest of the player reads where it uses them.
#include <array>
#include <cstdint>

extern uint8_t WaitAnimation;
extern uint8_t WindowTranslucency;
extern uint8_t TranslucentWindows;
extern uint8_t MaxTicksPerFrame;
extern uint8_t DebugMode;  // 0 OFF, 1 ON, 2 SPECIAL
extern uint8_t UseMIDI;
extern uint8_t Use256Colours;
extern uint8_t UseDirectInput;
extern uint8_t UseMouse;
extern std::array<uint8_t, 26> UsableDrives;
extern uint16_t InMapMoveWait;
extern uint16_t OtherMapMoveWait;
extern uint8_t ShowFPS;
extern std::array<uint8_t, 6> ButtonStates;

// Reads both settings files and applies them to the form (GameForm) and the globals.
void LoadSettings();
// Puts every global back to its state before any settings were read (for tests).
void ResetSettingsGlobals();
