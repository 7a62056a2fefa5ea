/*
 * Stores glyph bitmaps at their index in the font image and supplies a small built-in set.
 */
#include "tools/lib/GaijiFile.h"

GaijiFile& GaijiFile::Glyph(int index, const Rows& rows) {
  const std::size_t base = 32 + 32 * static_cast<std::size_t>(index);
  // High byte first, unlike ByteImage::U16, so that the leftmost pixels come first: 0x3800 is
  // stored as 38 00.
  for (std::size_t r = 0; r < 16; ++r)
    FImage.U8(base + 2 * r, rows[r] >> 8).U8(base + 2 * r + 1, rows[r] & 0xFF);
  return *this;
}

GaijiFile& GaijiFile::StandardGlyphs() {
  // A triangle pointing right.
  Glyph(33, {0x0000, 0x2000, 0x3800, 0x3E00, 0x3F80, 0x3FE0, 0x3FF8, 0x3FFE, 0x3FF8, 0x3FE0, 0x3F80, 0x3E00,
             0x3800, 0x2000, 0x0000, 0x0000});
  // An oval of checkered dots: every other pixel, so the XOR shadow stays light.
  Glyph(53, {0x0000, 0x0000, 0x0000, 0x0000, 0x0AA0, 0x1554, 0x2AAA, 0x5554, 0x2AAA, 0x1554, 0x0AA0, 0x0000,
             0x0000, 0x0000, 0x0000, 0x0000});
  // Points left; 55 has the same shape pointing right, and 57 points down.
  Glyph(54, {0, 0, 0, 0, 0x0100, 0x0700, 0x1F00, 0x7F00, 0x1F00, 0x0700, 0x0100, 0, 0, 0, 0, 0});
  Glyph(55, {0, 0, 0, 0, 0x8000, 0xE000, 0xF800, 0xFE00, 0xF800, 0xE000, 0x8000, 0, 0, 0, 0, 0});
  Glyph(57, {0, 0, 0x3FFE, 0x1FFC, 0x0FF8, 0x07F0, 0x03E0, 0x01C0, 0x0080, 0, 0, 0, 0, 0, 0, 0});
  return *this;
}
