#include "screen/ImageLoad.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "screen/TMyFile.h"

namespace {

// Larger files are no pictures of these games; refusing them bounds every size derived below.
constexpr std::size_t kMaxPictureFile = 32u << 20;
constexpr std::int64_t kMaxSide = 32767;
constexpr std::int64_t kMaxPixels = std::int64_t{256} << 20;

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

struct TDecodedBitmap {
  int Width = 0;
  int Height = 0;
  std::vector<TRGBQuad> Colours;
  std::vector<std::uint8_t> Pixels;  // Width x Height indexes, top row first
};

constexpr std::uint32_t KRle8 = 1, KRle4 = 2;

// Expands run-length coded rows (bottom row first) into out.Pixels. Pixels the code skips with a
// delta or an early end of line stay 0; pixels beyond a row's end are dropped; the code ends at its
// end marker or where its data end. False when a run or an absolute block is cut short by the end
// of the data.
bool DecodeRle(const std::uint8_t* data, std::size_t size, std::uint32_t compression, TDecodedBitmap& out) {
  const bool four = compression == KRle4;
  std::int64_t x = 0, y = 0;  // y counts from the bottom row
  auto put = [&](std::uint8_t index) {
    if (x < out.Width && y < out.Height)
      out.Pixels[static_cast<std::size_t>((out.Height - 1 - y) * out.Width + x)] = index;
    ++x;
  };
  std::size_t i = 0;
  while (i + 1 < size && y < out.Height) {
    const std::uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k) put(four ? ((k & 1) ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (i + 1 >= size) return false;
      x += data[i];
      y += data[i + 1];
      i += 2;
    } else {
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      if (i + bytes > size) return false;
      for (int k = 0; k < value; ++k)
        put(four ? ((k & 1) ? data[i + k / 2] & 15 : data[i + k / 2] >> 4) : data[i + k]);
      i += (bytes + 1) & ~std::size_t{1};  // absolute blocks are padded to whole 16-bit words
    }
  }
  return true;
}

// Reads a bitmap of at most 8 bits per pixel, uncompressed or run-length coded. Every size is
// checked against the file.
bool DecodeBitmap(const std::vector<std::uint8_t>& b, TDecodedBitmap& out) {
  const std::size_t size = b.size();
  if (size < 14 + 12 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint64_t offBits = U32(b, 10);
  const std::uint32_t headerSize = U32(b, 14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, colourCount = 0, compression = 0, imageSize = 0;
  std::size_t entrySize = 4;
  bool topDown = false;
  if (headerSize == 12) {
    width = U16(b, 18);
    height = U16(b, 20);
    bits = U16(b, 24);
    entrySize = 3;
    if (bits <= 8) colourCount = 1u << bits;
  } else if (headerSize >= 40 && headerSize <= size - 14) {
    width = static_cast<std::int32_t>(U32(b, 18));
    height = static_cast<std::int32_t>(U32(b, 22));
    bits = U16(b, 28);
    compression = U32(b, 30);
    imageSize = U32(b, 34);
    const std::uint32_t used = U32(b, 46);
    if (bits <= 8) colourCount = used == 0 || used > (1u << bits) ? 1u << bits : used;
    if (height < 0) {
      topDown = true;
      height = -height;
    }
  } else {
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8) return false;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  // Run-length coding exists for 8 bits (RLE8) and 4 bits (RLE4), bottom-up rows only.
  const bool rle = compression != 0;
  if (rle && !((compression == KRle8 && bits == 8) || (compression == KRle4 && bits == 4))) return false;
  if (rle && topDown) return false;

  const std::uint64_t tableAt = 14 + static_cast<std::uint64_t>(headerSize);
  if (tableAt + colourCount * entrySize > size) return false;
  out.Colours.assign(colourCount, TRGBQuad{});
  for (std::uint32_t i = 0; i < colourCount; ++i) {
    const std::size_t at = tableAt + i * entrySize;
    out.Colours[i] = TRGBQuad{b[at], b[at + 1], b[at + 2], entrySize == 4 ? b[at + 3] : std::uint8_t{0}};
  }

  out.Width = static_cast<int>(width);
  out.Height = static_cast<int>(height);
  out.Pixels.assign(static_cast<std::size_t>(width * height), 0);
  if (rle) {
    // The coded data run to the image size the header gives (the rest of the file when it gives 0).
    if (offBits > size) return false;
    const std::uint64_t dataSize = imageSize == 0 ? size - offBits : imageSize;
    if (offBits + dataSize > size) return false;
    return DecodeRle(b.data() + offBits, static_cast<std::size_t>(dataSize), compression, out);
  }
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
  if (offBits + stride * static_cast<std::uint64_t>(height) > size) return false;
  for (int y = 0; y < out.Height; ++y) {
    const std::size_t fileRow =
        topDown ? static_cast<std::size_t>(y) : static_cast<std::size_t>(out.Height - 1 - y);
    const std::uint8_t* row = b.data() + offBits + fileRow * stride;
    std::uint8_t* dst = out.Pixels.data() + static_cast<std::size_t>(y) * out.Width;
    for (int x = 0; x < out.Width; ++x) {
      switch (bits) {
        case 1:
          dst[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
          break;
        case 4:
          dst[x] = (x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4;
          break;
        default:
          dst[x] = row[x];
      }
    }
  }
  return true;
}

int Distance(const TRGBQuad& a, const TRGBQuad& b) {
  const int dr = a.Red - b.Red, dg = a.Green - b.Green, db = a.Blue - b.Blue;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

bool LoadBitmapToSurface(TSurface& surface, TPaletteTable& palette, const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  if (!MyFileReadWhole(fileName, bytes, kMaxPictureFile)) return false;
  TDecodedBitmap bmp;
  if (!DecodeBitmap(bytes, bmp)) return false;

  bool used[256] = {};
  for (std::uint8_t p : bmp.Pixels) used[p] = true;
  std::uint8_t map[256] = {};
  int next = 10;
  for (int i = 0; i < 256; ++i) {
    if (!used[i]) continue;
    // Indexes beyond a short colour table show black, as the bitmap's own viewer would.
    const TRGBQuad colour = static_cast<std::size_t>(i) < bmp.Colours.size() ? bmp.Colours[i] : TRGBQuad{};
    if (next <= 245) {
      palette[next] = colour;
      map[i] = static_cast<std::uint8_t>(next);
      ++next;
    } else {
      int best = 10;
      int bestDistance = std::numeric_limits<int>::max();
      for (int e = 10; e <= 245; ++e) {
        const int d = Distance(palette[e], colour);
        if (d < bestDistance) {
          bestDistance = d;
          best = e;
        }
      }
      map[i] = static_cast<std::uint8_t>(best);
    }
  }

  surface.SetSize(bmp.Width, bmp.Height);
  std::uint8_t* pixels = surface.Lock();
  if (!pixels) return false;
  for (int y = 0; y < bmp.Height; ++y) {
    const std::uint8_t* src = bmp.Pixels.data() + static_cast<std::size_t>(y) * bmp.Width;
    std::uint8_t* dst = pixels + static_cast<std::size_t>(y) * surface.Pitch();
    for (int x = 0; x < bmp.Width; ++x) dst[x] = map[src[x]];
  }
  surface.Unlock();
  return true;
}

bool LoadPlanarImage(TSurface& surface, TColours16& colours16, std::uint16_t width, std::uint16_t height,
                     std::uint16_t framesPerRow, const std::string& fileName, bool eightBitPalette,
                     bool masked, std::uint8_t transparentIndex, std::uint8_t skip) {
  std::vector<std::uint8_t> data;
  if (!MyFileReadWhole(fileName, data, kMaxPictureFile)) return false;
  const std::int64_t fileSize = static_cast<std::int64_t>(data.size());

  const std::int64_t rowBytes = width / 8;
  const std::int64_t planeSize = static_cast<std::int64_t>(height) * rowBytes;
  const std::int64_t frameSize = planeSize * (masked ? 5 : 4);
  // A file shorter than its header gives no frames rather than a negative count.
  std::int64_t frames = frameSize > 0 && fileSize > 48 ? (fileSize - 48) / frameSize : 0;

  // The frame count does not subtract the skipped bytes, so the last frame may run past the data:
  // those bytes, and a header cut short, read as zero.
  const std::int64_t needed = std::max<std::int64_t>(48, 48 + skip + frames * frameSize);
  if (fileSize < needed) data.resize(static_cast<std::size_t>(needed), 0);

  bool ok = false;
  if (framesPerRow >= 1) {
    const std::int64_t surfaceWidth = static_cast<std::int64_t>(width) * framesPerRow;
    const std::int64_t frameRows = frames > 0 ? (framesPerRow + frames - 1) / framesPerRow : 0;
    const std::int64_t surfaceHeight = static_cast<std::int64_t>(height) * frameRows;
    // The file size bounds the frames; this bounds what a caller's frame size makes of them.
    if (surfaceWidth <= kMaxSide && surfaceHeight <= INT32_MAX &&
        surfaceWidth * surfaceHeight <= kMaxPixels) {
      surface.SetSize(static_cast<int>(surfaceWidth), static_cast<int>(surfaceHeight));
      std::uint8_t* pixels = frames > 0 && surface.BitCount() == 8 ? surface.Lock() : nullptr;
      if (pixels) {
        const std::int64_t pitch = surface.Pitch();
        const int planes = masked ? 1 : 0;
        for (std::int64_t k = 0; k < frames; ++k) {
          const std::uint8_t* frame = data.data() + 48 + skip + k * frameSize;
          const std::uint8_t* colour = frame + planes * planeSize;
          std::uint8_t* cell = pixels + (k / framesPerRow) * height * pitch + (k % framesPerRow) * width;
          for (std::int64_t y = 0; y < height; ++y) {
            std::uint8_t* dst = cell + y * pitch;
            for (std::int64_t bx = 0; bx < rowBytes; ++bx) {
              const std::int64_t at = y * rowBytes + bx;
              const std::uint8_t mask = masked ? frame[at] : 0xFF;
              const std::uint8_t p0 = colour[at], p1 = colour[planeSize + at];
              const std::uint8_t p2 = colour[2 * planeSize + at], p3 = colour[3 * planeSize + at];
              for (int bit = 0; bit < 8; ++bit) {
                const int s = 7 - bit;
                if (!((mask >> s) & 1)) {
                  dst[bx * 8 + bit] = transparentIndex;
                } else {
                  dst[bx * 8 + bit] = static_cast<std::uint8_t>(32 + ((p0 >> s) & 1) + 2 * ((p1 >> s) & 1) +
                                                                4 * ((p2 >> s) & 1) + 8 * ((p3 >> s) & 1));
                }
              }
            }
          }
        }
        surface.Unlock();
        ok = true;
      }
    }
  }

  for (int i = 0; i < 16; ++i) {
    std::uint8_t r = data[3 * i], g = data[3 * i + 1], b = data[3 * i + 2];
    if (!eightBitPalette) {
      r = static_cast<std::uint8_t>((r & 15) * 17);
      g = static_cast<std::uint8_t>((g & 15) * 17);
      b = static_cast<std::uint8_t>((b & 15) * 17);
    }
    colours16[i] = RGB(r, g, b);
  }
  return ok;
}
