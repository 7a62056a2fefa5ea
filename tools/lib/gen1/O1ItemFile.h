/*
 * Fills fixed-size item and spell tables in memory, one record per call, at index * RecordSize.
 * Calls chain and may come in any order, and a repeated index writes over the same fields. Image
 * gives the bytes to save or to patch directly.
 */
#pragma once
// item.dat (128 records of 26 bytes) and magic.dat (32 records of 20 bytes) of a first-generation
// game.
#include <cstddef>
#include <string_view>

#include "tools/lib/ByteImage.h"

class O1ItemFile {
 public:
  static constexpr std::size_t RecordSize = 26;
  static constexpr std::size_t FileSize = 3328;

  O1ItemFile() : FImage(FileSize) {}

  // kind: 1 weapon .. 5 ring, 7 HP and 8 MP recovery, 9 and 10 cures.
  O1ItemFile& Item(int i, std::string_view name, unsigned price, unsigned kind, int power,
                   unsigned equipMask) {
    const std::size_t at = static_cast<std::size_t>(i) * RecordSize;
    // The fields end at byte 22 of the record; bytes 23 to 25 are not written here. Item 1 starts
    // at 26, so its price is at 43.
    FImage.Text(at, 17, name)
        .U16(at + 17, price)
        .U8(at + 19, kind)
        .I16(at + 20, power)
        .U8(at + 22, equipMask);
    return *this;
  }

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};

class O1MagicFile {
 public:
  static constexpr std::size_t RecordSize = 20;
  static constexpr std::size_t FileSize = 640;

  O1MagicFile() : FImage(FileSize) {}

  O1MagicFile& Spell(int i, std::string_view name, unsigned cost) {
    const std::size_t at = static_cast<std::size_t>(i) * RecordSize;
    FImage.Text(at, 17, name).U8(at + 17, cost);
    return *this;
  }

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
