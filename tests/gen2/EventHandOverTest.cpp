// What the interpreter hands over to: messages typed as pages, yes/no and choice questions with
// their branches, screen effects and their waits, event music, pictures and battles that let
// the script go on, and move routes that take their time.
#include "platform/Encoding.h"
#include "shell/TGameForm.h"
#include "tests/gen2/EventFixture.h"

namespace {

using namespace events;
using S = ScriptBuilder;

class EventHandOver : public EventFixture {};

TEST_F(EventHandOver, ContinuedMessagesMakeOnePageWithOneWaitAtTheEnd) {
  S s;
  s.Say({"one", "two", "three"}).SwitchOn(1).Message("next").SwitchOn(2);
  Engine->Player.Gold = 120;
  Start(s);
  TMessageWindow* w = Engine->MessageWindow;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Run().WaitState, EventWait::Message);
  EXPECT_EQ(w->Text, "one\rtwo\rthree\\!");
  EXPECT_EQ(w->Name, "     120" + Engine->Terms[11]);  // the gold for the name box
  for (int i = 0; i < 20; ++i) Engine->MapTick();
  EXPECT_FALSE(SwitchOn(1));  // held while the text is pending
  ReadMessage();
  Engine->MapTick();
  EXPECT_TRUE(SwitchOn(1));
  EXPECT_EQ(Engine->MessageWindow, w);  // the next message clears the same window
  EXPECT_EQ(w->Text, "next\\!");
  ReadMessage();
  Engine->MapTick();
  EXPECT_TRUE(SwitchOn(2));
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_EQ(Engine->MessageWindow, nullptr);  // the end of the event closes it
}

TEST_F(EventHandOver, AYesNoQuestionRunsExactlyOneBranch) {
  struct Case {
    int32_t Index;
    int Switch;
  };
  for (Case c : {Case{0, 1}, Case{1, 2}}) {
    SCOPED_TRACE(c.Index);
    S s;
    s.YesNo([](S& yes) { yes.Message("yes").SwitchOn(1); }, [](S& no) { no.Message("no").SwitchOn(2); })
        .SwitchOn(3);
    Engine->Switches.fill(0);
    Start(s);
    TSelectWindow* q = Engine->ChoiceWindow;
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Run().WaitState, EventWait::Held);
    EXPECT_EQ(q->Count, 2);
    q->OnSelect(1, false);  // cancel does nothing
    EXPECT_EQ(Engine->ChoiceWindow, q);
    q->OnSelect(c.Index, true);
    EXPECT_EQ(Engine->ChoiceWindow, nullptr);
    Engine->MapTick();
    ASSERT_NE(Engine->MessageWindow, nullptr);
    EXPECT_EQ(Engine->MessageWindow->Text, c.Index == 0 ? "yes\\!" : "no\\!");
    ReadAll();
    EXPECT_FALSE(Engine->EventRunning);
    EXPECT_EQ(SwitchOn(1), c.Switch == 1);
    EXPECT_EQ(SwitchOn(2), c.Switch == 2);
    EXPECT_TRUE(SwitchOn(3));
  }
}

TEST_F(EventHandOver, ChoicesTakeADottedTextOnCancelAndDropAFifth) {
  S s;
  s.Command(9);
  for (const char* t : {".first", "second", ".third", "fourth", "fifth"}) s.Command(105, Operands().Text(t));
  for (unsigned i = 0; i < 4; ++i) {
    s.Command(106 + i);
    s.Command(2, Operands().U16(10 + i));  // one level deeper: the branch's own command
    s.Command(99);
  }
  // The builder keeps levels; the branch bodies are written by hand one level deeper.
  std::vector<uint8_t> block = s.Build();
  for (std::size_t at = 0; at + 2 < block.size(); at += 3u + block[at + 1])
    if (block[at] == 2 || block[at] == 99) block[at + 2] = 1;
  MapFile map = Plain(6);
  map.Event(ScriptEvent, EventX, EventY).Page(ScriptEvent, 0).Script(block);
  EnterMap(map);
  ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  TSelectWindow* q = Engine->ChoiceWindow;
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Run().ChoiceCount, 4);
  EXPECT_EQ(q->Items, (std::vector<std::string>{"first", "second", "third", "fourth"}));
  q->OnSelect(1, false);  // the later dotted text is the cancel choice
  EXPECT_EQ(Run().WaitState, EventWait::FirstChoice + 2);
  EXPECT_EQ(RunToEnd(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SwitchOn(10 + i), i == 2) << i;
}

TEST_F(EventHandOver, ScreenEffectsWaitAsLongAsTheirFade) {
  struct Case {
    S Script;
    int32_t Wait;
    uint8_t Tint;
  };
  Case cases[] = {
      {S().FadeToBlack(3), 952, 1},
      {S().FadeToBlack(0), 28, 1},
      {S().ScreenEffect(2, 1), 112, 0},
      {S().NormalScreen(5), 616, 0},
      {S().Command(56, Operands().U8(1)), 280, 2},
      {S().FadeToBlack(200), 14336, 1},  // step 1: a fade of 512 ticks
  };
  for (Case& c : cases) {
    Engine->Tint = 0;
    c.Script.SwitchOn(1);
    Engine->Switches.fill(0);
    Start(c.Script);
    EXPECT_EQ(Run().WaitTime, c.Wait);
    EXPECT_EQ(Engine->Tint, c.Tint);
    EXPECT_FALSE(SwitchOn(1));
  }
  // A tint while the screen is black is only recorded; coming back shows it.
  Engine->Tint = 1;
  Start(S().ScreenEffect(3, 1).BackFromBlack(1));
  EXPECT_EQ(Engine->ScreenEffect, 3);
  EXPECT_EQ(Engine->Tint, 1);
  RunToEnd();
  EXPECT_EQ(Engine->Tint, 0);
  EXPECT_EQ(Engine->ScreenEffect, 3);
}

TEST_F(EventHandOver, EventMusicIsUpperCasedAndThePreviousComesBack) {
  Engine->CurrentBGM = "FIELD";
  S s;
  s.PlayBGM("town").PlayBGM("cave").PreviousBGM();
  Start(s);
  EXPECT_EQ(Engine->CurrentBGM, "TOWN");
  EXPECT_EQ(Engine->PreviousBGM, "FIELD");
  EXPECT_EQ(Run().EventBGMSet, 1);
  Engine->MapTick();
  EXPECT_EQ(Engine->CurrentBGM, "CAVE");
  Engine->MapTick();
  EXPECT_EQ(Engine->CurrentBGM, "TOWN");
  EXPECT_EQ(Engine->PreviousBGM, "TOWN");
}

TEST_F(EventHandOver, UnbuiltHandOversLetTheScriptGoOn) {
  S s;
  s.Picture(1)
      .Battle(
          0, 65535, [](S& won) { won.SwitchOn(2); }, [](S& lost) { lost.SwitchOn(3); })
      .Shake()
      .WhiteFlash()
      .SwitchOn(1);
  Start(s);
  for (int i = 0; i < 100 && Engine->EventRunning; ++i) {
    if (Form->OnFadeEnd.Assigned()) {
      TEndHook end = Form->OnFadeEnd;
      Form->OnFadeEnd.Clear();
      end(true);
    }
    // The picture is shown until a key.
    if (Form->OnKey == MakeHook<&TOrvane2::PictureKey>(Engine)) Form->OnKey(Confirm, 0);
    if (Form->OnShakeEnd.Assigned()) {
      TNotifyHook end = Form->OnShakeEnd;
      Form->OnShakeEnd.Clear();
      end();
    }
    Engine->MapTick();
  }
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_TRUE(SwitchOn(1));
  EXPECT_FALSE(SwitchOn(2));
  EXPECT_FALSE(SwitchOn(3));
}

TEST_F(EventHandOver, ASixthShopItemOpensNoShop) {
  S s;
  s.Command(61);
  for (unsigned i = 0; i < 6; ++i) s.Command(112, Operands().U8(i));
  s.SwitchOn(1);
  Start(s);
  EXPECT_EQ(Run().ShopCount, 5);
  EXPECT_EQ(Run().ShopItems[4], 4);
  EXPECT_TRUE(SwitchOn(1));  // no shop held the script
  EXPECT_FALSE(Engine->EventRunning);
}

TEST_F(EventHandOver, MoveRoutesHoldTheScriptForTheirTicks) {
  struct Case {
    S Script;
    int Ticks;  // ticks after the command's own in which nothing runs
  };
  Case cases[] = {
      {S().Command(74, Operands().U8(4)), 7},            // a step at speed 1: 8 ticks
      {S().Command(74, Operands().U8(5)), 3},            // at speed 2: 4 ticks
      {S().Command(75, Operands().U8(255).U8(15)), 15},  // four turns: 16 ticks
      {S().Command(79), 3},                              // the short run: 4 ticks
      {S().Command(87, Operands().U8(2)), 15},           // 8 x n ticks
      {S().Command(88), 1},                              // one step: 2 ticks
  };
  for (Case& c : cases) {
    c.Script.SwitchOn(1);
    Engine->Switches.fill(0);
    Start(c.Script);
    EXPECT_EQ(Run().WaitState, EventWait::Routes);
    for (int i = 0; i < c.Ticks; ++i) {
      Engine->MapTick();
      ASSERT_FALSE(SwitchOn(1)) << i;
    }
    Engine->MapTick();
    EXPECT_TRUE(SwitchOn(1));
  }
}

TEST_F(EventHandOver, QueuedFaceCodesTurnFiguresWhenTheEventEnds) {
  S s;
  s.Command(85, Operands().U8(12)).Command(86, Operands().U8(4).U8(0).U8(6)).SwitchOn(1);
  MapFile map = ScriptMap(s);
  map.Event(4, 4, 5).Page(4, 0).Graphic(FigureGraphic(0, 0, 3));
  EnterMap(map);
  ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_EQ(Engine->Player.Facing, 1);
  EXPECT_EQ(Engine->GetEventDirection(4), 4);
}

}  // namespace
