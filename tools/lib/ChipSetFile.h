#pragma once
// dat_mcp\mcpNNN.dat: per chip its attribute byte, its encounter weight and its battle
// background number. 1024 bytes.
#include <cstddef>

#include "tools/lib/ByteImage.h"

// Attribute bits of a chip.
namespace ChipBits {
constexpr unsigned ClosedTop = 0x08;
constexpr unsigned ClosedRight = 0x04;
constexpr unsigned ClosedBottom = 0x01;
constexpr unsigned ClosedLeft = 0x02;
constexpr unsigned Closed = 0x0F;
constexpr unsigned OverLayer = 0x10;
constexpr unsigned UpperFloor = 0x00;
constexpr unsigned LowerFloor = 0x20;
constexpr unsigned Stairs = 0x40;
constexpr unsigned Bridge = 0x60;
constexpr unsigned Water = 0x80;
}  // namespace ChipBits

class ChipSetFile {
 public:
  static constexpr std::size_t FileSize = 1024;

  ChipSetFile() : FImage(FileSize) {}

  ChipSetFile& Chip(int chip, unsigned attribute, unsigned encounterWeight, unsigned background) {
    FImage.U8(static_cast<std::size_t>(chip), attribute)
        .U8(256 + static_cast<std::size_t>(chip), encounterWeight)
        .U16(512 + 2 * static_cast<std::size_t>(chip), background);
    return *this;
  }

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
