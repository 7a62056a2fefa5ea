#pragma once
// dat_rpg\gaiji.dat: a 32-byte header and 256 glyphs of 16 rows by 16 pixels (2 bytes a row,
// most significant bit leftmost). 8224 bytes.
#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/lib/ByteImage.h"

class GaijiFile {
 public:
  static constexpr std::size_t FileSize = 8224;
  using Rows = std::array<uint16_t, 16>;

  GaijiFile() : FImage(FileSize) {}

  GaijiFile& Glyph(int index, const Rows& rows);
  // The glyphs every window needs: selection cursor (33), airship shadow (53), scroll arrows
  // (54, 55) and the wait marker (57), drawn for this builder.
  GaijiFile& StandardGlyphs();

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
