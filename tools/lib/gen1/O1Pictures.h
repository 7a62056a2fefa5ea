#pragma once
// The pictures and colours of a first-generation game: headerless planar cell pictures (title,
// map chips, character sheets and sprites), 16-colour palette files, and mappatn.dat.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/lib/ByteImage.h"
#include "tools/lib/Canvas.h"
#include "tools/lib/PlanarPicture.h"

// The cells of a sheet, left to right and top to bottom, each as 4 planes of rows; Clear pixels
// are written as colour 0.
ByteImage EncodePlanarCells(const Canvas& sheet, int cellWidth, int cellHeight);

// 16 colours of red, green, blue levels 0..15 (stored as given).
ByteImage EncodePalette16(const Colours16& colours);

// mappatn.dat: 256 patterns of 4 chip codes (top-left, top-right, bottom-left, bottom-right).
class O1PatternFile {
 public:
  static constexpr std::size_t FileSize = 2048;
  O1PatternFile() : FImage(FileSize) {}
  O1PatternFile& Pattern(int p, unsigned topLeft, unsigned topRight, unsigned bottomLeft,
                         unsigned bottomRight);
  // Every quarter of the pattern the same chip.
  O1PatternFile& Solid(int p, unsigned chip) { return Pattern(p, chip, chip, chip, chip); }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
