// Loading maps with their chip sets and chara sets, the sprites, and the event state a map load
// sets up, against game folders written by the builder.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gen2/ChipComposition.h"
#include "gen2/TChipSetData.h"
#include "gen2/TMapState.h"
#include "shell/EInvalidGameData.h"
#include "tests/gen2/MapFixture.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

// Loads maps, chip sets and chara sets from a freshly written game folder into a map state and
// checks the tables, pixels, event slots and sprites that result. The tests write their files
// first, then call LoadMap or a narrower loader, then read the state back. Since the file builders
// paint known colours by chip, cell and quarter, a single pixel tells which piece of which picture
// was drawn. The class hooks the state's colour callback and records its calls, which shows
// whether a chip picture was read again or kept. Surface pointers taken before a second load show
// whether sheets were moved or reloaded.
class MapStateTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    // The hook belongs to this State object, so a test that assigns a new TMapState gets no
    // further colour calls.
    State.OnGameColours = MakeHook<&MapStateTest::GameColours>(this);
  }
  void GameColours(const TRGBQuad* colours) {
    ++ColourCalls;
    // The 16 entries are copied so that a test can still look at them after the callback has
    // returned.
    LastColours.assign(colours, colours + 16);
  }
  // Palette entry of pixel (dx, dy) of chip n on the chip surface.
  int ChipPixel(int n, int dx, int dy) const {
    // The chip surface holds 16 chips of 32 x 32 pixels a row: chip 191 is column 15, row 11, so
    // its top-left pixel is (480, 352).
    return State.ChipSurface->GetPixel(n % 16 * 32 + dx, n / 16 * 32 + dy);
  }

  // Goes up when a chip picture is read, so a count that stays the same across a LoadMap means the
  // picture was kept.
  int ColourCalls = 0;
  std::vector<TRGBQuad> LastColours;
};

TEST_F(MapStateTest, LoadMapReadsTheChipSetAndTheCharaSets) {
  WriteSheets();
  ChipSetFile set;
  // Chips 191 and 192 lie on either side of the border where composed chips begin, and 700 and
  // 65535 need more than one byte, so a background number cut to 8 bits would show.
  set.Chip(0, ChipBits::LowerFloor | ChipBits::ClosedTop, 3, 700)
      .Chip(5, ChipBits::Water, 9, 12)
      .Chip(191, ChipBits::OverLayer, 1, 2)
      .Chip(192, ChipBits::Water, 4, 5)
      .Chip(255, ChipBits::Bridge, 6, 65535);
  WriteChipAttributes(0, set);
  MapFile map = PlainMap(8);
  map.BattleBGM("BOSS");
  WriteMap(1, map);

  State.LoadMap(1, Player);
  EXPECT_EQ(State.CurrentMap, 1);
  EXPECT_EQ(State.LoadedChipSet, 0);
  EXPECT_EQ(State.LoadedCharaSets, (std::array<int16_t, 4>{0, 1, 2, 3}));
  EXPECT_EQ(Player.BattleBGM, "BOSS");

  EXPECT_EQ(State.ChipAttributes[5], ChipBits::Water);
  EXPECT_EQ(State.ChipAttributes[191], ChipBits::OverLayer);
  EXPECT_EQ(State.EncounterWeights[5], 9);
  EXPECT_EQ(State.BattleBackgrounds[0], 700);
  EXPECT_EQ(State.BattleBackgrounds[255], 65535);
  // The composed chips pass like chip 0 whatever the file says; their other tables stay.
  for (int c = 192; c < 256; ++c) EXPECT_EQ(State.ChipAttributes[c], State.ChipAttributes[0]) << c;
  EXPECT_EQ(State.EncounterWeights[192], 4);

  EXPECT_EQ(ChipPixel(5, 10, 10), 32 + 5);
  EXPECT_EQ(ChipPixel(191, 31, 31), 32 + 191 % 16);
  ASSERT_EQ(ColourCalls, 1);
  for (int i = 0; i < 16; ++i) {
    // Header colours run from 0 to 15 and are widened to 0 to 255 by the factor 17, so 15 becomes
    // 255. Green is 0 because the builder puts the chip set number there.
    EXPECT_EQ(LastColours[i].Red, i * 17);
    EXPECT_EQ(LastColours[i].Green, 0);
    EXPECT_EQ(LastColours[i].Blue, (15 - i) * 17);
  }
  // Each sheet's cell (c, r) shows c above and r below.
  EXPECT_EQ(State.CharaSetSurfaces[2]->GetPixel(3 * 32 + 5, 6 * 32 + 5), 32 + 3);
  // Row 20 of a cell is in its bottom half, which starts at 16 and carries the row colour; row 5
  // above is in the top half with the column colour.
  EXPECT_EQ(State.CharaSetSurfaces[2]->GetPixel(3 * 32 + 5, 6 * 32 + 20), 32 + 6);
  EXPECT_EQ(State.CharaSetSurfaces[2]->GetPixel(3 * 32, 6 * 32), 0) << "masked out";
}

// Quarter q is part q mod 4 of chip q div 4, so 7 is the bottom-right part of chip 1. A quarter
// need not keep its place: chip 192 shows quarter 7 at its bottom left as well as its bottom
// right.
TEST_F(MapStateTest, ComposedChipsAreMadeOfQuartersOfTheFirstFourChips) {
  WriteSheets();
  WriteMap(1, PlainMap(4));
  State.LoadMap(1, Player);
  // Quarter q of the picture has colour q; parts: top-left, top-right, bottom-left, bottom-right.
  const struct {
    int Chip;
    std::array<int, 4> Quarters;
  } table[] = {{192, {0, 1, 7, 7}},   {200, {0, 5, 2, 5}},     {209, {6, 6, 7, 7}},
               {221, {4, 5, 10, 11}}, {236, {15, 14, 13, 12}}, {230, {0, 14, 2, 12}}};
  for (const auto& row : table)
    for (int part = 0; part < 4; ++part) {
      const int x = part % 2 * 16, y = part / 2 * 16;
      // The first and last pixels of the 16 x 16 part are both checked, so a quarter copied one
      // pixel off or too small is noticed.
      EXPECT_EQ(ChipPixel(row.Chip, x, y), 32 + row.Quarters[part]) << row.Chip << " part " << part;
      EXPECT_EQ(ChipPixel(row.Chip, x + 15, y + 15), 32 + row.Quarters[part]) << row.Chip << " part " << part;
    }
  // Every composed chip: each part holds one quarter whole.
  for (int k = 0; k < ComposedChipCount; ++k)
    for (int part = 0; part < 4; ++part)
      EXPECT_EQ(ChipPixel(192 + k, part % 2 * 16 + 7, part / 2 * 16 + 9), 32 + ComposedChipQuarters[k][part]);
  // Chips behind the composed ones keep the picture.
  EXPECT_EQ(ChipPixel(237, 3, 3), 32 + 237 % 16);
  // Only the pictures of 237 to 255 stay as drawn. Their attributes still follow chip 0, as the
  // first test checks for 192 to 255.
  EXPECT_EQ(ChipPixel(255, 30, 30), 32 + 255 % 16);
}

TEST_F(MapStateTest, AChipPictureOfFewerChipsLeavesNoOldChipsBehind) {
  WriteSheets();
  WriteChipAttributes(1, ChipSetFile());
  Canvas small(512, 64, 9);  // 32 chips
  Writer().Write("ecd_mcp\\mcp001.ecd", EncodePlanar(small, {32, 32, true}, Colours(1)));
  WriteMap(1, PlainMap(4));
  MapFile second = PlainMap(4);
  second.ChipSet(1);
  WriteMap(2, second);
  State.LoadMap(1, Player);
  // Shows that the surface really held a chip 100 before the smaller picture came, without which
  // the check for 0 below would prove nothing.
  ASSERT_EQ(ChipPixel(100, 5, 5), 32 + 100 % 16);
  State.LoadMap(2, Player);
  EXPECT_EQ(ChipPixel(31, 5, 5), 32 + 9);
  EXPECT_EQ(ChipPixel(100, 5, 5), 0);
  EXPECT_EQ(ChipPixel(200, 5, 5), 32 + 9) << "composed from the new chips 0 to 3";
  EXPECT_EQ(ColourCalls, 2);
  // Chip set 1 has green 1 in its header, widened to 17, so these are the colours of the second
  // picture.
  EXPECT_EQ(LastColours[0].Green, 17);
}

TEST_F(MapStateTest, AMapOnTheSameSheetsReadsNoSheetFile) {
  WriteSheets();
  WriteMap(1, PlainMap(4));
  MapFile second = PlainMap(6);
  second.CharaSets(3, 1, 0, 2);
  WriteMap(2, second);
  State.LoadMap(1, Player);
  const std::array<TSurface*, 4> before = {State.CharaSetSurfaces[0].get(), State.CharaSetSurfaces[1].get(),
                                           State.CharaSetSurfaces[2].get(), State.CharaSetSurfaces[3].get()};
  // With the files gone, an attempt to read one would raise, so the load below succeeds only if
  // everything is taken from what is already in memory.
  Remove("dat_mcp\\mcp000.dat");
  Remove("ecd_mcp\\mcp000.ecd");
  for (int n = 0; n < 4; ++n) Remove("ecd_chr\\chr" + Digits3(n) + ".ecd");

  ASSERT_NO_THROW(State.LoadMap(2, Player));
  EXPECT_EQ(State.MapSize(), 6);
  EXPECT_EQ(ColourCalls, 1);
  EXPECT_EQ(State.LoadedCharaSets, (std::array<int16_t, 4>{3, 1, 0, 2}));
  // The surfaces themselves change slots and no pixels are copied: slot 0 now wants sheet 3, which
  // lay in slot 3, so it holds that very pointer.
  EXPECT_EQ(State.CharaSetSurfaces[0].get(), before[3]);
  EXPECT_EQ(State.CharaSetSurfaces[1].get(), before[1]);
  EXPECT_EQ(State.CharaSetSurfaces[2].get(), before[0]);
  EXPECT_EQ(State.CharaSetSurfaces[3].get(), before[2]);
}

TEST_F(MapStateTest, SheetsMovedToTheirSlotsBeforeTheMissingOnesAreRead) {
  WriteSheets();
  // Sheets 0 to 3 have the same pixels, so only pointers tell them apart. The tint of 5 makes
  // sheet 7 recognisable by its pixels too.
  WriteCharaSet(7, 5);
  WriteMap(1, PlainMap(4));
  MapFile second = PlainMap(4);
  second.CharaSets(1, 7, 1, 0);
  WriteMap(2, second);
  State.LoadMap(1, Player);
  TSurface* sheet0 = State.CharaSetSurfaces[0].get();
  TSurface* sheet1 = State.CharaSetSurfaces[1].get();

  State.LoadMap(2, Player);
  // Slot 0 takes sheet 1 from slot 1, slot 3 takes sheet 0; sheet 7 and a second sheet 1 are read.
  EXPECT_EQ(State.LoadedCharaSets, (std::array<int16_t, 4>{1, 7, 1, 0}));
  EXPECT_EQ(State.CharaSetSurfaces[0].get(), sheet1);
  EXPECT_EQ(State.CharaSetSurfaces[3].get(), sheet0);
  EXPECT_EQ(State.CharaSetSurfaces[1]->GetPixel(5, 5), 32 + 5) << "sheet 7, cell (0, 0)";
  EXPECT_EQ(State.CharaSetSurfaces[2]->GetPixel(5, 5), 32 + 0) << "sheet 1, cell (0, 0)";

  // Back to sheets 0 to 3: of the two copies of sheet 1 the first found (slot 2) moves.
  const std::array<TSurface*, 4> before = {State.CharaSetSurfaces[0].get(), State.CharaSetSurfaces[1].get(),
                                           State.CharaSetSurfaces[2].get(), State.CharaSetSurfaces[3].get()};
  State.LoadMap(1, Player);
  EXPECT_EQ(State.LoadedCharaSets, (std::array<int16_t, 4>{0, 1, 2, 3}));
  EXPECT_EQ(State.CharaSetSurfaces[0].get(), before[3]);
  EXPECT_EQ(State.CharaSetSurfaces[1].get(), before[2]);
  // Sheets 2 and 3 were in no slot after the second map, so slots 2 and 3 must be filled from the
  // files again.
  EXPECT_EQ(State.CharaSetSurfaces[2]->GetPixel(5, 5), 32 + 0);
  EXPECT_EQ(State.CharaSetSurfaces[3]->GetPixel(5, 20), 32 + 0);
}

TEST_F(MapStateTest, MissingOrDamagedSheetsRaise) {
  struct Case {
    const char* Name;
    // A case damages either the files, through the test, or the numbers in the map, which is why
    // it runs after the sheets are written and before the map is. The lambdas capture nothing and
    // so convert to plain function pointers.
    void (*Damage)(MapStateTest&, MapFile&);
  };
  const Case cases[] = {
      {"chip picture missing", [](MapStateTest& t, MapFile&) { t.Remove("ecd_mcp\\mcp000.ecd"); }},
      {"chip attributes missing", [](MapStateTest& t, MapFile&) { t.Remove("dat_mcp\\mcp000.dat"); }},
      {"chip attributes cut short",
       [](MapStateTest& t, MapFile&) {
         ChipSetFile set;
         set.Image().Resize(1023);
         t.WriteChipAttributes(0, set);
       }},
      {"chara set missing", [](MapStateTest& t, MapFile&) { t.Remove("ecd_chr\\chr002.ecd"); }},
      {"chip set number of five digits", [](MapStateTest&, MapFile& m) { m.ChipSet(40000); }},
      {"chara set number of four digits", [](MapStateTest&, MapFile& m) { m.CharaSets(0, 1, 2, 1000); }},
      {"chara set 65535", [](MapStateTest&, MapFile& m) { m.CharaSets(0xFFFF, 1, 2, 3); }},
  };
  // Writing the sheets anew in each round restores what the round before removed or cut. The value
  // 0xFFFF is worth its own case: as a signed 16-bit number it is -1, the mark of a slot with no
  // sheet loaded, and it must not pass for one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteSheets();
    MapFile map = PlainMap(4);
    c.Damage(*this, map);
    WriteMap(1, map);
    // A fresh state has no sheets loaded. With the old one, a sheet kept from an earlier round
    // could be reused and the damaged file never opened.
    State = TMapState();
    State.PrepareSurfaces();
    EXPECT_THROW(State.LoadMap(1, Player), EInvalidGameData);
  }
}

TEST_F(MapStateTest, LoadMapFileSetsUpTheEventSlots) {
  MapFile map(10);
  map.Event(0, 1, 1).Event(7, 2, 2).Event(249, 9, 9);
  // The four pages pair each animation value with a fixed flag, so that pages 2 and 3 show the
  // flag being overridden with 2 whether the file says 0 or 1, while pages 0 and 1 keep theirs.
  map.Page(7, 0).Animation(0).DirectionFixed(1);
  map.Page(7, 1).Animation(1).DirectionFixed(0);
  map.Page(7, 2).Animation(2).DirectionFixed(0);
  map.Page(7, 3).Animation(3).DirectionFixed(1);
  WriteMap(3, map);
  // Slot 5 has no event on this map; the stale page shows that loading resets empty slots to 255
  // as well.
  State.Events[5].Page = 2;
  // No sheet files exist in this test, so LoadMapFile has to work from the map file alone, unlike
  // LoadMap.
  State.LoadMapFile(3);

  for (int i = 0; i < 250; ++i) {
    const bool present = i == 0 || i == 7 || i == 249;
    EXPECT_EQ(State.Events[i].Record != nullptr, present) << i;
    EXPECT_EQ(State.Events[i].Page, 255) << i;
  }
  const TMapEvent& e = *State.Events[7].Record;
  EXPECT_EQ(e.X, 2);
  EXPECT_EQ(e.Pages[0].DirectionFixed, 1);
  EXPECT_EQ(e.Pages[1].DirectionFixed, 0);
  EXPECT_EQ(e.Pages[2].DirectionFixed, 2) << "a cycling figure never turns";
  EXPECT_EQ(e.Pages[3].DirectionFixed, 2);
  // The scripts follow directly after the part of the file whose size depends only on the map's
  // size, here 10.
  EXPECT_EQ(State.ScriptBase(), State.MapData->Bytes().data() + MapFile::FixedSize(10));

  // The image is live: a move written there is undone by loading the map again.
  State.Events[7].Record->X = 5;
  State.LoadMapFile(3);
  // Read through the slot again and not through e, which refers to the image of the first load.
  EXPECT_EQ(State.Events[7].Record->X, 2);
}

// The new file must be checked before the old map is given up: after the failure both the map data
// pointer and the current map number are those of map 1.
TEST_F(MapStateTest, ADamagedMapLeavesThePreviousMapInPlace) {
  WriteMap(1, MapFile(10));
  ByteImage damaged = MapFile(10).Build();
  damaged.Resize(100);
  WriteMapBytes(2, damaged);
  State.LoadMapFile(1);
  const TMapData* before = State.MapData.get();
  EXPECT_THROW(State.LoadMapFile(2), EInvalidGameData);
  EXPECT_EQ(State.MapData.get(), before);
  EXPECT_EQ(State.CurrentMap, 1);
  EXPECT_THROW(State.LoadMapFile(4), EInvalidGameData) << "missing";
}

TEST_F(MapStateTest, EventStatesAndLayersFollowTheMapAndItsChips) {
  ChipSetFile set;
  set.Chip(1, ChipBits::LowerFloor, 0, 0)
      .Chip(2, ChipBits::Bridge, 0, 0)
      .Chip(3, ChipBits::Stairs | ChipBits::Water, 0, 0)
      .Chip(4, ChipBits::UpperFloor | ChipBits::Water, 0, 0);
  WriteSheets();
  WriteChipAttributes(0, set);
  MapFile map = PlainMap(10);
  map.Chip(1, 0, 1).Chip(2, 0, 2).Chip(3, 0, 3).Chip(4, 0, 4);
  for (int i = 1; i <= 4; ++i) map.Event(i, static_cast<unsigned>(i), 0);
  WriteMap(1, map);
  State.LoadMap(1, Player);
  // Slot 1 has an event and slot 9 has none; both slides must be cleared by the reset. Empty slots
  // end in state 2, those with an event in state 0.
  State.Events[1].SlideX = 5;
  State.Events[9].SlideY = -3;
  State.ResetEventStates();
  State.InitEventLayers();

  EXPECT_EQ(State.Events[0].State, 2);
  EXPECT_EQ(State.Events[9].State, 2);
  EXPECT_EQ(State.Events[9].SlideY, 0);
  EXPECT_EQ(State.Events[1].SlideX, 0);
  // Event i stands on chip i. The plain lower floor gives level 0, but a bridge gives an event
  // level 2, although the airship below gets 0 on the same chip.
  const struct { int Event, Level, Water; } table[] = {{1, 0, 0}, {2, 2, 0}, {3, 2, 1}, {4, 2, 1}};
  for (const auto& row : table) {
    EXPECT_EQ(State.Events[row.Event].State, 0) << row.Event;
    EXPECT_EQ(State.Events[row.Event].Level, row.Level) << row.Event;
    EXPECT_EQ(State.Events[row.Event].Water, row.Water) << row.Event;
  }

  // The airship's floor: bit 0x20 (lower floor and bridge) puts it low, on another map it is low.
  const struct {
    int Map, X, Level;
  } airship[] = {{1, 1, 0}, {1, 2, 0}, {1, 3, 2}, {1, 4, 2}, {1, 0, 2}, {2, 4, 0}};
  for (const auto& row : airship) {
    Player.Airship.Map = static_cast<int16_t>(row.Map);
    Player.Airship.X = static_cast<uint8_t>(row.X);
    Player.Airship.Y = 0;
    // A level that no case expects, so a call that leaves the field untouched fails. The last row
    // names another map and gets 0, though chip 4 at that place on the current map would give 2.
    Player.Airship.Level = 99;
    State.UpdateAirshipLayer(Player);
    EXPECT_EQ(Player.Airship.Level, row.Level) << row.Map << ", " << row.X;
  }
}

TEST_F(MapStateTest, SpritesAreTheEightCellsOfTheirBlock) {
  WriteCharaSet(4);
  std::unique_ptr<TSurface> sprite;
  // Index 12: the block whose top-left cell is column 4, row 1.
  State.LoadCharaSprite(sprite, 4, 12);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Width(), 32);
  EXPECT_EQ(sprite->Height(), 256);
  EXPECT_EQ(sprite->ColorKey, 0);
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 2; ++f) {
      // The sprite is a strip of eight cells, two frames for each of four facings. Facing 2, frame
      // 1 starts at 160 and comes from cell (5, 3), so it reads 32 + 5 above and 32 + 3 below.
      const int top = (d * 2 + f) * 32;
      EXPECT_EQ(sprite->GetPixel(10, top + 4), 32 + 4 + f) << d << f;
      EXPECT_EQ(sprite->GetPixel(10, top + 24), 32 + 1 + d) << d << f;
      EXPECT_EQ(sprite->GetPixel(0, top), 0) << "transparent corner";
    }
}

TEST_F(MapStateTest, SpriteCellsBeyondTheSheetAndMissingSheetsAreBlank) {
  WriteCharaSet(4);
  std::unique_ptr<TSurface> sprite;
  // Index 7: the second walking frame would lie right of the sheet.
  State.LoadCharaSprite(sprite, 4, 7);
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(sprite->GetPixel(10, d * 64 + 4), 32 + 7);
    // Index 7 is column 7, the last one. The second frame would be column 8, and it has to stay
    // blank and not wrap to the next row.
    EXPECT_EQ(sprite->GetPixel(10, d * 64 + 32 + 4), 0);
  }
  // Index 62: only the top row of facings is on the sheet.
  State.LoadCharaSprite(sprite, 4, 62);
  // Index 62 is column 6, row 7. Row 7 is the last, so the other three facings, from y = 64 on,
  // have no cells.
  EXPECT_EQ(sprite->GetPixel(10, 4), 32 + 6);
  for (int y = 64; y < 256; y += 8) EXPECT_EQ(sprite->GetPixel(10, y + 4), 0) << y;

  TSurface* same = sprite.get();
  // Set 5 has no file and the others do not fit a three-digit file name. Unlike a map load, this
  // raises nothing: the existing surface is kept and wiped, so the figure of index 62 must be
  // gone.
  for (int set : {5, -1, 1000, 32767}) {
    ASSERT_NO_THROW(State.LoadCharaSprite(sprite, set, 0)) << set;
    EXPECT_EQ(sprite.get(), same);
    for (int y = 0; y < 256; y += 16) EXPECT_EQ(sprite->GetPixel(10, y + 4), 0) << set << " at " << y;
  }
  // Index 255 is column 7, row 31, far below the eight rows of the sheet.
  State.LoadCharaSprite(sprite, 4, 255);
  for (int y = 0; y < 256; y += 16) EXPECT_EQ(sprite->GetPixel(10, y + 4), 0) << "index 255 at " << y;
}

TEST_F(MapStateTest, PartyAndVehicleSpritesComeFromTheirCharacters) {
  WriteCharaSet(2);
  WriteCharaSet(3, 8);
  Player.Characters[0].CharaSet = 2;
  Player.Characters[0].CharaIndex = 2;
  Player.Characters[5].CharaSet = 3;
  Player.Characters[5].CharaIndex = 0;
  Player.PartySize = 2;
  // Sprites are stored by character number, not by place in the party. Character 1 stands third,
  // past the party size of 2, and so gets none.
  Player.Party = {5, 0, 1, 255, 255};
  Player.Ship.CharaSet = 2;
  Player.Ship.CharaIndex = 4;
  Player.Airship.CharaSet = 3;
  Player.Airship.CharaIndex = 6;
  State.LoadPartySprites(Player);
  State.LoadShipSprite(Player);
  State.LoadAirshipSprite(Player);

  ASSERT_TRUE(State.PartySprites[0] && State.PartySprites[5]);
  EXPECT_FALSE(State.PartySprites[1]) << "not in the party";
  EXPECT_EQ(State.PartySprites[0]->GetPixel(10, 4), 32 + 2);
  EXPECT_EQ(State.PartySprites[5]->GetPixel(10, 4), 32 + 8);
  // Row 36 is in the second frame, one column right of index 4, hence colour 5. The airship's
  // sheet is tinted by 8, so its column 6 reads as 14.
  EXPECT_EQ(State.ShipSprite->GetPixel(10, 36), 32 + 5);
  EXPECT_EQ(State.AirshipSprite->GetPixel(10, 4), 32 + (6 + 8) % 16);
  State.LoadMemberSprite(Player, 12);  // no such character: nothing happens
  State.LoadMemberSprite(Player, -1);
}

// After FreeMap and PrepareSurfaces the surface objects are the same, but the loaded numbers are
// -1. That is what makes the next LoadMap read the files, seen in the second colour call.
TEST_F(MapStateTest, SurfacesSurviveANewGameButTheSheetsAreReadAgain) {
  WriteSheets();
  WriteMap(1, PlainMap(4));
  State.LoadMap(1, Player);
  Player.PartySize = 1;
  Player.Party[0] = 0;
  State.LoadPartySprites(Player);
  TSurface* chips = State.ChipSurface.get();
  TSurface* sheet = State.CharaSetSurfaces[1].get();

  State.FreeMap();
  EXPECT_FALSE(State.HasMap());
  // Asking for a chip with no map loaded is allowed and gives 0.
  EXPECT_EQ(State.GetMapChip(0, 0), 0);
  EXPECT_FALSE(State.PartySprites[0]);
  EXPECT_EQ(State.Events[0].Record, nullptr);
  State.PrepareSurfaces();
  EXPECT_EQ(State.ChipSurface.get(), chips);
  EXPECT_EQ(State.CharaSetSurfaces[1].get(), sheet);
  EXPECT_EQ(State.LoadedChipSet, -1);
  EXPECT_EQ(State.LoadedCharaSets, (std::array<int16_t, 4>{-1, -1, -1, -1}));
  State.LoadMap(1, Player);
  EXPECT_EQ(ColourCalls, 2);
}

// The three maps are loaded one after another into the same state, so sheets left by one map are
// there when the next is loaded. At least one colour call is asked for because maps may share a
// chip set.
TEST_F(MapStateTest, TheDemoGamesMapsLoad) {
  WriteDemoGame(Root());
  for (int n = 0; n < 3; ++n) {
    ASSERT_NO_THROW(State.LoadMap(n, Player)) << "map " << n;
    EXPECT_EQ(State.CurrentMap, n);
    State.ResetEventStates();
    State.InitEventLayers();
  }
  EXPECT_GE(ColourCalls, 1);
}

}  // namespace
