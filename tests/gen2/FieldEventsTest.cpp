// The events on the field and the vehicles: which event a button or a step finds, the events'
// passability and their own walking, their frames, and boarding and leaving the ship and the
// airship.
#include "shell/Random.h"
#include "tests/gen2/WalkFixture.h"

namespace {

using namespace walk;

class FieldEvents : public WalkFixture {
 protected:
  TEventSlot& Slot(int i) { return Engine->Map.Events[static_cast<std::size_t>(i)]; }
  int EventX(int i) { return Slot(i).Record->X; }
  int EventY(int i) { return Slot(i).Record->Y; }
  // Events move on their own and slide to rest.
  void EventTicks(int n) {
    for (int i = 0; i < n; ++i) {
      Engine->MoveEvents();
      Engine->UpdateEventSteps();
    }
  }
};

TEST_F(FieldEvents, EachFinderLooksAtItsChipTriggerAndFloor) {
  ScriptBuilder script;
  script.SwitchOn(1);
  MapFile map = Plain(6);
  // In front of the player (facing right from (2, 2)) and on his chip, events of each trigger.
  map.Event(10, 3, 2).Page(10, 0).Trigger(0).Script(script);
  map.Event(11, 3, 2).Page(11, 0).Trigger(0);  // no script: no action
  map.Event(20, 3, 2).Page(20, 0).Trigger(1);
  map.Event(21, 3, 2).Page(21, 0).Trigger(1);
  map.Event(30, 2, 2).Page(30, 0).Trigger(2);
  map.Event(40, 2, 2).Page(40, 0).Trigger(3);
  map.Event(50, 5, 5).Page(50, 0).Trigger(4).Script(script);
  map.Event(51, 0, 0).Page(51, 0).Trigger(4).Script(script);
  Enter(map, 2, 2, 2);
  for (int i : {10, 11, 20, 21, 30, 40, 50, 51}) Show(i, 2);
  Engine->Player.Facing = 2;
  EXPECT_EQ(Engine->FindActionEvent(), 10);
  EXPECT_EQ(Engine->FindTouchEvent(), 21);  // the highest index
  EXPECT_EQ(Engine->FindTileActionEvent(), 30);
  EXPECT_EQ(Engine->FindStepEvent(), 40);
  EXPECT_EQ(Engine->FindAutoEvent(0), 50);  // the lowest at or above start
  EXPECT_EQ(Engine->FindAutoEvent(51), 51);
  EXPECT_EQ(Engine->FindAutoEvent(52), 255);
  EXPECT_EQ(Engine->FindAutoEvent(300), 255);

  // Another floor hides all but the step event; a bridge under the player shows them again.
  for (int i : {10, 20, 21, 30, 40}) Slot(i).Level = 0;
  EXPECT_EQ(Engine->FindActionEvent(), 255);
  EXPECT_EQ(Engine->FindTouchEvent(), 255);
  EXPECT_EQ(Engine->FindTileActionEvent(), 255);
  EXPECT_EQ(Engine->FindStepEvent(), 40);

  // Erased events and the airship find nothing.
  Slot(40).State = 2;
  EXPECT_EQ(Engine->FindStepEvent(), 255);
  Slot(40).State = 0;
  Engine->Player.Riding = 2;
  EXPECT_EQ(Engine->FindStepEvent(), 255);
  EXPECT_EQ(Engine->FindTouchEvent(), 255);
  // Facing off the edge of a map that does not wrap: no front chip.
  Engine->Player.Riding = 0;
  Engine->SetPlayerPosition(5, 2);
  Engine->Player.Facing = 2;
  EXPECT_EQ(Engine->FindTouchEvent(), 255);
}

TEST_F(FieldEvents, ABridgeOnEitherChipLetsTheFrontFindersSeeBothFloors) {
  MapFile map = Plain(6);
  map.Chip(3, 2, Bridge);
  map.Event(20, 3, 2).Page(20, 0).Trigger(1);
  Enter(map, 2, 2, 2);
  Show(20, 0);
  Engine->Player.Facing = 2;
  EXPECT_EQ(Engine->FindTouchEvent(), 20);
}

TEST_F(FieldEvents, AnEventMayStepOntoThePlayerOnlyWithAPassablePage) {
  MapFile map = Plain(6);
  map.Event(0, 2, 1).Page(0, 0).Passability(0);
  map.Event(1, 3, 2).Page(1, 0).Passability(1);
  Enter(map, 2, 2, 2);
  Show(0, 2);
  Show(1, 2);
  EXPECT_FALSE(Engine->CanEventMove(0, 3));
  EXPECT_EQ(Engine->Blocker, 250);  // the player stands still in its way
  EXPECT_TRUE(Engine->CanEventMove(1, 4));
  EXPECT_EQ(Engine->Blocker, 250);
  // While the player slides nobody reports him.
  Engine->Player.SlideX = 8;
  EXPECT_FALSE(Engine->CanEventMove(0, 3));
  EXPECT_EQ(Engine->Blocker, -1);
  Engine->Player.SlideX = 0;
  // On another floor he is not in the way.
  Engine->Player.Level = 0;
  EXPECT_TRUE(Engine->CanEventMove(0, 3));
  // An event stands in another's way whatever its passability.
  Engine->Player.Level = 2;
  Engine->SetPlayerPosition(5, 5);
  Engine->Player.Level = 2;
  Slot(1).Record->X = 2;
  Slot(1).Record->Y = 2;
  EXPECT_FALSE(Engine->CanEventMove(0, 3));
  EXPECT_EQ(Engine->Blocker, 1);
}

TEST_F(FieldEvents, EventEdgesFloorsAndWater) {
  MapFile map = Plain(6);
  map.Chip(1, 1, Water).Chip(2, 1, Water).Chip(3, 1, Ground);
  map.Chip(1, 2, TopShut).Chip(1, 3, TopShut).Chip(1, 4, Lower).Chip(2, 3, Lower);
  map.Event(0, 1, 1).Page(0, 0);
  map.Event(1, 1, 3).Page(1, 0);
  Enter(map, 5, 5, 2);
  Show(0, 2);
  Show(1, 2);
  // Without the water flag the closed water chip cannot be left.
  Slot(0).Water = 0;
  EXPECT_FALSE(Engine->CanEventMove(0, 2));
  Slot(0).Water = 1;
  EXPECT_TRUE(Engine->CanEventMove(0, 2));   // water to water ignores both chips' edges
  EXPECT_TRUE(Engine->CanEventMove(0, 4));   // onto open ground
  EXPECT_FALSE(Engine->CanEventMove(0, 3));  // onto ground whose top is closed
  EXPECT_FALSE(Engine->CanEventMove(1, 1));  // the chip's top is closed
  EXPECT_FALSE(Engine->CanEventMove(1, 2));  // the upper floor may not step down
  Slot(1).Level = 0;
  EXPECT_TRUE(Engine->CanEventMove(1, 2));
  Engine->StartEventStep(1, 2, 1);
  EXPECT_EQ(EventX(1), 2);
  EXPECT_EQ(Slot(1).SlideX, -32);
  EXPECT_EQ(Slot(1).Level, 0);
  EXPECT_EQ(Engine->GetEventDirection(1), Slot(1).Facing);
  EXPECT_EQ(Engine->GetEventDirection(250), 0);
  EXPECT_EQ(Engine->GetEventDirection(2), 0);
}

TEST_F(FieldEvents, ASolidApproachingEventNeverStepsOntoThePlayerAndAPassableOneDoes) {
  RandomizeFixed = true;
  Randomize();
  for (int passability : {0, 1}) {
    SCOPED_TRACE(passability);
    MapFile map = Plain(8);
    map.Event(0, 3, 1).Page(0, 0).Movement(6).Passability(passability);
    Enter(map, 3, 4, 2);
    Show(0, 2);
    bool reached = false;
    int blockedByPlayer = 0;
    for (int t = 0; t < 3000 && !reached; ++t) {
      EventTicks(1);
      reached = EventX(0) == 3 && EventY(0) == 4;
      blockedByPlayer += Engine->Blocker == 250;
    }
    EXPECT_EQ(reached, passability == 1);
    if (passability == 0) {
      EXPECT_GT(blockedByPlayer, 0);
    }
  }
  RandomizeFixed = false;
}

TEST_F(FieldEvents, APatrolBlockedBothWaysTriesAgain57TicksLater) {
  MapFile map = Plain(6);
  map.Chip(2, 1, Wall);
  map.Event(0, 2, 2).Page(0, 0).Movement(3);
  map.Event(1, 2, 3).Page(1, 0).Passability(1);
  Enter(map, 5, 5, 2);
  Show(0, 2);
  Show(1, 2);
  Slot(0).Facing = 1;
  EventTicks(16);
  EXPECT_EQ(Slot(0).MoveTimer, 16);
  EventTicks(1);  // up is a wall, down an event
  EXPECT_EQ(Slot(0).Facing, 3);
  EXPECT_EQ(Slot(0).MoveTimer, -40);
  EXPECT_EQ((Slot(0).Graphic >> 3) & 3, 2);  // the graphic turned down
  Slot(1).State = 2;
  EventTicks(56);
  EXPECT_EQ(EventY(0), 2);
  EventTicks(1);
  EXPECT_EQ(EventY(0), 3);
  EXPECT_EQ(Slot(0).SlideY, -28);  // the arrival tick already slid once
}

TEST_F(FieldEvents, AStepOnEventArrivingUnderThePlayerIsQueuedWhileTheMenuIsOpen) {
  MapFile map = Plain(6);
  map.Event(0, 2, 1).Page(0, 0).Passability(1).Trigger(3);
  Enter(map, 2, 2, 2);
  Show(0, 2);
  Engine->StartEventStep(0, 3, 1);
  Engine->MenuOpen = true;
  for (int t = 0; t < 8; ++t) Engine->UpdateEventSteps();
  EXPECT_EQ(Engine->QueuedStepEvent, 0);
}

TEST_F(FieldEvents, FourCellAnimationsCycleThroughTwoColumnsAndTwoRows) {
  MapFile map = Plain(6);
  map.Event(0, 1, 1).Page(0, 0).Graphic(2).Animation(2);
  map.Event(1, 2, 1).Page(1, 0).Graphic(5).Animation(3);
  map.Event(2, 3, 1).Page(2, 0).Graphic(1).Animation(0);
  map.Event(3, 4, 1).Page(3, 0).Graphic(1).Animation(1);
  Enter(map, 5, 5, 2);
  for (int i = 0; i < 4; ++i) {
    Show(i, 2);
    Slot(i).Graphic = Slot(i).Record->Pages[0].Graphic;
  }
  Engine->AnimFrozen = 0;
  Engine->AnimCounter = 0;
  std::vector<int> four, fast, walk;
  for (int t = 1; t <= 40; ++t) {
    Engine->MapTick();
    if (t % 10 == 0) four.push_back(Slot(0).Graphic), walk.push_back(Slot(2).Graphic);
    if (t % 5 == 0) fast.push_back(Slot(1).Graphic);
  }
  EXPECT_EQ(four, (std::vector<int>{3, 2 | 8, 3 | 8, 2}));
  EXPECT_EQ(walk, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(fast, (std::vector<int>{6, 5 | 8, 6 | 8, 5, 6, 5 | 8, 6 | 8, 5}));
  EXPECT_EQ(Slot(3).Graphic, 1);
}

TEST_F(FieldEvents, BoardingTheShipCompletesOnArrivalAndLandingLeavesItBehind) {
  MapFile map = Plain(6);
  map.Chip(3, 2, OpenWater).Chip(4, 2, OpenWater);
  Enter(map, 2, 2, 2);
  TPlayerData& p = Engine->Player;
  p.Ship.Map = TestMap;
  p.Ship.X = 3;
  p.Ship.Y = 2;
  p.ShipBGM = "ship";
  Engine->CurrentBGM = "town";
  p.Facing = 2;
  Key(Confirm);
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(p.Riding, 0);
  Ticks(8);
  EXPECT_EQ(p.Riding, 1);
  EXPECT_EQ(p.Level, 0);
  EXPECT_EQ(Engine->CurrentBGM, "ship");
  EXPECT_EQ(p.ShipBGM, "town");
  Key(Right);  // sails along the water, the ship with him
  Ticks(8);
  EXPECT_EQ(p.Ship.X, 4);
  p.Facing = 1;
  Key(Confirm);  // lands on the ground above
  EXPECT_EQ(p.Riding, 0);
  EXPECT_EQ(Y(), 1);
  EXPECT_EQ(p.Ship.Y, 2);
  EXPECT_EQ(Engine->CurrentBGM, "town");
  Ticks(8);
  EXPECT_EQ(p.Riding, 0);
  EXPECT_TRUE(InputOn());
}

TEST_F(FieldEvents, TheAirshipRisesDescendsAndRisesAgainWhereItMayNotLand) {
  MapFile map = Plain(6);
  map.Chip(3, 2, Wall);
  Enter(map, 2, 2, 2);
  TPlayerData& p = Engine->Player;
  p.Airship.Map = TestMap;
  p.Airship.X = 2;
  p.Airship.Y = 2;
  p.Airship.Level = 2;
  Key(Confirm);
  EXPECT_EQ(p.Riding, 2);
  EXPECT_EQ(p.Airship.Level, 4);
  Ticks(8);
  EXPECT_EQ(p.Altitude, 32);
  EXPECT_EQ(p.Climb, 0);
  Key(Right);  // over the wall
  Ticks(4);
  Key(Confirm);
  EXPECT_FALSE(InputOn());
  Ticks(8);  // down to the wall, and up again
  EXPECT_EQ(p.Riding, 2);
  EXPECT_EQ(p.Climb, 4);
  EXPECT_TRUE(InputOn());
  Ticks(8);
  EXPECT_EQ(p.Altitude, 32);
  Key(Left);
  Ticks(4);
  Key(Confirm);
  Ticks(8);
  EXPECT_EQ(p.Riding, 0);
  EXPECT_EQ(p.Altitude, 0);
  EXPECT_EQ(p.Level, 2);
  EXPECT_TRUE(InputOn());
}

}  // namespace
