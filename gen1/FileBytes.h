#pragma once
// Fields of a first-generation file image read whole into memory (ReadDataFile): little-endian
// numbers standing unaligned and Shift-JIS names of 17 bytes. Offsets are the records' own, always
// inside the image the reader asked for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/Helpers.h"

inline uint16_t U16At(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
inline int16_t I16At(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<int16_t>(U16At(b, at));
}
// The name ends at the first NUL or after 17 bytes.
inline std::string NameAt(const std::vector<uint8_t>& b, std::size_t at) {
  constexpr std::size_t width = 17;
  if (at + width > b.size()) return std::string();
  return BufToStr(b.data() + at, static_cast<int>(width));
}
