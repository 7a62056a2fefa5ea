/*
 * Checks where TFontDIB's gaiji table comes from and what it then draws: the built-in glyphs of
 * InitGaiji, a game's own file through LoadGaiji, and single glyphs through SetGaiji. The fixture
 * points GameFolder at a temporary folder, so a test first writes a file there and then loads it
 * by a backslash path below that folder. Results are read in two ways: GlyphRow looks at the
 * stored bytes, InkOf draws a code and counts pixels. The font starts without a table, so one of
 * the three calls must come before GlyphRow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screen/FakeGlyphRaster.h"
#include "screen/SurfaceText.h"
#include "screen/TFontDIB.h"
#include "shell/GameFolder.h"
#include "tools/lib/TempFolder.h"

namespace {

constexpr uint8_t kInk = 9;

// Glyph data starts after 32 leading bytes and takes 32 bytes a glyph, two per row with the high
// byte first. Row 1 of glyph 33 is at 32 + 1056 + 2 = 1090. The table must exist, since the
// pointer is not checked.
uint16_t GlyphRow(const TFontDIB& font, int glyph, int row) {
  const uint8_t* p = font.GaijiTable()->data() + 32 + 32 * glyph + 2 * row;
  return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

class Gaiji : public ::testing::Test {
 protected:
  void SetUp() override {
    // GameFolder outlives the fixture, so TearDown has to put the old value back or later tests
    // would look in a deleted folder.
    SavedFolder = GameFolder;
    GameFolder = Folder.Path();
    Surface.SetSize(32, 16);
  }
  void TearDown() override { GameFolder = SavedFolder; }

  int InkOf(const char* code) {
    // Clearing first makes the count that of this one character, not of earlier draws too.
    Surface.Fill(0);
    Font.DrawChar(Surface, 0, 0, code, kInk);
    return CountPixels(Surface, kInk);
  }

  // A gaiji file: glyph 1 is a frame of its 16 x 16 box, glyph 33 (the cursor) empty.
  static std::string FileWithBox(size_t size = TFontDIB::GaijiTableSize) {
    // The whole table is built first and cut or extended at the end, so a small size gives a file
    // that stops in the middle of a glyph.
    std::string bytes(TFontDIB::GaijiTableSize, '\0');
    for (int r = 0; r < 16; ++r) {
      const uint16_t row = (r == 0 || r == 15) ? 0xFFFF : 0x8001;
      bytes[32 + 32 + 2 * r] = static_cast<char>(row >> 8);
      bytes[32 + 32 + 2 * r + 1] = static_cast<char>(row & 0xFF);
    }
    bytes.resize(size);
    return bytes;
  }

  std::string SavedFolder;
  TTempFolder Folder;
  TFontDIB Font{std::make_unique<TFakeGlyphRaster>()};
  TSurface Surface;
};

TEST_F(Gaiji, BuiltInGlyphsAreInstalledOverAClearedTable) {
  uint8_t junk[32];
  std::fill(junk, junk + 32, 0xFF);
  // Glyph 7 is not a built-in one, so its junk would survive if InitGaiji only wrote its own
  // glyphs without clearing the table.
  Font.SetGaiji(7, junk);
  Font.InitGaiji();
  const TFontDIB::TGaijiTable& table = *Font.GaijiTable();
  EXPECT_TRUE(std::all_of(table.begin(), table.begin() + 32, [](uint8_t b) { return b == 0; }));
  const uint16_t cursor[] = {0x2000, 0x3800, 0x3E00, 0x3F80, 0x3FE0, 0x3FF8, 0x3FFE,
                             0x3FF8, 0x3FE0, 0x3F80, 0x3E00, 0x3800, 0x2000};
  const uint16_t left[] = {0x0100, 0x0700, 0x1F00, 0x7F00, 0x1F00, 0x0700, 0x0100};
  const uint16_t right[] = {0x8000, 0xE000, 0xF800, 0xFE00, 0xF800, 0xE000, 0x8000};
  const uint16_t wait[] = {0x3FFE, 0x1FFC, 0x0FF8, 0x07F0, 0x03E0, 0x01C0, 0x0080};
  struct TGlyph {
    int Index, First;
    const uint16_t* Rows;
    int Count;
  };
  const TGlyph glyphs[] = {{33, 1, cursor, 13}, {54, 4, left, 7}, {55, 4, right, 7}, {57, 2, wait, 7}};
  for (const TGlyph& g : glyphs)
    for (int r = 0; r < 16; ++r) {
      const bool listed = r >= g.First && r < g.First + g.Count;
      EXPECT_EQ(GlyphRow(Font, g.Index, r), listed ? g.Rows[r - g.First] : 0) << g.Index << " row " << r;
    }
  for (int glyph = 0; glyph < 256; ++glyph) {
    bool empty = true;
    for (int r = 0; r < 16; ++r) empty = empty && GlyphRow(Font, glyph, r) == 0;
    const bool builtIn =
        glyph == 33 || glyph == 54 || glyph == 55 || glyph == 57 || glyph == 58 || glyph == 59;
    EXPECT_EQ(empty, !builtIn) << "glyph " << glyph;
  }
  // The two game icons differ (their digits).
  bool differ = false;
  for (int r = 0; r < 16; ++r) differ = differ || GlyphRow(Font, 58, r) != GlyphRow(Font, 59, r);
  EXPECT_TRUE(differ);
}

TEST_F(Gaiji, TheGamesFileReplacesTheTable) {
  Font.InitGaiji();
  ASSERT_GT(InkOf("\xEB\x9F"), 0);
  // Found the way Windows would find it: any letter case.
  Folder.Write("DAT_RPG/GAIJI.DAT", FileWithBox());
  EXPECT_TRUE(Font.LoadGaiji("\\dat_rpg\\gaiji.dat"));
  EXPECT_EQ(InkOf("\xEB\x9F"), 0);                // this game's cursor is empty
  // Rows 0 and 15 are full, 16 pixels each. The 14 rows between are 8001, which emboldening to the
  // left makes 8003: three pixels each.
  EXPECT_EQ(InkOf("\xEB\x7F"), 2 * 16 + 14 * 3);  // glyph 1: the box, its right column emboldened
  Surface.Fill(0);
  Font.DrawChar(Surface, 0, 0, "\xEB\x7F", kInk);
  EXPECT_EQ(Picture(Surface, 0, 0, 16, 2, kInk, 0), (std::vector<std::string>{
                                                        "################",
                                                        "#.............##",
                                                    }));
}

TEST_F(Gaiji, AMissingOrRefusedFileLeavesTheTableAsItWas) {
  Font.InitGaiji();
  // A copy, not the pointer, so that a change made by a refused load would show in the comparison.
  const TFontDIB::TGaijiTable before = *Font.GaijiTable();
  EXPECT_FALSE(Font.LoadGaiji("\\dat_rpg\\gaiji.dat"));
  Folder.Write("outside.dat", FileWithBox());
  Folder.Write("game/dat_rpg/readme.txt", "x");
  // The game folder becomes a subfolder, which leaves outside.dat a real file one level above it.
  // The load must fail because of the path, not because nothing is there.
  GameFolder = Folder.File("game");
  EXPECT_FALSE(Font.LoadGaiji("\\..\\outside.dat"));
  EXPECT_FALSE(Font.LoadGaiji("\\dat_rpg"));  // a folder is not a gaiji file
  EXPECT_EQ(*Font.GaijiTable(), before);
  EXPECT_GT(InkOf("\xEB\x9F"), 0);
}

TEST_F(Gaiji, AShortFileFillsOnlyTheStartOfTheTable) {
  Font.InitGaiji();
  Folder.Write("dat_rpg/gaiji.dat", FileWithBox(32 + 32 + 8));  // glyph 1's first 4 rows
  ASSERT_TRUE(Font.LoadGaiji("\\dat_rpg\\gaiji.dat"));
  EXPECT_EQ(GlyphRow(Font, 1, 0), 0xFFFF);
  EXPECT_EQ(GlyphRow(Font, 1, 3), 0x8001);
  EXPECT_EQ(GlyphRow(Font, 1, 4), 0);
  EXPECT_EQ(InkOf("\xEB\x9F"), 0);  // the built-in cursor is gone with the old table

  // An empty file opens: the table becomes all zero.
  Folder.Write("dat_rpg/gaiji.dat", "");
  ASSERT_TRUE(Font.LoadGaiji("\\dat_rpg\\gaiji.dat"));
  const TFontDIB::TGaijiTable& t = *Font.GaijiTable();
  EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(Gaiji, SetGaijiMakesAZeroedTableWhenThereIsNone) {
  ASSERT_EQ(Font.GaijiTable(), nullptr);
  uint8_t glyph[32] = {};
  glyph[0] = 0xC0;
  Font.SetGaiji(200, glyph);
  ASSERT_NE(Font.GaijiTable(), nullptr);
  EXPECT_EQ(GlyphRow(Font, 200, 0), 0xC000);
  int set = 0;
  // Only the byte C0 may be set; a count of 1 shows that the other bytes of the new table are
  // zero.
  for (uint8_t b : *Font.GaijiTable()) set += b != 0;
  EXPECT_EQ(set, 1);
}

}  // namespace
