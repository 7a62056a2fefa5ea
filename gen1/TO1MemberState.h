#pragma once
// The state of one character of player.dat, whether in the party or not.
#include <array>
#include <cstdint>

struct TO1MemberState {
  // Status bits. A paralysed member counts as fallen when the party is checked for a wipe.
  static constexpr uint8_t Poisoned = 0x80, Paralysed = 0x40;

  int16_t HP = 0;
  int16_t MP = 0;
  int16_t MaxHP = 0;
  int16_t MaxMP = 0;
  int16_t Attack = 0;
  int16_t Defence = 0;
  int16_t Agility = 0;
  int16_t BaseDefence = 0;
  int16_t Luck = 0;
  uint8_t Level = 0;
  uint8_t Status = 0;
  int32_t Exp = 0;
  // Weapon, armour, shield, helmet, ring; 128 and above empty.
  std::array<uint8_t, 5> Equipment{};
};

using TO1MemberStates = std::array<TO1MemberState, 8>;
