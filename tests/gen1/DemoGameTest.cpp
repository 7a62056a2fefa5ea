// mkgame --gen1 writes a first-generation game that the player recognises and plays to its field.
#include "O1Fixture.h"
#include "tools/lib/gen1/O1DemoGame.h"

namespace {

class O1DemoGame : public O1Fixture {};

TEST_F(O1DemoGame, IsAFirstGenerationGameThatStartsOnItsIsland) {
  Game = MakeO1DemoGame();
  EXPECT_EQ(DetectGameType(Folder.Path()), KNoGame);
  StartToTitle();
  EXPECT_EQ(DetectGameType(Folder.Path()), KFirstGeneration);
  ASSERT_NE(Engine(), nullptr);
  EXPECT_NE(Engine()->TitleSurface, nullptr);
  NewGameFromTheTitle();
  TOrvane1* e = Engine();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(App.Messages.empty());
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(27, 20));
  EXPECT_EQ(PatternAt(*e->World, e->PlayerPos), 2);  // grass
  EXPECT_EQ(PatternAt(*e->World, e->ShipPos), 5);    // the ship on the water
  EXPECT_EQ(e->EventFiles[0].Count, 3);
  EXPECT_EQ(e->PartyCount, 1);
  Frames(2);
  // The island's grass under the hero's feet, the sea at the screen's top.
  const uint8_t grass = Picture().GetPixel(7 * 32 + 1, 8 * 32 + 8 + 1);
  EXPECT_TRUE(grass == 32 + 2 || grass == 32 + 13) << int(grass);
  EXPECT_EQ(Picture().GetPixel(300, 30), 32 + 5);
  EXPECT_EQ(App.Display()->ScreenPalette()[37], RGB(2 * 17, 5 * 17, 13 * 17));
}

}  // namespace
