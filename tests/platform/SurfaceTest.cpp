/*
 * Covers the platform layer below the screen code: copies between 8-bit surfaces, conversion
 * between Shift-JIS and UTF-8, key names and the bitmap writer. The two copies differ at the
 * edges: BltFast is all or nothing and reports failure, while Draw cuts off what falls outside.
 * The bitmap test reads the written file back and checks single bytes at their offsets.
 */
#include <gtest/gtest.h>

#include "platform/BmpWriter.h"
#include "platform/Encoding.h"
#include "platform/Keys.h"
#include "platform/Surface.h"
#include "tools/lib/TempFolder.h"

namespace {

// Pixels count up from 1, so a 4 x 4 surface holds 1 to 16 and 0 can only mean that nothing was
// drawn. The value is one byte, so sizes up to 255 pixels stay unambiguous.
TSurface Numbered(int w, int h) {
  TSurface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.SetPixel(x, y, static_cast<uint8_t>(1 + y * w + x));
  return s;
}

TEST(Surface, FastCopyFailsWhenAnyPartIsOutside) {
  TSurface dest(8, 8), src = Numbered(4, 4);
  struct Case {
    int X, Y;
    TRect Source;
    bool Ok;
  } cases[] = {
      {0, 0, {0, 0, 4, 4}, true},   {4, 4, {0, 0, 4, 4}, true},  {5, 4, {0, 0, 4, 4}, false},
      {-1, 0, {0, 0, 4, 4}, false}, {0, 0, {1, 1, 5, 4}, false}, {0, 0, {-1, 0, 2, 2}, false},
  };
  for (const Case& c : cases) {
    dest.Fill(0);
    EXPECT_EQ(dest.BltFast(c.X, c.Y, src, c.Source, false), c.Ok) << c.X << "," << c.Y;
    // A refused copy must not leave a part behind. At x = 5 four columns would end at 9 on a
    // surface 8 wide, and even the three that fit stay undrawn.
    if (!c.Ok) {
      for (int i = 0; i < 64; ++i) EXPECT_EQ(dest.Pixels()[i], 0);
    }
  }
}

TEST(Surface, ClippingCopyDrawsOnlyWhatFallsOnTheSurfaceAtEveryEdge) {
  TSurface src = Numbered(4, 4);
  struct Case {
    int X, Y;
    int DestX, DestY;  // where source pixel (0, 0) lands, may be outside
  } cases[] = {{-2, 0, -2, 0}, {0, -3, 0, -3}, {6, 7, 6, 7}, {-3, -3, -3, -3}, {7, 0, 7, 0}};
  for (const Case& c : cases) {
    TSurface dest(8, 8);
    dest.Draw(c.X, c.Y, src, src.ClientRect(), false);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Goes back from the target to the source pixel: with the source at (-3, -3), target (0,
        // 0) must show source (3, 3), which is 16, and the rest stays 0.
        const int sx = x - c.DestX, sy = y - c.DestY;
        const uint8_t expected = (sx >= 0 && sx < 4 && sy >= 0 && sy < 4) ? src.GetPixel(sx, sy) : 0;
        EXPECT_EQ(dest.GetPixel(x, y), expected) << c.X << "," << c.Y << " at " << x << "," << y;
      }
  }
}

TEST(Surface, ColourKeyLeavesKeyPixelsOut) {
  TSurface src(2, 1), dest(2, 1);
  // ColorKey is not set here, so the test relies on 0 being the key of a new surface.
  src.SetPixel(0, 0, 0);
  src.SetPixel(1, 0, 9);
  dest.Fill(5);
  ASSERT_TRUE(dest.BltFast(0, 0, src, src.ClientRect(), true));
  EXPECT_EQ(dest.GetPixel(0, 0), 5);
  EXPECT_EQ(dest.GetPixel(1, 0), 9);
  dest.Fill(5);
  dest.Draw(0, 0, src, src.ClientRect(), false);
  EXPECT_EQ(dest.GetPixel(0, 0), 0);
}

TEST(Encoding, SystemTextsBecomeKnownShiftJisBytes) {
  EXPECT_EQ(SJ(u8"ＭＳ 明朝"), "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9");
  EXPECT_EQ(SJ(u8"ゲームデータが異常です"),
            "\x83\x51\x81\x5B\x83\x80\x83\x66\x81\x5B\x83\x5E\x82\xAA\x88\xD9\x8F\xED\x82\xC5\x82\xB7");
  EXPECT_EQ(SjisToUtf8("\x83\x5C"), U8(u8"ソ"));
  EXPECT_TRUE(IsValidUtf8(U8(u8"ＢＧＭ:ON")));
  // 82 is a continuation byte in UTF-8 and cannot begin a character.
  EXPECT_FALSE(IsValidUtf8("\x82\x6C"));
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));  // overlong
  // Starts as true so that only the call itself can turn it to false.
  bool valid = true;
  Utf8ToSjis("\xF0\x9F\x98\x80", &valid);  // no Shift-JIS form
  EXPECT_FALSE(valid);
}

TEST(Keys, NamesAsTheDriverTakesThem) {
  struct Case {
    const char* Name;
    TKeyCode Code;
  } cases[] = {{"Up", vk::Up},
               {"return", vk::Return},
               {"Z", 'Z'},
               {"z", 'Z'},
               {"F8", vk::F(8)},
               {"Keypad 8", vk::Numpad(8)},
               {"Escape", vk::Escape},
               {"Left Shift", vk::Shift},
               {"Delete", vk::Delete},
               {"F25", 0},
               {"Nothing", 0}};
  // Letter case does not matter, and a name without a key gives code 0.
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.Name), c.Code) << c.Name;
}

TEST(BmpWriter, WritesAWholeBottomUpEightBitBitmap) {
  TTempFolder t;
  TSurface s(3, 2);
  s.SetPixel(0, 0, 1);
  s.SetPixel(2, 1, 2);
  TPaletteTable pal{};
  pal[1] = RGB(10, 20, 30);
  const std::string path = t.File("a.bmp");
  ASSERT_TRUE(WriteBmp8(path, s, pal));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  std::vector<uint8_t> b(4096);
  b.resize(std::fread(b.data(), 1, b.size(), f));
  std::fclose(f);
  // Two headers of 14 and 40 bytes, 256 palette entries of 4 bytes, then two rows of 3 pixels,
  // each padded to 4 bytes: 1086 in all. The fixed offsets below depend on this size.
  ASSERT_EQ(b.size(), 14u + 40 + 1024 + 4 * 2);
  EXPECT_EQ(b[28], 8);        // bits per pixel
  // Palette entries are stored as blue, green, red and a spare byte, so entry 1 begins at 58 with
  // the 30.
  EXPECT_EQ(b[54 + 4], 30);   // entry 1 blue
  EXPECT_EQ(b[54 + 6], 10);   // entry 1 red
  EXPECT_EQ(b[1078 + 2], 2);  // first stored row is the bottom one
  EXPECT_EQ(b[1078 + 4], 1);
  EXPECT_FALSE(WriteBmp8(t.Path() + "/missing/a.bmp", s, pal));
}

}  // namespace
