// The player's steps on the first-generation field, by keys: their length, the view sliding into
// the next map screen and round the world, what stands in the way, and the ship.
#include "O1FieldFixture.h"

namespace {

class O1FieldWalk : public O1FieldFixture {};

// One step from (X, Y) to (ToX, ToY). ScrollX and ScrollY are the view's pixel origin once the
// step is over: 640 per screen column and 384 per screen row, less 8 vertically. Cell (25, 17)
// lies in screen column 1 and row 1, as a screen is 20 by 12 cells, which gives 640 and 376.
struct TStepCase {
  int X, Y;
  TKeyCode Key;
  int ToX, ToY;
  int Ticks;
  int32_t ScrollX, ScrollY;
};

TEST_F(O1FieldWalk, AStepTakesEightTicksAndSixteenIntoAnotherScreenWhileTheViewSlides) {
  const TStepCase cases[] = {
      {25, 17, vk::Right, 26, 17, 8, 640, 384 - 8},   {25, 17, vk::Left, 24, 17, 8, 640, 384 - 8},
      {39, 17, vk::Right, 40, 17, 16, 1280, 384 - 8}, {20, 17, vk::Left, 19, 17, 16, 0, 384 - 8},
      {25, 12, vk::Up, 25, 11, 16, 640, -8},          {25, 23, vk::Down, 25, 24, 16, 640, 2 * 384 - 8},
      {639, 5, vk::Right, 0, 5, 16, 0, -8},         // round the world's right edge
      {0, 0, vk::Up, 0, 383, 16, 0, 31 * 384 - 8},  // and its top
  };
  for (const TStepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << " key " << c.Key);
    Restart();
    PlaceStart(c.X, c.Y);
    StartField();
    TOrvane1* e = Engine();
    // The key is down for a single frame, so exactly one step begins; a key still held at its end
    // would start the next.
    App.PressKey(c.Key);
    Frame();
    App.ReleaseKey(c.Key);
    // The position changes at once; the picture follows.
    EXPECT_EQ(e->PlayerPos, MakeWorldPos(c.ToX, c.ToY));
    // The frame that took the key counts as the first tick. The bound of 40 ends the loop even if
    // the step never does, and the tick count then fails.
    int ticks = 1;
    while (Stepping() && ticks < 40) {
      if (c.Ticks == 16 && ticks == 8) {
        // Half-way: the view stands half-way between the two screens.
        const int32_t sx = c.ScrollX - (c.ToX - c.X == 1 || c.ToX - c.X < -1 ? 320 : -320);
        // Only horizontal steps have a midpoint in ScrollX; for vertical ones sx means nothing.
        // From 39 to 40 the view ends at 1280 and is at 960 half-way. From 639 to 0 the difference
        // is -639, which still counts as a step right, so the midpoint is 0 - 320 = -320: the view
        // comes in from the negative side instead of running back across the world.
        if (c.ToX != c.X) {
          EXPECT_EQ(e->ScrollX, sx);
        }
      }
      Frame();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.Ticks);
    EXPECT_EQ(e->ScrollX, c.ScrollX);
    EXPECT_EQ(e->ScrollY, c.ScrollY);
    // The screen and event file must follow the new position, also after a step round the world's
    // edge.
    EXPECT_EQ(e->Screen, ScreenOfXY(e->PlayerPos));
    EXPECT_EQ(e->EventFile, EventFileOfXY(e->PlayerPos));
  }
}

TEST_F(O1FieldWalk, AHeldButtonKeepsWalkingAndTheFacingFollowsTheButtons) {
  StartField();
  TOrvane1* e = Engine();
  App.PressKey(vk::Right);
  // Three steps of 8 ticks. The release comes before a fourth begins, and the frames after it show
  // that none does.
  Frames(8 * 3);
  App.ReleaseKey(vk::Right);
  Frames(10);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 3, StartY));
  EXPECT_EQ(e->Facing, 2);
  // Facings count clockwise from 1 for up. The four walks cancel out, so the position checked
  // afterwards is the one from before them.
  const std::pair<TKeyCode, int> facings[] = {{vk::Up, 1}, {vk::Left, 4}, {vk::Down, 3}, {vk::Right, 2}};
  for (auto [key, facing] : facings) {
    Walk(key);
    EXPECT_EQ(e->Facing, facing);
  }
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 3, StartY));
}

struct TPassCase {
  const char* Name;
  uint8_t There;  // the pattern of the cell to the right
  int Picture;    // of an event standing there; -1 none
  bool Moves;
};

// An event's picture can overrule the ground. Figure 7 blocks even on grass, while 65 and 67 are
// judged as terrain in place of the cell below: 65 makes water passable and 67 makes grass
// impassable. Pictures 99 and 120 leave the decision to the ground.
TEST_F(O1FieldWalk, TheTargetPatternOrAnEventOnItDecidesAStepOnFoot) {
  const TPassCase cases[] = {
      {"grass", 2, -1, true},
      {"sand", 37, -1, true},
      {"water", 5, -1, false},
      {"mountain", 18, -1, false},
      {"pattern 236", 236, -1, false},
      {"a figure on grass", 2, 7, false},
      {"a mountain picture on grass", 2, 64 + 3, false},
      {"a grass picture on water", 5, 64 + 1, true},
      {"an invisible event on water", 5, 99, false},
      {"an invisible event on grass", 2, 120, true},
  };
  for (const TPassCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Restart();
    Game.World.Set(StartX + 1, StartY, c.There);
    if (c.Picture >= 0)
      Game.Events[0].Event(Home(StartX + 1, StartY, static_cast<unsigned>(c.Picture), 0, 0));
    StartField();
    Walk(vk::Right);
    EXPECT_EQ(Engine()->PlayerPos, MakeWorldPos(c.Moves ? StartX + 1 : StartX, StartY));
    // The player turns towards the key even when the step is refused.
    EXPECT_EQ(Engine()->Facing, 2);
    EXPECT_EQ(Engine()->EngineState, TOrvane1::StateField);
  }
}

TEST_F(O1FieldWalk, BumpingIntoATouchEventStartsItAnActionEventWaitsForConfirm) {
  // Events are numbered in the order they are added, so TOUCHED is 0 and SPOKEN is 1. The fifth
  // argument of Home is the trigger: 1 for touch, 0 for the action key.
  Game.Events[0]
      .Event(Home(StartX + 1, StartY, 7, 0, 1, Cat({Text("TOUCHED"), {':'}})))
      .Event(Home(StartX - 1, StartY, 7, 0, 0, Cat({Text("SPOKEN"), {':'}})));
  StartField();
  TOrvane1* e = Engine();
  // The refused step still turns the player left, which is what lets the confirm below find
  // SPOKEN.
  Walk(vk::Left);
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_EQ(Message(), nullptr);
  Press(vk::Return);
  EXPECT_EQ(e->EngineState, TOrvane1::StateEvent);
  EXPECT_EQ(e->RunningEvent, 1);
  ConfirmMessage();
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_EQ(Message(), nullptr);
  Walk(vk::Right);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX, StartY));
  EXPECT_EQ(e->EngineState, TOrvane1::StateEvent);
  EXPECT_EQ(e->RunningEvent, 0);
  EXPECT_NE(MessageText().find("TOUCHED"), std::string::npos);
  ConfirmMessage();
  // Walking works again once the message is confirmed, so the touch event does not hold the
  // player.
  Walk(vk::Down);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX, StartY + 1));
}

TEST_F(O1FieldWalk, ConfirmLooksOnTheOwnCellFirstThenAhead) {
  Game.Events[0]
      .Event(Home(StartX, StartY - 1, 7, 0, 1, Cat({Text("AHEAD"), {':'}})))
      .Event(Home(StartX, StartY, 120, 0, 0, Cat({Text("UNDERFOOT"), {':'}})));
  StartField();
  TOrvane1* e = Engine();
  Walk(vk::Up);  // bumping starts the touch event ahead
  EXPECT_NE(MessageText().find("AHEAD"), std::string::npos);
  ConfirmMessage();
  // The player still faces AHEAD, which also has the lower number, yet the event on the own cell
  // is the one that starts.
  Press(vk::Return);
  EXPECT_NE(MessageText().find("UNDERFOOT"), std::string::npos);
  ConfirmMessage();
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
}

TEST_F(O1FieldWalk, AnEventAcrossTheBlockBorderBlocksButIsNeverStartedFromHere) {
  // World (160, 17) lies in event file 1; the player stands in file 0.
  PlaceStart(159, 17);
  // Event file 0 ends at x 159, after eight screens of 20 cells. World (160, 17) is therefore
  // screen 1 * 32 + 8 = 40, cell 5 * 20 + 0 = 100.
  const TMapPos p = At(160, 17);
  Game.Events[1].Event(O1Page::Home(p.Screen, p.Cell, 7, 0, 1, Cat({Text("FAR"), {':'}})));
  StartField();
  TOrvane1* e = Engine();
  Walk(vk::Right);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(159, 17));
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  // Neither way of starting an event reaches across the border: the bump above did not, and
  // confirm while facing it does not either.
  Press(vk::Return);
  Frames(2);
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
}

TEST_F(O1FieldWalk, ConfirmBoardsTheShipWhichSailsOnlyOnWaterAndLandsOnAnyShore) {
  Game.World.Fill(StartX + 1, StartY - 2, 4, 5, 5);  // water x 26..29
  Game.World.Set(StartX + 5, StartY, 18);            // a mountain shore at x 30
  const TMapPos ship = At(StartX + 1, StartY);
  Game.Player.Ship(ship.Screen, ship.Cell, 40).ShipBGM(7).StartBGM(3);
  StartField();
  TOrvane1* e = Engine();
  Walk(vk::Right);  // water: refused on foot
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX, StartY));
  // The refused step left the player facing the ship's cell, so confirm boards it and moves the
  // player there.
  Press(vk::Return);
  Frames(10);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 1, StartY));
  EXPECT_EQ(e->Riding, 1);
  EXPECT_EQ(e->PlayerPicture, 40);
  EXPECT_TRUE(Logged("PlayBGM", "\\bgm\\bgm07")) << testing::PrintToString(Log);
  Walk(vk::Left);  // back onto land: refused on the ship
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 1, StartY));
  // From x 26 to 29, the last water column.
  for (int i = 0; i < 3; ++i) Walk(vk::Right);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 4, StartY));
  Walk(vk::Right);  // the mountain stops the ship
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 4, StartY));
  // Cleared so that the field music found below can only come from the landing, not from the start
  // of the game.
  Log.clear();
  Press(vk::Return);  // but landing takes any shore
  Frames(10);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 5, StartY));
  EXPECT_EQ(e->Riding, 0);
  // The ship stays on the water cell it was left from, not under the player.
  EXPECT_EQ(e->ShipPos, MakeWorldPos(StartX + 4, StartY));
  EXPECT_TRUE(Logged("PlayBGM", "\\bgm\\bgm03"));
  // Confirm facing water away from the ship does nothing.
  Walk(vk::Up);
  Press(vk::Return);
  Frames(10);
  EXPECT_EQ(e->Riding, 0);
}

TEST_F(O1FieldWalk, ConfirmOnTheShipFacingWaterDoesNotLandButRemembersWhereItIs) {
  Game.World.Fill(StartX + 1, StartY - 2, 4, 5, 5);
  const TMapPos ship = At(StartX + 1, StartY);
  Game.Player.Ship(ship.Screen, ship.Cell, 40);
  StartField();
  TOrvane1* e = Engine();
  // Water refuses the step, so this only turns the player towards the ship for the confirm that
  // boards it.
  Press(vk::Right);
  Press(vk::Return);
  Frames(10);
  Walk(vk::Right);
  ASSERT_EQ(e->PlayerPos, MakeWorldPos(StartX + 2, StartY));
  Press(vk::Return);
  Frames(10);
  EXPECT_EQ(e->Riding, 1);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 2, StartY));
  // The ship was placed at StartX + 1; the confirm that could not land has still moved its stored
  // position to the cell it sailed to.
  EXPECT_EQ(e->ShipPos, MakeWorldPos(StartX + 2, StartY));
}

TEST_F(O1FieldWalk, TheMouseWalksTowardsThePointerAndDoubleClickConfirms) {
  Game.Events[0].Event(Home(StartX + 1, StartY, 7, 0, 0, Cat({Text("CLICKED"), {':'}})));
  StartField();
  TOrvane1* e = Engine();
  // The player's sprite centre on the screen: (5 x 32 + 16, 5 x 32 + 8 + 16).
  Form->MouseX = 5 * 32 + 16;
  // 100 pixels below the centre at y 184 and level with it in x, so the direction is plainly down.
  // The pointer shape uses the same numbers as the facing.
  Form->MouseY = 5 * 32 + 24 + 100;
  Frame();
  EXPECT_EQ(Form->PointerShape, 3);  // down
  e->MapMouse(0, 3);
  Frames(10);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX, StartY + 1));
  // Back to the start cell, so that the figure is the right-hand neighbour again.
  Walk(vk::Up);
  Form->MouseX = 5 * 32 + 16 + 100;
  Form->MouseY = 5 * 32 + 24;
  Frame();
  EXPECT_EQ(Form->PointerShape, 2);  // right
  e->MapMouse(0, 3);                 // the figure stands in the way: only the facing turns
  EXPECT_EQ(e->Facing, 2);
  // A second argument of 1 confirms where 3 walks. The call before has already turned the player
  // to the figure, so its action event starts.
  e->MapMouse(0, 1);
  EXPECT_EQ(e->EngineState, TOrvane1::StateEvent);
}

}  // namespace
