#pragma once
// The party and the state of the world that a save file keeps. player.dat sets the characters'
// definitions and the start of the game; the game start sets the rest.
#include <array>
#include <cstdint>
#include <string>

// A place to return or teleport to; Map -1 is none.
struct TTelepoPos {
  int16_t Map = -1;
  uint8_t X = 0;
  uint8_t Y = 0;
  std::string BGM;
};

struct TVehicle {
  int16_t Map = -1;
  uint8_t X = 0;
  uint8_t Y = 0;
  int16_t CharaSet = 0;
  uint8_t CharaIndex = 0;
  uint8_t AnimMode = 0;
  uint8_t FrameRow = 0;
  int16_t Level = 0;
};

struct TCharacterData {
  int16_t CharaSet = 0;
  uint8_t CharaIndex = 0;
  std::string Name;
  uint8_t Level = 1;
  uint8_t BreakLevel = 0;
  uint8_t MaxLevel = 1;
  std::array<uint8_t, 3> ExpCurve{};
  int32_t Exp = 0;
  int16_t HP = 0;
  int16_t MP = 0;
  // The six stats without equipment, in this order.
  int16_t MaxHP = 0;
  int16_t MaxMP = 0;
  int16_t Attack = 0;
  int16_t Defense = 0;
  int16_t Magic = 0;
  int16_t Agility = 0;
  std::array<int16_t, 6> StatBase{};
  std::array<int16_t, 6> StatGrowth{};
  // Slot j of the three lists belongs together.
  std::array<uint8_t, 30> LearnLevels{};
  std::array<uint8_t, 30> SpellList{};
  std::array<uint8_t, 30> Learned{};
  std::array<uint8_t, 5> Equipment{255, 255, 255, 255, 255};
  uint8_t Status = 0;
};

struct TPlayerData {
  std::array<TCharacterData, 12> Characters;
  int16_t Map = 0;
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t Visible = 1;
  uint8_t PartySize = 0;
  std::array<uint8_t, 5> Party{255, 255, 255, 255, 255};
  int32_t Gold = 0;
  std::string ShipBGM;
  std::string AirshipBGM;
  std::string BattleBGM;
  std::string StartBGM;
  TVehicle Ship;
  TVehicle Airship;

  // The player's step state.
  uint8_t FrameRow = 0;
  uint8_t Facing = 3;
  int8_t SlideX = 0;
  int8_t SlideY = 0;
  uint8_t StepSpeed = 0;
  int16_t Altitude = 0;
  int16_t Climb = 0;
  uint8_t Riding = 0;
  int16_t Level = 2;
  int16_t PendingLevel = 255;
  uint8_t OnBridge = 0;
  uint8_t MovedByRoute = 0;
  uint8_t OrderEntryHidden = 0;
  uint8_t FacingLocked = 0;

  TTelepoPos ReturnPoint;
  std::array<TTelepoPos, 32> TeleportPoints;
  uint8_t TeleportCount = 0;
  uint8_t ReturnForbidden = 0;
  uint8_t TeleportForbidden = 0;
};
