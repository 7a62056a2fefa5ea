/*
 * Decodes pictures of 16 colours into an 8-bit surface. The file holds cell after cell, each as
 * four bit planes in a row, and the cells fill the surface from left to right, then downwards.
 * Sizes are checked before the surface is resized.
 */
#include "gen1/DataFiles.h"
#include "screen/TMyFile.h"

namespace {
// Larger files are no pictures of these games; the limits bound every size derived below.
constexpr std::size_t KMaxPictureFile = 32u << 20;
constexpr int64_t KMaxSide = 32767;
constexpr int64_t KMaxPixels = int64_t{256} << 20;
}  // namespace

bool LoadPlanarCells(TSurface& surface, int cellWidth, int cellHeight, int columns, int rows,
                     const std::string& fileName, bool keyed, uint8_t keyColour) {
  // Eight pixels share a byte, so the width must be a multiple of 8. Zero rows means that the
  // file's length decides.
  if (cellWidth <= 0 || cellWidth % 8 != 0 || cellHeight <= 0 || columns <= 0 || rows < 0) return false;
  std::vector<uint8_t> data;
  if (!MyFileReadWhole(fileName, data, KMaxPictureFile)) return false;
  const int64_t rowBytes = cellWidth / 8;
  const int64_t planeSize = rowBytes * cellHeight;
  const int64_t cellSize = planeSize * 4;
  int64_t cellRows = rows;
  if (rows == 0) {
    const int64_t cells = static_cast<int64_t>(data.size()) / cellSize;
    // Rounds up, so a last row that is only partly filled is kept: 10 cells in 4 columns need 3
    // rows.
    cellRows = (cells + columns - 1) / columns;
  }
  const int64_t width = int64_t{cellWidth} * columns, height = int64_t{cellHeight} * cellRows;
  // Each side is tested before the product, which therefore stays far inside 64 bits; the casts to
  // int below rely on these limits.
  if (width > KMaxSide || height > KMaxSide || width * height > KMaxPixels) return false;
  surface.SetSize(static_cast<int>(width), static_cast<int>(height));
  // One byte is written per pixel, so any other depth is refused.
  uint8_t* pixels = surface.BitCount() == 8 ? surface.Lock() : nullptr;
  if (!pixels) return false;
  // Bytes a short file lacks read as zero.
  auto byteAt = [&data](int64_t at) -> uint8_t {
    return at < static_cast<int64_t>(data.size()) ? data[static_cast<std::size_t>(at)] : 0;
  };
  const int64_t pitch = surface.Pitch();
  for (int64_t c = 0; c < columns * cellRows; ++c) {
    const int64_t base = c * cellSize;
    uint8_t* cell = pixels + (c / columns) * cellHeight * pitch + (c % columns) * cellWidth;
    for (int64_t y = 0; y < cellHeight; ++y)
      for (int64_t bx = 0; bx < rowBytes; ++bx) {
        const int64_t at = base + y * rowBytes + bx;
        const uint8_t p0 = byteAt(at), p1 = byteAt(at + planeSize);
        const uint8_t p2 = byteAt(at + 2 * planeSize), p3 = byteAt(at + 3 * planeSize);
        uint8_t* dst = cell + y * pitch + bx * 8;
        for (int bit = 0; bit < 8; ++bit) {
          const int s = 7 - bit;
          // The highest bit is the leftmost pixel, and plane 0 gives the lowest bit of the value.
          // Bits 1, 0, 1, 0 from planes 0 to 3 make 5, stored as colour 37.
          const int v = ((p0 >> s) & 1) | ((p1 >> s) & 1) << 1 | ((p2 >> s) & 1) << 2 | ((p3 >> s) & 1) << 3;
          dst[bit] = keyed && v == 0 ? keyColour : static_cast<uint8_t>(32 + v);
        }
      }
  }
  surface.Unlock();
  return true;
}
