#pragma once
// One item of item.dat. Kinds 1 to 5 are equipment for slot kind - 1 and use the equipment
// fields; every other kind is a usable item and uses the usable-item fields. The fields of the
// other variant stay 0.
#include <array>
#include <cstdint>
#include <string>

struct TItemData {
  std::string Name;
  uint8_t Kind = 0;
  int32_t Price = 0;
  uint8_t Droppable = 0;

  // Equipment (kinds 1 to 5).
  uint16_t EquipMask = 0;
  uint8_t Elements = 0;
  int16_t AttackBonus = 0;
  int16_t DefenseBonus = 0;
  int16_t MagicBonus = 0;
  int16_t AgilityBonus = 0;
  uint8_t HitRate = 0;
  uint8_t StatusBits = 0;
  uint8_t StatusChance = 0;

  // Usable items (every other kind).
  uint8_t UseUp = 0;
  uint8_t SpellNumber = 0;
  int16_t HPGain = 0;
  int16_t MPGain = 0;
  uint8_t Cures = 0;
  uint16_t SwitchNumber = 0;

  bool IsEquipment() const { return Kind >= 1 && Kind <= 5; }
};

using TItemDatas = std::array<TItemData, 256>;
