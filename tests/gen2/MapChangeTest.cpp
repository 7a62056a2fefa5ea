// Changing the map and placing the player on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen2/DataFiles.h"
#include "gen2/MapChange.h"
#include "gen2/TChipSetData.h"
#include "shell/EInvalidGameData.h"
#include "shell/Settings.h"
#include "tests/gen2/MapFixture.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

// Runs ChangeMap and SetPlayerPosition on a small written map and checks what they leave in the
// player, the vehicles, the map state and the camera. SetUp writes map 7, 10 by 10 chips, with
// upper floor, lower floor, stairs and bridge at x = 1 to 4 of row 0, so a test picks a floor by
// its x. Link ties the fixture's fields and hooks into a TFieldLink, and the tests read the
// results back from those fields. ChangeMap has to load a map before SetPlayerPosition accepts a
// position.
class MapChangeTest : public MapFixture {
 public:
  void SetUp() override {
    MapFixture::SetUp();
    ChipSetFile set;
    set.Chip(1, ChipBits::UpperFloor, 0, 0)
        .Chip(2, ChipBits::LowerFloor, 0, 0)
        .Chip(3, ChipBits::Stairs, 0, 0)
        .Chip(4, ChipBits::Bridge, 0, 0)
        .Chip(5, ChipBits::Water, 0, 0);
    WriteSheets();
    WriteChipAttributes(0, set);
    MapFile map = PlainMap(10);
    map.Chip(1, 0, 1).Chip(2, 0, 2).Chip(3, 0, 3).Chip(4, 0, 4);
    // Event 4 stands on the lower-floor chip at (2, 0), so its layer must come out as level 0.
    map.Event(4, 2, 0);
    WriteMap(7, map);
    // DebugMode outlives the test, so its value is kept here and put back in TearDown; otherwise a
    // test that changes it would affect later ones.
    SavedDebugMode = DebugMode;
  }
  void TearDown() override {
    DebugMode = SavedDebugMode;
    MapFixture::TearDown();
  }

  // Records event 4's state during the call, because a check after ChangeMap returns could not
  // tell whether the reset came before or after the refresh.
  void Refresh() {
    ++Refreshes;
    StateOfEvent4AtRefresh = State.Events[4].State;
  }
  void Board() { ++Boardings; }
  void DebugLine(const std::string& line) { DebugLines.push_back(line); }

  // The link works on the fixture's own fields and its hooks are bound to this object, so it must
  // not outlive the test.
  TFieldLink Link() {
    return TFieldLink{State,
                      Player,
                      CameraX,
                      CameraY,
                      AutoStartCheck,
                      QueuedStepEvent,
                      MakeHook<&MapChangeTest::Refresh>(this),
                      MakeHook<&MapChangeTest::Board>(this),
                      MakeHook<&MapChangeTest::DebugLine>(this)};
  }

  int16_t CameraX = 0;
  int16_t CameraY = 0;
  uint8_t AutoStartCheck = 0;
  uint8_t QueuedStepEvent = 9;
  int Refreshes = 0;
  // Starts at -1 so that a 0 can only come from a refresh that ran.
  int StateOfEvent4AtRefresh = -1;
  int Boardings = 0;
  std::vector<std::string> DebugLines;
  uint8_t SavedDebugMode = 0;
};

TEST_F(MapChangeTest, ChangeMapLoadsTheMapAndMakesItThePlayers) {
  Player.FrameRow = 5;
  Player.Riding = 1;
  Player.Ship.Map = 3;
  Player.Airship.Map = 7;
  Player.Airship.X = 2;
  Player.Airship.Level = 2;
  TFieldLink field = Link();
  ChangeMap(field, 7);

  EXPECT_EQ(Player.Map, 7);
  EXPECT_EQ(Player.Ship.Map, 7) << "the ship being ridden comes along";
  EXPECT_EQ(State.CurrentMap, 7);
  EXPECT_EQ(Refreshes, 1);
  EXPECT_EQ(StateOfEvent4AtRefresh, 0) << "pages are refreshed after the states are reset";
  EXPECT_EQ(State.Events[4].Level, 0) << "event layers set";
  EXPECT_EQ(Player.Airship.Level, 0) << "the airship on the lower floor";
  EXPECT_EQ(AutoStartCheck, 1);
  EXPECT_EQ(Player.FrameRow, 4) << "walking frame 0";
  EXPECT_TRUE(DebugLines.empty());

  // Debug mode 2 adds one line with the map number padded to three digits; mode 1 adds none, so
  // the count stays at 1.
  Player.Riding = 2;
  DebugMode = 2;
  ChangeMap(field, 7);
  EXPECT_EQ(Player.Airship.Map, 7);
  EXPECT_EQ(DebugLines, std::vector<std::string>{"MAP 007"});
  DebugMode = 1;
  ChangeMap(field, 7);
  EXPECT_EQ(DebugLines.size(), 1u);
}

TEST_F(MapChangeTest, ChangeMapToAMissingMapRaises) {
  TFieldLink field = Link();
  EXPECT_THROW(ChangeMap(field, 8), EInvalidGameData);
  EXPECT_THROW(ChangeMap(field, -1), EInvalidGameData);
  EXPECT_THROW(ChangeMap(field, 1000), EInvalidGameData);
}

// Each row starts from a level and bridge flag, so the stairs rows can show that both survive
// while the other chips overwrite them. On the bridge chip, for example, level 0 and flag 0 become
// 2 and 1.
TEST_F(MapChangeTest, SetPlayerPositionTakesTheFloorOfTheChip) {
  TFieldLink field = Link();
  ChangeMap(field, 7);
  const struct {
    int X;
    int16_t LevelBefore;
    uint8_t BridgeBefore;
    int16_t Level;
    uint8_t OnBridge;
  } table[] = {
      {1, 0, 1, 2, 0},                   // upper floor
      {2, 2, 1, 0, 0},                   // lower floor
      {3, 0, 1, 0, 1},                   // stairs keep both
      {3, 2, 0, 2, 0}, {4, 0, 0, 2, 1},  // bridge
  };
  for (const auto& row : table) {
    Player.Level = row.LevelBefore;
    Player.OnBridge = row.BridgeBefore;
    // Set again for each row, so that the 255 found afterwards comes from this call.
    QueuedStepEvent = 7;
    SetPlayerPosition(field, row.X, 0);
    EXPECT_EQ(Player.X, row.X);
    EXPECT_EQ(Player.Y, 0);
    EXPECT_EQ(Player.Level, row.Level) << row.X;
    EXPECT_EQ(Player.OnBridge, row.OnBridge) << row.X;
    EXPECT_EQ(QueuedStepEvent, 255);
  }
  SetPlayerPosition(field, 9, 6);
  // The camera is aimed at the middle of a 32-unit chip: x = 9 gives 304 and y = 6 gives 208.
  EXPECT_EQ(CameraX, 9 * 32 + 16);
  EXPECT_EQ(CameraY, 6 * 32 + 16);
  EXPECT_EQ(Boardings, 0);
}

TEST_F(MapChangeTest, SetPlayerPositionBoardsTheShipStandingThere) {
  TFieldLink field = Link();
  ChangeMap(field, 7);
  // Boarding needs map, position and level to match. Each call below changes one of these, so the
  // count rises only for the middle one.
  Player.Ship = TVehicle{7, 5, 5, 0, 0, 0, 0, 0};
  Player.Level = 2;
  SetPlayerPosition(field, 5, 5);
  EXPECT_EQ(Boardings, 0) << "the ship lies on another floor";
  Player.Level = 0;
  SetPlayerPosition(field, 5, 5);
  EXPECT_EQ(Boardings, 1);
  Player.Ship.Map = 6;
  SetPlayerPosition(field, 5, 5);
  EXPECT_EQ(Boardings, 1) << "the ship is on another map";
}

TEST_F(MapChangeTest, SetPlayerPositionMovesTheVehicleBeingRidden) {
  TFieldLink field = Link();
  ChangeMap(field, 7);
  Player.Riding = 1;
  Player.Level = 2;
  Player.OnBridge = 1;
  Player.Ship.Level = 2;
  // On foot the bridge chip would give level 2 and flag 1; riding the ship forces both to 0 for
  // the player.
  SetPlayerPosition(field, 4, 0);
  EXPECT_EQ(Player.Ship.X, 4);
  EXPECT_EQ(Player.Ship.Y, 0);
  EXPECT_EQ(Player.Ship.Level, 0);
  EXPECT_EQ(Player.Level, 0);
  EXPECT_EQ(Player.OnBridge, 0);

  Player.Riding = 2;
  SetPlayerPosition(field, 8, 9);
  EXPECT_EQ(Player.Airship.X, 8);
  EXPECT_EQ(Player.Airship.Y, 9);
  EXPECT_EQ(Player.Airship.Level, 4);
  EXPECT_EQ(Player.Ship.X, 4) << "the ship stays";
}

TEST_F(MapChangeTest, SetPlayerPositionOutsideTheMapRaises) {
  TFieldLink field = Link();
  EXPECT_THROW(SetPlayerPosition(field, 0, 0), EInvalidGameData) << "no map";
  ChangeMap(field, 7);
  // The map is 10 chips wide and high, so 0 to 9 are valid and 10 is the first position outside.
  for (auto [x, y] : {std::pair{10, 0}, {0, 10}, {-1, 0}, {0, -1}, {255, 255}}) {
    EXPECT_THROW(SetPlayerPosition(field, x, y), EInvalidGameData) << x << ", " << y;
  }
  EXPECT_NO_THROW(SetPlayerPosition(field, 9, 9));
}

TEST_F(MapChangeTest, TheDemoGameStartsOnItsStartMapAndPosition) {
  WriteDemoGame(Root());
  LoadPlayerData(Player);
  // The start position is copied first, so the camera is compared with the loaded values and not
  // with what the calls leave in Player.
  const int x = Player.X, y = Player.Y;
  TFieldLink field = Link();
  ChangeMap(field, Player.Map);
  ASSERT_NO_THROW(SetPlayerPosition(field, x, y));
  EXPECT_EQ(State.CurrentMap, Player.Map);
  EXPECT_EQ(CameraX, x * 32 + 16);
  EXPECT_EQ(CameraY, y * 32 + 16);
}

}  // namespace
