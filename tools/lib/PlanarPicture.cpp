/*
 * Cuts a sheet canvas into equal frames and writes them as a planar picture. EncodePlanar checks
 * the sizes, allocates the whole image by PlanarFileSize and then writes bytes at computed places,
 * so the size formula and the offsets in the loops must be changed together.
 */
#include "tools/lib/PlanarPicture.h"

#include <stdexcept>

// A masked 32 x 32 frame has planes of 32 * 4 = 128 bytes, so one frame without skipped bytes
// makes 48 + 5 * 128 = 688.
std::size_t PlanarFileSize(const PlanarLayout& layout, int frames) {
  const std::size_t plane = static_cast<std::size_t>(layout.FrameHeight) * (layout.FrameWidth / 8);
  return 48 + layout.Skip + static_cast<std::size_t>(frames) * plane * (layout.Masked ? 5 : 4);
}

ByteImage EncodePlanar(const Canvas& sheet, const PlanarLayout& layout, const Colours16& colours) {
  if (layout.FrameWidth <= 0 || layout.FrameWidth % 8 != 0 || layout.FrameHeight <= 0)
    throw std::invalid_argument("frame size");
  // A partial frame at the right or bottom edge is refused, not dropped.
  if (sheet.Width() % layout.FrameWidth != 0 || sheet.Height() % layout.FrameHeight != 0)
    throw std::invalid_argument("sheet is not a whole number of frames");
  const int perRow = sheet.Width() / layout.FrameWidth;
  const int rows = sheet.Height() / layout.FrameHeight;
  const int frames = perRow * rows;
  const std::size_t rowBytes = static_cast<std::size_t>(layout.FrameWidth) / 8;
  const std::size_t plane = static_cast<std::size_t>(layout.FrameHeight) * rowBytes;
  const std::size_t planes = layout.Masked ? 5 : 4;

  ByteImage image(PlanarFileSize(layout, frames));
  for (int i = 0; i < 16; ++i)
    image.U8(3 * i, colours[i].Red).U8(3 * i + 1, colours[i].Green).U8(3 * i + 2, colours[i].Blue);

  for (int k = 0; k < frames; ++k) {
    // Frames are numbered along the rows: with 4 frames a row, frame 6 is column 2 of row 1.
    const int ox = (k % perRow) * layout.FrameWidth;
    const int oy = (k / perRow) * layout.FrameHeight;
    const std::size_t frame = 48 + layout.Skip + static_cast<std::size_t>(k) * plane * planes;
    for (int y = 0; y < layout.FrameHeight; ++y)
      for (std::size_t b = 0; b < rowBytes; ++b) {
        unsigned mask = 0, bits[4] = {0, 0, 0, 0};
        for (int p = 0; p < 8; ++p) {
          const uint8_t c = sheet.At(ox + static_cast<int>(b) * 8 + p, oy + y);
          const unsigned bit = 0x80u >> p;
          // Leaving the pixel out keeps its mask bit and colour bits at 0, which reads as colour 0
          // when there is no mask plane.
          if (c == Canvas::Clear) continue;
          mask |= bit;
          // Bit q of the colour goes to plane q, so colour 5 sets planes 0 and 2.
          for (int q = 0; q < 4; ++q)
            if (c & (1u << q)) bits[q] |= bit;
        }
        const std::size_t at = static_cast<std::size_t>(y) * rowBytes + b;
        std::size_t planeAt = frame;
        if (layout.Masked) {
          image.U8(planeAt + at, mask);
          // With a mask, colour plane 0 starts one plane later.
          planeAt += plane;
        }
        for (int q = 0; q < 4; ++q) image.U8(planeAt + static_cast<std::size_t>(q) * plane + at, bits[q]);
      }
  }
  return image;
}
