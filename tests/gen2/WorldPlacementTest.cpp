// Event places set by event commands, the vehicles, the teleport points and the return point.
#include "tests/gen2/PartyFixture.h"

namespace {

using namespace walk;

// Calls the engine's placement functions directly and checks the event slots, vehicles, sprites
// and travel points they change. Event tests first enter a small map with one event on plain
// ground and one on water, so a move or swap shows whether the water flag follows the chip. The
// teleport tests work on the player's list of at most 32 points, of which only the first
// TeleportCount are in use. Teleport and return points also take the value of CurrentBGM at the
// time of the call, so it has to be set beforehand.
class WorldPlacement : public PartyFixture {
 protected:
  // A 6 x 6 map with open water at (4, 4) and events 3 and 8; event 8 stands on the water.
  void EnterMap() {
    MapFile map = Plain(6);
    map.Chip(4, 4, OpenWater);
    map.Event(3, 1, 1).Page(3, 0);
    map.Event(8, 4, 4).Page(8, 0);
    Enter(map, 0, 5);
    Show(3, 0);
    Show(8, 2);
    // Show sets only page, state and floor, so the flag that matches the water chip is set by
    // hand.
    Slot(8).Water = 1;
  }
  TEventSlot& Slot(int i) { return Engine->Map.Events[static_cast<std::size_t>(i)]; }
  // Stops at the count, so entries behind it have to be checked directly in TeleportPoints.
  std::vector<int> TeleportMaps() const {
    std::vector<int> maps;
    for (std::size_t i = 0; i < Engine->Player.TeleportCount; ++i)
      maps.push_back(Engine->Player.TeleportPoints[i].Map);
    return maps;
  }
};

TEST_F(WorldPlacement, AMovedEventStandsStillAtItsNewPlaceAndTakesTheWaterFromItsChip) {
  EnterMap();
  Slot(3).State = 2;  // erased
  // The leftover slide offsets and the erased state give the move something to clear; from zero
  // the checks below would prove nothing.
  Slot(3).SlideX = 12;
  Slot(3).SlideY = -4;
  Slot(3).Page = 1;
  EXPECT_TRUE(Engine->MoveEventTo(3, 99, 4, 4));
  EXPECT_EQ(Slot(3).State, 0);
  EXPECT_EQ(Slot(3).Record->X, 4);
  EXPECT_EQ(Slot(3).Record->Y, 4);
  EXPECT_EQ(Slot(3).SlideX, 0);
  EXPECT_EQ(Slot(3).SlideY, 0);
  EXPECT_EQ(Slot(3).Water, 1);
  EXPECT_EQ(Slot(3).Level, 0);  // floor and page stay
  EXPECT_EQ(Slot(3).Page, 1);
  // The chip at (2, 2) is plain ground, so the flag gained on the water has to go again.
  EXPECT_TRUE(Engine->MoveEventTo(3, 0, 2, 2));
  EXPECT_EQ(Slot(3).Water, 0);
}

TEST_F(WorldPlacement, NoEventNoRunningEventOrAPlaceOffTheMapMovesNothing) {
  EnterMap();
  EXPECT_FALSE(Engine->MoveEventTo(5, 0, 2, 2));    // an empty slot
  EXPECT_FALSE(Engine->MoveEventTo(255, 0, 2, 2));  // the running event, but none runs
  EXPECT_FALSE(Engine->MoveEventTo(-1, 0, 2, 2));
  // The map is 6 x 6 and does not wrap, so valid coordinates run from 0 to 5.
  EXPECT_FALSE(Engine->MoveEventTo(3, 0, 255, 2));  // off the map
  EXPECT_FALSE(Engine->MoveEventTo(3, 0, 2, 255));
  // A swap needs both events. If one is missing, the other must keep its place, as the last two
  // checks confirm.
  EXPECT_FALSE(Engine->SwapEvents(3, 5));
  EXPECT_FALSE(Engine->SwapEvents(250, 3));
  EXPECT_EQ(Slot(3).Record->X, 1);
  EXPECT_EQ(Slot(3).Record->Y, 1);
}

TEST_F(WorldPlacement, SwappedEventsExchangePlacesAndBothStandOnTheirNewChips) {
  EnterMap();
  Slot(3).State = 2;
  EXPECT_TRUE(Engine->SwapEvents(3, 8));
  EXPECT_EQ(Slot(3).Record->X, 4);
  EXPECT_EQ(Slot(3).Record->Y, 4);
  EXPECT_EQ(Slot(8).Record->X, 1);
  EXPECT_EQ(Slot(8).Record->Y, 1);
  EXPECT_EQ(Slot(3).State, 0);
  EXPECT_EQ(Slot(8).State, 0);
  EXPECT_EQ(Slot(3).Water, 1);
  EXPECT_EQ(Slot(8).Water, 0);
}

TEST_F(WorldPlacement, VehiclesTakeTheirPlaceAndGraphicWithASixBitIndex) {
  // The place is stored as given, without a check against a map: a negative map number and an X of
  // 200 are both kept.
  EXPECT_TRUE(Engine->SetShipPosition(-3, 200, 7));
  EXPECT_TRUE(Engine->SetAirshipPosition(12, 1, 2));
  EXPECT_EQ(Engine->Player.Ship.Map, -3);
  EXPECT_EQ(Engine->Player.Ship.X, 200);
  EXPECT_EQ(Engine->Player.Ship.Y, 7);
  EXPECT_EQ(Engine->Player.Airship.Map, 12);
  EXPECT_EQ(Engine->Player.Airship.X, 1);
  EXPECT_EQ(Engine->Player.Airship.Y, 2);
  // With the sprites gone, finding them again afterwards shows that setting the graphic loaded
  // them.
  Engine->Map.ShipSprite.reset();
  Engine->Map.AirshipSprite.reset();
  // Only the low six bits of the index count: 70 becomes 70 - 64 = 6, and 255 becomes 63.
  Engine->SetShipGraphic(TestSheets, 70);
  Engine->SetAirshipGraphic(TestSheets + 1, 255);
  EXPECT_EQ(Engine->Player.Ship.CharaSet, TestSheets);
  EXPECT_EQ(Engine->Player.Ship.CharaIndex, 6);
  EXPECT_EQ(Engine->Player.Airship.CharaSet, TestSheets + 1);
  EXPECT_EQ(Engine->Player.Airship.CharaIndex, 63);
  ASSERT_NE(Engine->Map.ShipSprite, nullptr);  // loaded anew
  ASSERT_NE(Engine->Map.AirshipSprite, nullptr);
  EXPECT_EQ(Engine->Map.ShipSprite->Height(), TMapState::SpriteHeight);
}

TEST_F(WorldPlacement, AMemberGraphicReloadsOnlyASpriteThatIsAlreadyThere) {
  Engine->Map.PartySprites[2].reset();
  // The character data changes even though no sprite is loaded; 65 keeps only its low six bits and
  // becomes 1.
  EXPECT_TRUE(Engine->SetMemberGraphic(2, TestSheets, 65));
  EXPECT_EQ(Character(2).CharaSet, TestSheets);
  EXPECT_EQ(Character(2).CharaIndex, 1);
  EXPECT_EQ(Engine->Map.PartySprites[2], nullptr);
  // A placeholder one pixel high makes the reload visible, because the replacement has the full
  // sprite height.
  Engine->Map.PartySprites[2] = std::make_unique<TSurface>(1, 1);
  EXPECT_TRUE(Engine->SetMemberGraphic(2, TestSheets, 3));
  EXPECT_EQ(Engine->Map.PartySprites[2]->Height(), TMapState::SpriteHeight);
}

TEST_F(WorldPlacement, ATeleportPointPerMapWithTheMusicPlayingWhenItWasRegistered) {
  Engine->CurrentBGM = "town";
  Engine->AddTelepoPos(5, 1, 2);
  Engine->AddTelepoPos(7, 3, 4);
  Engine->CurrentBGM = "field";
  Engine->AddTelepoPos(5, 9, 9);  // the same map: replaced in place
  EXPECT_EQ(TeleportMaps(), (std::vector<int>{5, 7}));
  const TTelepoPos& first = Engine->Player.TeleportPoints[0];
  EXPECT_EQ(first.X, 9);
  EXPECT_EQ(first.Y, 9);
  EXPECT_EQ(first.BGM, "field");
  // Replacing the point of map 5 leaves this one with the music from its own registration.
  EXPECT_EQ(Engine->Player.TeleportPoints[1].BGM, "town");

  Engine->RemoveTelepoPos(5);
  EXPECT_EQ(TeleportMaps(), (std::vector<int>{7}));
  // The later point moved down to index 0, and the entry it left is marked free with map -1.
  EXPECT_EQ(Engine->Player.TeleportPoints[1].Map, -1);
  Engine->RemoveTelepoPos(5);  // no longer there
  EXPECT_EQ(TeleportMaps(), (std::vector<int>{7}));
}

TEST_F(WorldPlacement, AThirtyThirdMapDropsTheOldestPoint) {
  // Maps 100 to 131 fill the 32 entries exactly, so the next new map is the first to push one out.
  for (int map = 100; map < 132; ++map) Engine->AddTelepoPos(static_cast<int16_t>(map), 0, 0);
  EXPECT_EQ(Engine->Player.TeleportCount, 32);
  Engine->AddTelepoPos(500, 0, 0);
  std::vector<int> expected;
  for (int map = 101; map < 132; ++map) expected.push_back(map);
  expected.push_back(500);
  EXPECT_EQ(TeleportMaps(), expected);
  Engine->AddTelepoPos(120, 6, 6);  // still replaced in place when full
  EXPECT_EQ(TeleportMaps(), expected);
  // Map 120 was stored at index 20 and moved to 19 when map 100 was dropped; replacing it does not
  // move it to the end.
  EXPECT_EQ(Engine->Player.TeleportPoints[19].X, 6);
}

TEST_F(WorldPlacement, ADamagedTeleportCountStaysWithinTheThirtyTwoPoints) {
  Engine->Player.TeleportCount = 200;
  // Distinct maps from 0 to 31 ensure that map 40 is not found, so it is added as new rather than
  // replaced.
  for (std::size_t i = 0; i < 32; ++i) Engine->Player.TeleportPoints[i].Map = static_cast<int16_t>(i);
  Engine->AddTelepoPos(40, 0, 0);
  // The count is first brought down to 32, which makes the list full: the oldest point drops out
  // and map 40 takes index 31.
  EXPECT_EQ(Engine->Player.TeleportCount, 32);
  EXPECT_EQ(Engine->Player.TeleportPoints[31].Map, 40);
  // The count is damaged again because the removal has to limit it on its own: 32 points less one
  // leaves 31.
  Engine->Player.TeleportCount = 200;
  Engine->RemoveTelepoPos(40);
  EXPECT_EQ(Engine->Player.TeleportCount, 31);
  EXPECT_EQ(Engine->Player.TeleportPoints[31].Map, -1);
}

TEST_F(WorldPlacement, TheReturnPointKeepsTheMusicPlayingNow) {
  Engine->CurrentBGM = "castle";
  // Three different numbers make a mix-up of map, X and Y show in the checks.
  Engine->SetReturnPoint(3, 4, 5);
  const TTelepoPos& p = Engine->Player.ReturnPoint;
  EXPECT_EQ(p.Map, 3);
  EXPECT_EQ(p.X, 4);
  EXPECT_EQ(p.Y, 5);
  EXPECT_EQ(p.BGM, "castle");
}

}  // namespace
