#pragma once
// A chip set's attribute file, dat_mcp\mcpNNN.dat: per chip its attribute, its encounter weight and
// its battle background.
#include <cstddef>
#include <cstdint>

#include "gen2/LittleEndian.h"

struct TChipSetData {
  uint8_t Attributes[256];
  uint8_t EncounterWeights[256];
  TLE16 BattleBackgrounds[256];
};

static_assert(sizeof(TChipSetData) == 1024 && alignof(TChipSetData) == 1);

// Bits of a chip attribute.
namespace ChipAttribute {
constexpr uint8_t ClosedTop = 0x08;
constexpr uint8_t ClosedRight = 0x04;
constexpr uint8_t ClosedBottom = 0x01;
constexpr uint8_t ClosedLeft = 0x02;
constexpr uint8_t OverLayer = 0x10;
constexpr uint8_t FloorClass = 0x60;
constexpr uint8_t UpperFloor = 0x00;
constexpr uint8_t LowerFloor = 0x20;
constexpr uint8_t Stairs = 0x40;
constexpr uint8_t Bridge = 0x60;
constexpr uint8_t Water = 0x80;
}  // namespace ChipAttribute
