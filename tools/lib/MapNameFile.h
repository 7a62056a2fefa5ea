/*
 * Keeps the map names in one image of fixed-width slots: Name writes its text at map times 16, so
 * map 12 begins at byte 192, with map from 0 to 999.
 */
#pragma once
// dat_rpg\mapname.dat: 1000 names of 16 bytes, one per map number.
#include <cstddef>
#include <string_view>

#include "tools/lib/ByteImage.h"

class MapNameFile {
 public:
  static constexpr std::size_t NameWidth = 16;
  static constexpr std::size_t FileSize = 1000 * NameWidth;

  MapNameFile() : FImage(FileSize) {}

  MapNameFile& Name(int map, std::string_view text) {
    FImage.Text(static_cast<std::size_t>(map) * NameWidth, NameWidth, text);
    return *this;
  }
  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
