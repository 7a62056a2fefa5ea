#pragma once
// The player's settings, read from "Mirelo.ini" beside the program and in the game folder, and the
// global switches that the rest of the player reads where it uses them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The values of both files while they are read; starts with the defaults.
struct TSettings {
  uint8_t WaitAnimation = 0;
  uint8_t BGMOn = 1;
  uint8_t SEOn = 1;
  uint16_t BGMVolume = 256;  // 0 to 255; 256 and above leave the music component alone
  uint16_t SoundVolume = 256;
  uint8_t WindowTranslucency = 0;
  uint8_t PadSwap = 0;
  uint8_t FrameSkip = 0;
  uint8_t UseMIDI = 0;
  std::string Font;  // Shift-JIS; empty: the form's font stays
  std::array<uint8_t, 26> Drives{};
  uint8_t DebugMode = 0;
  uint16_t InMapMoveWait = 30;
  uint16_t OtherMapMoveWait = 160;
  uint8_t Use256Colours = 0;
  uint8_t UseDirectInput = 1;
  uint8_t UseMouse = 1;
  bool operator==(const TSettings&) const = default;
};

// The defaults: the drives are those present on this machine.
TSettings DefaultSettings();

// One line of a settings file, in Shift-JIS.
void ParseSettingLine(TSettings& settings, std::string_view line);
void ParseOnOff(std::string_view value, uint8_t& flag);
void ParseDebugMode(std::string_view value, uint8_t& mode);
void ParseDrives(std::string_view value, std::array<uint8_t, 26>& drives);

// The bytes of a settings file as Shift-JIS: a byte-order mark is dropped, and a file that is valid
// UTF-8 with non-ASCII characters (as Linux editors write it) is converted.
std::string SettingsFileText(std::string_view bytes);
// Parses every line of the file; false (nothing changed) when it cannot be read.
bool ReadSettingsFile(TSettings& settings, const std::string& path);

// Volume setting 0 to 255 as hundredths of a decibel for the music component.
int32_t VolumeFromSetting(uint16_t volume);

// The font of that name in the list (Shift-JIS names): an exact match first, else the last one
// equal when upper-cased or when blanks are removed; empty when none matches.
std::string MatchFontName(const std::vector<std::string>& fonts, const std::string& wanted);
// The installed fonts as Shift-JIS names; tests may replace it.
extern std::function<std::vector<std::string>()> ScreenFontSource;

// Applies a settings record to the form (GameForm, when there is one) and the globals.
void ApplySettings(const TSettings& settings);

// Reads both settings files and applies them to the form (GameForm) and the globals.
void LoadSettings();
// Puts every global back to its state before any settings were read (for tests).
void ResetSettingsGlobals();

// The program's folder, with a final "/", as the settings file and the screen captures see it.
// Tests point it elsewhere with ProgramFolderOverride.
std::string PlayerProgramFolder();
extern std::string ProgramFolderOverride;
