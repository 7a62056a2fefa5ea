#pragma once
// The kit's planar 16-colour picture: 48 bytes of 16 RGB colours, optional skipped bytes, then
// frames of (mask plane,) colour planes 0 to 3. The frames are cut from one sheet canvas, left
// to right and top to bottom.
#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/lib/ByteImage.h"
#include "tools/lib/Canvas.h"

struct Rgb {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
};

// Header colours as stored: 16-level files keep 0..15 per component, full-level files 0..255.
using Colours16 = std::array<Rgb, 16>;

struct PlanarLayout {
  int FrameWidth;  // a multiple of 8
  int FrameHeight;
  bool Masked;
  std::size_t Skip = 0;
};

// Clear pixels of an unmasked picture are written as colour 0.
ByteImage EncodePlanar(const Canvas& sheet, const PlanarLayout& layout, const Colours16& colours);

// The size a planar file of that many frames has.
std::size_t PlanarFileSize(const PlanarLayout& layout, int frames);
