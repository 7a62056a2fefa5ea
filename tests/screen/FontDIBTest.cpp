#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen/FakeGlyphRaster.h"
#include "screen/SurfaceText.h"
#include "screen/TFontDIB.h"

namespace {

constexpr uint8_t kPaper = 5;
constexpr uint8_t kInk = 9;

// The expected picture of a 16-bit glyph row over width columns ('#' ink, '.' paper).
std::string Bits(uint16_t bits, int width, int shift = 0) {
  std::string s(width, '.');
  for (int c = 0; c < 16; ++c)
    if (bits & (0x8000u >> c) && c + shift < width) s[c + shift] = '#';
  return s;
}

class FontDIB : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<TFakeGlyphRaster>();
    Fake = fake.get();
    Font = std::make_unique<TFontDIB>(std::move(fake));
    Make(64, 32);
  }
  void Make(int w, int h) {
    Surface.SetSize(w, h);
    Surface.Fill(kPaper);
  }
  std::vector<std::string> At(int x, int y, int w, int h = 16) const {
    return Picture(Surface, x, y, w, h, kInk, kPaper);
  }
  // The default fake "L" of a half-width character.
  static std::vector<std::string> HalfL(int width, int shift = 0) {
    std::vector<std::string> rows(16, Bits(0x8000, width, shift));
    rows[15] = Bits(0xFF00, width, shift);
    return rows;
  }

  TFakeGlyphRaster* Fake = nullptr;
  std::unique_ptr<TFontDIB> Font;
  TSurface Surface;
};

TEST_F(FontDIB, TextPutsEachCharacterAtEightPixelsPerByte) {
  Font->InitGaiji();
  Font->DrawText(Surface, 2, 4,
                 "A\xEB\x9F"
                 "B",
                 kInk);
  EXPECT_EQ(At(2, 4, 8), HalfL(8));
  EXPECT_EQ(At(26, 4, 8), HalfL(8));
  // The cursor (glyph 33) fills the 16-pixel cell between them, emboldened one pixel to the left.
  const uint16_t cursor[16] = {0,      0x2000, 0x3800, 0x3E00, 0x3F80, 0x3FE0, 0x3FF8, 0x3FFE,
                               0x3FF8, 0x3FE0, 0x3F80, 0x3E00, 0x3800, 0x2000, 0,      0};
  const auto drawn = At(10, 4, 16);
  for (int r = 0; r < 16; ++r)
    EXPECT_EQ(drawn[r], Bits(static_cast<uint16_t>(cursor[r] | (cursor[r] << 1)), 16)) << "row " << r;
  // Gaiji never reach the system font.
  EXPECT_EQ(Fake->Calls, (std::vector<std::string>{"A", "B"}));
  // Nothing above or below the line.
  for (int x = 0; x < 64; ++x) {
    EXPECT_EQ(Surface.GetPixel(x, 3), kPaper);
    EXPECT_EQ(Surface.GetPixel(x, 20), kPaper);
  }
}

TEST_F(FontDIB, GaijiCodesSelectGlyphNumbers) {
  struct TCase {
    uint8_t Lead, Trail, Glyph;
  };
  const TCase cases[] = {{0xEB, 0x9F, 33},   {0xEB, 0xFC, 0x7E}, {0xEC, 0x40, 0xA1}, {0xEC, 0x7E, 0xDF},
                         {0xEC, 0x80, 0xE1}, {0xEC, 0x9E, 0xFF}, {0xEB, 0x7E, 0},    {0xEC, 0x9F, 0}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(t.Lead) << " " << int(t.Trail));
    EXPECT_EQ(TFontDIB::GaijiIndex(t.Lead, t.Trail), t.Glyph);
    TFontDIB font(std::make_unique<TFakeGlyphRaster>());
    uint8_t glyph[32] = {};
    glyph[0] = 0x80;  // one pixel, top left
    font.SetGaiji(t.Glyph, glyph);
    Surface.Fill(kPaper);
    const char text[] = {static_cast<char>(t.Lead), static_cast<char>(t.Trail)};
    font.DrawChar(Surface, 3, 1, std::string_view(text, 2), kInk);
    EXPECT_EQ(Surface.GetPixel(3, 1), kInk);
    EXPECT_EQ(CountPixels(Surface, kInk), 1);
  }
}

TEST_F(FontDIB, GaijiRowsAreEmboldenedToTheLeft) {
  struct TCase {
    uint16_t Row;
    const char* Drawn;
  };
  const TCase cases[] = {{0x0180, "......###......."},
                         {0x8000, "#..............."},
                         {0x0001, "..............##"},
                         {0xA000, "###............."},
                         {0x00FF, ".......#########"}};
  for (const TCase& t : cases) {
    uint8_t glyph[32] = {};
    glyph[10] = static_cast<uint8_t>(t.Row >> 8);  // row 5
    glyph[11] = static_cast<uint8_t>(t.Row);
    Font->SetGaiji(40, glyph);
    Surface.Fill(kPaper);
    Font->DrawChar(Surface, 0, 0, "\xEB\xA6", kInk);  // EB A6 is glyph 40
    EXPECT_EQ(At(0, 5, 16, 1)[0], t.Drawn) << std::hex << t.Row;
    EXPECT_EQ(CountPixels(Surface, kInk), static_cast<int>(std::count(t.Drawn, t.Drawn + 16, '#')));
  }
}

TEST_F(FontDIB, InverseFillsTheCellExceptTheInkAndSkipsBlanks) {
  Font->Inverse = true;
  Font->DrawText(Surface, 0, 0, "A B", kInk);
  auto expected = HalfL(8);
  for (auto& row : expected)
    for (char& c : row) c = c == '#' ? '.' : '#';
  EXPECT_EQ(At(0, 0, 8), expected);
  EXPECT_EQ(At(8, 0, 8), std::vector<std::string>(16, "........"));  // the blank is passed over
  EXPECT_EQ(At(16, 0, 8), expected);

  // A full-width blank is a character: under Inverse it is a solid block.
  Surface.Fill(kPaper);
  Font->DrawText(Surface, 4, 8, "\x81\x40", kInk);
  EXPECT_EQ(At(4, 8, 16), std::vector<std::string>(16, std::string(16, '#')));
  EXPECT_EQ(CountPixels(Surface, kInk), 256);
}

TEST_F(FontDIB, GaijiWithoutATableDrawNothingOrASolidBlock) {
  ASSERT_EQ(Font->GaijiTable(), nullptr);
  Font->DrawChar(Surface, 0, 0, "\xEB\x9F", kInk);
  EXPECT_EQ(CountPixels(Surface, kInk), 0);
  Font->Inverse = true;
  Font->DrawChar(Surface, 0, 0, "\xEB\x9F", kInk);
  EXPECT_EQ(At(0, 0, 16), std::vector<std::string>(16, std::string(16, '#')));
}

TEST_F(FontDIB, SlantShiftsEveryFourRowsOnePixelAndWidensTheCellByFour) {
  Font->Slant = true;
  Font->DrawChar(Surface, 10, 2, "A", kInk);
  std::vector<std::string> expected;
  for (int r = 0; r < 16; ++r) expected.push_back(Bits(r == 15 ? 0xFF00 : 0x8000, 12, r / 4));
  EXPECT_EQ(At(10, 2, 12), expected);
  EXPECT_EQ(At(10, 2 + 15, 12, 1)[0], "...########.");  // the bottom row moved 3 pixels right

  // The 12-pixel cell must fit in the surface: at the right edge it draws, one further it does not.
  Surface.Fill(kPaper);
  Font->DrawChar(Surface, 64 - 12, 0, "A", kInk);
  EXPECT_GT(CountPixels(Surface, kInk), 0);
  Surface.Fill(kPaper);
  Font->DrawChar(Surface, 64 - 11, 0, "A", kInk);
  EXPECT_EQ(CountPixels(Surface, kInk), 0);
}

TEST_F(FontDIB, SlantedInverseAtTheRightEdgeWritesNothingOutsideTheSurface) {
  // Inverse makes every column of the 12-pixel cell ink; the slant pushes rows past the cell. The
  // surface ends at the cell's right edge and the glyph sits on its last rows, so a write past the
  // edge would land on the next row (or past the end of the pixels).
  Make(12, 20);
  Font->Slant = true;
  Font->Inverse = true;
  Font->DrawChar(Surface, 0, 4, "A", kInk);
  const auto drawn = At(0, 0, 12, 20);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(drawn[r], "............") << "row " << r;
  for (int r = 0; r < 15; ++r) {
    // Column 0 of the glyph is ink in the fake "L", so inverse leaves it; shifted by r / 4.
    std::string row(12, '#');
    for (int c = 0; c <= r / 4; ++c) row[c] = '.';
    EXPECT_EQ(drawn[4 + r], row) << "glyph row " << r;
  }
  EXPECT_EQ(drawn[19], "...........#");  // columns 8..11 of the bottom row, shifted 3: only 11 fits
}

TEST_F(FontDIB, CellsThatLeaveTheSurfaceAreNotDrawnAtAll) {
  struct TCase {
    int X, Y;
    const char* Text;
  };
  const TCase cases[] = {{64 - 7, 0, "A"}, {64 - 15, 0, "\x82\xA0"}, {0, 32 - 15, "A"}, {-1, 0, "A"},
                         {0, -1, "A"},     {100000, 0, "A"},         {-100000, 5, "A"}};
  for (const TCase& t : cases) {
    Surface.Fill(kPaper);
    Font->DrawChar(Surface, t.X, t.Y, t.Text, kInk);
    EXPECT_EQ(CountPixels(Surface, kInk), 0) << t.X << "," << t.Y;
  }
  Font->DrawChar(Surface, 64 - 16, 32 - 16, "\x82\xA0", kInk);
  EXPECT_EQ(At(48, 16, 16)[15], std::string(16, '#'));
}

TEST_F(FontDIB, CharactersNarrowerThanTheCellAreCentred) {
  TGlyphBitmap narrow;  // 4 wide, 12 high: one pixel at its top left
  narrow.Width = 4;
  narrow.Height = 12;
  narrow.Rows[0] = 0x8000;
  Fake->Shapes["i"] = narrow;
  TGlyphBitmap wide = narrow;  // wider than the cell: starts at its left edge
  wide.Width = 10;
  wide.Height = 16;
  Fake->Shapes["W"] = wide;
  TGlyphBitmap kanji = narrow;
  kanji.Width = 12;
  Fake->Shapes["\x88\x9F"] = kanji;

  Font->DrawText(Surface, 0, 0, "iW\x88\x9F", kInk);
  EXPECT_EQ(Surface.GetPixel(2, 2), kInk);   // (8 - 4) div 2, (16 - 12) div 2
  EXPECT_EQ(Surface.GetPixel(8, 0), kInk);   // W at 8 + 0
  EXPECT_EQ(Surface.GetPixel(18, 2), kInk);  // 16 + (16 - 12) div 2
  EXPECT_EQ(CountPixels(Surface, kInk), 3);
}

TEST_F(FontDIB, ALeadByteAtTheEndIsDrawnAloneInASixteenPixelCell) {
  Font->Inverse = true;
  Font->DrawText(Surface, 0, 0, "A\x82", kInk);
  EXPECT_EQ(Fake->Calls.back(), "\x82");
  // The lone byte's 8-wide "L" is centred in 16 pixels; everything else of the cell is ink.
  const auto cell = At(8, 0, 16);
  EXPECT_EQ(cell[0], "####.###########");
  EXPECT_EQ(cell[15], "####........####");
  EXPECT_EQ(Surface.GetPixel(24, 0), kPaper);

  // A gaiji lead byte at the end pairs with the terminating zero: EB 00 is glyph 0x82.
  Font->Inverse = false;
  uint8_t glyph[32] = {};
  glyph[31] = 0x01;
  Font->SetGaiji(0x82, glyph);
  Surface.Fill(kPaper);
  Font->DrawText(Surface, 0, 0, "\xEB", kInk);
  EXPECT_EQ(At(0, 15, 16, 1)[0], "..............##");
}

TEST_F(FontDIB, OnlyInkIsWrittenInTheGivenColour) {
  Font->DrawChar(Surface, 0, 0, "\x82\xA0", 200);
  EXPECT_EQ(CountPixels(Surface, 200), 16 + 15);
  EXPECT_EQ(CountPixels(Surface, kPaper), 64 * 32 - 31);
}

}  // namespace
