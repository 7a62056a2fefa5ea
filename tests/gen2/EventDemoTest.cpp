// The demo game's events through the whole player: the opening plays by itself and turns its
// page, the elder's question takes its dotted choice on cancel, Mira joins the party, the shop
// sells a herb and the inn gives a night.
#include <functional>
#include <tuple>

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

TEST_F(EventDemo, TheShopSellsAHerbAndThanksTheBuyer) {
  NewGamePastTheOpening();
  TOrvane2* e = Engine();
  ASSERT_EQ(e->Player.Gold, 50);
  TalkTo(14, 7);
  ASSERT_TRUE(FramesUntil([&] { return e->ChoiceWindow != nullptr; }));
  Press(vk::Return);  // "買う"
  ASSERT_TRUE(FramesUntil([&] { return e->BuyListWindow && !e->BuyListWindow->Disabled; }));
  EXPECT_EQ(e->BuyListWindow->Count, 5);
  Press(vk::Return);  // the herb, 8 gold
  EXPECT_EQ(e->Player.Gold, 42);
  EXPECT_TRUE(e->HasItem(0));
  ASSERT_TRUE(FramesUntil([&] { return MessageWaits(); }));
  EXPECT_EQ(MessageText(), "\\>" + SJ(u8"やくそうですね。まいど！") + "\\!");
  Press(vk::Return);
  ASSERT_TRUE(FramesUntil([&] { return e->BuyListWindow && !e->BuyListWindow->Disabled; }));
  Press(vk::Escape);  // back to the greeting and the choice
  ASSERT_TRUE(FramesUntil([&] { return e->ChoiceWindow != nullptr; }));
  Press(vk::Escape);  // the shop ends and the script thanks the buyer
  ASSERT_TRUE(FramesUntil([&] { return MessageWaits(); }));
  EXPECT_EQ(MessageText().rfind(SJ(u8"「ありがとうございました！」"), 0), 0u);
  ReadOn();
  ASSERT_TRUE(FramesUntil([&] { return !e->EventRunning; }));
  EXPECT_EQ(e->BuyListWindow, nullptr);
  EXPECT_EQ(e->MessageWindow, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return Form->OnKey == MakeHook<&TOrvane2::MapKey>(e); }));
}

TEST_F(EventDemo, TheInnGivesANightAndAGoodMorning) {
  NewGamePastTheOpening();
  TOrvane2* e = Engine();
  TCharacterData& hero = e->Player.Characters[0];
  hero.HP = 1;
  hero.Status = 0x01;
  const std::string fieldMusic = Form->CurrentBGM;
  TalkTo(5, 7);
  ReadOn();
  ASSERT_NE(e->ChoiceWindow, nullptr);
  Press(vk::Return);  // "泊まる"
  EXPECT_EQ(e->Player.Gold, 40);
  EXPECT_EQ(hero.HP, hero.MaxHP);
  EXPECT_EQ(hero.Status, 0);
  EXPECT_EQ(e->EventRun.WaitState, EventWait::InnNight);
  EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\INN");
  ASSERT_TRUE(FramesUntil([&] { return MessageWaits(); }));
  EXPECT_EQ(MessageText().rfind(SJ(u8"「おはようございます。"), 0), 0u);
  EXPECT_EQ(Form->CurrentBGM, fieldMusic);
  ReadOn();
  ASSERT_TRUE(FramesUntil([&] { return !e->EventRunning; }));
  // The field is back from the dark.
  for (std::size_t i = 32; i < 48; ++i) {
    const TRGBQuad shown = Form->ShownPalette()[i], base = Form->BasePalette[i];
    EXPECT_EQ(std::make_tuple(shown.Red, shown.Green, shown.Blue),
              std::make_tuple(base.Red, base.Green, base.Blue))
        << i;
  }
}

}  // namespace
