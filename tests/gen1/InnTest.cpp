// The inn of command 'n' through the keys: the fee, the choice, the night in the dark with the
// inn's music and the party's recovery, and the way out without staying.
#include <string>
#include <vector>

#include "ShopFixture.h"

namespace {

// An event script that opens the inn and then adds 1 gold. The fee is stored low byte first, so
// -10 becomes F6 FF. The extra coin shows that the script went on after the inn: 50 gold becomes
// 51 when nothing was paid.
std::vector<uint8_t> Inn(int16_t fee) {
  const auto v = static_cast<uint16_t>(fee);
  return {'n', static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), 'g', 1, 0, ':'};
}

class O1Inn : public O1ShopFixture {
 protected:
  // The party worn out before the event.
  static void WearOut(TOrvane1& e) {
    // Characters 0 and 1 are the party; Rested looks at the same two.
    for (int c : {0, 1}) {
      e.Members[static_cast<std::size_t>(c)].HP = 1;
      e.Members[static_cast<std::size_t>(c)].MP = 0;
      e.Members[static_cast<std::size_t>(c)].Status = 0x40;
    }
  }
  bool Rested() {
    for (int c : {0, 1}) {
      const TO1MemberState& m = E()->Members[static_cast<std::size_t>(c)];
      if (m.HP != m.MaxHP || m.MP != m.MaxMP || m.Status != 0) return false;
    }
    return true;
  }
  bool Played(const std::string& music) { return Logged("PlayBGM", music); }
};

TEST_F(O1Inn, AFeeOfNothingHealsThePartyWithoutAWindow) {
  Run(Inn(0), WearOut);
  EXPECT_TRUE(Rested());
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(GoldWindow(), nullptr);
  Finish();
  EXPECT_FALSE(Running());
  EXPECT_EQ(E()->Gold, 51);
}

TEST_F(O1Inn, StayingPaysTheFeeHealsThePartyAndWaitsOutTheNight) {
  Run(Inn(10), [](TOrvane1& e) {
    WearOut(e);
    e.Members[2].HP = 1;  // not in the party
    // The music that must come back after the night.
    e.CurrentBGM = 5;
  });
  ASSERT_NE(Question(), nullptr);
  EXPECT_EQ(Question()->Items, (std::vector<std::string>{SJ(u8"泊まる"), SJ(u8"やめとく")}));
  // Centred on the 640 pixel wide screen.
  EXPECT_EQ(Question()->X, 320 - Question()->PixelWidth / 2);
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(Question()->Y, Message()->Y + Message()->PixelHeight + 8);
  EXPECT_TRUE(HasKeys(Question()));
  ASSERT_NE(GoldWindow(), nullptr);
  EXPECT_FALSE(Rested());

  // Pressed by hand for one frame, so that the ticks can be counted from the frame that takes the
  // answer. Payment, recovery and the inn's music all happen in that frame.
  App.PressKey(vk::Return);
  Frame();
  App.ReleaseKey(vk::Return);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(E()->Gold, 40);
  EXPECT_TRUE(Rested());
  EXPECT_EQ(E()->Members[2].HP, 1);
  EXPECT_TRUE(Played("\\bgm\\bgm36 restart"));
  // The night: 144 ticks in the dark, then the field's tint and music and 23 ticks more.
  int ticks = 1;
  while (Message() && ticks < 400) {
    Frame();
    // Well into the night the palette entry must be fully black.
    if (++ticks == 120) {
      EXPECT_EQ(App.Display()->ScreenPalette()[40], (TRGBQuad{}));
    }
  }
  EXPECT_GE(ticks, 143);
  EXPECT_LE(ticks, 146);
  EXPECT_EQ(GoldWindow(), nullptr);
  EXPECT_TRUE(Played("\\bgm\\bgm05 restart"));
  // The gold changes from 40 only when the script's own coin is added, which marks the end of the
  // wait after the window has gone. The count runs on from the night.
  while (E()->Gold == 40 && ticks < 400) {
    Frame();
    ++ticks;
  }
  EXPECT_GE(ticks, 143 + 23);
  EXPECT_LE(ticks, 146 + 24);
  Finish();
  EXPECT_FALSE(Running());
  EXPECT_NE(App.Display()->ScreenPalette()[40], (TRGBQuad{}));
}

TEST_F(O1Inn, LeavingOrTooLittleGoldClosesTheInnAndTheEventGoesOn) {
  struct TCase {
    const char* What;
    int16_t Fee;
    std::vector<TKeyCode> Keys;
    bool NotEnough;
  };
  const TCase cases[] = {{"the second choice", 10, {vk::Down, vk::Return}, false},
                         {"cancel", 10, {vk::Escape}, false},
                         {"too dear", 60, {vk::Return}, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Restart();
    Run(Inn(c.Fee), WearOut);
    // Cleared so that the cancel sound can only come from the keys below.
    Log.clear();
    for (TKeyCode k : c.Keys) Key(k);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(Logged("PlaySE", "12"), c.Keys.back() == vk::Escape);
    if (c.NotEnough) {
      // A fee of 60 against 50 gold: the message holds the event until a key is pressed.
      ASSERT_TRUE(Waiting());
      EXPECT_EQ(MessageText(), SJ(u8"\\>お金が足りません\\!"));
      EXPECT_TRUE(Running());
      Key(vk::Return);
    }
    Finish();
    EXPECT_FALSE(Running());
    EXPECT_EQ(GoldWindow(), nullptr);
    // The starting 50 plus the script's coin, so no fee was taken.
    EXPECT_EQ(E()->Gold, 51);
    EXPECT_FALSE(Rested());
  }
}

TEST_F(O1Inn, TheFeeIsASignedNumberAndGoldStaysInItsRange) {
  Run(Inn(10));
  // Called directly while the event is open, only to read the text made for each fee.
  E()->OpenInn(-10);
  EXPECT_EQ(MessageText(), SJ(u8"\\>宿泊料金は -10 です"));
  E()->OpenInn(300);
  EXPECT_EQ(MessageText(), SJ(u8"\\>宿泊料金は 300 です"));

  Restart();
  // Paying -10 adds 10: 99995 would become 100005 and is held at 99999.
  Run(Inn(-10), [](TOrvane1& e) { e.Gold = 99995; });
  Key(vk::Return);
  EXPECT_EQ(E()->Gold, 99999);
}

}  // namespace
