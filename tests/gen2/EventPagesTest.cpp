// The events' pages and runs: which page is active, what a start refuses, the facing a talked-to
// event turns to and back, the chain of auto-start events, the debug skip and the debug log.
#include "tests/gen2/EventFixture.h"

namespace {

using namespace events;

class EventPages : public EventFixture {};

// Page conditions: page p gets condition kind[p]; switches 1 and 2 are on, switch 3 off; the
// party has 500 gold.
struct PageCase {
  const char* Name;
  std::array<int, 4> Kind;  // -1: a switch condition on switch 3 (off)
  int Gold;                 // the amount a kind-4 page asks for
  int Active;
};

const PageCase PageCases[] = {
    {"pages 0 and 2 hold, 3 fails", {0, -1, 1, -1}, 0, 2},
    {"kind 0 holds on page 0 only", {0, 0, 0, 0}, 0, 0},
    {"none holds", {-1, 0, -1, 0}, 0, 255},
    {"gold exactly equal holds", {0, 4, -1, -1}, 500, 1},
    {"gold one more fails", {0, 4, -1, -1}, 501, 0},
    {"unknown kinds never hold", {7, 200, 5, -1}, 0, 255},
    {"switch 1000 and above reads off", {0, 1000, 1001, -1}, 0, 0},
};

TEST_F(EventPages, TheHighestPageWhoseConditionHoldsIsActive) {
  for (const PageCase& c : PageCases) {
    SCOPED_TRACE(c.Name);
    MapFile map = Plain(6);
    map.Event(5, 4, 4);
    for (int p = 0; p < 4; ++p) {
      EventPage& page = map.Page(5, p).Graphic(FigureGraphic(0, 0, 1 + p));
      const int k = c.Kind[static_cast<std::size_t>(p)];
      if (k == -1)
        page.WhenSwitch(3);
      else if (k == 1)
        page.WhenSwitch(1);
      else if (k == 4)
        page.WhenGold(c.Gold);
      else if (k >= 1000)
        page.WhenSwitch(static_cast<unsigned>(k));
      else
        page.Kind(static_cast<unsigned>(k));
    }
    Engine->Switches.fill(0);
    Engine->Switches[1] = Engine->Switches[2] = 1;
    Engine->Player.Gold = 500;
    EnterMap(map);
    EXPECT_EQ(Slot(5).Page, c.Active);
    if (c.Active < 4) {
      EXPECT_EQ(Slot(5).Facing, 1 + c.Active);  // from the page's graphic
    }
  }
}

TEST_F(EventPages, AChangedPageBringsItsGraphicAnUnchangedOneKeepsTheFacing) {
  MapFile map = Plain(6);
  map.Event(5, 4, 4);
  map.Page(5, 0).Graphic(FigureGraphic(1, 2, 3));
  map.Page(5, 1).WhenSwitch(7).Graphic(FigureGraphic(2, 3, 2));
  EnterMap(map);
  ASSERT_EQ(Slot(5).Page, 0);
  Engine->SetEventDirection(5, 4);
  Engine->RefreshEventPages();
  EXPECT_EQ(Slot(5).Facing, 4);  // the same page: the turn stays

  Engine->Switches[7] = 1;
  Engine->RefreshEventPages();
  EXPECT_EQ(Slot(5).Page, 1);
  EXPECT_EQ(Slot(5).Graphic, FigureGraphic(2, 3, 2));
  EXPECT_EQ(Slot(5).Facing, 2);

  Engine->Switches[7] = 0;
  Engine->RefreshEventPages();
  EXPECT_EQ(Slot(5).Page, 0);
  EXPECT_EQ(Slot(5).Graphic, FigureGraphic(1, 2, 3));
}

TEST_F(EventPages, AStartIsRefusedWithoutAPageOrScriptOrWhileAnotherRuns) {
  ScriptBuilder waits;
  waits.Wait(10);
  MapFile map = ScriptMap(waits);
  map.Event(2, 4, 4).Page(2, 0).Script(std::vector<uint8_t>{0});  // a block of one byte
  map.Event(3, 4, 5).Page(3, 0).WhenSwitch(50).Script(waits);     // no active page
  map.Event(4, 5, 5);                                             // no script
  EnterMap(map);
  for (int e : {2, 3, 4, 6, 250, -1}) {
    SCOPED_TRACE(e);
    Engine->AutoStartCheck = 0;
    EXPECT_FALSE(Engine->StartEvent(e, 0));
    EXPECT_FALSE(Engine->EventRunning);
    EXPECT_EQ(Engine->AutoStartCheck, 1);
  }
  EXPECT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  EXPECT_TRUE(Engine->EventRunning);
  EXPECT_FALSE(Form->OnKey.Assigned());  // the player stops walking
  EXPECT_FALSE(Engine->StartEvent(ScriptEvent, 0));
  EXPECT_EQ(Run().RunningEvent, ScriptEvent);
}

// Talking to an event turns it toward the player and back at the end, unless its direction is
// fixed or it was not started by the action key or a touch; a page change during the run keeps
// the new page's facing.
struct FacingCase {
  const char* Name;
  unsigned Trigger;
  unsigned DirectionFixed;
  bool ChangesPage;
  int During;  // facing while the event runs
  int After;
};

const FacingCase FacingCases[] = {
    {"talked to: turns and turns back", 0, 0, false, 4, 3},
    {"touched: turns and turns back", 1, 0, false, 4, 3},
    {"direction fixed: keeps its facing", 0, 1, false, 3, 3},
    {"stepped on: does not turn", 3, 0, false, 3, 3},
    {"own page changed: keeps the new page's facing", 0, 0, true, 4, 1},
};

TEST_F(EventPages, ATalkedToEventFacesThePlayerAndTurnsBack) {
  for (const FacingCase& c : FacingCases) {
    SCOPED_TRACE(c.Name);
    ScriptBuilder s;
    if (c.ChangesPage) s.SwitchOn(9);
    s.Wait(1);
    MapFile map = Plain(6);
    map.Event(ScriptEvent, EventX, EventY)
        .Page(ScriptEvent, 0)
        .Graphic(FigureGraphic(0, 0, 3))
        .Trigger(c.Trigger)
        .DirectionFixed(c.DirectionFixed)
        .Script(s);
    map.Page(ScriptEvent, 1).WhenSwitch(9).Graphic(FigureGraphic(0, 0, 1)).Script(s);
    Engine->Switches.fill(0);
    EnterMap(map);
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 4));
    EXPECT_EQ(Engine->GetEventDirection(ScriptEvent), c.During);
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(Engine->GetEventDirection(ScriptEvent), c.After);
  }
}

TEST_F(EventPages, AutoStartEventsRunOneAfterAnotherInNumberOrder) {
  // Event 5 turns switch 5 on; 9 waits a moment and needs 5 done; 12 needs 9 done. Each erases
  // itself, so none runs twice.
  ScriptBuilder first, second, third;
  first.SwitchOn(5).EraseEvent();
  second.Wait(1).If(Condition::SwitchOn(5), [](ScriptBuilder& s) { s.SwitchOn(9); }).EraseEvent();
  third.If(Condition::SwitchOn(9), [](ScriptBuilder& s) { s.SwitchOn(12); }).EraseEvent();
  MapFile map = Plain(6);
  map.Event(12, 1, 1).Page(12, 0).Trigger(4).Script(third);
  map.Event(9, 1, 2).Page(9, 0).Trigger(4).Script(second);
  map.Event(5, 1, 3).Page(5, 0).Trigger(4).Script(first);
  EnterMap(map);
  Engine->AutoStartCheck = 1;
  Engine->MapTick();
  // Event 5 ran and ended in the tick; the chain started 9, which waits.
  EXPECT_TRUE(SwitchOn(5));
  EXPECT_TRUE(Engine->EventRunning);
  EXPECT_EQ(Run().RunningEvent, 9);
  EXPECT_FALSE(SwitchOn(12));
  EXPECT_GT(RunToEnd(), 0);
  EXPECT_TRUE(SwitchOn(9));
  EXPECT_TRUE(SwitchOn(12));
  for (int e : {5, 9, 12}) EXPECT_EQ(Slot(e).State, 2);
}

TEST_F(EventPages, TheChainStopsAtEvent249AndWhileTheDebugSkipIsHeld) {
  ScriptBuilder mark;
  mark.SwitchOn(1);
  ScriptBuilder waits;
  waits.Wait(5).SwitchOn(2);
  MapFile map = Plain(6);
  map.Event(249, 1, 1).Page(249, 0).Trigger(4).Script(mark);
  map.Event(3, 4, 4).Page(3, 0).Trigger(4).Script(mark);
  map.Event(2, 4, 3).Page(2, 0).Trigger(4).Script(waits);
  map.Event(4, 4, 5).Page(4, 0).Trigger(4).Script(mark);
  EnterMap(map);
  // 249 ends in its first tick and starts nothing: there is no higher event.
  EXPECT_TRUE(Engine->StartEvent(249, 0));
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_EQ(Engine->AutoStartCheck, 1);

  // With the skip held the running event ends at once and event 3 does not follow.
  Engine->Switches.fill(0);
  EXPECT_TRUE(Engine->StartEvent(2, 0));
  Form->DebugSkip = 1;
  Engine->RunEvent();
  Form->DebugSkip = 0;
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_FALSE(SwitchOn(2));  // the rest of the script was skipped
  EXPECT_FALSE(SwitchOn(1));  // event 3 did not start
}

TEST_F(EventPages, DebugModeSpecialLogsEachStart) {
  ScriptBuilder s;
  s.SwitchOn(1);
  MapFile map = Plain(6);
  map.Event(7, 4, 4).Page(7, 1).Kind(1).WhenSwitch(0).Script(s);
  Engine->Switches[0] = 1;
  EnterMap(map);
  DebugMode = 2;
  EXPECT_TRUE(Engine->StartEvent(7, 0));
  DebugMode = 0;
  EXPECT_EQ(Form->DebugLines[0].Text, "Event 007:2");
}

}  // namespace
