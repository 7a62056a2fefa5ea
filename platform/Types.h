#pragma once
// Plain value types shared by the platform layer and the player.
#include <array>
#include <cstdint>

// One colour table entry, stored blue, green, red, reserved as in the kit's bitmaps.
struct TRGBQuad {
  uint8_t Blue = 0;
  uint8_t Green = 0;
  uint8_t Red = 0;
  uint8_t Reserved = 0;
  bool operator==(const TRGBQuad&) const = default;
};

using TPaletteTable = std::array<TRGBQuad, 256>;

inline TRGBQuad RGB(uint8_t r, uint8_t g, uint8_t b) {
  return TRGBQuad{b, g, r, 0};
}

// Left/Top inclusive, Right/Bottom exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

inline TRect Bounds(int x, int y, int w, int h) {
  return TRect{x, y, x + w, y + h};
}
