// The demo game's events through the whole player: the opening plays by itself and turns its
// page, the elder's question takes its dotted choice on cancel, and Mira joins the party.
#include <functional>

#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "tests/gen2/DemoFormFixture.h"

namespace {

class EventDemo : public DemoFormFixture {
 protected:
  // Frames until the condition holds, at most n; whether it held.
  bool FramesUntil(const std::function<bool()>& done, int n = 600) {
    for (int i = 0; i < n; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  bool MessageWaits() {
    TMessageWindow* w = Engine()->MessageWindow;
    return w && w->Waiting;
  }
  std::string MessageText() {
    TMessageWindow* w = Engine()->MessageWindow;
    return w ? w->Text : std::string();
  }
  // Confirms every message of the running event until it ends or asks a question.
  void ReadOn() {
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(
          FramesUntil([&] { return MessageWaits() || Engine()->ChoiceWindow || !Engine()->EventRunning; }));
      if (!MessageWaits()) return;
      Press(vk::Return);
    }
  }
  void NewGame() {
    Start();
    NewGameFromTheTitle();
    ASSERT_TRUE(FramesUntil([&] { return Engine() && Engine()->EventRunning; }));
  }
  void NewGamePastTheOpening() {
    NewGame();
    ReadOn();
    ASSERT_TRUE(FramesUntil([&] { return !Engine()->EventRunning; }));
  }
  // Stands the player below the figure at (x, y - 1), facing it, and talks to it.
  void TalkTo(int x, int y) {
    TOrvane2* e = Engine();
    e->SetPlayerPosition(x, y);
    e->SetPlayerDirection(1, true);
    Frames(2);
    Press(vk::Return);
    ASSERT_TRUE(FramesUntil([&] { return e->EventRunning; }));
  }
};

TEST_F(EventDemo, TheOpeningPlaysByItselfAndTurnsItsPage) {
  NewGame();
  TOrvane2* e = Engine();
  ASSERT_TRUE(FramesUntil([&] { return MessageWaits(); }));
  EXPECT_EQ(MessageText().rfind(SJ(u8"ここはミレロの村。"), 0), 0u);
  ReadOn();
  ASSERT_TRUE(FramesUntil([&] { return !e->EventRunning; }));
  EXPECT_EQ(e->Switches[1], 1);
  EXPECT_EQ(e->Map.Events[0].Page, 1);
  EXPECT_EQ(e->MessageWindow, nullptr);
  // The field takes the keys again.
  ASSERT_TRUE(FramesUntil([&] { return Form->OnKey == MakeHook<&TOrvane2::MapKey>(e); }));
}

TEST_F(EventDemo, TheEldersQuestionTakesTheDottedChoiceOnCancel) {
  NewGamePastTheOpening();
  TOrvane2* e = Engine();
  TalkTo(10, 10);
  EXPECT_EQ(e->GetEventDirection(1), 3);  // the elder faces the player below him
  ReadOn();
  ASSERT_NE(e->ChoiceWindow, nullptr);
  EXPECT_EQ(e->ChoiceWindow->Items,
            (std::vector<std::string>{SJ(u8"洞窟のこと"), SJ(u8"仲間のこと"), SJ(u8"なんでもない")}));
  Press(vk::Escape);
  ASSERT_TRUE(FramesUntil([&] { return MessageWaits(); }));
  EXPECT_EQ(MessageText().rfind(SJ(u8"長老「気をつけて行くのじゃぞ。」"), 0), 0u);
  ReadOn();
  ASSERT_TRUE(FramesUntil([&] { return !e->EventRunning; }));
}

TEST_F(EventDemo, MiraJoinsWhenAskedYes) {
  NewGamePastTheOpening();
  TOrvane2* e = Engine();
  TalkTo(4, 15);
  ReadOn();
  ASSERT_NE(e->ChoiceWindow, nullptr);
  Press(vk::Return);  // yes
  ReadOn();
  ASSERT_TRUE(FramesUntil([&] { return !e->EventRunning; }));
  EXPECT_TRUE(e->IsInParty(1));
  EXPECT_EQ(e->Switches[2], 1);
  EXPECT_EQ(e->Map.Events[2].Page, 1);  // Mira's figure goes
}

}  // namespace
