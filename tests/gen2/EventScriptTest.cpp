// The script interpreter: switches and variables, IF and its conditions, nesting levels, labels
// and jumps, the bound of commands a tick, waits, the teleport, end, quit and game over, and
// scripts damaged in every way a file can be.
#include "shell/Settings.h"
#include "tests/gen2/EventFixture.h"

namespace {

using namespace events;
using S = ScriptBuilder;

class EventScript : public EventFixture {};

TEST_F(EventScript, SwitchesAndVariablesIgnoreNumbersThatDoNotExist) {
  S s;
  s.SwitchOn(0).SwitchOn(999).SwitchOn(1000).SwitchOn(65535).SwitchOn(5).SwitchOff(5);
  s.SetVariable(0, 150)  // stored as it is
      .SetVariable(1, 150)
      .AddVariable(1, 1)  // brought back to 99
      .SetVariable(2, 3)
      .Command(6, Operands().U8(2).U8(10))  // not below 0
      .SetVariable(3, 98)
      .AddVariable(3, 5)
      .SetVariable(100, 7)
      .SetVariable(255, 7)
      .RandomVariable(4, 0)
      .RandomVariable(5, 3);
  Start(s);
  EXPECT_FALSE(Engine->EventRunning);  // ended within its first tick
  EXPECT_TRUE(SwitchOn(0));
  EXPECT_TRUE(SwitchOn(999));
  EXPECT_FALSE(SwitchOn(5));
  EXPECT_EQ(Engine->Variables[0], 150);
  EXPECT_EQ(Engine->Variables[1], 99);
  EXPECT_EQ(Engine->Variables[2], 0);
  EXPECT_EQ(Engine->Variables[3], 99);
  EXPECT_EQ(Engine->Variables[4], 0);
  EXPECT_LE(Engine->Variables[5], 3);
}

// IF with each condition the world state decides: state set before the start, the condition,
// and whether the block runs.
struct ConditionCase {
  const char* Name;
  Condition If;
  bool Holds;
};

std::vector<ConditionCase> ConditionCases() {
  return {
      {"switch on", Condition::SwitchOn(10), true},
      {"switch on, off", Condition::SwitchOn(11), false},
      {"switch off", Condition::SwitchOff(11), true},
      {"switch 1000 reads off", Condition::SwitchOff(1000), true},
      {"switch 65535 is not on", Condition::SwitchOn(65535), false},
      {"variable equal", Condition::VariableIs(20, 7), true},
      {"variable not equal", Condition::VariableIs(20, 8), false},
      {"variable at least", Condition::VariableAtLeast(20, 7), true},
      {"variable at least, more", Condition::VariableAtLeast(20, 8), false},
      {"variable at most", Condition::VariableAtMost(20, 7), true},
      {"variable at most, less", Condition::VariableAtMost(20, 6), false},
      {"variable 100 reads 0", Condition::VariableIs(100, 0), true},
      {"player faces right", Condition::Raw({5, 2}), true},
      {"player faces down", Condition::Raw({5, 0}), false},
      {"player facing beyond the four", Condition::Raw({5, 9}), false},
      {"running event faces left", Condition::Raw({6, 255, 1}), true},
      {"event 4 faces up", Condition::Raw({6, 4, 3}), true},
      {"event 252 names none", Condition::Raw({6, 252, 0}), false},
      {"empty slot", Condition::Raw({6, 9, 0}), false},
      {"player x equal", Condition::Raw({7, 0, 2}), true},
      {"player x at least", Condition::Raw({7, 1, 3}), false},
      {"player y at most", Condition::Raw({7, 5, 2}), true},
      {"running event x equal", Condition::Raw({8, 255, 0, 3}), true},
      {"event 4 y at least", Condition::Raw({8, 4, 4, 5}), true},
      {"event 4 y at most", Condition::Raw({8, 4, 5, 4}), false},
      {"x of an empty slot", Condition::Raw({8, 9, 0, 0}), false},
      {"gold at least", Condition::GoldAtLeast(300), true},
      {"gold at least, more", Condition::GoldAtLeast(301), false},
      {"gold at least a negative amount", Condition::GoldAtLeast(-5), true},
      {"party size", Condition::PartySizeIs(0), true},
      {"nothing bought", Condition::Bought(), false},
      {"kind 24", Condition::Raw({24}), false},
      {"kind 255", Condition::Raw({255}), false},
  };
}

TEST_F(EventScript, IfRunsItsBlockWhenTheConditionHolds) {
  for (const ConditionCase& c : ConditionCases()) {
    SCOPED_TRACE(c.Name);
    S s;
    s.If(c.If, [](S& b) { b.SwitchOn(1); }).SwitchOn(2);
    MapFile map = ScriptMap(s);
    map.Event(4, 4, 5).Page(4, 0).Graphic(FigureGraphic(0, 0, 1));
    Engine->Switches.fill(0);
    Engine->Variables.fill(0);
    Engine->Switches[10] = 1;
    Engine->Variables[20] = 7;
    Engine->Player.Gold = 300;
    Engine->Player.PartySize = 0;
    EnterMap(map);
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 4));
    EXPECT_EQ(SwitchOn(1), c.Holds);
    EXPECT_TRUE(SwitchOn(2));  // the block's END brings the level back either way
  }
}

TEST_F(EventScript, NestedBlocksRunOnlyWhenEveryEnclosingConditionHolds) {
  struct Case {
    bool Outer, Inner;
  };
  for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << c.Outer << c.Inner);
    S s;
    s.If(Condition::SwitchOn(10),
         [](S& outer) {
           outer.SwitchOn(1).If(Condition::SwitchOn(11), [](S& inner) { inner.SwitchOn(2); }).SwitchOn(3);
         })
        .SwitchOn(4)
        .Command(99)  // an END at level 0 leaves the level at 0
        .SwitchOn(5);
    Engine->Switches.fill(0);
    Engine->Switches[10] = c.Outer;
    Engine->Switches[11] = c.Inner;
    Start(s);
    EXPECT_EQ(SwitchOn(1), c.Outer);
    EXPECT_EQ(SwitchOn(2), c.Outer && c.Inner);
    EXPECT_EQ(SwitchOn(3), c.Outer);
    EXPECT_TRUE(SwitchOn(4));
    EXPECT_TRUE(SwitchOn(5));
  }
}

TEST_F(EventScript, JumpsGoToTheirLabelAndTakeItsLevel) {
  // A loop: count to 5 with a jump back from inside the IF block.
  S loop;
  loop.Label(1).AddVariable(0, 1).If(Condition::VariableAtMost(0, 4), [](S& b) { b.Jump(1); }).SwitchOn(1);
  Engine->Variables.fill(0);
  Start(loop);
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_EQ(Engine->Variables[0], 5);
  EXPECT_TRUE(SwitchOn(1));

  // A jump forward, to a label set earlier in the same run; labels outside 1 to 4 and a jump to
  // a label never set (the script start) behave as stated.
  S forward;
  forward.If(Condition::SwitchOn(50), [](S& b) { b.Jump(2); })
      .SwitchOn(50)
      .AddVariable(1, 1)
      .Label(0)
      .Label(5)
      .Jump(0)
      .Jump(5)
      .Label(2)
      .If(Condition::SwitchOff(51), [](S& b) { b.SwitchOn(51).Jump(3); })  // label 3 unset: the start
      .SwitchOn(2);
  Engine->Switches.fill(0);
  Engine->Variables.fill(0);
  Start(forward);
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_EQ(Engine->Variables[1], 1);  // the second pass jumped over the addition
  EXPECT_TRUE(SwitchOn(2));
}

TEST_F(EventScript, ATickRunsAtMost257CommandsOfTheCurrentLevel) {
  S s;
  for (int i = 0; i < 300; ++i) s.SwitchOn(static_cast<unsigned>(i));
  // Commands of another level are passed over without counting.
  S skipped;
  skipped.If(Condition::SwitchOn(999), [](S& b) {
    for (int i = 0; i < 300; ++i) b.SwitchOn(500);
  });
  S both = skipped;
  for (int i = 0; i < 300; ++i) both.SwitchOn(static_cast<unsigned>(i));
  for (const S* script : {&s, &both}) {
    Engine->Switches.fill(0);
    Start(*script);
    int on = 0;
    for (int i = 0; i < 300; ++i) on += SwitchOn(i) ? 1 : 0;
    EXPECT_EQ(on, script == &s ? 257 : 256);  // the IF counts, its block and END do not
    EXPECT_TRUE(Engine->EventRunning);
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_TRUE(SwitchOn(299));
    EXPECT_FALSE(SwitchOn(500));
  }

  // A loop that never waits keeps running, a bounded number of commands each tick.
  S endless;
  endless.Label(1).Jump(1);
  Start(endless);
  EXPECT_EQ(RunToEnd(10), -1);
  Form->DebugSkip = 1;
  EXPECT_EQ(RunToEnd(), 1);  // the skip ends it
  Form->DebugSkip = 0;
}

TEST_F(EventScript, WaitsCountMillisecondsThatDrop28ATick) {
  struct Case {
    unsigned D;
    int Ticks;  // ticks in which nothing runs after the wait's own tick
  };
  // 1508 ms, 1008 ms, 100 ms; a wait of 0 still stops the script for its tick.
  for (Case c : {Case{15, 54}, Case{10, 36}, Case{1, 4}, Case{0, 0}}) {
    SCOPED_TRACE(c.D);
    S s;
    s.Wait(c.D).SwitchOn(1);
    Engine->Switches.fill(0);
    Start(s);
    for (int i = 0; i < c.Ticks; ++i) {
      Engine->MapTick();
      ASSERT_FALSE(SwitchOn(1)) << "tick " << i;
    }
    Engine->MapTick();
    EXPECT_TRUE(SwitchOn(1));
    EXPECT_FALSE(Engine->EventRunning);
  }
}

TEST_F(EventScript, WaitStatesHoldRunOrEndTheScript) {
  struct Case {
    uint8_t State;
    int Held;  // ticks in which nothing runs
    bool Runs;
  };
  const Case cases[] = {
      {EventWait::Held, 20, false},    // until a callback sets the next state
      {EventWait::InnNight, 35, true},  // the wake-up, then its 952 ms back from black
      {EventWait::Escaped, 0, false},  // the event ends
      {EventWait::Won, 0, true},       // answers run on to their branch markers
      {EventWait::FirstChoice, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.State));
    Engine->Switches.fill(0);
    Start(S().Wait(0).SwitchOn(1));
    Run().WaitState = c.State;
    for (int i = 0; i < c.Held; ++i) {
      Engine->MapTick();
      ASSERT_FALSE(SwitchOn(1));
      ASSERT_TRUE(Engine->EventRunning);
    }
    Engine->MapTick();
    EXPECT_EQ(SwitchOn(1), c.Runs);
    EXPECT_EQ(Engine->EventRunning, c.State == EventWait::Held);
    Engine->EventRunning = false;
  }
}

TEST_F(EventScript, EndStopsTheScriptAndEraseHidesTheEvent) {
  S s;
  s.SwitchOn(1).EraseEvent(4).EraseEvent(250).End().SwitchOn(2);
  MapFile map = ScriptMap(s);
  map.Event(4, 4, 5).Page(4, 0);
  EnterMap(map);
  ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_TRUE(SwitchOn(1));
  EXPECT_FALSE(SwitchOn(2));
  EXPECT_EQ(Slot(4).State, 2);
  EXPECT_EQ(Slot(ScriptEvent).State, 2);  // 250 and above: the running event
}

TEST_F(EventScript, ATeleportWaitsAfterItsMove) {
  struct Case {
    unsigned Map;
    int Wait;  // ms
  };
  InMapMoveWait = 30;
  OtherMapMoveWait = 160;
  for (Case c : {Case{TestMap, 30}, Case{TestMap + 1, 160}}) {
    SCOPED_TRACE(c.Map);
    Writer().Write("dat_map\\map" + std::to_string(TestMap + 1) + ".dat", Plain(8).Build());
    S s;
    s.Teleport(c.Map, 1, 4).SwitchOn(1);
    Engine->Switches.fill(0);
    Start(s);
    EXPECT_EQ(Run().WaitState, EventWait::Teleport);  // the move comes on the next tick
    EXPECT_EQ(X(), PlayerX);
    Engine->MapTick();
    EXPECT_EQ(Engine->Map.CurrentMap, static_cast<int>(c.Map));
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(Y(), 4);
    EXPECT_EQ(Run().WaitTime, c.Wait);
    EXPECT_FALSE(SwitchOn(1));
    EXPECT_EQ(RunToEnd(), (c.Wait + 27) / 28 + 1);
    EXPECT_TRUE(SwitchOn(1));
  }
}

TEST_F(EventScript, QuitLeavesTheEventRunningAndGameOverFadesToTheTitle) {
  S quit;
  quit.Quit().SwitchOn(1);
  Start(quit);
  EXPECT_EQ(Engine->QuitRequest, 1);
  EXPECT_TRUE(Engine->EventRunning);
  EXPECT_FALSE(SwitchOn(1));
  Engine->QuitRequest = 0;
  Engine->EventRunning = false;

  S over;
  over.GameOver().SwitchOn(2);
  Start(over);
  EXPECT_EQ(Run().WaitState, EventWait::Held);
  EXPECT_EQ(Form->OnFadeEnd, MakeHook<&TOrvane2::GameOverFaded>(Engine));
  Engine->MapTick();
  EXPECT_FALSE(SwitchOn(2));  // held until the fade ends
  Form->OnFadeEnd.Clear();
  Engine->GameOverFaded(true);
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_TRUE(Run().ScriptCopy.empty());
  EXPECT_FALSE(Engine->Map.HasMap());  // back at the title
}

TEST_F(EventScript, WaitForAKeyHoldsUntilANewPress) {
  S s;
  s.WaitKey().SwitchOn(1);
  Start(s);
  EXPECT_EQ(Run().WaitState, EventWait::Routes);
  EXPECT_EQ(Form->OnKey, MakeHook<&TOrvane2::WaitKeyKey>(Engine));
  for (int i = 0; i < 50; ++i) Engine->MapTick();
  Form->OnKey(4, 2);  // held: not a new press
  Engine->MapTick();
  EXPECT_FALSE(SwitchOn(1));
  Form->OnMouse(0, 0);  // a click
  EXPECT_FALSE(Form->OnKey.Assigned());
  Engine->MapTick();
  EXPECT_TRUE(SwitchOn(1));
  EXPECT_FALSE(Engine->EventRunning);
}

// Damaged scripts: raw bytes of the page's script block (the block's last byte is never read
// as a command). Each must end or run on without reading outside its copy.
struct DamageCase {
  const char* Name;
  std::vector<uint8_t> Block;
  bool Ends;
};

std::vector<DamageCase> DamageCases() {
  return {
      {"operand length beyond the end", {2, 200, 0, 1}, true},
      {"u16 operand cut by the end", {2, 1, 0, 7, 0}, true},
      {"header cut by the end", {2, 2, 0, 1, 0, 2, 0}, true},
      {"i32 of a condition cut short", {90, 2, 0, 10, 1, 0}, true},
      {"unknown codes", {115, 0, 0, 200, 1, 0, 9, 255, 0, 0, 0}, true},
      {"levels out of order", {2, 2, 7, 1, 0, 99, 0, 3, 2, 2, 5, 2, 0, 0}, true},
      {"labels out of range", {12, 1, 0, 0, 12, 1, 0, 200, 13, 1, 0, 0, 13, 1, 0, 9, 0}, true},
      {"label whose length reaches past the end", {12, 9, 0, 1, 0}, true},
      {"jump with no operand", {13, 0, 0, 0}, true},                   // label 0: ignored
      {"jump back to a label", {12, 1, 0, 1, 13, 1, 0, 1, 0}, false},  // for ever
      {"message cut by the end", {1, 60, 0, 'a', 'b'}, true},
      {"teleport with no operands", {16, 0, 0, 0}, true},
  };
}

TEST_F(EventScript, DamagedScriptsNeverReadOutsideTheirCopy) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.Name);
    MapFile map = Plain(6);
    map.Event(ScriptEvent, EventX, EventY).Page(ScriptEvent, 0).Script(c.Block);
    Engine->EventRunning = false;
    EnterMap(map);
    try {
      if (Engine->StartEvent(ScriptEvent, 0)) {
        ReadAll();
        const int ticks = RunToEnd(50);
        EXPECT_EQ(ticks >= 0, c.Ends);
      }
    } catch (const std::exception&) {
      // A teleport to a map that does not exist stops the game with the data error.
      EXPECT_STREQ(c.Name, "teleport with no operands");
    }
  }
}

}  // namespace
