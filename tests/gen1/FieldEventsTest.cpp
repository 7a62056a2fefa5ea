// Events on the first-generation field: their movement by type, the events they start when they
// run into the player, and erased events coming back with their screen.
#include <set>

#include "O1FieldFixture.h"

namespace {

class O1FieldEvents : public O1FieldFixture {
 protected:
  TO1EventEntry& Ev(int i) { return Engine()->EventFiles[0].Events[static_cast<std::size_t>(i)]; }
  static bool OnScreen33(int32_t pos) { return ScreenOfXY(pos) == 33; }
};

TEST_F(O1FieldEvents, ARandomWalkerStaysOnItsScreenAndNeverStepsOntoThePlayer) {
  // In the screen's corner beside the player, with the neighbouring screens open ground.
  PlaceStart(21, 12);
  Game.Events[0].Event(Home(20, 12, 7, 1, 0)).Event(Home(20, 13, 7, 1, 0));
  StartField();
  TOrvane1* e = Engine();
  std::set<int32_t> visited;
  for (int t = 0; t < 3000; ++t) {
    Frame();
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(OnScreen33(Ev(i).Pos)) << "tick " << t;
      ASSERT_NE(Ev(i).Pos, e->PlayerPos) << "tick " << t;
      visited.insert(Ev(i).Pos);
    }
    ASSERT_NE(Ev(0).Pos, Ev(1).Pos);
  }
  EXPECT_GT(visited.size(), 6u);
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
}

TEST_F(O1FieldEvents, BackAndForthEventsTurnAtWhatStopsThem) {
  struct TCase {
    unsigned Movement;
    int Low, High;  // the cells it reaches along its axis
  };
  for (const TCase& c : {TCase{2, 28, 32}, TCase{3, 14, 18}}) {
    SCOPED_TRACE(c.Movement);
    Restart();
    PlaceStart(22, 22);
    // A mountain on either side of the event's line.
    if (c.Movement == 2) {
      Game.World.Set(27, 17, 18).Set(33, 17, 18);
      Game.Events[0].Event(Home(30, 17, 7, 2, 0));
    } else {
      Game.World.Set(30, 13, 18).Set(30, 19, 18);
      Game.Events[0].Event(Home(30, 16, 7, 3, 0));
    }
    StartField();
    std::set<int> seen;
    for (int t = 0; t < 24 * 20; ++t) {
      Frame();
      const int32_t p = Ev(0).Pos;
      seen.insert(c.Movement == 2 ? PosX(p) : PosY(p));
      ASSERT_EQ(c.Movement == 2 ? PosY(p) : PosX(p), c.Movement == 2 ? 17 : 30);
    }
    EXPECT_EQ(*seen.begin(), c.Low);
    EXPECT_EQ(*seen.rbegin(), c.High);
  }
}

TEST_F(O1FieldEvents, AWalkingTouchEventThatMeetsThePlayerStartsOthersWait) {
  // One walks down and one right towards the player's next cell; only the touch event starts.
  Game.Events[0]
      .Event(Home(StartX, StartY - 3, 7, 3, 0, Cat({Text("ACTION"), {':'}})))
      .Event(Home(StartX - 5, StartY + 1, 7, 2, 1, Cat({Text("TOUCH"), {':'}})));
  StartField();
  TOrvane1* e = Engine();
  Walk(vk::Down);
  ASSERT_EQ(e->PlayerPos, MakeWorldPos(StartX, StartY + 1));
  int t = 0;
  while (e->EngineState == TOrvane1::StateField && t < 24 * 8) {
    Frame();
    ++t;
  }
  ASSERT_EQ(e->EngineState, TOrvane1::StateEvent);
  EXPECT_EQ(e->RunningEvent, 1);
  EXPECT_EQ(Ev(0).Pos, MakeWorldPos(StartX, StartY));  // waits before the player
  EXPECT_EQ(Ev(1).Pos, MakeWorldPos(StartX - 1, StartY + 1));
  EXPECT_NE(MessageText().find("TOUCH"), std::string::npos);
}

TEST_F(O1FieldEvents, AChaserReachesThePlayerAndStartsAFleerNeverDoes) {
  Game.Events[0].Event(Home(StartX + 5, StartY + 3, 7, 4, 0, Cat({Text("CAUGHT"), {':'}})));
  StartField();
  TOrvane1* e = Engine();
  int t = 0;
  while (e->EngineState == TOrvane1::StateField && t < 3000) {
    Frame();
    ++t;
  }
  ASSERT_EQ(e->EngineState, TOrvane1::StateEvent);
  EXPECT_NE(MessageText().find("CAUGHT"), std::string::npos);

  Restart();
  Game.Events[0].Event(Home(StartX + 1, StartY, 7, 5, 0, Cat({Text("CAUGHT"), {':'}})));
  StartField();
  auto distance = [this] {
    const int32_t p = Ev(0).Pos, q = Engine()->PlayerPos;
    return std::abs(PosX(p) - PosX(q)) + std::abs(PosY(p) - PosY(q));
  };
  for (int i = 0; i < 1000; ++i) Frame();
  EXPECT_EQ(Engine()->EngineState, TOrvane1::StateField);
  EXPECT_GT(distance(), 3);
  EXPECT_TRUE(OnScreen33(Ev(0).Pos));
}

TEST_F(O1FieldEvents, EventsOfOtherScreensAndTheMenuStateDoNotMove) {
  Game.Events[0].Event(Home(StartX + 25, StartY, 7, 1, 0)).Event(Home(StartX + 1, StartY + 1, 7, 1, 0));
  StartField();
  TOrvane1* e = Engine();
  const int32_t home0 = Ev(0).Pos, home1 = Ev(1).Pos;
  e->EngineState = TOrvane1::StateMenu;
  Frames(800);
  EXPECT_EQ(Ev(1).Pos, home1);
  e->EngineState = TOrvane1::StateField;
  // A random walk may come back home, so the event is watched on every frame.
  bool moved = false;
  for (int i = 0; i < 800; ++i) {
    Frame();
    moved = moved || Ev(1).Pos != home1;
  }
  EXPECT_EQ(Ev(0).Pos, home0);  // screen 34
  EXPECT_TRUE(moved);
}

TEST_F(O1FieldEvents, AnErasedEventComesBackWhenThePlayerReentersItsScreen) {
  PlaceStart(39, StartY);  // on the screen's right edge
  Game.Events[0].Event(Home(38, StartY, 7, 0, 0, Cat({Text("ONCE"), {'e', '9', ':'}})));
  StartField();
  TOrvane1* e = Engine();
  Walk(vk::Left);  // faces it
  Press(vk::Return);
  ConfirmMessage();
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_EQ(Ev(0).Page, 0);
  Walk(vk::Left);  // it is gone: the cell is free
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(38, StartY));
  Walk(vk::Right);
  Walk(vk::Right);  // into screen 34
  EXPECT_EQ(e->Screen, 34);
  EXPECT_EQ(Ev(0).Page, 0);
  Walk(vk::Left);  // and back
  EXPECT_EQ(e->Screen, 33);
  EXPECT_EQ(Ev(0).Page, 1);
  Walk(vk::Left);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(39, StartY));  // it stands in the way again
}

}  // namespace
