#pragma once
// The records of item.dat and magic.dat.
#include <array>
#include <cstdint>
#include <string>

struct TO1ItemData {
  std::string Name;
  // 0: the item cannot be sold.
  uint16_t Price = 0;
  // 1 weapon, 2 armour, 3 shield, 4 helmet, 5 ring (slot kind - 1); 7 HP and 8 MP recovery;
  // 9 and 10 status cures; any other kind has no use.
  uint8_t Kind = 0;
  // The stat bonus of equipment, the amount a recovery item restores.
  int16_t Power = 0;
  // Bit c set: character c may equip it.
  uint8_t EquipMask = 0;
};

struct TO1MagicData {
  std::string Name;
  uint8_t Cost = 0;
};

using TO1ItemDatas = std::array<TO1ItemData, 128>;
using TO1MagicDatas = std::array<TO1MagicData, 32>;
