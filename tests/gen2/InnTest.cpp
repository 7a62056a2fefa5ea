// Inns opened by event scripts, driven by keys: the price and the question, the gold taken only for
// a confirmed stay, the party's recovery, the night in the dark with the inn's music and the way
// back to the field and its music.
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"
#include "tests/gen2/EventFixture.h"

namespace {

using namespace events;
using S = ScriptBuilder;

// Runs a short event script with the inn command and follows it through keys and map ticks,
// watching gold, party, music and the script's wait state. SetUp leaves two weakened members and
// records the music played through the form's trace. A stay goes from the price message to the
// question, then to the dark night, the wake-up and the fade back, after which the script sets its
// switches. ExpectNight counts ticks from the start of the night, so it must be called before any
// further tick.
constexpr uint8_t Confirm = 4, Cancel = 5, Down = 1;
// 4000 / 28 is 142.9, so 143 whole ticks pass before the wake-up, which comes on the tick after
// them.
constexpr int NightTicks = 143;  // 4000 ms at 28 a tick
// 34 * 28 is exactly 952; the script goes on one tick later.
constexpr int WakeUpTicks = 34;  // 952 ms back from black

class Inn : public EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    // Term 11 follows each amount of gold and term 77 is the refusal. Fixed texts here make the
    // expected messages exact.
    Engine->Terms[11] = "G";
    Engine->Terms[77] = "Not enough gold.";
    // The field's music, which has to come back after the night.
    Engine->CurrentBGM = "TOWN";
    // The trace captures this fixture, so TearDown must remove it before the fixture is gone.
    Form->Trace = [this](const std::string& kind, const std::string& text) {
      if (kind == "PlayBGM") Music.push_back(text);
    };
    Party({0, 1});
    for (int c : {0, 1}) {
      TCharacterData& m = Character(c);
      m.MaxHP = 50;
      m.MaxMP = 20;
      // HP, MP and status all differ from their healed values, so Recovered is true only if the
      // night restores each of them.
      m.HP = 5;
      m.MP = 0;
      m.Status = 0x11;
    }
  }
  void TearDown() override {
    Form->Trace = nullptr;
    EventFixture::TearDown();
  }
  // The inn with its 16-bit price operand, then switch 1 on, and switch 2 when the party stayed.
  static S InnScript(int price) {
    // Switch 1 shows that the script reached its end, with or without a stay. Switch 2 depends on
    // the result of the inn command, so the pair tells a stay from a refusal.
    return S()
        .Command(63, Operands().U16(static_cast<unsigned>(price)))
        .If(Condition::Bought(), [](S& s) { s.SwitchOn(2); })
        .SwitchOn(1);
  }
  void Key(uint8_t button) { Form->OnKey(button, 0); }
  std::string Text() const { return Engine->MessageWindow ? Engine->MessageWindow->Text : std::string(); }
  static std::string PriceText(const std::string& price) {
    return SJ(u8"\\>\\$宿泊料金は ") + price + "G" + SJ(u8"です。");
  }
  bool Recovered() {
    for (int c : {0, 1}) {
      const TCharacterData& m = Character(c);
      if (m.HP != 50 || m.MP != 20 || m.Status != 0) return false;
    }
    return true;
  }
  // The night from the tick that starts it: the dark, the wake-up, the fade back; the script goes
  // on after that.
  void ExpectNight() {
    EXPECT_EQ(Run().WaitState, EventWait::InnNight);
    // The result and the recovery are in place as the night starts, not at the wake-up.
    EXPECT_EQ(Run().ResultFlag, 1);
    EXPECT_TRUE(Recovered());
    EXPECT_EQ(Form->FadeSpeed, 12);
    // The fade goes to black in every one of the 256 palette entries.
    for (std::size_t i = 0; i < 256; ++i) {
      const TRGBQuad& c = Form->FadeTarget[i];
      ASSERT_EQ(c.Red | c.Green | c.Blue, 0) << i;
    }
    EXPECT_EQ(Music, (std::vector<std::string>{"\\dat_bgm\\INN restart"}));
    // CurrentBGM keeps the field's name while the inn's music plays; the wake-up restarts the
    // music of that name.
    EXPECT_EQ(Engine->CurrentBGM, "TOWN");
    for (int i = 0; i < NightTicks; ++i) {
      Engine->MapTick();
      ASSERT_EQ(Run().WaitState, EventWait::InnNight) << "tick " << i;
    }
    Engine->MapTick();  // the wake-up
    EXPECT_EQ(Run().WaitState, EventWait::Running);
    EXPECT_EQ(Engine->MessageWindow, nullptr);
    EXPECT_EQ(Music.back(), "\\dat_bgm\\TOWN restart");
    // The script counts as running from the wake-up on, yet it executes nothing until the fade
    // back is over, so switch 1 must stay off here.
    for (int i = 0; i < WakeUpTicks; ++i) {
      Engine->MapTick();
      ASSERT_FALSE(SwitchOn(1)) << "tick " << i;
    }
    Engine->MapTick();
    EXPECT_TRUE(SwitchOn(1));
    EXPECT_TRUE(SwitchOn(2));
    EXPECT_FALSE(Engine->EventRunning);
  }
  std::vector<std::string> Music;
};

TEST_F(Inn, APaidNightRecoversThePartyInTheDarkWithItsMusic) {
  Engine->Player.Gold = 100;
  Start(InnScript(10));
  EXPECT_EQ(Run().WaitState, EventWait::Held);
  EXPECT_EQ(Text(), PriceText("10"));
  // The name line shows the party's gold, set to the right in eight places before the unit.
  EXPECT_EQ(Engine->MessageWindow->Name, "     100G");
  ReadMessage();
  TSelectWindow* q = Engine->ChoiceWindow;
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Items, (std::vector<std::string>{SJ(u8"泊まる"), SJ(u8"やめとく")}));
  // The right edge of the window stays 56 pixels from the right side of the 640 pixel screen,
  // whatever its width.
  EXPECT_EQ(q->X, 640 - q->PixelWidth - 56);
  EXPECT_EQ(q->Y, 52);
  EXPECT_EQ(Engine->Player.Gold, 100);  // nothing is taken before the stay is confirmed
  Key(Confirm);
  EXPECT_EQ(Engine->ChoiceWindow, nullptr);
  EXPECT_EQ(Engine->Player.Gold, 90);
  // The price message stays open behind the question and now shows the reduced gold.
  EXPECT_EQ(Engine->MessageWindow->Name, "      90G");
  ExpectNight();
}

TEST_F(Inn, NoStayChangesNothing) {
  struct Case {
    const char* Name;
    int32_t Gold;
    bool Cancel;  // else "やめとく" or, with too little gold, "泊まる"
  };
  const Case cases[] = {
      {"not enough gold", 9, false},
      {"declined", 100, false},
      {"cancelled", 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The rows share one engine, so switches and music left from an earlier row would spoil the
    // checks.
    Engine->Switches.fill(0);
    Engine->Player.Gold = c.Gold;
    Music.clear();
    Start(InnScript(10));
    ReadMessage();
    ASSERT_NE(Engine->ChoiceWindow, nullptr);
    // With 9 gold against a price of 10 the question still appears; the refusal comes only after
    // the stay is chosen.
    const bool poor = c.Gold < 10;
    if (c.Cancel)
      Key(Cancel);
    else if (poor)
      Key(Confirm);
    else
      Key(Down), Key(Confirm);
    EXPECT_EQ(Engine->ChoiceWindow, nullptr);
    // Too little gold adds a message, and the script is held until it has been read.
    if (poor) {
      EXPECT_EQ(Text(), "\\>Not enough gold.\\!");
      EXPECT_EQ(Run().WaitState, EventWait::Held);
      ReadMessage();
    }
    EXPECT_EQ(Run().WaitState, EventWait::Running);
    EXPECT_EQ(Engine->MessageWindow, nullptr);
    // Closing the window only releases the script; it takes a tick to run on to switch 1.
    Engine->MapTick();
    EXPECT_TRUE(SwitchOn(1));
    EXPECT_FALSE(SwitchOn(2));
    EXPECT_FALSE(Engine->EventRunning);
    EXPECT_EQ(Engine->Player.Gold, c.Gold);
    EXPECT_FALSE(Recovered());
    EXPECT_TRUE(Music.empty());
  }
}

TEST_F(Inn, ExactlyThePriceLeavesNoGold) {
  // Gold equal to the price is enough: 10 - 10 leaves 0, and only a smaller amount is refused.
  Engine->Player.Gold = 10;
  Start(InnScript(10));
  ReadMessage();
  Key(Confirm);
  EXPECT_EQ(Engine->Player.Gold, 0);
  ExpectNight();
}

TEST_F(Inn, AFreeInnGoesStraightToTheNight) {
  Engine->Player.Gold = 7;
  // A price of 0 skips both windows, but the command still reports a stay, so ExpectNight finds
  // switch 2 on.
  Start(InnScript(0));
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_EQ(Engine->ChoiceWindow, nullptr);
  EXPECT_EQ(Engine->Player.Gold, 7);
  ExpectNight();
}

TEST_F(Inn, APriceAbove32767IsAHighPriceAndNeverAGain) {
  struct Case {
    int32_t Gold;
    bool Stays;
  };
  for (Case c : {Case{50000, true}, Case{39999, false}}) {
    SCOPED_TRACE(c.Gold);
    Engine->Switches.fill(0);
    Engine->Player.Gold = c.Gold;
    Music.clear();
    // 40000 does not fit a signed 16-bit value. Read as one it would be -25536, which any party
    // could pay and which would add gold. Read unsigned, 50000 leaves 10000 and 39999 is one
    // short.
    Start(InnScript(40000));
    EXPECT_EQ(Text(), PriceText("40000"));
    ReadMessage();
    Key(Confirm);
    if (c.Stays) {
      EXPECT_EQ(Engine->Player.Gold, 10000);
      ExpectNight();
    } else {
      EXPECT_EQ(Text(), "\\>Not enough gold.\\!");
      ReadMessage();
      EXPECT_EQ(Engine->Player.Gold, c.Gold);
      ReadAll();
      EXPECT_FALSE(SwitchOn(2));
    }
  }
}

}  // namespace
