// Move routes of event scripts: steps and turns of the player and the events, one route tick a
// field tick, figures that wait for the figure in their way, and the script held until the route
// has run its ticks.
#include "tests/gen2/EventFixture.h"

namespace {

using namespace events;
using S = ScriptBuilder;

// Walking codes: (code - 4) div 3 picks down, left, right, up; speed 1 or 2.
constexpr unsigned StepDown = 4, RunDown = 5, StepLeft = 7, StepRight = 10, StepUp = 13;
constexpr unsigned FaceDown = 3, FaceUp = 12;
constexpr unsigned TurnRight4 = 15, TurnLeft4 = 16, TurnRight2 = 17;

class MoveRoute : public EventFixture {
 protected:
  // The facing the sprite shows: the graphic's facing bits for an event, the frame row for the
  // player.
  int EventSprite(int i) { return ((Slot(i).Graphic >> 3) & 3) + 1; }
  int PlayerSprite() const { return Engine->Player.FrameRow / 2 + 1; }
  bool EventStands(int i, int x, int y) {
    return Slot(i).Record->X == x && Slot(i).Record->Y == y && Slot(i).SlideX == 0 && Slot(i).SlideY == 0;
  }
  // Field ticks until switch 1 is on (the script went past the route), at most n.
  int TicksUntilSwitch(int n = 100) {
    for (int i = 0; i < n; ++i) {
      if (SwitchOn(1)) return i;
      Engine->MapTick();
    }
    return SwitchOn(1) ? n : -1;
  }
};

TEST_F(MoveRoute, APlayerRouteStepsOrTurnsAndHoldsTheScriptUntilTheStepIsDone) {
  struct Case {
    unsigned Code;
    int X, Y, Facing;
    int Held;  // field ticks after the command's own before the script goes on
  };
  // The player stands at (2, 2) facing right, the solid event 1 at (3, 2).
  const Case cases[] = {
      {StepDown, 2, 3, 3, 8},   // speed 1: 8 ticks a chip
      {RunDown, 2, 3, 3, 4},    // speed 2: 4 ticks a chip
      {StepLeft, 1, 2, 4, 8},   //
      {StepUp, 2, 1, 1, 8},     //
      {StepRight, 2, 2, 2, 8},  // refused by the event: turns, stays, and the script goes on
      {FaceDown, 2, 2, 3, 4},   //
      {FaceUp, 2, 2, 1, 4},     //
      {18, 2, 2, 2, 1},         // codes beyond the table do nothing
      {255, 2, 2, 2, 1},        //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    Engine->Switches.fill(0);
    Start(S().PlayerRoute(c.Code).SwitchOn(1));
    EXPECT_EQ(Run().WaitState, EventWait::Routes);
    EXPECT_EQ(TicksUntilSwitch(), c.Held);
    const TPlayerData& p = Engine->Player;
    EXPECT_EQ(X(), c.X);
    EXPECT_EQ(Y(), c.Y);
    EXPECT_EQ(p.SlideX, 0);  // standing on the new chip when the script goes on
    EXPECT_EQ(p.SlideY, 0);
    EXPECT_EQ(p.Facing, c.Facing);
    if (c.Code < 18) {
      EXPECT_EQ(PlayerSprite(), c.Facing);
    }
    EXPECT_EQ(Run().PlayerCode, 0);  // the end of a player route clears its code
    EXPECT_FALSE(Engine->EventRunning);
  }
}

TEST_F(MoveRoute, AnEventRouteWalksTheRunningEventUnlessTheIdlePlayerIsInTheWay) {
  struct Case {
    unsigned Code;
    int X, Y, Facing;
  };
  // Event 1 at (3, 2) with the player left of it, who has no route of his own.
  const Case cases[] = {
      {StepDown, 3, 3, 3},
      {StepRight, 4, 2, 2},
      {StepLeft, 3, 2, 4},
      {StepUp, 3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    Engine->Switches.fill(0);
    Start(S().EventRoute(255, c.Code).SwitchOn(1));
    if (c.X != EventX || c.Y != EventY) {
      EXPECT_EQ(Slot(ScriptEvent).MovedByRoute, 1);
    }
    EXPECT_EQ(TicksUntilSwitch(), 8);
    EXPECT_TRUE(EventStands(ScriptEvent, c.X, c.Y));
    EXPECT_EQ(Engine->GetEventDirection(ScriptEvent), c.Facing);
    EXPECT_EQ(EventSprite(ScriptEvent), c.Facing);
    EXPECT_EQ(X(), PlayerX);
    EXPECT_EQ(Y(), PlayerY);
  }
}

TEST_F(MoveRoute, TurnCodesTurnOnTheirTicksAndEndWhereTheyBegan) {
  struct Case {
    unsigned Code;
    std::vector<int> Facings;  // after each route tick, from facing down
  };
  const Case cases[] = {
      {TurnRight4, {4, 4, 4, 4, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}},
      {TurnLeft4, {2, 2, 2, 2, 1, 1, 1, 1, 4, 4, 4, 4, 3, 3, 3, 3}},
      {TurnRight2, {4, 4, 1, 1, 2, 2, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    Engine->Switches.fill(0);
    MapFile map = ScriptMap(S().EventRoute(255, c.Code).SwitchOn(1));
    map.Page(ScriptEvent, 0).Graphic(FigureGraphic(0, 0, 3));
    EnterMap(map);
    ASSERT_EQ(Engine->GetEventDirection(ScriptEvent), 3);
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
    std::vector<int> seen{Engine->GetEventDirection(ScriptEvent)};
    EXPECT_EQ(EventSprite(ScriptEvent), seen.back());
    for (std::size_t t = 1; t < c.Facings.size(); ++t) {
      Engine->MapTick();
      seen.push_back(Engine->GetEventDirection(ScriptEvent));
    }
    EXPECT_EQ(seen, c.Facings);
    EXPECT_FALSE(SwitchOn(1));
    Engine->MapTick();
    EXPECT_TRUE(SwitchOn(1));
  }
}

TEST_F(MoveRoute, TheSameTurnsApplyToThePlayerEvenWithItsFacingLocked) {
  Engine->Switches.fill(0);
  EnterMap(ScriptMap(S().PlayerFacing(1).PlayerRoute(TurnRight4).SwitchOn(1)));
  Engine->Player.Facing = 3;
  ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  std::vector<int> seen{Engine->Player.Facing};
  for (int t = 1; t < 16; ++t) {
    Engine->MapTick();
    seen.push_back(Engine->Player.Facing);
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 4, 4, 4, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
  EXPECT_EQ(PlayerSprite(), 3);
}

TEST_F(MoveRoute, AFigureInTheWayOfAnotherThatHasARouteMovesFirst) {
  struct Figure {
    int Event;
    int X, Y;
  };
  struct Case {
    const char* Name;
    std::vector<Figure> Start;
    std::vector<Figure> After;  // after the first route tick
  };
  // All walk left on row 4.
  const Case cases[] = {
      {"the later number in front", {{3, 4, 4}, {7, 3, 4}}, {{3, 3, 4}, {7, 2, 4}}},
      {"the earlier number in front", {{3, 3, 4}, {7, 4, 4}}, {{3, 2, 4}, {7, 3, 4}}},
      {"a column of three", {{2, 4, 4}, {5, 3, 4}, {9, 2, 4}}, {{2, 3, 4}, {5, 2, 4}, {9, 1, 4}}},
      {"the front figure at the edge", {{3, 1, 4}, {7, 0, 4}}, {{3, 1, 4}, {7, 0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    S s;
    for (const Figure& f : c.Start) s.EventFacing(f.Event, StepLeft);
    s.RunRoutes(1).SwitchOn(1);
    MapFile map = ScriptMap(s);
    for (const Figure& f : c.Start) map.Event(f.Event, f.X, f.Y);
    Engine->Switches.fill(0);
    EnterMap(map);
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
    for (const Figure& f : c.After) {
      EXPECT_EQ(Slot(f.Event).Record->X, f.X) << f.Event;
      EXPECT_EQ(Slot(f.Event).Record->Y, f.Y) << f.Event;
    }
    EXPECT_EQ(TicksUntilSwitch(), 8);
  }
}

TEST_F(MoveRoute, AnEventWalkingIntoThePlayerWaitsForThePlayersOwnStep) {
  Start(S().PlayerFacing(StepLeft).EventFacing(255, StepLeft).RunRoutes(1).SwitchOn(1));
  EXPECT_EQ(X(), PlayerX - 1);
  EXPECT_EQ(Slot(ScriptEvent).Record->X, PlayerX);
  EXPECT_EQ(TicksUntilSwitch(), 8);
  // Codes run by command 87 stay queued after it.
  EXPECT_EQ(Run().PlayerCode, StepLeft);
  EXPECT_EQ(Run().EventCodes[ScriptEvent], StepLeft);
}

TEST_F(MoveRoute, AFixedSpriteOrAKeptDirectionWalksWithoutTurning) {
  constexpr int Figure = 4;
  struct Case {
    const char* Name;
    S Script;
    unsigned DirectionFixed;
    int X, Facing;
  };
  Case cases[] = {
      {"a page with a fixed direction steps", S().EventRoute(Figure, StepRight), 2, 3, 2},
      {"a page with a fixed direction faces", S().EventRoute(Figure, FaceUp), 2, 2, 1},
      // Kept direction: the queued step runs twice, as command 87 leaves it queued.
      {"a kept direction walks backwards",
       S().EventFacing(Figure, 1).EventFacing(Figure, StepRight).RunRoutes(1).RunRoutes(1), 0, 4, 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Script.SwitchOn(1);
    MapFile map = ScriptMap(c.Script);
    map.Event(Figure, 2, 4).Page(Figure, 0).Graphic(FigureGraphic(0, 0, 3)).DirectionFixed(c.DirectionFixed);
    Engine->Switches.fill(0);
    EnterMap(map);
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
    EXPECT_GE(TicksUntilSwitch(), 0);
    EXPECT_TRUE(EventStands(Figure, c.X, 4));
    EXPECT_EQ(Engine->GetEventDirection(Figure), c.Facing);
    EXPECT_EQ(EventSprite(Figure), 3);  // the sprite still looks down
  }
}

TEST_F(MoveRoute, ATalkedToEventKeepsTheFacingItsRouteGivesUnlessItsCodeIs255) {
  struct Case {
    unsigned Code;
    int Facing;  // after the event
  };
  // The event looks down, turns left to the player when talked to, and turns back at the end
  // unless a route has given it a facing of its own.
  for (const Case& c : {Case{FaceUp, 1}, Case{StepUp, 1}, Case{255, 3}, Case{TurnRight2, 4}}) {
    SCOPED_TRACE(c.Code);
    MapFile map = ScriptMap(S().EventRoute(255, c.Code));
    map.Page(ScriptEvent, 0).Graphic(FigureGraphic(0, 0, 3));
    EnterMap(map);
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 4));
    ASSERT_GE(RunToEnd(), 0);
    EXPECT_EQ(Engine->GetEventDirection(ScriptEvent), c.Facing);
  }
}

TEST_F(MoveRoute, AHiddenPlayerWalksThroughWallsAndEventsButNotOffTheMap) {
  // The event 1 at (3, 2), a wall at (4, 2), the map's edge after (5, 2).
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    S s;
    if (hidden) s.HidePlayer();
    for (int i = 0; i < 4; ++i) s.PlayerRoute(StepRight);
    s.SwitchOn(1);
    MapFile map = ScriptMap(s);
    map.Chip(4, 2, Wall);
    Engine->Switches.fill(0);
    EnterMap(map);
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
    EXPECT_EQ(TicksUntilSwitch(), 4 * 8);
    EXPECT_EQ(X(), hidden ? 5 : PlayerX);
    EXPECT_EQ(Y(), PlayerY);
  }
}

TEST_F(MoveRoute, ARouteStartedWhileFiguresSlideWaitsForTheSlidesToEnd) {
  EnterMap(ScriptMap(S().PlayerRoute(StepDown).SwitchOn(1)));
  // The player is still arriving from the left, half a chip away.
  TPlayerData& p = Engine->Player;
  p.SlideX = -16;
  p.StepSpeed = 4;
  Engine->SlidesSuspended = 0;
  ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  EXPECT_EQ(Run().WaitState, EventWait::RoutesAfterSlides);
  int waited = 0;
  while (Run().WaitState == EventWait::RoutesAfterSlides && waited < 20) {
    EXPECT_EQ(Y(), PlayerY);
    Engine->MapTick();
    ++waited;
  }
  EXPECT_EQ(waited, 5);  // four ticks of slide, then the route starts in the next
  EXPECT_EQ(Run().WaitState, EventWait::Routes);
  EXPECT_EQ(Y(), PlayerY + 1);
  EXPECT_EQ(TicksUntilSwitch(), 8);
  EXPECT_EQ(Y(), PlayerY + 1);
  EXPECT_EQ(p.SlideY, 0);
}

}  // namespace
