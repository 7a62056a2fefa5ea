// Event commands and conditions on the party: the selector of one character, any member or all
// members, gold and items, the pages that depend on them, the check that ends a game nobody can
// go on with, and the commands that place events.
#include "tests/gen2/EventFixture.h"

namespace {

using namespace events;
using S = ScriptBuilder;

// Runs short event scripts against a party with known values and checks the characters, gold,
// pages and event slots they leave behind. SetUpParty restores the stats that scripts change, so a
// test or loop pass can begin from the same numbers. Scripts that neither wait nor hold finish
// inside Start, and their results are read straight after it; the defeat message and the placing
// commands need ReadMessage or further MapTick calls. Switches serve as markers of which commands
// were reached.
class EventParty : public EventFixture {
 protected:
  // Characters 0 to 3 at level 1 of 10 with 50 of 100 HP and 20 of 40 MP; the party as given.
  void SetUpParty(std::initializer_list<int> members) {
    // Exp, equipment and spells are not set in this loop, so a test that changes them carries them
    // into its next call.
    for (int c = 0; c < 4; ++c) {
      TCharacterData& ch = Character(c);
      ch.Level = 1;
      ch.MaxLevel = 10;
      ch.ExpCurve = {10, 10, 0};
      ch.MaxHP = 100;
      ch.HP = 50;
      ch.MaxMP = 40;
      ch.MP = 20;
      ch.Status = 0;
      ch.StatBase = {100, 40, 0, 0, 0, 0};
    }
    Party(members);
  }
  // Ordered by character number, not by place in the party: with the party {2, 0, 1} the first
  // member's HP is at index 2.
  std::vector<int> HP() {
    std::vector<int> hp;
    for (int c = 0; c < 4; ++c) hp.push_back(Character(c).HP);
    return hp;
  }
};

TEST_F(EventParty, TheSelectorReachesOneCharacterTheFirstMemberOrAll) {
  struct Case {
    const char* Name;
    S Script;
    std::vector<int> HP;
  };
  // Everyone starts at 50 of 100 HP. 50 - 999 stops at 1, so this command cannot kill; 50 + 80
  // stops at MaxHP, 100. Any reaches character 2, who leads the party, and a plain character
  // number works even for 3, who is not a member.
  Case cases[] = {
      {"999 off everyone leaves them at 1", S().SubtractHP(Members::All, 999), {1, 1, 1, 50}},
      {"any member: the first only", S().AddHP(Members::Any, 10), {50, 50, 60, 50}},
      {"a character outside the party", S().AddHP(3, 30), {50, 50, 50, 80}},
      {"selectors above 13 are all", S().AddHP(200, 80), {100, 100, 100, 50}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUpParty({2, 0, 1});
    Start(c.Script);
    EXPECT_FALSE(Engine->EventRunning);
    EXPECT_EQ(HP(), c.HP);
  }
}

TEST_F(EventParty, ExperienceGoesToTheFirstAndLevelsStopAtTheFirstMemberThatCannotRise) {
  SetUpParty({0, 1, 2});
  Start(S().AddExp(Members::Any, 1000));
  EXPECT_EQ(Character(0).Exp, 1000);
  EXPECT_EQ(Character(1).Exp, 0);

  SetUpParty({0, 1, 2});
  Character(1).MaxLevel = 1;  // already at its highest level
  // Members are raised in party order and the first failure ends the command: 0 rises to 2, 1 is
  // at its highest level, so 2 stays at 1 although it could rise.
  Start(S().Command(32, Operands().U8(Members::All).U8(1)));
  EXPECT_EQ(Character(0).Level, 2);
  EXPECT_EQ(Character(1).Level, 1);
  EXPECT_EQ(Character(2).Level, 1);  // never reached
}

TEST_F(EventParty, GoldStaysWithinItsLimitsAndItemsAndMembersTurnPages) {
  S s;
  s.AddGold(9999990).AddGold(100).SwitchOn(1);
  s.If(Condition::GoldAtLeast(9999999), [](S& b) { b.SwitchOn(2); });
  s.AddItem(7).JoinParty(1);
  s.If(Condition::HasItem(7), [](S& b) { b.SwitchOn(3); });
  s.If(Condition::InParty(1), [](S& b) { b.SwitchOn(4); });
  MapFile map = ScriptMap(s);
  map.Page(ScriptEvent, 1).WhenItem(7);
  map.Page(ScriptEvent, 2).WhenMember(1);
  // Can never hold, since gold stops at 9999999. That leaves page 2 as the highest page whose
  // condition the script fulfils.
  map.Page(ScriptEvent, 3).WhenGold(10000000);
  SetUpParty({0});
  EnterMap(map);
  ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  EXPECT_EQ(Engine->Player.Gold, 9999999);
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(SwitchOn(n)) << n;
  EXPECT_EQ(Slot(ScriptEvent).Page, 2);  // refreshed when the event ended

  // 9999999 - 20000000 would be negative; the amount stops at 0.
  Start(S().SubtractGold(20000000).RemoveItem(7).LeaveParty(1));
  EXPECT_EQ(Engine->Player.Gold, 0);
  EXPECT_FALSE(Engine->HasItem(7));
  EXPECT_EQ(PartyList(), std::vector<int>{0});
}

TEST_F(EventParty, PartyConditionsAskTheSelector) {
  struct Case {
    const char* Name;
    Condition If;
    bool Holds;
  };
  const Case cases[] = {
      {"item worn by a member", Condition::HasItem(5), true},
      {"item worn by someone outside", Condition::HasItem(6), false},
      {"any member wears it", Condition::Raw({11, Members::Any, 5}), true},
      {"all members wear it", Condition::Raw({11, Members::All, 5}), false},
      {"a member knows the spell", Condition::Raw({12, Members::Any, 9}), true},
      {"character 3 is not in the party", Condition::InParty(3), false},
      {"all at level 1", Condition::LevelAtLeast(Members::All, 1), true},
      {"one at level 2", Condition::LevelAtLeast(Members::Any, 2), false},
      {"HP at least 50", Condition::Raw({16, Members::All, 50, 0}), true},
      {"HP full", Condition::Raw({17, Members::Any}), false},
      {"MP at least 21", Condition::Raw({18, 0, 21, 0}), false},
      {"MP full, character 3", Condition::Raw({19, 3}), true},
      {"poisoned", Condition::Raw({20, Members::Any}), true},
      {"all immobile", Condition::Raw({21, Members::All}), false},
      {"nobody dead", Condition::Raw({22, Members::Any}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Has to come before the lines below: it puts MP back to 20 and Status to 0, which would undo
    // character 3's full MP and character 1's poison.
    SetUpParty({0, 1});
    Equipment(5, 1);
    Equipment(6, 2);
    Character(1).Equipment[0] = 5;
    // Character 3 is outside the party, so item 6 does not count as owned, yet the MP condition
    // that names character 3 directly still reads its 40 of 40.
    Character(3).Equipment[1] = 6;
    Character(3).MP = 40;
    Character(0).SpellList[4] = 9;
    Character(0).Learned[4] = 1;
    Character(1).Status = 0x01;
    S s;
    s.If(c.If, [](S& b) { b.SwitchOn(1); });
    // Clears the marker of the previous case, which would otherwise make a failing condition look
    // fulfilled.
    Engine->Switches.fill(0);
    Start(s);
    EXPECT_EQ(SwitchOn(1), c.Holds);
  }
}

TEST_F(EventParty, WhenNobodyCanGoOnTheDefeatMessageLeadsToTheTitle) {
  SetUpParty({0});
  Engine->Terms[69] = "defeat";
  Start(S().Command(42, Operands().U8(Members::All)).SwitchOn(1));
  ASSERT_NE(Engine->MessageWindow, nullptr);
  EXPECT_EQ(Engine->MessageWindow->Text, "defeat\\.\\!");
  EXPECT_EQ(Run().WaitState, EventWait::Held);
  ReadMessage();
  EXPECT_EQ(Form->OnFadeEnd, MakeHook<&TOrvane2::GameOverFaded>(Engine));
  // The script is still held after the message is read, so a further tick must not reach
  // SwitchOn(1).
  Engine->MapTick();
  EXPECT_FALSE(SwitchOn(1));

  // An empty party, or one member still standing, goes on.
  Engine->EndEvent();
  struct Case {
    bool Two;
    S Script;
  };
  // The first case empties a party of one. The other two strike one of two members, so the other
  // can still go on.
  Case cases[] = {{false, S().LeaveParty(0)},
                  {true, S().Command(40, Operands().U8(0))},
                  {true, S().Command(42, Operands().U8(1))}};
  for (Case& c : cases) {
    SetUpParty({0, 1});
    if (!c.Two) Party({0});
    Engine->Switches.fill(0);
    Start(c.Script.SwitchOn(1));
    EXPECT_TRUE(SwitchOn(1));
    EXPECT_FALSE(Engine->EventRunning);
    EXPECT_EQ(Engine->MessageWindow, nullptr);
  }
}

TEST_F(EventParty, PlacingEventsRefreshesThePagesAndStops) {
  S s;
  // Each placing command ends its tick: 80 runs in StartEvent, 81 in the first MapTick and
  // SwitchOn in the second. In 81 the operand 255 stands for the running event.
  s.Command(80, Operands().U8(4).U8(0).U8(1).U8(1)).Command(81, Operands().U8(4).U8(255)).SwitchOn(1);
  MapFile map = ScriptMap(s);
  map.Event(4, 4, 5).Page(4, 0);
  EnterMap(map);
  Slot(4).State = 2;
  ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  EXPECT_EQ(Slot(4).State, 0);  // placed, it shows again
  EXPECT_EQ(Slot(4).Record->X, 1);
  Engine->MapTick();
  EXPECT_EQ(Slot(4).Record->X, EventX);  // swapped with the running event
  EXPECT_EQ(Slot(ScriptEvent).Record->X, 1);
  EXPECT_FALSE(SwitchOn(1));
  Engine->MapTick();
  EXPECT_TRUE(SwitchOn(1));
}

}  // namespace
