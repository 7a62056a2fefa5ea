#pragma once
// The records of player.dat: the eight characters and the start of a new game.
#include <array>
#include <cstdint>
#include <string>

struct TO1CharacterData {
  std::string Name;
  uint8_t StartLevel = 0;
  // The attack-and-defence growth serves attack, defence and base defence alike.
  uint8_t AttackGrowth = 0;
  uint8_t AgilityGrowth = 0;
  uint8_t HPGrowth = 0;
  uint8_t MPGrowth = 0;
  uint8_t LuckGrowth = 0;
  // NN of the character's \chrNN.dat.
  uint8_t Picture = 0;
  // Spell i is known from level LearnLevels[i] on.
  std::array<uint8_t, 32> LearnLevels{};
};

// Positions are map positions: a screen number and a cell within the screen.
struct TO1StartData {
  uint16_t StartScreen = 0;
  uint8_t StartCell = 0;
  uint16_t StartGold = 0;
  uint8_t StartBGM = 0;
  // Character numbers; 8 and above empty.
  std::array<uint8_t, 4> StartParty{};
  uint16_t ShipScreen = 0;
  uint8_t ShipCell = 0;
  uint8_t ShipPicture = 0;
  uint16_t Vehicle2Screen = 0;
  uint8_t Vehicle2Cell = 0;
  uint8_t Vehicle2Picture = 0;
  uint8_t ShipBGM = 0;
};

using TO1CharacterDatas = std::array<TO1CharacterData, 8>;
