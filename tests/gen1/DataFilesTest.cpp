/*
 * Builds first-generation data files from known values, loads them through gen1/DataFiles.h and
 * compares the results. The fixture's tests write into a game folder where the loaders look up
 * their files by name, while the world position and event index tests work in memory. Many inputs
 * sit at the edge of a range, such as screen 1023 or item 127, and others leave bytes or whole
 * files out. Missing required files raise EInvalidGameData; missing optional ones give an empty
 * result or leave the old one.
 */
#include <gtest/gtest.h>

#include <string>

#include "gen1/DataFiles.h"
#include "gen2/GameFolderFixture.h"
#include "platform/Encoding.h"
#include "shell/EInvalidGameData.h"
#include "tools/lib/gen1/O1Game.h"

namespace {

class O1DataFiles : public GameFolderFixture {
 protected:
  void Write(const std::string& name, const ByteImage& image) { Writer().Write(name, image); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) { Writer().Write(name, bytes); }
};

// The world is 640 x 384 cells, made of 32 x 32 screens of 20 x 12 cells. Screen 33 is column 1,
// row 1 and cell 21 is column 1, row 1 of it, which gives x = 20 + 1 = 21 and y = 12 + 1 = 13.
TEST(O1WorldPosition, ConversionsBetweenMapPositionsAndTheWorld) {
  EXPECT_EQ(MapPosToXY(33, 21), MakeWorldPos(21, 13));
  EXPECT_EQ(XYToMapPos(MakeWorldPos(639, 383)), (TMapPos{1023, 239}));
  EXPECT_EQ(ScreenOfXY(MakeWorldPos(639, 383)), 1023);
  EXPECT_EQ(EventFileOfXY(MakeWorldPos(639, 383)), 15);
  EXPECT_EQ(EventFileOfScreen(1023), 15);
  // An event file covers 8 x 8 screens, four files to a row. Column 8, row 8 is therefore file
  // column 1, row 1: 1 * 4 + 1 = 5.
  EXPECT_EQ(EventFileOfScreen(8 + 32 * 8), 5);
  // Patterns are 32 pixels square, 16 to a row, so 17 is column 1, row 1; right and bottom are
  // exclusive.
  EXPECT_EQ(PatternRect(17), (TRect{32, 32, 64, 64}));
  // Both halves of a packed position keep their sign, and a negative y must not disturb x.
  EXPECT_EQ(PosX(MakeWorldPos(-3, 7)), -3);
  EXPECT_EQ(PosY(MakeWorldPos(-3, -7)), -7);
  EXPECT_TRUE(MapPosInWorld(1023, 239));
  EXPECT_FALSE(MapPosInWorld(1024, 0));
  EXPECT_FALSE(MapPosInWorld(0, 240));
  TO1World world{};
  world[383 * 640 + 639] = 9;
  EXPECT_EQ(PatternAt(world, MakeWorldPos(-1, -1)), 9);  // wrapped into the world
}

TEST_F(O1DataFiles, PlayerDataGivesTheCharactersAndTheStartBlock) {
  O1PlayerFile f;
  f.Name(3, "ABCDEFGHIJKLMNOPQ")
      .StartLevel(3, 7)
      .Growth(3, 1, 2, 3, 4, 5)
      .Picture(3, 12)
      .LearnLevel(3, 31, 40);
  f.Name(0, SJ(u8"勇者"));
  // 65535 shows that gold is read as an unsigned 16-bit value; 1023 and 239 are the last valid
  // screen and cell.
  f.Start(1023, 239).Gold(65535).StartBGM(9).Party({255, 2, 255, 3});
  f.Ship(5, 6, 7).Vehicle2(8, 9, 10).ShipBGM(11);
  f.Image().U8(466, 0xEE).U8(469, 0xEE);  // bytes that are not read
  // Written in capitals, while the next test uses small letters for the same loader: the case of
  // the file name must not matter.
  Write("PLAYER.DAT", f.Image());
  TO1CharacterDatas c;
  TO1StartData s;
  LoadPlayerData(c, s);
  EXPECT_EQ(c[0].Name, SJ(u8"勇者"));
  EXPECT_EQ(c[3].Name, "ABCDEFGHIJKLMNOPQ");  // 17 bytes without a NUL
  EXPECT_EQ(c[3].StartLevel, 7);
  // The five growths are written as 1 to 5, so two fields read from each other's place would show
  // here.
  EXPECT_EQ(c[3].AttackGrowth, 1);
  EXPECT_EQ(c[3].AgilityGrowth, 2);
  EXPECT_EQ(c[3].HPGrowth, 3);
  EXPECT_EQ(c[3].MPGrowth, 4);
  EXPECT_EQ(c[3].LuckGrowth, 5);
  EXPECT_EQ(c[3].Picture, 12);
  EXPECT_EQ(c[3].LearnLevels[31], 40);
  EXPECT_EQ(s.StartScreen, 1023);
  EXPECT_EQ(s.StartCell, 239);
  EXPECT_EQ(s.StartGold, 65535);
  EXPECT_EQ(s.StartBGM, 9);
  EXPECT_EQ(s.StartParty, (std::array<uint8_t, 4>{255, 2, 255, 3}));
  EXPECT_EQ(s.ShipScreen, 5);
  EXPECT_EQ(s.ShipCell, 6);
  EXPECT_EQ(s.ShipPicture, 7);
  EXPECT_EQ(s.Vehicle2Screen, 8);
  EXPECT_EQ(s.Vehicle2Cell, 9);
  EXPECT_EQ(s.Vehicle2Picture, 10);
  EXPECT_EQ(s.ShipBGM, 11);
}

TEST_F(O1DataFiles, ShortFilesReadAsZerosAndMissingRequiredFilesRaise) {
  O1PlayerFile f;
  f.Name(0, "A").StartLevel(0, 4);
  ByteImage cut = f.Image();
  // The 18 bytes kept still reach the first start level, while the picture and the start block lie
  // behind the cut.
  cut.Resize(18);
  Write("player.dat", cut);
  TO1CharacterDatas c;
  TO1StartData s;
  // A stale value that loading has to replace with 0; otherwise gold from an earlier load would
  // survive a short file.
  s.StartGold = 7;
  LoadPlayerData(c, s);
  EXPECT_EQ(c[0].StartLevel, 4);
  EXPECT_EQ(c[0].Picture, 0);
  EXPECT_EQ(s.StartGold, 0);

  TO1ItemDatas items;
  TO1MagicDatas magics;
  TO1EnemyData enemies;
  EXPECT_THROW(LoadItemData(items), EInvalidGameData);
  EXPECT_THROW(LoadMagicData(magics), EInvalidGameData);
  EXPECT_THROW(LoadEnemyData(enemies), EInvalidGameData);
  std::filesystem::remove(Root() / "player.dat");
  EXPECT_THROW(LoadPlayerData(c, s), EInvalidGameData);
}

TEST_F(O1DataFiles, ItemsSpellsAndEnemies) {
  O1ItemFile items;
  // The price is unsigned and the power signed, so 65535 and -5 must both come back unchanged.
  items.Item(127, "LAST", 65535, 3, -5, 0x81);
  // A record is 26 bytes long. These are the last three of record 127, offsets 3325 to 3327, and
  // the expected values stay free of them.
  items.Image().Fill(127 * 26 + 23, 3, 0xEE);
  Write("item.dat", items.Image());
  O1MagicFile magic;
  magic.Spell(31, "FIRE", 250);
  Write("magic.dat", magic.Image());
  ByteImage enemy(6400);
  // Setting the last of the 6400 bytes shows that the table is loaded to its end.
  enemy.U8(6399, 42);
  Write("enemy.dat", enemy);
  TO1ItemDatas i;
  TO1MagicDatas m;
  TO1EnemyData e;
  LoadItemData(i);
  LoadMagicData(m);
  LoadEnemyData(e);
  EXPECT_EQ(i[127].Name, "LAST");
  EXPECT_EQ(i[127].Price, 65535);
  EXPECT_EQ(i[127].Kind, 3);
  EXPECT_EQ(i[127].Power, -5);
  EXPECT_EQ(i[127].EquipMask, 0x81);
  EXPECT_EQ(i[0].Name, "");
  EXPECT_EQ(m[31].Name, "FIRE");
  EXPECT_EQ(m[31].Cost, 250);
  EXPECT_EQ(e[6399], 42);
}

TEST_F(O1DataFiles, MapFilesFillTheirBlocksAndAMissingOneLeavesPatternZero) {
  O1World w;
  w.Fill(0, 0, 640, 384, 7);
  // Block 6 (row 1, column 2), screen 9 of it (row 1, column 1): world x 320 + 20.., y 96 + 12..
  w.Set(340, 108, 200).Set(359, 119, 201);
  for (int nn = 0; nn < 16; ++nn)
    Write("map" + std::string(nn < 10 ? "0" : "") + std::to_string(nn) + ".dat", w.MapFile(nn));
  // Block 5 covers x 160 to 319 and y 96 to 191. Two opposite corners are checked below, and (320,
  // 96) just beside it must still come from block 6.
  std::filesystem::remove(Root() / "map05.dat");
  auto world = std::make_unique<TO1World>();
  LoadMaps(*world);
  EXPECT_EQ(PatternAt(*world, MakeWorldPos(340, 108)), 200);
  EXPECT_EQ(PatternAt(*world, MakeWorldPos(359, 119)), 201);
  EXPECT_EQ(PatternAt(*world, MakeWorldPos(0, 0)), 7);
  // Block 5: block row 1, column 1.
  EXPECT_EQ(PatternAt(*world, MakeWorldPos(160, 96)), 0);
  EXPECT_EQ(PatternAt(*world, MakeWorldPos(319, 191)), 0);
  EXPECT_EQ(PatternAt(*world, MakeWorldPos(320, 96)), 7);
}

TEST_F(O1DataFiles, PaletteLevelsScaleBySeventeen) {
  Colours16 c{};
  // A level becomes level * 17, so 15 gives 255 and 8 gives 136. In the next entry 17 keeps its
  // low bits, 1, and gives 17 again.
  c[0] = {15, 8, 0};
  c[1] = {17, 0xFF, 1};  // levels above 15 keep their low four bits
  Write("palet.dat", EncodePalette16(c));
  TO1Colours16 field{}, spare{};
  spare[3] = RGB(1, 2, 3);
  LoadPalettes(field, spare);
  EXPECT_EQ(field[0], RGB(255, 136, 0));
  EXPECT_EQ(field[1], RGB(17, 255, 17));
  EXPECT_EQ(spare[3], RGB(1, 2, 3));  // no palet2.dat: as it was
  EXPECT_FALSE(LoadPalette16(spare, "\\palet2.dat"));
}

TEST_F(O1DataFiles, PlanarCellsFillThePictureCellByCell) {
  Canvas sheet(32, 16, 0);
  // Pixels 0 and 7 are the two ends of one 8-pixel group and pixel 8 starts the next, so a
  // reversed bit order or swapped bytes would move them.
  sheet.Set(0, 0, 15);
  sheet.Set(7, 0, 1);
  sheet.Set(8, 3, 6);
  sheet.Set(16 + 5, 9, 9);  // cell 1 of 2 columns
  Write("cells.dat", EncodePlanarCells(sheet, 16, 16));
  TSurface s;
  ASSERT_TRUE(LoadPlanarCells(s, 16, 16, 2, 1, "\\cells.dat", false, 0));
  EXPECT_EQ(s.Width(), 32);
  EXPECT_EQ(s.Height(), 16);
  // Colours land in palette entries 32 to 47: 15 becomes 47, 1 becomes 33 and the background 0
  // becomes 32.
  EXPECT_EQ(s.GetPixel(0, 0), 47);
  EXPECT_EQ(s.GetPixel(7, 0), 33);
  EXPECT_EQ(s.GetPixel(8, 3), 38);
  EXPECT_EQ(s.GetPixel(21, 9), 41);
  EXPECT_EQ(s.GetPixel(1, 1), 32);
  // Keyed: colour 0 becomes the key colour.
  ASSERT_TRUE(LoadPlanarCells(s, 16, 16, 2, 1, "\\cells.dat", true, 5));
  EXPECT_EQ(s.GetPixel(1, 1), 5);
  EXPECT_EQ(s.GetPixel(0, 0), 47);
  // Rows 0: as many rows as the file's whole cells need; 2 cells in 1 column are 2 rows.
  ASSERT_TRUE(LoadPlanarCells(s, 16, 16, 1, 0, "\\cells.dat", false, 0));
  EXPECT_EQ(s.Height(), 32);
  // The same pixel as (21, 9) above: with one column, cell 1 lies below cell 0 instead of beside
  // it.
  EXPECT_EQ(s.GetPixel(5, 16 + 9), 41);
  // Cells a short file lacks show colour 0; a missing file changes nothing.
  ASSERT_TRUE(LoadPlanarCells(s, 16, 16, 4, 2, "\\cells.dat", false, 0));
  // Four columns by two rows ask for eight cells and the file has two, so this corner belongs to a
  // cell that is not there.
  EXPECT_EQ(s.GetPixel(63, 31), 32);
  EXPECT_FALSE(LoadPlanarCells(s, 16, 16, 4, 2, "\\none.dat", false, 0));
  EXPECT_EQ(s.Width(), 64);
  EXPECT_FALSE(LoadPlanarCells(s, 12, 16, 1, 1, "\\cells.dat", false, 0));  // width not a multiple of 8
}

TEST_F(O1DataFiles, MapPatternsAreComposedOfFourChipsWithTheHighBitsIgnored) {
  O1Game g;
  // Chip (column 3, row 2) = code 67; 0xFE00 bits on top are no part of the code.
  g.Patterns.Pattern(17, 67 | 0xFE00, 1, 2, 511);
  Write("mapchip.dat", EncodePlanarCells(g.Chips, 16, 16));
  Write("mappatn.dat", g.Patterns.Image());
  TSurface patterns;
  LoadMapPatterns(patterns);
  EXPECT_EQ(patterns.Width(), 512);
  EXPECT_EQ(patterns.Height(), 512);
  EXPECT_EQ(patterns.ColorKey, 32);
  const int left = 32, top = 32;  // pattern 17
  // Each chip of the test sheet has the colour code mod 16: 67 gives 3 and 511 gives 15. Offset 3
  // falls into the left or upper chip, offset 20 into the right or lower one, as a chip is 16
  // pixels wide.
  EXPECT_EQ(patterns.GetPixel(left + 3, top + 3), 32 + 67 % 16);
  EXPECT_EQ(patterns.GetPixel(left + 20, top + 3), 33);
  EXPECT_EQ(patterns.GetPixel(left + 3, top + 20), 34);
  EXPECT_EQ(patterns.GetPixel(left + 20, top + 20), 32 + 511 % 16);
  EXPECT_EQ(patterns.GetPixel(5 * 32 + 1, 1), 37);  // pattern 5 = chip 5
  // Without mappatn.dat the patterns stay empty; without the chips the game cannot be drawn.
  std::filesystem::remove(Root() / "mappatn.dat");
  // Loading again into the same surface must also clear the patterns of the load before.
  LoadMapPatterns(patterns);
  EXPECT_EQ(patterns.GetPixel(5 * 32 + 1, 1), 0);
  std::filesystem::remove(Root() / "mapchip.dat");
  EXPECT_THROW(LoadMapPatterns(patterns), EInvalidGameData);
}

TEST_F(O1DataFiles, CharacterSheetsAndSprites) {
  O1Game g;
  Write("chr-a.dat", EncodePlanarCells(g.SheetA, 32, 32));
  Write("chr07.dat", EncodePlanarCells(g.Sprite, 32, 32));
  TSurface a, b;
  LoadCharacterSheets(a, b);
  EXPECT_EQ(a.Width(), 256);
  EXPECT_EQ(a.ColorKey, 0);
  // With 8 pictures to a row, picture 9 is column 1, row 1, so the pixel is (42, 42). Its colour
  // is 32 + 1 + 9 = 42 as well.
  EXPECT_EQ(a.GetPixel(9 * 32 % 256 + 10, 32 + 10), 32 + 1 + 9 % 15);  // picture 9
  EXPECT_EQ(a.GetPixel(0, 0), 0);                                      // keyed background
  EXPECT_EQ(b.Width(), 256);                                           // missing: empty
  EXPECT_EQ(b.GetPixel(10, 10), 0);
  TSurface sprite(64, 128);
  // A fill that no sheet supplies, so the check after the failed load can tell an untouched
  // surface from a cleared one.
  sprite.Fill(3);
  EXPECT_FALSE(LoadCharaSprite(sprite, 8));
  EXPECT_EQ(sprite.GetPixel(10, 10), 3);  // keeps its picture
  ASSERT_TRUE(LoadCharaSprite(sprite, 7));
  EXPECT_EQ(sprite.GetPixel(32 + 10, 3 * 32 + 10), 32 + 12);  // frame B, facing left
  EXPECT_EQ(sprite.GetPixel(0, 0), 0);
}

TEST(O1EventIndex, FourPagesMakeAnEventAndAnIncompleteGroupIsDropped) {
  const O1Page h = O1Page::Home(33, 21, 5, 1, 2, {'d', ':'});
  TO1EventFile f;
  IndexEventFile(O1EventFile().Event(h).Bytes(), f);
  ASSERT_EQ(f.Count, 1);
  // Offsets point behind a page's 2-byte marker. The next page follows 8 header bytes, 2 command
  // bytes and another marker: 2 + 12 = 14.
  EXPECT_EQ(f.Events[0].Pages[0], 2u);
  EXPECT_EQ(f.Events[0].Pages[1], 2u + 10 + 2);
  EXPECT_EQ(f.Header(0, 1).HomeScreen(), 33);
  EXPECT_EQ(f.Header(0, 1).HomeCell(), 21);
  EXPECT_EQ(f.Header(0, 1).Picture(), 5);
  EXPECT_EQ(f.Header(0, 1).Movement(), 1);
  EXPECT_EQ(f.Header(0, 1).Trigger(), 2);
  EXPECT_EQ(f.Header(0, 2).FlagCondition(), 200);
  EXPECT_EQ(f.Events[0].Page, 0);  // set when a game enters the field
  // The image is four bytes longer than the file, and Byte gives 0 even beyond that, so a reader
  // running past the end meets zeros.
  EXPECT_EQ(f.Image.size(), O1EventFile().Event(h).Bytes().size() + 4);
  EXPECT_EQ(f.Byte(f.Image.size() + 100), 0);

  TO1EventFile g;
  // Seven pages: four make the event, and the three left over get no entry at all.
  IndexEventFile(O1EventFile().Event(h).Page(h).Page(h).Page(h).Bytes(), g);
  EXPECT_EQ(g.Count, 1);
  EXPECT_EQ(g.Events.size(), 1u);
  // Without an end marker the scan ends with the file.
  TO1EventFile k;
  IndexEventFile(O1EventFile().Event(h).Event(h).Bytes(false), k);
  EXPECT_EQ(k.Count, 2);
}

TEST(O1EventIndex, AnOperandOfFFFFInsideAPageIsTakenAsAPageMarker) {
  const O1Page withFFFF = O1Page::Home(0, 0, 0, 0, 0, {'g', 0xFF, 0xFF, ':'});
  const O1Page plain = O1Page::Home(0, 0, 0, 0, 0);
  TO1EventFile f;
  // Page 1 holds the marker inside its command, so the next page 4 ends the first event early.
  IndexEventFile(O1EventFile().Event(withFFFF, plain, plain).Page(plain).Page(plain).Page(plain).Bytes(), f);
  ASSERT_EQ(f.Count, 2);
  EXPECT_EQ(f.Events[0].Pages[1], 2u + 8 + 3);
  // End marker first: four FF bytes end the data.
  TO1EventFile e;
  IndexEventFile({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, e);
  EXPECT_EQ(e.Count, 0);
}

TEST(O1EventIndex, DamagedEventFilesRaise) {
  const O1Page h = O1Page::Home(0, 0, 0, 0, 0, {});
  struct TCase {
    const char* What;
    std::vector<uint8_t> Bytes;
  };
  // Without commands a page is 10 bytes and the event 40, so the cut below leaves 5 of the last
  // header's 8 bytes.
  std::vector<uint8_t> cut = O1EventFile().Event(h).Bytes(false);
  cut.resize(cut.size() - 3);  // the last header loses 3 bytes
  O1EventFile many;
  for (int i = 0; i < 1024; ++i) many.Event(h);
  // One page is enough here: the limit applies as soon as a 1025th event begins, although a group
  // this short would otherwise be dropped.
  many.Page(h);
  const TCase cases[] = {
      {"header cut by the file's end", cut},
      {"1025th event", many.Bytes()},
      {"home screen beyond the world", O1EventFile().Event(O1Page::Home(1024, 0, 0, 0, 0)).Bytes()},
      {"home cell beyond the screen", O1EventFile().Event(O1Page::Home(1023, 240, 0, 0, 0)).Bytes()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TO1EventFile f;
    EXPECT_THROW(IndexEventFile(c.Bytes, f), EInvalidGameData);
  }
  // 1024 events are still a game.
  O1EventFile full;
  // The limit is inclusive, so this count must load without raising.
  for (int i = 0; i < 1024; ++i) full.Event(h);
  TO1EventFile f;
  IndexEventFile(full.Bytes(), f);
  EXPECT_EQ(f.Count, 1024);
}

TEST_F(O1DataFiles, EventFilesAreReadByBlockAndAMissingOneHasNoEvents) {
  Write("ivent05.dat", O1EventFile().Event(O1Page::Home(8 + 32 * 8, 0, 0, 0, 0)).Bytes());
  TO1EventFiles files;
  // A stale count from an earlier game. A missing file has to reset its entry, or old events would
  // stay in the block.
  files[0].Count = 9;
  LoadEventFiles(files);
  EXPECT_EQ(files[0].Count, 0);
  EXPECT_TRUE(files[0].Events.empty());
  EXPECT_EQ(files[5].Count, 1);
}

}  // namespace
