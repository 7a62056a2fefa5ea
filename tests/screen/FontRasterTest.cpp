#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/FontRaster.h"
#include "screen/SurfaceText.h"
#include "screen/TFontDIB.h"

namespace {

constexpr uint8_t kInk = 47;

// The pixels of one cell as rows of text, for comparing cells.
std::vector<std::string> Cell(const TSurface& s, int x, int width) {
  return Picture(s, x, 0, width, 16, kInk, 0);
}
int Ink(const std::vector<std::string>& cell) {
  int n = 0;
  for (const auto& row : cell) n += static_cast<int>(std::count(row.begin(), row.end(), '#'));
  return n;
}

class RealFont : public ::testing::Test {
 protected:
  void SetUp() override {
    Raster = CreateFontRaster(SJ(u8"ＭＳ 明朝"));
    if (Raster->Description() == "none") GTEST_SKIP() << "no Japanese font installed";
  }
  std::unique_ptr<TGlyphRaster> Raster;
};

TEST_F(RealFont, KanaAndLettersRenderDistinctGlyphsInTheirCells) {
  TFontDIB font(std::move(Raster));
  TSurface s(64, 16);
  font.DrawText(s, 0, 0, SJ(u8"あいう"), kInk);
  std::vector<std::vector<std::string>> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(Cell(s, 16 * i, 16));
  EXPECT_EQ(Ink(Cell(s, 48, 16)), 0);  // nothing beyond the third cell

  TSurface t(32, 16);
  font.DrawText(t, 0, 0, "ABC", kInk);
  for (int i = 0; i < 3; ++i) cells.push_back(Cell(t, 8 * i, 8));
  EXPECT_EQ(Ink(Cell(t, 24, 8)), 0);

  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_GT(Ink(cells[i]), 10) << "cell " << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(cells[i], cells[j]) << "cells " << j << " and " << i;
  }
}

TEST_F(RealFont, GlyphsAreBoldByOverstrikingToTheRight) {
  // Every run of ink is at least two pixels wide, unless it ends at the picture's edge.
  for (const char8_t* text : {u8"A", u8"漢", u8"m", u8"字"}) {
    TGlyphBitmap g;
    Raster->Render(Utf8ToSjis(reinterpret_cast<const char*>(text)), g);
    int ink = 0;
    for (int r = 0; r < 16; ++r) {
      const uint16_t row = g.Rows[r];
      ink += __builtin_popcount(row);
      // A lone pixel: set, with both neighbours clear; pixel 15 has no right neighbour.
      const uint16_t lone = static_cast<uint16_t>(row & ~(row << 1) & ~(row >> 1) & ~1u);
      EXPECT_EQ(lone, 0) << reinterpret_cast<const char*>(text) << " row " << r;
    }
    EXPECT_GT(ink, 0);
  }
}

TEST(FontNames, TheKitsSpellingsOfMinchoShareOneSource) {
  const std::string usual = CreateFontRaster(SJ(u8"ＭＳ 明朝"))->Description();
  for (const char8_t* name : {u8"ＭＳ明朝", u8"MS Mincho", u8"ms mincho", u8"ＭＳ　明朝", u8"MS 明朝"})
    EXPECT_EQ(CreateFontRaster(Utf8ToSjis(reinterpret_cast<const char*>(name)))->Description(), usual)
        << reinterpret_cast<const char*>(name);
  // An unknown name falls back to the same fonts; the game still shows text.
  EXPECT_EQ(CreateFontRaster("No Such Font 123")->Description(), usual);
}

}  // namespace
