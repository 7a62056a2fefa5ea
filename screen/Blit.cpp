/*
 * Draws parts of one 8-bit surface onto another, either limited to a clip rectangle or with a
 * see-through background. Both functions trim in 64-bit arithmetic, moving source and destination
 * edges together so that the remaining pixels keep their place. DrawClipped then hands over to
 * BltFast, while DrawTranslucent writes the pixels itself.
 */
#include "screen/Blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool FitsInt(int64_t v) {
  return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

bool DrawClipped(const TSurface& source, TSurface& dest, TRect sourceRect, int x, int y, const TRect& clip,
                 bool keyed) {
  // Wide arithmetic: extreme positions must not overflow.
  int64_t left = sourceRect.Left, top = sourceRect.Top, right = sourceRect.Right, bottom = sourceRect.Bottom;
  int64_t dx = x, dy = y;
  // Taken before the left edge moves. A 32-wide source at x = -8 ends at 24; clipping at 0 sets
  // left to 8 and leaves 24 columns.
  const int64_t destRight = right + dx - left;
  if (dx < clip.Left) {
    left += clip.Left - dx;
    dx = clip.Left;
  }
  if (destRight > clip.Right) right -= destRight - clip.Right;
  const int64_t destBottom = bottom + dy - top;
  if (dy < clip.Top) {
    top += clip.Top - dy;
    dy = clip.Top;
  }
  if (destBottom > clip.Bottom) bottom -= destBottom - clip.Bottom;
  if (right <= left || bottom <= top) return false;
  if (!FitsInt(left) || !FitsInt(top) || !FitsInt(right) || !FitsInt(bottom) || !FitsInt(dx) || !FitsInt(dy))
    return false;
  const TRect r{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                static_cast<int>(bottom)};
  // BltFast does not trim: if the rest still leaves either surface, nothing is drawn and the
  // result is false.
  return dest.BltFast(static_cast<int>(dx), static_cast<int>(dy), source, r, keyed);
}

void DrawTranslucent(int x, int y, TSurface& dest, const TSurface& source, TRect sourceRect, bool keyed) {
  int64_t left = sourceRect.Left, top = sourceRect.Top;
  // Rounds the width down to a multiple of four, so 35 becomes 32. The cuts below can still leave
  // another width.
  int64_t width = (static_cast<int64_t>(sourceRect.Right) - left) & ~int64_t{3};
  int64_t height = static_cast<int64_t>(sourceRect.Bottom) - top;
  int64_t dx = x, dy = y;
  // Cut to the source surface, then to the destination, moving both corners together.
  auto cut = [&](int64_t& pos, int64_t& other, int64_t& size, int64_t limit) {
    // A position of -5 with size 32 becomes 0 with size 27, and the other corner moves by 5.
    if (pos < 0) {
      other -= pos;
      size += pos;
      pos = 0;
    }
    if (pos + size > limit) size = limit - pos;
  };
  cut(left, dx, width, source.Width());
  cut(top, dy, height, source.Height());
  cut(dx, left, width, dest.Width());
  cut(dy, top, height, dest.Height());
  if (width <= 0 || height <= 0) return;

  const int srcPitch = source.Pitch(), dstPitch = dest.Pitch();
  const uint8_t* src = source.Pixels() + top * srcPitch + left;
  uint8_t* dst = dest.Pixels() + dy * dstPitch + dx;
  for (int64_t row = 0; row < height; ++row, src += srcPitch, dst += dstPitch) {
    int64_t i = 0;
    for (; i + 4 <= width; i += 4) {
      uint32_t s4, d4;
      std::memcpy(&s4, src + i, 4);
      // All four bytes are equal, so the test works in either byte order.
      if (s4 == 0x20202020u) {
        // The common case inside a window: four background pixels at once.
        std::memcpy(&d4, dst + i, 4);
        d4 |= 0x60606060u;
        std::memcpy(dst + i, &d4, 4);
        continue;
      }
      for (int k = 0; k < 4; ++k) {
        const uint8_t s = src[i + k];
        // Tested before the key: source value 0x20 is not copied but sets two bits in the pixel
        // below, turning 0x05 into 0x65.
        if (s == 0x20) {
          dst[i + k] |= 0x60;
        } else if (s != 0 || !keyed) {
          dst[i + k] = s;
        }
      }
    }
    // Handles the one to three columns left when cutting made the width uneven.
    for (; i < width; ++i) {
      const uint8_t s = src[i];
      if (s == 0x20) {
        dst[i] |= 0x60;
      } else if (s != 0 || !keyed) {
        dst[i] = s;
      }
    }
  }
}
