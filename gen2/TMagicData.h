#pragma once
// One spell of magic.dat. What the kind, effect bits and factors do is up to the battle and the
// field magic; this record only carries them.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Types.h"

struct TMagicData {
  std::string Name;
  uint8_t Kind = 0;
  uint16_t SwitchNumber = 0;
  std::array<uint8_t, 3> Effect{};
  uint16_t Power = 0;
  uint8_t Factor1 = 0;
  uint8_t Factor2 = 0;
  uint8_t Variance = 0;
  uint8_t HitRate = 0;
  uint8_t Cost = 0;
  uint8_t Flash = 0;
  TRGBQuad FlashColour;
  uint8_t MessageKind = 0;
  uint8_t Sound = 0;
  std::string Message;
};

using TMagicDatas = std::array<TMagicData, 256>;
