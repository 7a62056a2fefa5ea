#pragma once
// The records a battle works on: one per enemy slot, one per party position, the commands of
// every combatant and the one action being carried out.
#include <array>
#include <cstdint>

// Resistance indexes: 2..7 the statuses of bits 0x01..0x20, 8 instant death, 10..13 lowering of
// attack, defence, magic and agility, 14..19 the elements 0..5. Levels are factors over 64.
namespace Resistance {
constexpr int Count = 20;
constexpr int FirstElement = 14;
constexpr uint8_t Normal = 64;
constexpr uint8_t Half = 32;
}  // namespace Resistance

// Status bits of members and enemies.
namespace StatusBit {
constexpr uint8_t Poison = 0x01;
constexpr uint8_t Blinded = 0x04;  // halves the hit rate, bars spells that use the magic stat
constexpr uint8_t Confusion = 0x08;
constexpr uint8_t Sleep = 0x10;
constexpr uint8_t Immobile = 0x20;
constexpr uint8_t Dead = 0x40;
}  // namespace StatusBit

struct TBattleEnemy {
  uint8_t EnemyNumber = 0;
  uint8_t Present = 0;  // takes part (cleared when it flees)
  uint8_t Visible = 0;  // its picture is drawn
  int32_t X = 0, Y = 0;
  int32_t HP = 0, MP = 0, MaxHP = 0, MaxMP = 0;
  int32_t Attack = 0, Defense = 0, Magic = 0, Agility = 0;
  int32_t BaseAttack = 0, BaseDefense = 0, BaseMagic = 0, BaseAgility = 0;
  uint8_t Status = 0;
  uint8_t BlinkCounter = 0;
  uint8_t ReviveCountdown = 0;  // rounds until it comes back, 0 none
  uint8_t Charged = 0;
  std::array<uint8_t, Resistance::Count> Resistances{};
  uint8_t ActionsPerRound = 1;
  uint8_t ActionsLeft = 0;
  // Properties 7 to 11 present.
  std::array<uint8_t, 5> Properties{};
  uint8_t CounterSpell = 255;
  std::array<uint8_t, 6> ElementCounterSpells{255, 255, 255, 255, 255, 255};
  uint8_t ForcedSpell = 255;
  uint8_t ForcedTarget = 0;
};

struct TBattleMember {
  int32_t HP = 0, MP = 0;
  // Effective values with equipment.
  int32_t Attack = 0, Defense = 0, Magic = 0, Agility = 0;
  int32_t BaseAttack = 0, BaseDefense = 0, BaseMagic = 0, BaseAgility = 0;
  uint8_t Status = 0;
  std::array<uint8_t, Resistance::Count> Resistances{};
};

namespace BattleCommand {
constexpr uint8_t Attack = 0, Magic = 1, Item = 2, Defend = 3, Flee = 4, DoubleAttack = 5, Charge = 6,
                  PoisonAttack = 7, Auto = 254, None = 255;
constexpr uint8_t WholeSide = 5;
}  // namespace BattleCommand

struct TBattleCommand {
  uint8_t Command = BattleCommand::None;
  uint8_t Number = 0;       // spell or item
  uint8_t TargetSide = 0;   // 0 party, 1 enemies
  uint8_t TargetIndex = 0;  // position or slot, 5 the whole side
};

struct TBattleAction {
  uint8_t ActorSide = 0;
  uint8_t TargetSide = 0;
  uint8_t ActorIndex = 0;  // during command input: the member whose command is entered
  uint8_t TargetIndex = 0;
  uint8_t Number = 0;  // spell or item
  uint8_t CurrentTarget = 255;
  uint8_t StepCounter = 0;
  uint8_t FollowUpTerm = 255;
  uint8_t Forced = 0;
  std::array<uint8_t, 3> Effects{};
};

// Battle results as the starting event reads them.
namespace BattleResult {
constexpr uint8_t Won = 18, Lost = 19, Escaped = 20;
}  // namespace BattleResult
