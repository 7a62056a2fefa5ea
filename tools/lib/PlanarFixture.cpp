/*
 * Serialises a picture given as one byte a pixel into bit planes. The colour triples come first,
 * then the skipped bytes, then the frames in order, with the mask plane ahead of the four colour
 * planes when there is one. WritePlanar passes the same bytes on to a file.
 */
#include "tools/lib/PlanarFixture.h"

#include "tools/lib/BmpFixture.h"

std::vector<std::uint8_t> BuildPlanar(const TPlanarSpec& spec) {
  std::vector<std::uint8_t> out;
  for (const auto& c : spec.Colours) out.insert(out.end(), c.begin(), c.end());
  out.insert(out.end(), spec.Skip.begin(), spec.Skip.end());
  const int rowBytes = spec.Width / 8;
  const std::size_t planeSize = static_cast<std::size_t>(rowBytes) * spec.Height;
  for (const auto& frame : spec.Frames) {
    const int planes = spec.Masked ? 5 : 4;
    std::vector<std::uint8_t> data(planeSize * planes, 0);
    for (int y = 0; y < spec.Height; ++y) {
      for (int x = 0; x < rowBytes * 8; ++x) {
        const std::uint8_t p = frame[static_cast<std::size_t>(y) * spec.Width + x];
        const std::size_t at = static_cast<std::size_t>(y) * rowBytes + x / 8;
        // The leftmost pixel of a group of eight takes the highest bit: x = 10 is bit 0x20 of the
        // row's second byte.
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
        int plane = 0;
        if (spec.Masked) {
          if (p != kPlanarClear) data[at] |= bit;
          plane = 1;
        }
        // A clear pixel is 0xFF, whose low bits would set all four colour planes, so it is left at
        // 0 in them.
        if (p == kPlanarClear) continue;
        for (int k = 0; k < 4; ++k) {
          if (p & (1 << k)) data[planeSize * (plane + k) + at] |= bit;
        }
      }
    }
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

bool WritePlanar(const std::string& path, const TPlanarSpec& spec) {
  return WriteBytesFile(path, BuildPlanar(spec));
}
