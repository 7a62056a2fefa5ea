// The field picture: chip layers, the view at map edges and across the seam of a wrap map,
// events, vehicles and the player, checked pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "gen2/TOrvane2.h"
#include "screen/TFontDIB.h"
#include "shell/FormFixture.h"
#include "tools/lib/Canvas.h"
#include "tools/lib/ChipSetFile.h"
#include "tools/lib/GameWriter.h"
#include "tools/lib/MapFile.h"
#include "tools/lib/PlanarPicture.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

constexpr int TestMap = 900;
constexpr int TestChips = 900;
constexpr int TestSheets = 900;  // chara sets 900 to 903 in slots 0 to 3
constexpr int SheetTint = 8;     // sheet s shows colours shifted by 8 + s
constexpr uint8_t Band = 7;      // what the frame left in the picture before the map is drawn

// Chips of the test chip set; chip k shows palette entry 32 + k mod 16.
constexpr uint8_t Ground = 4, Lower = 5, Stairs = 6, Over = 7, Bridge = 9, Outside = 10, Marker = 11;

uint8_t ChipColour(int chip) {
  return static_cast<uint8_t>(32 + chip % 16);
}
// The top half of cell (column, row) of sheet s, and its bottom half.
uint8_t SheetTop(int s, int column) {
  return static_cast<uint8_t>(32 + (column + SheetTint + s) % 16);
}
uint8_t SheetBottom(int s, int row) {
  return static_cast<uint8_t>(32 + (row + SheetTint + s) % 16);
}

class FieldRendererTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteDemoGame(Folder.Path());
    Start();
    Engine = dynamic_cast<TOrvane2*>(Form->Engine.get());
    ASSERT_NE(Engine, nullptr);
    WriteChipSet();
    for (int s = 0; s < 4; ++s) WriteSheet(TestSheets + s, SheetTint + s);
    Engine->Map.PrepareSurfaces();
  }

  GameWriter Writer() const { return GameWriter(Folder.Path()); }
  static Colours16 Colours() {
    Colours16 c{};
    for (int i = 0; i < 16; ++i) c[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i * 16), 0, 0};
    return c;
  }
  void WriteChipSet() const {
    Canvas sheet(512, 512, 0);
    for (int chip = 0; chip < 256; ++chip)
      sheet.FillRect(chip % 16 * 32, chip / 16 * 32, 32, 32, static_cast<uint8_t>(chip % 16));
    Writer().Write("ecd_mcp\\mcp" + std::to_string(TestChips) + ".ecd",
                   EncodePlanar(sheet, {32, 32, true}, Colours()));
    ChipSetFile set;
    set.Chip(Lower, ChipBits::LowerFloor, 0, 0)
        .Chip(Stairs, ChipBits::Stairs, 0, 0)
        .Chip(Over, ChipBits::OverLayer, 0, 0)
        .Chip(Bridge, ChipBits::Bridge, 0, 0);
    Writer().Write("dat_mcp\\mcp" + std::to_string(TestChips) + ".dat", set.Image());
  }
  // Cell (c, r) shows colour c + tint in its top half and r + tint in its bottom half; its top-left
  // pixel is clear.
  void WriteSheet(int n, int tint) const {
    Canvas sheet(256, 256);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        sheet.FillRect(c * 32, r * 32, 32, 16, static_cast<uint8_t>((c + tint) % 16));
        sheet.FillRect(c * 32, r * 32 + 16, 32, 16, static_cast<uint8_t>((r + tint) % 16));
        sheet.Set(c * 32, r * 32, Canvas::Clear);
      }
    Writer().Write("ecd_chr\\chr" + std::to_string(n) + ".ecd",
                   EncodePlanar(sheet, {32, 32, true}, Colours()));
  }
  MapFile Plain(int size, bool wrap = false) const {
    MapFile map(size, Ground);
    map.ChipSet(TestChips)
        .CharaSets(TestSheets, TestSheets + 1, TestSheets + 2, TestSheets + 3)
        .OutsideChip(Outside)
        .Wrap(wrap);
    return map;
  }
  // Loads the map with a party of one (sheet 0, block 0) standing at (x, y) on the given floor,
  // with the vehicles elsewhere.
  void Enter(const MapFile& map, int x, int y, int level = 2) {
    Writer().Write("dat_map\\map" + std::to_string(TestMap) + ".dat", map.Build());
    TPlayerData& p = Engine->Player;
    p.PartySize = 1;
    p.Party = {0, 255, 255, 255, 255};
    p.Characters[0].CharaSet = TestSheets;
    p.Characters[0].CharaIndex = 0;
    p.Ship = TVehicle{};
    p.Airship = TVehicle{};
    p.Ship.CharaSet = p.Airship.CharaSet = TestSheets + 1;
    p.Ship.CharaIndex = 2;
    p.Airship.CharaIndex = 4;
    p.Riding = 0;
    p.Visible = 1;
    p.SlideX = p.SlideY = 0;
    p.Altitude = 0;
    Engine->ChangeMap(TestMap);
    Engine->SetPlayerPosition(x, y);
    p.Level = static_cast<int16_t>(level);
    p.FrameRow = 4;  // facing down, frame 0
    Engine->Map.LoadPartySprites(p);
    Engine->Map.LoadShipSprite(p);
    Engine->Map.LoadAirshipSprite(p);
    Form->ShakeX = Form->ShakeY = 0;
  }
  // Shows event i with its first page; the slot's graphic is the page's.
  void Show(int i, int level = 2) {
    TEventSlot& slot = Engine->Map.Events[static_cast<std::size_t>(i)];
    ASSERT_NE(slot.Record, nullptr);
    slot.Page = 0;
    slot.State = 0;
    slot.Graphic = slot.Record->Pages[0].Graphic;
    slot.Level = static_cast<int16_t>(level);
  }
  void Draw() {
    Picture().Fill(Band);
    Engine->DrawMap();
  }
  uint8_t At(int x, int y) { return Picture().GetPixel(x, y); }
  // The inside of chip-sized square at screen (x, y), away from any clear corner pixel.
  uint8_t TopOf(int x, int y) { return At(x + 8, y + 4); }
  uint8_t BottomOf(int x, int y) { return At(x + 8, y + 24); }

  TOrvane2* Engine = nullptr;
};

// At rest the player's chip lies at (304, 184); chip (x, y) of the world is 32 pixels a chip away.
constexpr int CentreX = 304, CentreY = 184;

TEST_F(FieldRendererTest, TheViewRangeAndOriginFollowTheCameraRoundingDown) {
  struct Case {
    int16_t cameraX, cameraY, left, right, top, bottom;
  };
  const Case cases[] = {
      {16, 16, -9, 9, -6, 6},  // at rest on chip (0, 0)
      {5 * 32 + 16, 3 * 32 + 16, -4, 14, -3, 9},
      {5 * 32 + 16 - 10, 16 + 8, -5, 14, -6, 6},  // sliding: one more column comes into view
      {0, 0, -10, 9, -6, 5},
      {-40, -1000, -11, 8, -38, -26},
  };
  for (const Case& c : cases) {
    Engine->CameraX = c.cameraX;
    Engine->CameraY = c.cameraY;
    Engine->UpdateViewRange();
    SCOPED_TRACE(testing::Message() << c.cameraX << "," << c.cameraY);
    EXPECT_EQ(Engine->ViewLeft, c.left);
    EXPECT_EQ(Engine->ViewRight, c.right);
    EXPECT_EQ(Engine->ViewTop, c.top);
    EXPECT_EQ(Engine->ViewBottom, c.bottom);
    EXPECT_EQ(Engine->ViewOriginX, c.cameraX - 320);
    EXPECT_EQ(Engine->ViewOriginY, c.cameraY - 200);
  }
}

TEST_F(FieldRendererTest, ASmallMapShowsItsOutsideChipAroundItAndTheBandsStayAsTheyWere) {
  MapFile map = Plain(3);
  map.Chip(0, 0, Marker).Chip(2, 2, Stairs);
  Enter(map, 0, 0);
  Engine->Player.Visible = 0;
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), ChipColour(Marker));
  EXPECT_EQ(TopOf(CentreX + 64, CentreY + 64), ChipColour(Stairs));
  EXPECT_EQ(TopOf(CentreX + 32, CentreY), ChipColour(Ground));
  EXPECT_EQ(TopOf(CentreX + 96, CentreY), ChipColour(Outside));
  EXPECT_EQ(TopOf(CentreX - 32, CentreY), ChipColour(Outside));
  EXPECT_EQ(TopOf(CentreX, CentreY - 32), ChipColour(Outside));
  // The field's corners are drawn, the bands around them are not.
  EXPECT_EQ(At(16, 8), ChipColour(Outside));
  EXPECT_EQ(At(623, 391), ChipColour(Outside));
  for (auto [x, y] : {std::pair{15, 200}, {624, 200}, {320, 7}, {320, 392}, {0, 0}, {639, 399}})
    EXPECT_EQ(At(x, y), Band) << x << "," << y;
}

TEST_F(FieldRendererTest, AWrapMapRepeatsAcrossItsEdges) {
  MapFile map = Plain(4, true);
  map.Chip(3, 3, Marker).Chip(0, 0, Stairs).Chip(3, 2, Lower);
  Enter(map, 0, 0);
  Engine->Player.Visible = 0;
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), ChipColour(Stairs));
  EXPECT_EQ(TopOf(CentreX - 32, CentreY - 32), ChipColour(Marker));    // (-1, -1) is (3, 3)
  EXPECT_EQ(TopOf(CentreX + 128, CentreY + 128), ChipColour(Stairs));  // (4, 4) is (0, 0)
  EXPECT_EQ(TopOf(CentreX - 256, CentreY - 128), ChipColour(Stairs));  // (-8, -4) is (0, 0)
  EXPECT_EQ(At(16, 8), ChipColour(Lower));  // the field's corner (-9, -6) is (3, 2)
}

TEST_F(FieldRendererTest, AShakeMovesTheMapAndThePlayerInsideTheField) {
  MapFile map = Plain(20);
  map.Chip(10, 10, Marker);
  Enter(map, 10, 10);
  Form->ShakeX = 5;
  Form->ShakeY = 3;
  Draw();
  // The chip under the player: its clear corner pixel now sits 5 right and 3 down.
  EXPECT_EQ(At(CentreX + 5, CentreY + 3), ChipColour(Marker));
  EXPECT_EQ(At(CentreX + 4, CentreY + 3), ChipColour(Ground));
  EXPECT_EQ(TopOf(CentreX + 5, CentreY + 3), SheetTop(0, 0));
  EXPECT_EQ(At(CentreX + 6, CentreY + 3), SheetTop(0, 0));
  EXPECT_EQ(At(CentreX + 4, CentreY + 4), ChipColour(Ground));
  // The shifted chips stay inside the field; the view range does not grow, so the shift leaves a
  // strip of the field as the frame left it.
  EXPECT_EQ(At(624, 200), Band);
  EXPECT_EQ(At(623, 200), ChipColour(Ground));
  EXPECT_EQ(At(20, 200), Band);
  EXPECT_EQ(At(21, 200), ChipColour(Ground));
  EXPECT_EQ(At(21, 8), ChipColour(Ground));
}

TEST_F(FieldRendererTest, ThePlayerShowsTheCellOfHisFrameAndSlidesWithTheCamera) {
  Enter(Plain(20), 10, 10);
  // Sprite cell k of block 0 is sheet cell (k mod 2, k div 2).
  for (uint8_t frameRow = 0; frameRow < 8; ++frameRow) {
    Engine->Player.FrameRow = frameRow;
    Draw();
    EXPECT_EQ(TopOf(CentreX, CentreY), SheetTop(0, frameRow % 2)) << int{frameRow};
    EXPECT_EQ(BottomOf(CentreX, CentreY), SheetBottom(0, frameRow / 2)) << int{frameRow};
    EXPECT_EQ(At(CentreX, CentreY), ChipColour(Ground));  // colour 0 of the sheet lets the map through
  }
  // Halfway through a step to the right: the map has moved 16 pixels, the player has not.
  MapFile map = Plain(30);
  map.Chip(10, 10, Marker);
  Enter(map, 11, 10);
  Engine->Player.SlideX = -16;
  Engine->CameraX = static_cast<int16_t>(11 * 32 - 16 + 16);
  Draw();
  EXPECT_EQ(At(CentreX, CentreY), ChipColour(Marker));  // (10, 10) is 16 pixels left of the centre
  EXPECT_EQ(At(CentreX - 16, CentreY), ChipColour(Marker));
  EXPECT_EQ(At(CentreX - 17, CentreY), ChipColour(Ground));
  EXPECT_EQ(TopOf(CentreX, CentreY), SheetTop(0, 0));
  // The twentieth column is half visible at each edge.
  EXPECT_EQ(At(16, 200), ChipColour(Ground));
  EXPECT_EQ(At(623, 200), ChipColour(Ground));
  EXPECT_EQ(At(15, 200), Band);
}

TEST_F(FieldRendererTest, FloorsLayerChipsOverOrUnderThePlayer) {
  struct Case {
    uint8_t chip;
    int level;
    bool playerShows;
  };
  const Case cases[] = {
      {Ground, 2, true},  {Ground, 0, true}, {Lower, 0, true}, {Bridge, 2, true},
      {Stairs, 0, false}, {Stairs, 2, true}, {Over, 0, false}, {Over, 2, false},
  };
  for (const Case& c : cases) {
    MapFile map = Plain(20);
    map.Chip(10, 10, c.chip);
    Enter(map, 10, 10, c.level);
    Draw();
    SCOPED_TRACE(testing::Message() << "chip " << int{c.chip} << " level " << c.level);
    EXPECT_EQ(TopOf(CentreX, CentreY), c.playerShows ? SheetTop(0, 0) : ChipColour(c.chip));
    EXPECT_EQ(At(CentreX, CentreY), ChipColour(c.chip));
  }
}

TEST_F(FieldRendererTest, EventsShowTheirPageGraphicAndFacingOnTheirFloor) {
  MapFile map = Plain(20);
  map.Chip(12, 10, Stairs).Chip(13, 10, Over);
  // Event 3: slot 2, block index 1 facing left; event 4: a fixed cell of slot 3.
  map.Event(3, 8, 10).Page(3, 0).Graphic(FigureGraphic(2, 1, 4));
  map.Event(4, 10, 8).Page(4, 0).Graphic(CellGraphic(3, 6, 7));
  map.Event(5, 12, 10).Page(5, 0).Graphic(CellGraphic(0, 3, 3));
  map.Event(6, 13, 10).Page(6, 0).Graphic(CellGraphic(0, 3, 3));
  map.Event(7, 7, 10).Page(7, 0).Graphic(CellGraphic(0, 3, 3));
  map.Event(8, 6, 10);  // a page without a graphic
  map.Page(8, 0).Passability(1);
  Enter(map, 10, 10, 0);
  for (int i : {3, 4, 5, 6, 7, 8}) Show(i, 0);
  Engine->Map.Events[7].State = 2;  // erased
  Engine->Map.Events[4].SlideY = -8;
  Draw();
  // Facing left is row 3 of the block at column 1.
  EXPECT_EQ(TopOf(CentreX - 64, CentreY), SheetTop(2, 1));
  EXPECT_EQ(BottomOf(CentreX - 64, CentreY), SheetBottom(2, 3));
  EXPECT_EQ(At(CentreX - 64, CentreY), ChipColour(Ground));
  EXPECT_EQ(TopOf(CentreX, CentreY - 64 - 8), SheetTop(3, 6));
  EXPECT_EQ(BottomOf(CentreX, CentreY - 64 - 8), SheetBottom(3, 7));
  EXPECT_EQ(At(CentreX + 8, CentreY - 64 + 28), ChipColour(Ground));  // below the lifted figure
  // Stairs and over-layer chips cover lower-floor events; erased and picture-less ones are absent.
  EXPECT_EQ(TopOf(CentreX + 64, CentreY), ChipColour(Stairs));
  EXPECT_EQ(TopOf(CentreX + 96, CentreY), ChipColour(Over));
  EXPECT_EQ(TopOf(CentreX - 96, CentreY), ChipColour(Ground));
  EXPECT_EQ(TopOf(CentreX - 128, CentreY), ChipColour(Ground));
  // On the upper floor the event stands on the stairs.
  Show(5, 2);
  Draw();
  EXPECT_EQ(TopOf(CentreX + 64, CentreY), SheetTop(0, 3));
  EXPECT_EQ(TopOf(CentreX + 96, CentreY), ChipColour(Over));
}

TEST_F(FieldRendererTest, APassableEventDrawnOneHigherCoversTheLowerPlayerButNotStairs) {
  MapFile map = Plain(20);
  map.Chip(11, 10, Stairs);
  map.Event(1, 10, 10).Page(1, 0).Graphic(CellGraphic(1, 5, 0)).Passability(2);
  map.Event(2, 11, 10).Page(2, 0).Graphic(CellGraphic(1, 5, 0)).Passability(2);
  map.Event(9, 10, 10).Page(9, 0).Graphic(CellGraphic(1, 2, 0)).Passability(1);
  Enter(map, 10, 10, 0);
  Show(1, 0);
  Show(2, 0);
  Show(9, 0);
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), SheetTop(1, 5));  // over the player, who is over event 9
  EXPECT_EQ(BottomOf(CentreX, CentreY), SheetBottom(1, 0));
  EXPECT_EQ(TopOf(CentreX + 32, CentreY), ChipColour(Stairs));
  // Without it the player covers the passable event of his floor.
  Engine->Map.Events[1].State = 2;
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), SheetTop(0, 0));
  // On the upper floor the player covers both.
  Engine->Map.Events[1].State = 0;
  Engine->Player.Level = 2;
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), SheetTop(0, 0));
}

TEST_F(FieldRendererTest, OnAWrapMapAnEventShowsAcrossTheSeam) {
  MapFile map = Plain(8, true);
  map.Event(0, 0, 2).Page(0, 0).Graphic(CellGraphic(0, 4, 1));
  Enter(map, 7, 2);
  Engine->Player.Visible = 0;
  Show(0);
  Draw();
  // Column 0 lies just right of column 7, and again one map further left.
  EXPECT_EQ(TopOf(CentreX + 32, CentreY), SheetTop(0, 4));
  EXPECT_EQ(TopOf(CentreX - 7 * 32, CentreY), SheetTop(0, 4));
  EXPECT_EQ(TopOf(CentreX, CentreY), ChipColour(Ground));
  // A copy beyond the view plus one chip is not drawn; on a plain map there is no copy at all.
  MapFile plain = Plain(8);
  plain.Event(0, 0, 2).Page(0, 0).Graphic(CellGraphic(0, 4, 1));
  Enter(plain, 7, 2);
  Engine->Player.Visible = 0;
  Show(0);
  Draw();
  EXPECT_EQ(TopOf(CentreX + 32, CentreY), ChipColour(Outside));
  EXPECT_EQ(TopOf(CentreX - 7 * 32, CentreY), SheetTop(0, 4));
}

TEST_F(FieldRendererTest, TheShipShowsItsFrameAndCarriesThePlayerWhoIsNotDrawn) {
  MapFile map = Plain(20);
  Enter(map, 10, 10, 0);
  TPlayerData& p = Engine->Player;
  p.Ship.Map = TestMap;
  p.Ship.X = 12;
  p.Ship.Y = 10;
  p.Ship.FrameRow = 3;  // sheet 1, block 2: column 3, row 1
  Draw();
  EXPECT_EQ(TopOf(CentreX + 64, CentreY), SheetTop(1, 3));
  EXPECT_EQ(BottomOf(CentreX + 64, CentreY), SheetBottom(1, 1));
  EXPECT_EQ(TopOf(CentreX, CentreY), SheetTop(0, 0));
  // On board, moving up: the ship slides with the player, who is not drawn as a figure.
  p.Riding = 1;
  p.Ship.X = 10;
  p.Ship.Y = 9;
  Engine->SetPlayerPosition(10, 9);
  p.SlideY = 10;
  Engine->CameraY = static_cast<int16_t>(9 * 32 + 10 + 16);
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), SheetTop(1, 3));
  EXPECT_EQ(At(CentreX + 8, CentreY - 5), ChipColour(Ground));  // not left at its chip
  // A ship of another map, or of another floor, is not drawn.
  p.Riding = 0;
  p.Visible = 0;
  p.Ship.Map = TestMap + 1;
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), ChipColour(Ground));
  MapFile covered = Plain(20);
  covered.Chip(10, 9, Over);
  Enter(covered, 10, 9, 0);
  p.Visible = 0;
  p.Ship.Map = TestMap;
  p.Ship.X = 10;
  p.Ship.Y = 9;
  p.Ship.Level = 2;
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), ChipColour(Over));
}

TEST_F(FieldRendererTest, TheFlyingAirshipIsRaisedOverEverythingWithItsShadowBelow) {
  // A solid shadow: the 16x16 square turns from colour 32 + c to 16 + c.
  std::array<uint8_t, 32> shadow{};
  shadow.fill(0xFF);
  Form->FontDIB->SetGaiji(53, shadow.data());
  MapFile map = Plain(20);
  map.Chip(10, 10, Over);
  Enter(map, 10, 10, 4);
  TPlayerData& p = Engine->Player;
  p.Riding = 2;
  p.Airship.Map = TestMap;
  p.Airship.X = 10;
  p.Airship.Y = 10;
  p.Airship.Level = 4;
  p.Airship.FrameRow = 0;  // sheet 1, block 4: column 4, row 0
  p.Altitude = 32;
  Draw();
  // The shadow sits 8 right and 16 down of the chip's corner, over the over-layer chip.
  EXPECT_EQ(At(CentreX + 8, CentreY + 16), ChipColour(Over) ^ 0x30);
  EXPECT_EQ(At(CentreX + 23, CentreY + 31), ChipColour(Over) ^ 0x30);
  EXPECT_EQ(At(CentreX + 7, CentreY + 16), ChipColour(Over));
  EXPECT_EQ(At(CentreX + 24, CentreY + 16), ChipColour(Over));
  // The airship is a chip higher, above its chip.
  EXPECT_EQ(TopOf(CentreX, CentreY - 32), SheetTop(1, 4));
  EXPECT_EQ(BottomOf(CentreX, CentreY - 32), SheetBottom(1, 0));
  EXPECT_EQ(At(CentreX + 8, CentreY + 8), ChipColour(Over));
  // Landed, it stands on its floor and casts no shadow.
  p.Altitude = 0;
  p.Riding = 0;
  p.Airship.Level = 2;
  p.Visible = 0;
  Engine->Map.ChipAttributes[Over] = 0;  // so that the airship on the upper floor shows
  Draw();
  EXPECT_EQ(TopOf(CentreX, CentreY), SheetTop(1, 4));
  EXPECT_EQ(At(CentreX + 20, CentreY + 30), SheetBottom(1, 0));
}

TEST_F(FieldRendererTest, ANearEdgeShadowThatWouldLeaveThePictureIsNotDrawn) {
  std::array<uint8_t, 32> shadow{};
  shadow.fill(0xFF);
  Form->FontDIB->SetGaiji(53, shadow.data());
  Picture().Fill(40);
  Engine->DrawAirshipShadow(630, 100);
  Engine->DrawAirshipShadow(-1, 100);
  Engine->DrawAirshipShadow(100, 390);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(At(x, y), 40) << x << "," << y;
  Engine->DrawAirshipShadow(624, 384);
  EXPECT_EQ(At(639, 399), 40 ^ 0x30);
  EXPECT_EQ(At(623, 399), 40);
}

TEST_F(FieldRendererTest, OutOfRangeStateDrawsNothingOfItsOwnAndReadsNothingOutside) {
  MapFile map = Plain(5);
  map.Event(0, 1, 1).Page(0, 0).Graphic(CellGraphic(0, 1, 1));
  Enter(map, 2, 2);
  Show(0);
  Engine->Map.Events[0].Record->X = 200;  // moved off the map
  TPlayerData& p = Engine->Player;
  p.FrameRow = 200;
  p.Ship.Map = TestMap;
  p.Ship.X = 5;
  p.Airship.Map = TestMap;
  p.Airship.Y = 255;
  p.Airship.FrameRow = 9;
  Draw();
  EXPECT_EQ(TopOf(CentreX - 32, CentreY - 32), ChipColour(Ground));
  EXPECT_EQ(TopOf(CentreX, CentreY), ChipColour(Ground));
  EXPECT_EQ(TopOf(CentreX + 96, CentreY), ChipColour(Outside));
  // A leader beyond the characters, and a camera far from the map.
  p.FrameRow = 0;
  p.Party[0] = 200;
  Engine->CameraX = -30000;
  Engine->CameraY = 30000;
  Draw();
  EXPECT_EQ(At(320, 200), ChipColour(Outside));
}

}  // namespace
