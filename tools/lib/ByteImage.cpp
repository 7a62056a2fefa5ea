/*
 * Writes range-checked values into a byte vector at given offsets. The fixed-offset writers test
 * the value and the span before they touch a byte, so a throw from them leaves the image
 * unchanged, and they return the image so calls can be chained. They work within the current size;
 * the append functions lengthen the image and return where the new bytes begin.
 */
#include "tools/lib/ByteImage.h"

#include <stdexcept>
#include <string>

void ByteImage::Check(std::size_t offset, std::size_t count) const {
  // Compares with the space left, since offset + count could wrap around. In an image of 10 bytes,
  // offset 8 takes a count of 2 but not 3; offset 10 passes only with count 0.
  if (offset > FBytes.size() || count > FBytes.size() - offset)
    throw std::out_of_range("write of " + std::to_string(count) + " bytes at " + std::to_string(offset) +
                            " outside an image of " + std::to_string(FBytes.size()));
}

ByteImage& ByteImage::U8(std::size_t offset, unsigned value) {
  if (value > 0xFF) throw std::out_of_range("byte value " + std::to_string(value));
  Check(offset, 1);
  FBytes[offset] = static_cast<uint8_t>(value);
  return *this;
}

ByteImage& ByteImage::U16(std::size_t offset, unsigned value) {
  if (value > 0xFFFF) throw std::out_of_range("16-bit value " + std::to_string(value));
  Check(offset, 2);
  FBytes[offset] = static_cast<uint8_t>(value & 0xFF);
  FBytes[offset + 1] = static_cast<uint8_t>(value >> 8);
  return *this;
}

ByteImage& ByteImage::I16(std::size_t offset, int value) {
  if (value < -32768 || value > 32767)
    throw std::out_of_range("signed 16-bit value " + std::to_string(value));
  // The mask keeps the two's complement bits and satisfies U16's range test: -2 becomes 0xFFFE,
  // stored as FE FF.
  return U16(offset, static_cast<unsigned>(value) & 0xFFFFu);
}

ByteImage& ByteImage::I32(std::size_t offset, int64_t value) {
  // Takes signed and unsigned 32-bit values alike: -1 and 4294967295 both store FF FF FF FF.
  if (value < INT32_MIN || value > UINT32_MAX)
    throw std::out_of_range("32-bit value " + std::to_string(value));
  Check(offset, 4);
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) FBytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
  return *this;
}

ByteImage& ByteImage::Text(std::size_t offset, std::size_t width, std::string_view text) {
  // A text as long as its field fits, but then no NUL follows it.
  if (text.size() > width)
    throw std::length_error("text of " + std::to_string(text.size()) + " bytes in a field of " +
                            std::to_string(width));
  Check(offset, width);
  for (std::size_t i = 0; i < width; ++i)
    FBytes[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
  return *this;
}

ByteImage& ByteImage::Raw(std::size_t offset, const std::vector<uint8_t>& bytes) {
  Check(offset, bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) FBytes[offset + i] = bytes[i];
  return *this;
}

ByteImage& ByteImage::Raw(std::size_t offset, std::string_view bytes) {
  Check(offset, bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) FBytes[offset + i] = static_cast<uint8_t>(bytes[i]);
  return *this;
}

ByteImage& ByteImage::Fill(std::size_t offset, std::size_t count, uint8_t value) {
  Check(offset, count);
  for (std::size_t i = 0; i < count; ++i) FBytes[offset + i] = value;
  return *this;
}

std::size_t ByteImage::Append(const std::vector<uint8_t>& bytes) {
  const std::size_t at = FBytes.size();
  FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
  return at;
}

std::size_t ByteImage::AppendU16(unsigned value) {
  const std::size_t at = FBytes.size();
  // The image has to grow first, since U16 writes only inside the current size.
  FBytes.resize(at + 2);
  U16(at, value);
  return at;
}

uint8_t ByteImage::At(std::size_t offset) const {
  Check(offset, 1);
  return FBytes[offset];
}
