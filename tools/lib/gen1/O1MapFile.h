#pragma once
// The world of a first-generation game as its 16 map files map00.dat .. map15.dat: each a block of
// 8 x 8 screens of 20 x 12 cells, 240 bytes a screen, screens in rows. 15,360 bytes a file.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/lib/ByteImage.h"

class O1World {
 public:
  static constexpr int Width = 640, Height = 384;
  static constexpr std::size_t MapFileSize = 15360;

  O1World() : FCells(static_cast<std::size_t>(Width) * Height, 0) {}
  O1World& Set(int x, int y, uint8_t pattern) {
    FCells.at(static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) = pattern;
    return *this;
  }
  O1World& Fill(int x, int y, int w, int h, uint8_t pattern) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c) Set(c, r, pattern);
    return *this;
  }
  uint8_t At(int x, int y) const {
    return FCells.at(static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x));
  }
  // The map file of block nn (block row nn div 4, column nn mod 4).
  ByteImage MapFile(int nn) const {
    ByteImage image(MapFileSize);
    for (int s = 0; s < 64; ++s)
      for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 20; ++c)
          image.U8(static_cast<std::size_t>(s * 240 + r * 20 + c),
                   At((nn % 4) * 160 + (s % 8) * 20 + c, (nn / 4) * 96 + (s / 8) * 12 + r));
    return image;
  }

 private:
  std::vector<uint8_t> FCells;
};
