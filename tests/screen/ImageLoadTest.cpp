/*
 * Feeds the two picture loaders files built in a temporary folder and compares the surface and the
 * colours with the specification behind each file. LoadBitmapToSurface gives the colour indexes in
 * use, in ascending order, the palette entries from 10 on; once 236 are taken, the rest go to the
 * nearest entry. LoadPlanarImage lays 16-colour frames into a grid of cells, where colour v
 * becomes index 32 + v. Palettes are filled with known marks before a bitmap load so that stray
 * writes show. A refused bitmap changes nothing, whereas a refused planar file still sets the
 * header colours, unless the file is missing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screen/ImageLoad.h"
#include "tools/lib/BmpFixture.h"
#include "tools/lib/PlanarFixture.h"
#include "tools/lib/TempFolder.h"

namespace {

std::string AsString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The fourth byte is the entry's own number, so no two entries are equal and one that was moved or
// overwritten is noticed.
TPaletteTable Sentinel() {
  TPaletteTable p;
  for (int i = 0; i < 256; ++i) p[i] = TRGBQuad{1, 2, 3, static_cast<uint8_t>(i)};
  return p;
}

// Row by row from the top, without any padding, so the size equals width times height.
std::vector<uint8_t> SurfaceBytes(const TSurface& s) {
  std::vector<uint8_t> v;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) v.push_back(s.GetPixel(x, y));
  return v;
}

// ---- Windows bitmaps ----

class BitmapLoad : public ::testing::Test {
 protected:
  std::string Write(const TBmpSpec& spec, const std::string& name = "pic.bmp") {
    Folder.Write(name, AsString(BuildBmp(spec)));
    return Folder.File(name);
  }
  TTempFolder Folder;
};

struct TBitmapCase {
  int Bits;
  bool TopDown;
  bool Core;
  // The number as stored in the bitmap header: 0 is uncompressed, 1 is run-length coding for 8
  // bits and 2 for 4 bits.
  int Compression;
};

TEST_F(BitmapLoad, KnownPicturesDecodeToKnownPixelsAndPalette) {
  const TBitmapCase cases[] = {{1, false, false, 0}, {1, true, false, 0},  {4, false, false, 0},
                               {4, true, false, 0},  {8, false, false, 0}, {8, true, false, 0},
                               {1, false, true, 0},  {4, false, true, 0},  {8, false, true, 0},
                               {8, false, false, 1}, {4, false, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Bits << " bits" << (c.TopDown ? " top-down" : " bottom-up")
                                    << (c.Core ? " core header" : "") << " compression " << c.Compression);
    // 13 x 3 pixels: odd widths exercise the row padding of every depth.
    TBmpSpec spec;
    spec.Width = 13;
    spec.Height = 3;
    spec.Bits = c.Bits;
    spec.TopDown = c.TopDown;
    spec.CoreHeader = c.Core;
    spec.Compression = c.Compression;
    const int count = 1 << c.Bits;
    // The third byte, 255 - i, differs for every index, so a mixed-up colour cannot pass. The
    // fourth is 0 with a core header, whose colour entries have only three bytes.
    for (int i = 0; i < count; ++i)
      spec.Colours.push_back({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 3),
                              static_cast<uint8_t>(255 - i), static_cast<uint8_t>(c.Core ? 0 : i & 0x0F)});
    // Columns 4 to 8 of a row share one value and the others change from pixel to pixel, which
    // gives the run-length cases both runs and unlike neighbours. In row 1 the five equal pixels
    // are 5, and the row starts with 6, 9, 12.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 13; ++x)
        spec.Pixels.push_back(static_cast<uint8_t>((x >= 4 && x < 9 ? 5 * y : 3 * x + 5 * y + 1) % count));

    // A size other than the picture's, so the checks below prove that the loader resizes the
    // surface.
    TSurface s(4, 4);
    TPaletteTable palette = Sentinel();
    ASSERT_TRUE(LoadBitmapToSurface(s, palette, Write(spec)));
    ASSERT_EQ(s.Width(), 13);
    ASSERT_EQ(s.Height(), 3);
    // Used indexes in ascending order take entries 10, 11, ...
    std::set<int> used(spec.Pixels.begin(), spec.Pixels.end());
    std::vector<int> entryOf(256, -1);
    int next = 10;
    // With indexes 1, 4 and 7 in use, for example, 1 maps to entry 10, 4 to 11 and 7 to 12.
    // Indexes that no pixel uses get no entry.
    for (int i : used) entryOf[i] = next++;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 13; ++x)
        ASSERT_EQ(s.GetPixel(x, y), entryOf[spec.Pixels[y * 13 + x]]) << x << "," << y;
    for (int i : used) {
      const auto& q = spec.Colours[i];
      EXPECT_EQ(palette[entryOf[i]], (TRGBQuad{q[0], q[1], q[2], q[3]})) << "index " << i;  // all four bytes
    }
    const TPaletteTable before = Sentinel();
    // Entries below 10 and those after the last one handed out must keep their marks.
    for (int e = 0; e < 256; ++e) {
      if (e < 10 || e >= next) {
        EXPECT_EQ(palette[e], before[e]) << "entry " << e;
      }
    }
  }
}

TEST_F(BitmapLoad, TwentyColoursTakeEntriesTenToTwentyNine) {
  TBmpSpec spec;
  spec.Width = 20;
  spec.Height = 1;
  for (int i = 0; i < 256; ++i) spec.Colours.push_back({static_cast<uint8_t>(i), 0, 0, 0});
  // Runs from 200 at the left down to 29 at the right. The order of first appearance is thus the
  // reverse of the index order, and only the latter gives the expected entries: 29 takes entry 10
  // and 200 takes entry 29.
  for (int i = 0; i < 20; ++i) spec.Pixels.push_back(static_cast<uint8_t>(200 - 9 * i));  // descending
  TSurface s;
  TPaletteTable palette = Sentinel();
  ASSERT_TRUE(LoadBitmapToSurface(s, palette, Write(spec)));
  const TPaletteTable before = Sentinel();
  for (int e = 0; e < 256; ++e) {
    if (e >= 10 && e <= 29) {
      EXPECT_EQ(palette[e].Blue, 200 - 9 * (29 - e)) << e;  // in the order of the colour indexes
    } else {
      EXPECT_EQ(palette[e], before[e]) << e;
    }
  }
  EXPECT_EQ(s.GetPixel(0, 0), 29);
  EXPECT_EQ(s.GetPixel(19, 0), 10);
}

TEST_F(BitmapLoad, IndexesBeyondTwoHundredThirtySixTakeTheNearestEntry) {
  TBmpSpec spec;
  spec.Width = 256;
  spec.Height = 1;
  // These 236 colours fill entries 10 to 245, so the last 20 indexes find no free entry and have
  // to share.
  for (int i = 0; i < 236; ++i) spec.Colours.push_back({0, 0, static_cast<uint8_t>(i), 0});
  spec.Colours[6] = spec.Colours[5];  // entries 15 and 16 the same colour
  for (int i = 236; i < 256; ++i) spec.Colours.push_back({0, 0, 0, 0});
  spec.Colours[236] = {0, 0, 250, 0};  // nearest: red 235, entry 245
  spec.Colours[237] = {0, 3, 50, 0};   // nearest: red 50, entry 60
  spec.Colours[238] = {0, 0, 5, 0};    // equal to entries 15 and 16: the lower wins
  spec.Colours[239] = {0, 0, 100, 7};  // the reserved byte does not count
  for (int i = 0; i < 256; ++i) spec.Pixels.push_back(static_cast<uint8_t>(i));
  TSurface s;
  TPaletteTable palette = Sentinel();
  ASSERT_TRUE(LoadBitmapToSurface(s, palette, Write(spec)));
  // Each of the first 236 indexes keeps an entry of its own even when colours repeat: 5 and 6 look
  // the same but stay at 15 and 16.
  for (int i = 0; i < 236; ++i) ASSERT_EQ(s.GetPixel(i, 0), 10 + i);
  EXPECT_EQ(s.GetPixel(236, 0), 245);
  EXPECT_EQ(s.GetPixel(237, 0), 60);
  EXPECT_EQ(s.GetPixel(238, 0), 15);
  EXPECT_EQ(s.GetPixel(239, 0), 110);
  EXPECT_EQ(s.GetPixel(240, 0), 10);  // black: red 0 at entry 10
  EXPECT_EQ(palette[246], Sentinel()[246]);
}

TEST_F(BitmapLoad, IndexBeyondAShortColourTableShowsBlack) {
  TBmpSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  spec.Colours = {{9, 9, 9, 0}, {8, 8, 8, 0}};
  // Index 200 has no colour in the table of two, yet it is in use and so still takes an entry, the
  // second one after index 1.
  spec.Pixels = {1, 200};
  TSurface s;
  TPaletteTable palette = Sentinel();
  ASSERT_TRUE(LoadBitmapToSurface(s, palette, Write(spec)));
  EXPECT_EQ(palette[10], (TRGBQuad{8, 8, 8, 0}));
  EXPECT_EQ(palette[11], TRGBQuad{});
  EXPECT_EQ(s.GetPixel(1, 0), 11);
}

TEST_F(BitmapLoad, RefusedFilesChangeNothing) {
  TBmpSpec good;
  good.Width = 5;
  good.Height = 2;
  good.Colours = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  good.Pixels = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  const std::vector<uint8_t> bytes = BuildBmp(good);
  // Overwrites a few bytes of a good file at a fixed header offset, so that each case differs from
  // a loadable file in one field only. The new bytes must lie inside the file, as the index is not
  // checked.
  auto patched = [&](size_t at, std::vector<uint8_t> with) {
    std::vector<uint8_t> b = bytes;
    for (size_t i = 0; i < with.size(); ++i) b[at + i] = with[i];
    return b;
  };
  TBmpSpec deep = good;
  deep.Bits = 24;
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"24 bits", BuildBmp(deep)},
      {"16 bits", patched(28, {16, 0})},
      {"2 bits", patched(28, {2, 0})},
      {"not BM", patched(0, {'X', 'M'})},
      {"bit fields", patched(30, {3, 0, 0, 0})},
      {"jpeg inside", patched(30, {4, 0, 0, 0})},
      {"width 0", patched(18, {0, 0, 0, 0})},
      {"negative width", patched(18, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"height 0", patched(22, {0, 0, 0, 0})},
      {"huge width", patched(18, {0, 0, 0, 0x40})},
      {"lowest height", patched(22, {0, 0, 0, 0x80})},
      {"header size 20", patched(14, {20, 0, 0, 0})},
      {"header past the end", patched(14, {0, 0, 1, 0})},
      {"pixels past the end", patched(10, {0xF0, 0xFF, 0, 0})},
      {"colour table past the end", patched(46, {0, 1, 0, 0})},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    Folder.Write("bad.bmp", AsString(c.Bytes));
    // The surface has its own size and colour before the call, so a loader that resized or cleared
    // it before finding the error would fail here.
    TSurface s(3, 3);
    s.Fill(9);
    TPaletteTable palette = Sentinel();
    EXPECT_FALSE(LoadBitmapToSurface(s, palette, Folder.File("bad.bmp"))) << c.What;
    EXPECT_EQ(palette, Sentinel()) << c.What;
    EXPECT_EQ(s.Width(), 3) << c.What;
    EXPECT_EQ(s.GetPixel(1, 1), 9) << c.What;
  }
  // Cut at every length: each is refused without reading past the data.
  for (size_t n = 0; n < bytes.size(); ++n) {
    Folder.Write("cut.bmp", AsString(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n)));
    TSurface s;
    TPaletteTable palette = Sentinel();
    EXPECT_FALSE(LoadBitmapToSurface(s, palette, Folder.File("cut.bmp"))) << n;
    EXPECT_EQ(palette, Sentinel()) << n;
  }
  TSurface s;
  TPaletteTable palette = Sentinel();
  EXPECT_FALSE(LoadBitmapToSurface(s, palette, Folder.File("missing.bmp")));
}

TEST_F(BitmapLoad, RunLengthCodes) {
  // Hand-made RLE8 codes for a 4 x 3 picture, bottom row first; 0 at every pixel the code skips.
  const struct {
    const char* What;
    std::vector<uint8_t> Code;
    // When this is false the load must be refused, and the three expected rows stay empty because
    // they are not looked at.
    bool Ok;
    std::vector<uint8_t> Top, Middle, Bottom;
  } cases[] = {
      {"runs", {4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 4, 4, 0, 1}, true, {4, 4, 4, 4}, {2, 2, 3, 3}, {1, 1, 1, 1}},
      {"absolute", {0, 3, 1, 2, 3, 0, 1, 1, 0, 0, 0, 1}, true, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 1}},
      {"delta", {1, 5, 0, 2, 2, 1, 1, 6, 0, 1}, true, {0, 0, 0, 0}, {0, 0, 0, 6}, {5, 0, 0, 0}},
      {"early end of line", {1, 7, 0, 0, 1, 8, 0, 1}, true, {0, 0, 0, 0}, {8, 0, 0, 0}, {7, 0, 0, 0}},
      {"past the row end", {9, 3, 0, 1}, true, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 3, 3, 3}},
      {"past the last row", {0, 2, 0, 9, 4, 1, 0, 1}, true, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"no end marker", {2, 9}, true, {0, 0, 0, 0}, {0, 0, 0, 0}, {9, 9, 0, 0}},
      {"absolute block cut short", {0, 6, 1, 2, 3}, false, {}, {}, {}},
      {"delta cut short", {0, 2, 1}, false, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TBmpSpec spec;
    spec.Width = 4;
    spec.Height = 3;
    spec.Compression = 1;
    for (int i = 0; i < 10; ++i) spec.Colours.push_back({static_cast<uint8_t>(i), 0, 0, 0});
    spec.Coded = c.Code;
    TSurface s(1, 1);
    TPaletteTable palette = Sentinel();
    ASSERT_EQ(LoadBitmapToSurface(s, palette, Write(spec)), c.Ok);
    if (!c.Ok) {
      EXPECT_EQ(palette, Sentinel());
      EXPECT_EQ(s.Width(), 1);
      continue;
    }
    // The expected rows are listed from the top, while the code stores the bottom row first. In
    // "runs" the first pair, 4 1, therefore fills the last row with colour 1.
    const std::vector<uint8_t>* rows[3] = {&c.Top, &c.Middle, &c.Bottom};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(palette[s.GetPixel(x, y)].Blue, (*rows[y])[x]) << x << "," << y;  // colour i has blue i
  }

  // RLE4 absolute blocks hold two pixels a byte, padded to whole 16-bit words.
  TBmpSpec four;
  four.Width = 5;
  four.Height = 1;
  four.Bits = 4;
  four.Compression = 2;
  for (int i = 0; i < 16; ++i) four.Colours.push_back({static_cast<uint8_t>(i), 0, 0, 0});
  // The block 0 3 holds three pixels in 12 30, giving 1, 2, 3 and one unused half byte. After the
  // end of line, the run of 4 and 5 belongs to a row the picture does not have and is dropped.
  four.Coded = {0, 3, 0x12, 0x30, 0, 0, 2, 0x45, 0, 1};
  TSurface s;
  TPaletteTable palette = Sentinel();
  ASSERT_TRUE(LoadBitmapToSurface(s, palette, Write(four)));
  const int expected[5] = {1, 2, 3, 0, 0};  // the end of line ends the row; the run lands in the next
  for (int x = 0; x < 5; ++x) EXPECT_EQ(palette[s.GetPixel(x, 0)].Blue, expected[x]) << x;

  // Run-length coding only with its own depth and bottom-up rows.
  const struct {
    int Bits;
    int Compression;
    bool TopDown;
  } refused[] = {{4, 1, false}, {8, 2, false}, {1, 1, false}, {8, 1, true}, {8, 3, false}, {8, 4, false}};
  for (const auto& r : refused) {
    TBmpSpec spec;
    spec.Width = 2;
    spec.Height = 1;
    spec.Bits = r.Bits;
    spec.Compression = r.Compression;
    spec.TopDown = r.TopDown;
    spec.Colours = {{0, 0, 0, 0}, {1, 1, 1, 0}};
    // A run of two pixels and an end marker, harmless in itself, so that the refusal has to come
    // from the combination in the header.
    spec.Coded = {2, 1, 0, 1};
    TSurface t;
    TPaletteTable p = Sentinel();
    EXPECT_FALSE(LoadBitmapToSurface(t, p, Write(spec))) << r.Bits << " bits, compression " << r.Compression;
  }
}

TEST_F(BitmapLoad, CutRunLengthFilesAreRefused) {
  TBmpSpec spec;
  spec.Width = 9;
  spec.Height = 4;
  spec.Compression = 1;
  for (int i = 0; i < 8; ++i) spec.Colours.push_back({static_cast<uint8_t>(i), 0, 0, 0});
  // Three pixels of colour 1 followed by four others, over and over: 1 1 1 3 4 5 6 1 1 1 2. The
  // coded file so has runs to cut through as well as single pixels.
  for (int i = 0; i < 36; ++i) spec.Pixels.push_back(static_cast<uint8_t>(i % 7 < 3 ? 1 : i % 8));
  const std::vector<uint8_t> bytes = BuildBmp(spec);
  // Every shorter length is tried, from an empty file to one that lacks just the last byte; the
  // full length is left out because it would load.
  for (size_t n = 0; n < bytes.size(); ++n) {
    Folder.Write("cut.bmp", AsString(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n)));
    TSurface s;
    TPaletteTable palette = Sentinel();
    EXPECT_FALSE(LoadBitmapToSurface(s, palette, Folder.File("cut.bmp"))) << n;
  }
}

// ---- Planar pictures ----

class PlanarLoad : public ::testing::Test {
 protected:
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "pic.dat") {
    Folder.Write(name, AsString(bytes));
    return Folder.File(name);
  }
  TTempFolder Folder;
};

// Builds a test picture in which every frame differs. Colour values keep something in both halves
// of a byte so that 4-bit and full levels give different results: the second one is F0 or more,
// and the third has a low half of zero.
TPlanarSpec Spec(int w, int h, bool masked, int frames) {
  TPlanarSpec spec;
  spec.Width = w;
  spec.Height = h;
  spec.Masked = masked;
  for (int i = 0; i < 16; ++i)
    spec.Colours[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(0xF0 | (15 - i)),
                       static_cast<uint8_t>(i * 16)};
  for (int k = 0; k < frames; ++k) {
    std::vector<uint8_t> f;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Cycles through 17 values: 0 to 15 are colours and 16 marks a clear pixel, or colour 0
        // where there is no mask. In frame 0, row 0 of a 16-pixel frame shows 0 to 15 and row 1
        // starts at 3, with its clear pixel at x 13.
        const int v = (x + 3 * y + 5 * k) % 17;
        f.push_back(v == 16 ? (masked ? kPlanarClear : 0) : static_cast<uint8_t>(v));
      }
    spec.Frames.push_back(f);
  }
  return spec;
}

TEST_F(PlanarLoad, FramesDecodeIntoTheirCellsWithTheHeaderColours) {
  const struct {
    bool Masked;
    int FramesPerRow;
    int Frames;
    // When set, the header's colour bytes are used as they are. Otherwise only the low four bits
    // count, multiplied by 17 so that 15 becomes 255.
    bool FullLevels;
    uint8_t Transparent;
  } cases[] = {{false, 1, 1, false, 0},
               {false, 2, 3, true, 0},
               {true, 8, 2, false, 0},
               {true, 2, 5, false, 32},
               {true, 3, 3, true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Masked ? "masked " : "") << c.Frames << " frames, "
                                    << c.FramesPerRow << " per row");
    const TPlanarSpec spec = Spec(16, 4, c.Masked, c.Frames);
    TSurface s;
    TColours16 colours{};
    ASSERT_TRUE(LoadPlanarImage(s, colours, 16, 4, static_cast<uint16_t>(c.FramesPerRow),
                                Write(BuildPlanar(spec)), c.FullLevels, c.Masked, c.Transparent, 0));
    // Rounded up, as a partly filled last row still needs its full height: 5 frames at 2 per row
    // take 3 rows.
    const int rows = (c.Frames + c.FramesPerRow - 1) / c.FramesPerRow;
    ASSERT_EQ(s.Width(), 16 * c.FramesPerRow);
    ASSERT_EQ(s.Height(), 4 * rows);
    for (int k = 0; k < c.Frames; ++k) {
      // Cells are filled from left to right, then downwards. With 2 per row, frame 3 starts at x
      // 16, y 4.
      const int ox = (k % c.FramesPerRow) * 16, oy = (k / c.FramesPerRow) * 4;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
          const uint8_t v = spec.Frames[k][y * 16 + x];
          // A transparent index of 32 is the same number as colour 0, so in that case the two
          // kinds of pixel cannot be told apart on the surface.
          const int expected = v == kPlanarClear ? c.Transparent : 32 + v;
          ASSERT_EQ(s.GetPixel(ox + x, oy + y), expected) << "frame " << k << " at " << x << "," << y;
        }
    }
    for (int i = 0; i < 16; ++i) {
      const auto& h = spec.Colours[i];
      // For colour 1 the header holds 1, FE and 10 in hexadecimal; reduced to four bits and
      // scaled, that is 17, 238 and 0.
      const TRGBQuad expected =
          c.FullLevels ? RGB(h[0], h[1], h[2])
                       : RGB(static_cast<uint8_t>((h[0] & 15) * 17), static_cast<uint8_t>((h[1] & 15) * 17),
                             static_cast<uint8_t>((h[2] & 15) * 17));
      EXPECT_EQ(colours[i], expected) << "colour " << i;
    }
  }
}

TEST_F(PlanarLoad, MaskBitZeroGivesTheTransparentIndexWhateverTheColourBits) {
  // One 8 x 1 masked frame: mask 0x0F, every colour plane all ones.
  std::vector<uint8_t> bytes(48, 0);
  // The mask plane comes before the four colour planes, and the highest bit is the leftmost pixel.
  // Mask 0F therefore hides pixels 0 to 3 and shows 4 to 7 as colour 15, index 47.
  bytes.insert(bytes.end(), {0x0F, 0xFF, 0xFF, 0xFF, 0xFF});
  TSurface s;
  TColours16 colours{};
  ASSERT_TRUE(LoadPlanarImage(s, colours, 8, 1, 16, Write(bytes), false, true, 32, 0));
  // The width follows from the 16 cells per row, not from the single frame in the file.
  EXPECT_EQ(s.Width(), 128);
  EXPECT_EQ(SurfaceBytes(s).size(), 128u);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(s.GetPixel(x, 0), 32);  // not 0, not 32 + 15
  for (int x = 4; x < 8; ++x) EXPECT_EQ(s.GetPixel(x, 0), 47);
}

TEST_F(PlanarLoad, FrameCountComesFromTheFileSize) {
  // 1584 bytes as 32 x 32 masked, 8 per row: frame size 640, 2 frames, the last 256 bytes ignored.
  TPlanarSpec chips = Spec(32, 32, true, 2);
  std::vector<uint8_t> bytes = BuildPlanar(chips);
  // The two frames and the header take 48 + 2 * 640 = 1328 bytes. The padding is all ones, so if
  // the rest were drawn as a third frame it would show ink at (64, 0).
  bytes.resize(1584, 0xFF);
  TSurface s;
  TColours16 colours{};
  ASSERT_TRUE(LoadPlanarImage(s, colours, 32, 32, 8, Write(bytes), false, true, 0, 0));
  EXPECT_EQ(s.Width(), 256);
  EXPECT_EQ(s.Height(), 32);
  EXPECT_EQ(s.GetPixel(64, 0), 0);  // the third cell stays empty

  // An enemy picture: 48 + 2 skipped + one masked 80 x 96 frame of 4800 bytes.
  TPlanarSpec enemy = Spec(80, 96, true, 1);
  enemy.Skip = {0xAA, 0x55};
  bytes = BuildPlanar(enemy);
  // A plane of 80 x 96 pixels is 960 bytes, and the mask with four colour planes makes 4800. The
  // surface still holds the previous picture, so the size checks also cover a second load into it.
  ASSERT_EQ(bytes.size(), 4850u);
  ASSERT_TRUE(LoadPlanarImage(s, colours, 80, 96, 1, Write(bytes), false, true, 0, 2));
  EXPECT_EQ(s.Width(), 80);
  EXPECT_EQ(s.Height(), 96);
  for (int x = 0; x < 80; ++x) {
    const uint8_t v = enemy.Frames[0][x];
    ASSERT_EQ(s.GetPixel(x, 0), v == kPlanarClear ? 0 : 32 + v) << x;
  }
}

TEST_F(PlanarLoad, MissingBytesAfterTheSkipReadAsZero) {
  // One unmasked 8 x 2 frame of all colour 15, read with skip 3: the count (file size - 48) div 8
  // still says 1 frame, whose last 3 bytes lie past the end of the file.
  std::vector<uint8_t> bytes(48, 0x0F);
  bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  TSurface s;
  TColours16 colours{};
  ASSERT_TRUE(LoadPlanarImage(s, colours, 8, 2, 1, Write(bytes), false, false, 0, 3));
  // Frame bytes: planes 0..3 of 2 bytes each, starting 3 bytes into the data.
  // Plane 0 = FF FF, plane 1 = FF FF, plane 2 = FF 00, plane 3 = 00 00.
  for (int x = 0; x < 8; ++x) {
    // Plane k adds 2 to the power k. Row 0 lacks only plane 3 and is colour 7; row 1 lacks plane 2
    // as well and is colour 3.
    EXPECT_EQ(s.GetPixel(x, 0), 32 + 1 + 2 + 4);
    EXPECT_EQ(s.GetPixel(x, 1), 32 + 1 + 2);
  }
}

TEST_F(PlanarLoad, ShortOrOddFilesNeverReadPastTheirData) {
  const struct {
    size_t Size;
    uint16_t Width, Height, PerRow;
    bool Masked;
    uint8_t Skip;
    // At least one whole frame must follow the 48 header bytes: 52 bytes hold exactly one unmasked
    // 8 x 1 frame, 48 hold none. Skipping 255 bytes still succeeds, since the count ignores the
    // skip. A width of 4, which does not fill a byte, is refused, as are zero dimensions and zero
    // frames per row.
    bool Ok;
  } cases[] = {
      {0, 32, 32, 8, true, 0, false},   {1, 32, 32, 8, true, 0, false},     {47, 8, 1, 1, true, 0, false},
      {47, 8, 1, 1, false, 255, false}, {48, 8, 1, 1, false, 0, false},     {52, 8, 1, 1, false, 0, true},
      {52, 8, 1, 1, false, 255, true},  {50, 640, 400, 1, false, 0, false}, {60, 4, 2, 1, false, 0, false},
      {60, 0, 2, 1, false, 0, false},   {60, 8, 0, 1, false, 0, false},     {60, 8, 1, 0, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Size << " bytes as " << c.Width << "x" << c.Height << " skip "
                                    << int{c.Skip});
    std::vector<uint8_t> bytes(c.Size);
    for (size_t i = 0; i < c.Size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 1);
    TSurface s;
    TColours16 colours;
    // Marks the colours so that a header entry the file lacks must be written as zero, not merely
    // left alone.
    colours.fill(TRGBQuad{9, 9, 9, 9});
    EXPECT_EQ(
        LoadPlanarImage(s, colours, c.Width, c.Height, c.PerRow, Write(bytes), true, c.Masked, 0, c.Skip),
        c.Ok);
    // The header colours that exist are taken; those the file lacks read as zero.
    for (int i = 0; i < 16; ++i) {
      // A file of 47 bytes ends one short of the header, so only the last component of colour 15
      // reads as zero. The check also runs for refused files.
      const auto at = [&](size_t k) { return k < c.Size ? bytes[k] : uint8_t{0}; };
      EXPECT_EQ(colours[i], RGB(at(3 * i), at(3 * i + 1), at(3 * i + 2))) << "colour " << i;
    }
  }
}

TEST_F(PlanarLoad, MissingFileLeavesEverythingAlone) {
  TSurface s(5, 5);
  TColours16 colours;
  colours.fill(TRGBQuad{9, 9, 9, 9});
  // Unlike an empty file, which sets the colours to zero, a file that cannot be opened leaves even
  // them untouched.
  EXPECT_FALSE(LoadPlanarImage(s, colours, 32, 32, 8, Folder.File("none.dat"), false, true, 0, 0));
  EXPECT_EQ(s.Width(), 5);
  EXPECT_EQ(colours[3], (TRGBQuad{9, 9, 9, 9}));
}

}  // namespace
