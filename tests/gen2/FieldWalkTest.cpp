// The player walking on the field: the passability tests on foot, on the ship and in the
// airship, the floor levels and bridges, the step's slide over the ticks, the walking frames,
// and holding a button in the demo game.
#include "tests/gen2/DemoFormFixture.h"
#include "tests/gen2/WalkFixture.h"

namespace {

using namespace walk;

// Places the player on a small built map with Enter, sends one button with Key and reads the
// player, camera and input state around the following Ticks. A step changes the chip position at
// once, so X and Y are checked straight after the key, while the slide, the return of input and a
// delayed floor change need ticks first. The ship and airship go through the same keys with Riding
// set by hand. The last test drives the demo game through its form instead, from the title to a
// held key.
class FieldWalk : public WalkFixture {};

TEST_F(FieldWalk, AStepInEachDirectionSlidesItsChipOverEightTicksWithInputOff) {
  struct Case {
    uint8_t button;
    int facing, dx, dy;
  };
  // Facings run clockwise from up as 1, and each facing owns two frame rows: right is facing 2, so
  // its first row is (2 - 1) * 2 = 2.
  const Case cases[] = {{Up, 1, 0, -1}, {Right, 2, 1, 0}, {Down, 3, 0, 1}, {Left, 4, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    Enter(Plain(5), 2, 2);
    Key(c.button);
    TPlayerData& p = Engine->Player;
    // The chip position changes at once; the figure starts a whole chip behind it.
    EXPECT_EQ(X(), 2 + c.dx);
    EXPECT_EQ(Y(), 2 + c.dy);
    EXPECT_EQ(p.Facing, c.facing);
    EXPECT_EQ(p.FrameRow, (c.facing - 1) * 2);
    // The slide points against the step, so the figure is drawn where it stood: a step right from
    // chip 2 gives X 3 and SlideX -32, and 3 * 32 - 32 = 64 is the old place.
    EXPECT_EQ(p.SlideX, -c.dx * 32);
    EXPECT_EQ(p.SlideY, -c.dy * 32);
    EXPECT_FALSE(InputOn());
    for (int t = 1; t <= 8; ++t) {
      Ticks(1);
      EXPECT_EQ(p.SlideX, -c.dx * (32 - 4 * t));
      EXPECT_EQ(p.SlideY, -c.dy * (32 - 4 * t));
      // The camera follows the sliding figure, not the chip, and adds half a chip. One tick into a
      // step right from chip 2 it is 96 - 28 + 16 = 84.
      EXPECT_EQ(Engine->CameraX, X() * 32 + p.SlideX + 16);
      EXPECT_EQ(Engine->CameraY, Y() * 32 + p.SlideY + 16);
      // Input returns on the very tick that brings the slide to zero, so no step can start between
      // two chips.
      EXPECT_EQ(InputOn(), t == 8) << t;
    }
    // Further ticks without a new key must not repeat the step.
    Ticks(3);
    EXPECT_EQ(X(), 2 + c.dx);
    EXPECT_EQ(Y(), 2 + c.dy);
  }
}

// A step needs two open sides: the side of the player's own chip that it leaves by and the facing
// side of the target. Going up reads the own top and the target's bottom. A refused step still
// turns the player.
TEST_F(FieldWalk, ClosedEdgesAndMapEdgesOnlyTurnThePlayer) {
  struct Case {
    const char* what;
    int x, y;  // the player's start on a 5x5 map
    uint8_t chip;
    int chipX, chipY;
    uint8_t button;
  };
  const Case cases[] = {
      {"own top closed", 2, 2, TopShut, 2, 2, Up},
      {"own right closed", 2, 2, RightShut, 2, 2, Right},
      {"own bottom closed", 2, 2, BottomShut, 2, 2, Down},
      {"own left closed", 2, 2, LeftShut, 2, 2, Left},
      {"target's bottom closed", 2, 2, BottomShut, 2, 1, Up},
      {"target's left closed", 2, 2, LeftShut, 3, 2, Right},
      {"target's top closed", 2, 2, TopShut, 2, 3, Down},
      {"target's right closed", 2, 2, RightShut, 1, 2, Left},
      {"wall", 2, 2, Wall, 3, 2, Right},
      {"top edge", 2, 0, Ground, 0, 0, Up},
      {"right edge", 4, 2, Ground, 0, 0, Right},
      {"bottom edge", 2, 4, Ground, 0, 0, Down},
      {"left edge", 0, 2, Ground, 0, 0, Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapFile map = Plain(5);
    // The edge rows put Ground in the corner, away from start and path, so the map's border alone
    // stops them.
    map.Chip(c.chipX, c.chipY, c.chip);
    Enter(map, c.x, c.y);
    Key(c.button);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(Y(), c.y);
    EXPECT_EQ(Engine->Player.SlideX, 0);
    EXPECT_EQ(Engine->Player.SlideY, 0);
    // A refused step starts no slide, so input is on at once, without any tick.
    EXPECT_TRUE(InputOn());
    const int facing = Engine->Player.Facing;
    // Button codes run up, down, left, right while facings run clockwise, so the table translates:
    // button 1 is down, which is facing 3.
    constexpr int Facings[4] = {1, 3, 4, 2};
    EXPECT_EQ(facing, Facings[c.button]);
    EXPECT_EQ(Engine->Player.FrameRow, (facing - 1) * 2);
  }
  // A side closed on the far side of the chip does not stop a move the other way.
  MapFile map = Plain(5);
  map.Chip(2, 2, TopShut);
  Enter(map, 2, 2);
  Key(Down);
  EXPECT_EQ(Y(), 3);
}

TEST_F(FieldWalk, ALockedFacingTurnsWithoutTurningTheSprite) {
  MapFile map = Plain(5);
  map.Chip(3, 2, Wall);
  Enter(map, 2, 2);
  // The wall keeps the player in place, so the turn is all that can change. Facing follows the
  // key, but FrameRow stays at 4, the row for down; an unlocked turn to the right would give 2.
  Engine->Player.FacingLocked = 1;
  Key(Right);
  EXPECT_EQ(Engine->Player.Facing, 2);
  EXPECT_EQ(Engine->Player.FrameRow, 4);
}

TEST_F(FieldWalk, AWrapMapWrapsAtEachEdge) {
  struct Case {
    int x, y;
    uint8_t button;
    int toX, toY;
  };
  const Case cases[] = {{0, 5, Left, 19, 5}, {19, 5, Right, 0, 5}, {5, 0, Up, 5, 19}, {5, 19, Down, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // The second argument makes the map wrap, so a step left from x 0 lands on 19, the last column
    // of 20.
    Enter(Plain(20, true), c.x, c.y);
    Key(c.button);
    EXPECT_EQ(X(), c.toX);
    EXPECT_EQ(Y(), c.toY);
    // The camera is compared with the chip's centre, which holds only once the slide is over: at x
    // 19 it is 19 * 32 + 16 = 624.
    Ticks(8);
    EXPECT_EQ(Engine->CameraX, c.toX * 32 + 16);
    EXPECT_EQ(Engine->CameraY, c.toY * 32 + 16);
  }
}

TEST_F(FieldWalk, FloorClassesDecideWhatEachFloorMayEnter) {
  struct Case {
    const char* what;
    uint8_t from, to;
    int level, onBridge;
    bool moves;
    int levelAfter, onBridgeAfter;
  };
  // Level 0 is the lower floor and 2 the upper. Without OnBridge a step between Ground and Lower
  // is refused; with it both are open, and the chip entered sets the level and clears the flag.
  // Stairs change neither value, so a player coming from a bridge at level 0 stays at 0 with the
  // flag still set.
  const Case cases[] = {
      {"upper to upper", Ground, Ground, 2, 0, true, 2, 0},
      {"upper to lower refused", Ground, Lower, 2, 0, false, 2, 0},
      {"lower to upper refused", Lower, Ground, 0, 0, false, 0, 0},
      {"lower to lower", Lower, Lower, 0, 0, true, 0, 0},
      {"stairs keep the lower floor", Lower, Stairs, 0, 0, true, 0, 0},
      {"stairs keep the upper floor", Ground, Stairs, 2, 0, true, 2, 0},
      {"lower onto a bridge goes up", Lower, Bridge, 0, 0, true, 2, 1},
      {"upper onto a bridge", Ground, Bridge, 2, 0, true, 2, 1},
      {"from a bridge down below", Bridge, Lower, 2, 1, true, 0, 0},
      {"from a bridge onto upper ground", Bridge, Ground, 0, 1, true, 2, 0},
      {"from a bridge onto stairs", Bridge, Stairs, 0, 1, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapFile map = Plain(5);
    map.Chip(1, 2, c.from).Chip(2, 2, c.to);
    Enter(map, 1, 2, c.level);
    // Enter is given only the level, so the bridge flag has to be set after it and before the key.
    Engine->Player.OnBridge = static_cast<uint8_t>(c.onBridge);
    Key(Right);
    EXPECT_EQ(X(), c.moves ? 2 : 1);
    // The level is read after the slide because a rise onto a bridge can wait for the arrival.
    Ticks(8);
    EXPECT_EQ(Engine->Player.Level, c.levelAfter);
    EXPECT_EQ(Engine->Player.OnBridge, c.onBridgeAfter);
  }
}

TEST_F(FieldWalk, SolidEventsBlockOnlyOnTheirOwnFloor) {
  for (int eventLevel : {0, 2}) {
    SCOPED_TRACE(eventLevel);
    MapFile map = Plain(5);
    // Both events stand on the target chip, and the higher index is added first, so 7 as the
    // Blocker comes from the index and not from the order of adding.
    map.Event(7, 3, 2).Page(7, 0).Passability(0);
    map.Event(3, 3, 2).Page(3, 0).Passability(0);
    Enter(map, 2, 2, 2);
    Show(7, eventLevel);
    Show(3, eventLevel);
    Key(Right);
    EXPECT_EQ(X(), eventLevel == 2 ? 2 : 3);
    EXPECT_EQ(Engine->Blocker, eventLevel == 2 ? 7 : -1);  // the highest index reports
  }
  // A passable event and an erased one stop nobody.
  MapFile map = Plain(5);
  map.Event(1, 3, 2).Page(1, 0).Passability(1);
  map.Event(2, 3, 2).Page(2, 0).Passability(0);
  Enter(map, 2, 2, 2);
  Show(1, 2);
  Show(2, 2);
  // State 2 marks the event as erased. Its page is still solid, so the state alone lets the player
  // through.
  Engine->Map.Events[2].State = 2;
  Key(Right);
  EXPECT_EQ(X(), 3);
}

TEST_F(FieldWalk, ABridgeOverAPassableLowerEventRaisesThePlayerOnlyOnArrival) {
  MapFile map = Plain(5);
  map.Chip(1, 2, Lower).Chip(2, 2, Bridge);
  // The event shares the player's starting chip on the lower floor. Its passability of 2 makes the
  // rise wait: X and OnBridge change with the key, but Level stays 0 for seven ticks.
  map.Event(0, 1, 2).Page(0, 0).Passability(2);
  Enter(map, 1, 2, 0);
  Show(0, 0);
  Key(Right);
  EXPECT_EQ(X(), 2);
  EXPECT_EQ(Engine->Player.Level, 0);
  EXPECT_EQ(Engine->Player.OnBridge, 1);
  Ticks(7);
  EXPECT_EQ(Engine->Player.Level, 0);
  Ticks(1);
  EXPECT_EQ(Engine->Player.Level, 2);
  // 255 means that no level is waiting; the arrival has used up the pending one.
  EXPECT_EQ(Engine->Player.PendingLevel, 255);
}

TEST_F(FieldWalk, TheShipSailsOnlyOnWaterAndTheAirshipFliesOverAllAtDoubleSpeed) {
  MapFile map = Plain(6);
  // The water forms a corner, so (3, 1) stays dry for the refused step and (1, 2) holds the solid
  // event.
  map.Chip(1, 1, Water).Chip(2, 1, Water).Chip(1, 2, Water);
  map.Chip(3, 3, Wall);
  map.Event(4, 1, 2).Page(4, 0).Passability(0);
  Enter(map, 1, 1, 0);
  TPlayerData& p = Engine->Player;
  // Riding is 1 for the ship and 2 for the airship. The ship's level is set to 0 to match the
  // event shown on that floor later.
  p.Riding = 1;
  p.Level = 0;
  // Water chips closed on all sides: the ship ignores edges.
  Key(Right);
  EXPECT_EQ(X(), 2);
  // The vehicle's own position moves together with the player's.
  EXPECT_EQ(p.Ship.X, 2);
  Ticks(8);
  Key(Right);  // onto dry ground: refused
  EXPECT_EQ(X(), 2);
  // Back to (1, 1), so that the next step down meets the event. The ticks must finish first, since
  // input is off during a slide.
  Key(Left);
  Ticks(8);
  Show(4, 0);
  Key(Down);  // a solid event of the ship's floor on the water
  EXPECT_EQ(Y(), 1);
  EXPECT_EQ(Engine->Blocker, 4);

  Enter(map, 2, 3, 2);
  p.Riding = 2;
  Key(Right);  // over the wall
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(p.Airship.X, 3);
  // At 8 pixels a tick the 32 pixel slide takes 4 ticks, half the 8 needed on foot, so input is
  // still off after the third.
  EXPECT_EQ(p.StepSpeed, 8);
  Ticks(3);
  EXPECT_FALSE(InputOn());
  Ticks(1);
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(p.SlideX, 0);
}

TEST_F(FieldWalk, PoisonCostsOneHPAStepOnFootButNeverTheLast) {
  Enter(Plain(6), 0, 0);
  TPlayerData& p = Engine->Player;
  p.PartySize = 2;
  // 255 marks an empty place in the party.
  p.Party = {0, 1, 255, 255, 255};
  p.Characters[0].Status = 0x01;
  p.Characters[0].HP = 5;
  p.Characters[1].Status = 0x01;
  p.Characters[1].HP = 1;
  Key(Right);
  // The cost is taken as the step starts, before any tick: 5 becomes 4, while a member at 1 keeps
  // that last point.
  EXPECT_EQ(p.Characters[0].HP, 4);
  EXPECT_EQ(p.Characters[1].HP, 1);
  Ticks(8);
  for (uint8_t riding : {1, 2}) {
    MapFile map = Plain(6);
    // Open water lets both the ship and the airship move. X reaching 2 proves that a step was
    // made, so the unchanged HP does not come from a refused move.
    map.Chip(1, 0, OpenWater).Chip(2, 0, OpenWater).Chip(3, 0, OpenWater);
    Enter(map, 1, 0);
    p.Riding = riding;
    Key(Right);
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(p.Characters[0].HP, 4);
  }
}

TEST_F(FieldWalk, TheWalkingFrameTogglesEveryTenTicksAcrossTheCounterWrap) {
  Enter(Plain(5), 2, 2);
  Engine->AnimFrozen = 0;
  // The frame flips when the counter reaches a multiple of ten. After 250 the counter wraps from
  // 255 to 0, which counts too, so that flip comes after six ticks instead of ten.
  Engine->AnimCounter = 249;
  const int row = Engine->Player.FrameRow;
  Ticks(1);  // 250
  // The lowest bit picks one of the two rows of a facing, so flipping it never changes the
  // direction shown.
  EXPECT_EQ(Engine->Player.FrameRow, row ^ 1);
  Ticks(5);  // 255
  EXPECT_EQ(Engine->Player.FrameRow, row ^ 1);
  Ticks(1);  // 0
  EXPECT_EQ(Engine->Player.FrameRow, row);
  Ticks(9);
  EXPECT_EQ(Engine->Player.FrameRow, row);
  Ticks(1);  // 10
  EXPECT_EQ(Engine->Player.FrameRow, row ^ 1);
  Engine->AnimFrozen = 1;
  // Thirty ticks would hold three flips, an odd number, so an animation still running would end on
  // the other row.
  Ticks(30);
  EXPECT_EQ(Engine->Player.FrameRow, row ^ 1);
}

TEST_F(FieldWalk, TheAutoStartCheckHandsInputBackAndTheDebugSkipHoldsIt) {
  Enter(Plain(5), 2, 2);
  // Clearing both hooks puts input off by hand. The first tick assigns them again but keeps
  // AutoStartCheck at 1 while DebugSkip is set; the next one, with DebugSkip at 0, clears it.
  Form->OnKey.Clear();
  Form->OnMouse.Clear();
  Engine->AutoStartCheck = 1;
  Form->DebugSkip = 1;
  Ticks(1);
  EXPECT_EQ(Engine->AutoStartCheck, 1);
  EXPECT_TRUE(InputOn());
  Form->DebugSkip = 0;
  Ticks(1);
  EXPECT_EQ(Engine->AutoStartCheck, 0);
  EXPECT_TRUE(InputOn());
}

TEST_F(FieldWalk, TheMouseWalksTowardThePointersQuadrant) {
  struct Case {
    int16_t x, y;
    int dx, dy;
  };
  // The points lie left, above, below and right of (320, 200), each on one axis, so the direction
  // is never in doubt.
  const Case cases[] = {{20, 200, -1, 0}, {320, 20, 0, -1}, {320, 380, 0, 1}, {620, 200, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    Enter(Plain(5), 2, 2);
    Form->MouseX = c.x;
    Form->MouseY = c.y;
    Engine->MapTick();  // the pointer points the way it would walk
    // Rows are dy and columns dx, both shifted by one, and the shapes carry the facing numbers: a
    // step left reads Shapes[1][0], which is 4.
    constexpr int Shapes[3][3] = {{0, 1, 0}, {4, 0, 2}, {0, 3, 0}};
    EXPECT_EQ(Form->PointerShape, Shapes[c.dy + 1][c.dx + 1]);
    Engine->MapMouse(0, 3);
    EXPECT_EQ(X(), 2 + c.dx);
    EXPECT_EQ(Y(), 2 + c.dy);
  }
}

}  // namespace

namespace {

class FieldWalkDemo : public DemoFormFixture {};

TEST_F(FieldWalkDemo, HoldingRightWalksThePlayerRightByWholeChips) {
  Start();
  NewGameFromTheTitle();
  TOrvane2* e = Engine();
  ASSERT_NE(e, nullptr);
  // The keys below are meant for the field, so the map's tick must already be the form's step.
  ASSERT_EQ(Form->OnStep, MakeHook<&TOrvane2::MapTick>(e));
  // The story's opening event runs first; its messages are read through.
  for (int i = 0; i < 40 && e->EventRunning; ++i) {
    // The loop is bounded, so an event that never ends fails the assertion after it instead of
    // hanging the test.
    Press(vk::Return);
    Frames(30);
  }
  ASSERT_FALSE(e->EventRunning);
  Frames(2);
  const int x0 = e->Player.X, y0 = e->Player.Y;
  App.PressKey(vk::Right);
  Frames(20);
  App.ReleaseKey(vk::Right);
  // A step in progress at the release still runs to its end. Without these frames SlideX could be
  // nonzero and the camera between two chips.
  Frames(20);
  EXPECT_GE(e->Player.X, x0 + 2);
  EXPECT_EQ(e->Player.Y, y0);
  EXPECT_EQ(e->Player.Facing, 2);
  EXPECT_EQ(e->Player.SlideX, 0);
  EXPECT_EQ(e->CameraX, e->Player.X * 32 + 16);
}

}  // namespace
