#pragma once
// Where the elements sit among the three effect bytes of an action (index 0 is effect byte 1),
// and the resistance level each one is weighed with.
#include <array>
#include <cstdint>

struct TElementBit {
  std::size_t Byte;  // 0..2 for effect bytes 1..3
  uint8_t Bit;
  std::size_t Resistance;
};

// Elements 0..5: effect byte 2 bits 0x02, 0x01, effect byte 3 bits 0x80, 0x40, 0x20, 0x10.
inline constexpr std::array<TElementBit, 6> ElementBits{
    {{1, 0x02, 14}, {1, 0x01, 15}, {2, 0x80, 16}, {2, 0x40, 17}, {2, 0x20, 18}, {2, 0x10, 19}}};

inline bool CarriesElement(const std::array<uint8_t, 3>& effects, int element) {
  const TElementBit& e = ElementBits[static_cast<std::size_t>(element)];
  return effects[e.Byte] & e.Bit;
}
