#pragma once
// The records of dat_rpg\enemy.dat, kept as they are stored: 256 enemies of 80 bytes, then 256
// enemy groups of 22 bytes. Every number in them is a byte or a fixed-width little-endian field,
// so any file content is a valid record; enemy and item numbers are bytes and index 256-entry
// tables.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "gen2/LittleEndian.h"

// Action slot kinds 0 to 6 are actions, 7 to 20 properties read at set-up.
namespace EnemyKind {
constexpr uint8_t FirstProperty = 7;
constexpr uint8_t LastFlag = 11;  // kinds 7 to 11 are plain flags
constexpr uint8_t TwiceARound = 12;
constexpr uint8_t ThriceARound = 13;
constexpr uint8_t CounterSpell = 14;
constexpr uint8_t FirstElementCounter = 15;
constexpr uint8_t LastElementCounter = 20;
}  // namespace EnemyKind

struct TEnemyAction {
  uint8_t Kind;
  uint8_t Value;
};

struct TEnemyData {
  uint8_t Name[17];
  uint8_t Picture;  // NNN of ens/enl NNN.egd
  TLEInt32 Exp;
  TLEInt32 Gold;
  TLEInt32 HP;
  TLEInt16 MP;  // 9999 or more: spells cost nothing
  TLEInt16 Attack;
  TLEInt16 Defense;
  TLEInt16 Magic;
  TLEInt16 Agility;
  uint8_t Resistances[5];  // 20 two-bit codes, the highest two bits of each byte first
  uint8_t Unread1;
  uint8_t EscapeRate;  // percent
  uint8_t DropRate;    // percent
  uint8_t DropItem;
  TLEInt32 TransformHP;
  uint8_t TransformInto;  // 255 none
  TEnemyAction Actions[8];
  uint8_t Size;  // 0 small picture, else large
  uint8_t Unread2[9];

  std::string NameText() const;
  // The resistance level (64 normal, 32 half, 0 immune, 128 double) of index 0 to 19.
  uint8_t ResistanceLevel(int index) const;
  bool Large() const { return Size != 0; }
};

struct TEnemyGroupData {
  uint8_t Name[17];
  uint8_t Enemies[5];  // in screen order, 255 empty
};

static_assert(sizeof(TEnemyData) == 80 && alignof(TEnemyData) == 1);
static_assert(offsetof(TEnemyData, Resistances) == 40 && offsetof(TEnemyData, Actions) == 54);
static_assert(offsetof(TEnemyData, Size) == 70);
static_assert(sizeof(TEnemyGroupData) == 22 && alignof(TEnemyGroupData) == 1);
static_assert(std::is_trivially_copyable_v<TEnemyData> && std::is_trivially_copyable_v<TEnemyGroupData>);

using TEnemyDatas = std::array<TEnemyData, 256>;
using TEnemyGroupDatas = std::array<TEnemyGroupData, 256>;
