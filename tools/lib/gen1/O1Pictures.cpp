/*
 * Turns canvases, colours and chip codes into the byte layouts of the picture files. A sheet is
 * cut into cells, and each cell's pixels are spread over four bit planes stored one after another.
 */
#include "tools/lib/gen1/O1Pictures.h"

#include <stdexcept>

ByteImage EncodePlanarCells(const Canvas& sheet, int cellWidth, int cellHeight) {
  // Eight pixels share a byte, so the width must be a multiple of 8, and the cells must cover the
  // sheet exactly.
  if (cellWidth <= 0 || cellWidth % 8 != 0 || cellHeight <= 0 || sheet.Width() % cellWidth != 0 ||
      sheet.Height() % cellHeight != 0)
    throw std::invalid_argument("cell size");
  const int columns = sheet.Width() / cellWidth, rows = sheet.Height() / cellHeight;
  const std::size_t rowBytes = static_cast<std::size_t>(cellWidth / 8);
  // A 16 x 16 cell has 2 bytes a row and 32 a plane, so it takes 128 bytes.
  const std::size_t plane = rowBytes * static_cast<std::size_t>(cellHeight);
  ByteImage image(plane * 4 * static_cast<std::size_t>(columns * rows));
  for (int c = 0; c < columns * rows; ++c) {
    const int ox = (c % columns) * cellWidth, oy = (c / columns) * cellHeight;
    const std::size_t base = static_cast<std::size_t>(c) * plane * 4;
    for (int y = 0; y < cellHeight; ++y)
      for (std::size_t b = 0; b < rowBytes; ++b) {
        unsigned bits[4] = {0, 0, 0, 0};
        for (int p = 0; p < 8; ++p) {
          uint8_t v = sheet.At(ox + static_cast<int>(b) * 8 + p, oy + y);
          if (v == Canvas::Clear) v = 0;
          // Bit q of the colour goes to plane q, leftmost pixel in the top bit: colour 5 at p = 0
          // sets 0x80 in planes 0 and 2.
          for (int q = 0; q < 4; ++q)
            if (v & (1u << q)) bits[q] |= 0x80u >> p;
        }
        const std::size_t at = base + static_cast<std::size_t>(y) * rowBytes + b;
        for (std::size_t q = 0; q < 4; ++q) image.U8(at + q * plane, bits[q]);
      }
  }
  return image;
}

ByteImage EncodePalette16(const Colours16& colours) {
  ByteImage image(48);
  for (std::size_t i = 0; i < 16; ++i)
    image.U8(3 * i, colours[i].Red).U8(3 * i + 1, colours[i].Green).U8(3 * i + 2, colours[i].Blue);
  return image;
}

O1PatternFile& O1PatternFile::Pattern(int p, unsigned topLeft, unsigned topRight, unsigned bottomLeft,
                                      unsigned bottomRight) {
  const std::size_t at = static_cast<std::size_t>(p) * 8;
  FImage.U16(at, topLeft).U16(at + 2, topRight).U16(at + 4, bottomLeft).U16(at + 6, bottomRight);
  return *this;
}
