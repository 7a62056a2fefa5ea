/*
 * Turns a TBmpSpec into the bytes of a bitmap file and can write them to disk. BuildBmp gets the
 * pixel data first, because the sizes in the headers depend on it, then emits the file header, the
 * info header, the colour table and the data. The data comes from the plain packer or the
 * run-length coder unless the spec brings its own codes. Both coders read Pixels by position, so
 * it must hold Width x Height indexes.
 */
#include "tools/lib/BmpFixture.h"

#include <algorithm>
#include <cstdio>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<std::uint8_t> PlainRows(const TBmpSpec& spec) {
  const int w = spec.Width, h = spec.Height;
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 4 bits are 20 bits, (20 + 31) / 32 = 1
  // unit, so 4 bytes.
  const std::size_t rowBytes = ((static_cast<std::size_t>(w) * spec.Bits + 31) / 32) * 4;
  // Has to agree with the height BuildBmp writes, which is negated only for top-down files with
  // the 40-byte header.
  const bool topDown = spec.TopDown && !spec.CoreHeader;
  std::vector<std::uint8_t> out;
  for (int r = 0; r < h; ++r) {
    const int y = topDown ? r : h - 1 - r;
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t p = spec.Pixels[static_cast<std::size_t>(y) * w + x];
      switch (spec.Bits) {
        case 1:
          row[x / 8] |= static_cast<std::uint8_t>((p & 1) << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<std::uint8_t>((p & 15) << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = p;
          break;
        default: {
          const auto& c = spec.Colours.at(p);
          row[3 * x] = c[0];
          row[3 * x + 1] = c[1];
          row[3 * x + 2] = c[2];
        }
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmpRle(const TBmpSpec& spec) {
  const bool four = spec.Compression == 2;
  const int w = spec.Width;
  std::vector<std::uint8_t> out;
  for (int y = spec.Height - 1; y >= 0; --y) {
    const std::uint8_t* row = spec.Pixels.data() + static_cast<std::size_t>(y) * w;
    int x = 0;
    while (x < w) {
      int run = 1;
      while (x + run < w && run < 255 && row[x + run] == row[x]) ++run;
      // A block of 1 or 2 pixels cannot be written as absolute, because the values 0 to 2 after a
      // zero byte are escape codes. So the last one or two pixels of a row go out as short runs.
      if (run >= 3 || w - x < 3) {
        const int n = run >= 3 ? run : std::min(run, w - x);
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(four ? static_cast<std::uint8_t>((row[x] & 15) << 4 | (row[x] & 15)) : row[x]);
        x += n;
        continue;
      }
      // An absolute block up to the next run of 3 or more.
      int n = 0;
      while (x + n < w && n < 254 &&
             !(x + n + 2 < w && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2]))
        ++n;
      // A long run may begin after one or two pixels, too few for a block, so the block takes some
      // of the run: 1 2 2 2 2 becomes the block 1 2 2 and a run of two 2s.
      if (n < 3) n = std::min(3, w - x);
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(n));
      std::vector<std::uint8_t> block;
      for (int k = 0; k < n; ++k) {
        if (!four) {
          block.push_back(row[x + k]);
        } else if (k % 2 == 0) {
          block.push_back(static_cast<std::uint8_t>((row[x + k] & 15) << 4));
        } else {
          block.back() |= row[x + k] & 15;
        }
      }
      // Absolute data fills whole 16-bit words; the count byte still gives pixels, so 5 pixels of
      // 4 bits take 3 bytes and one pad byte.
      if (block.size() % 2) block.push_back(0);
      out.insert(out.end(), block.begin(), block.end());
      x += n;
    }
    out.push_back(0);
    // The bottom-up loop ends at y = 0, where 0 1 (end of bitmap) takes the place of 0 0 (end of
    // line).
    out.push_back(y == 0 ? 1 : 0);
  }
  return out;
}

std::vector<std::uint8_t> BuildBmp(const TBmpSpec& spec) {
  const int w = spec.Width;
  const int h = spec.Height;
  const std::size_t entryBytes = spec.CoreHeader ? 3 : 4;
  const std::size_t headerBytes = spec.CoreHeader ? 12 : 40;
  const std::size_t tableBytes = spec.Bits <= 8 ? spec.Colours.size() * entryBytes : 0;
  const std::size_t offBits = 14 + headerBytes + tableBytes;
  const std::vector<std::uint8_t> data = !spec.Coded.empty()     ? spec.Coded
                                         : spec.Compression != 0 ? EncodeBmpRle(spec)
                                                                 : PlainRows(spec);

  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(offBits + data.size()));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(offBits));
  if (spec.CoreHeader) {
    Put32(out, 12);
    Put16(out, static_cast<std::uint32_t>(w));
    Put16(out, static_cast<std::uint32_t>(h));  // core headers know no top-down rows
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(spec.Bits));
  } else {
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(spec.TopDown ? -h : h));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(spec.Bits));
    Put32(out, static_cast<std::uint32_t>(spec.Compression));
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, spec.Bits <= 8 ? static_cast<std::uint32_t>(spec.Colours.size()) : 0);
    Put32(out, 0);
  }
  if (spec.Bits <= 8) {
    for (const auto& c : spec.Colours) {
      out.insert(out.end(), c.begin(), c.begin() + static_cast<std::ptrdiff_t>(entryBytes));
    }
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

bool WriteBytesFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a short write, and its result counts because buffered bytes may fail
  // only then.
  return std::fclose(f) == 0 && ok;
}

bool WriteBmp(const std::string& path, const TBmpSpec& spec) {
  return WriteBytesFile(path, BuildBmp(spec));
}
