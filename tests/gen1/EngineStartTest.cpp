#include <algorithm>

#include "O1Fixture.h"
#include "platform/Encoding.h"
#include "screen/TSelectWindow.h"
#include "shell/Settings.h"
#include "tools/lib/BmpFixture.h"

namespace {

class O1EngineStart : public O1Fixture {};

TEST_F(O1EngineStart, TheNoticeLeadsToTheTitlePictureInItsColours) {
  StartToTitle();
  ASSERT_NE(Engine(), nullptr);
  EXPECT_EQ(Engine()->EngineState, TOrvane1::StateTitle);
  ASSERT_NE(Engine()->TitleSurface, nullptr);
  Frames(40);  // the title fades in at speed 16
  // Title colour 5 (red 5, green 10, blue 2 in levels) fills the middle of the picture.
  EXPECT_EQ(App.Display()->ScreenPalette()[37], RGB(5 * 17, 10 * 17, 2 * 17));
  EXPECT_EQ(Picture().GetPixel(320, 200), 37);
  EXPECT_EQ(Picture().GetPixel(10, 10), 32);
  EXPECT_FALSE(App.Terminated());
}

TEST_F(O1EngineStart, WithoutATitlePictureOrItsColoursTheMenuComesAtOnce) {
  for (const char* missing : {"opntitle.dat", "opntitle.rgb"}) {
    SCOPED_TRACE(missing);
    TearDown();
    SetUp();
    WriteGame();
    Remove(missing);
    Start();
    Frames(400);
    Press(vk::Return);
    Frames(2);
    ASSERT_NE(Engine(), nullptr);
    EXPECT_EQ(Engine()->TitleSurface, nullptr);
    EXPECT_NE(Engine()->SelectSlots[0], nullptr);
  }
}

TEST_F(O1EngineStart, WithTheSettingFor256ColoursTheBitmapTitleIsShown) {
  TBmpSpec bmp;
  bmp.Width = 640;
  bmp.Height = 400;
  bmp.Colours = {{0, 0, 0, 0}, {10, 20, 200, 0}};
  bmp.Pixels.assign(640 * 400, 1);
  WriteGame();
  ASSERT_TRUE(WriteBmp(Folder.File("OPNTITLE.BMP"), bmp));
  Use256Colours = 1;
  GameFolder = Folder.Path();
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadTitle());
  EXPECT_EQ(e->BaseValue, 256);
  const uint8_t shown = e->TitleSurface->GetPixel(5, 5);
  EXPECT_EQ(e->TitlePalette[shown], RGB(200, 20, 10));
  // Without the setting the planar title and its colours are used.
  Use256Colours = 0;
  e->BaseValue = 16;
  ASSERT_TRUE(e->LoadTitle());
  EXPECT_EQ(e->BaseValue, 16);
  EXPECT_EQ(e->TitleSurface->GetPixel(320, 200), 37);
}

TEST_F(O1EngineStart, ANewGameStartsOnTheStartPositionWithItsMusicAndParty) {
  StartToTitle();
  std::vector<std::string> debug;
  Form->Trace = [&debug](const std::string& kind, const std::string& text) {
    if (kind == "Debug") debug.push_back(text);
  };
  NewGameFromTheTitle();
  TOrvane1* e = Engine();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_EQ(PosX(e->PlayerPos), 10);
  EXPECT_EQ(PosY(e->PlayerPos), 5);
  EXPECT_EQ(e->Screen, 0);
  EXPECT_EQ(e->ScrollX, 0);
  EXPECT_EQ(e->ScrollY, -8);
  EXPECT_EQ(e->Facing, 3);
  EXPECT_EQ(e->Gold, 100);
  EXPECT_EQ(e->PartyCount, 1);
  EXPECT_EQ(e->PlayerPicture, 0);
  EXPECT_EQ(e->Tint, 255);
  EXPECT_EQ(PosX(e->ShipPos), 0);
  EXPECT_EQ(PosY(e->ShipPos), 2);
  EXPECT_EQ(Form->CurrentBGM, "\\bgm\\bgm01");
  EXPECT_EQ(Form->OnStep, MakeHook<&TOrvane1::MapTick>(e));
  EXPECT_EQ(Form->OnDraw, MakeHook<&TOrvane1::DrawMap>(e));
  EXPECT_EQ(Form->OnKey, MakeHook<&TOrvane1::MapKey>(e));
  EXPECT_NE(std::find(debug.begin(), debug.end(), "!!"), debug.end());
  // The hero at level 1: max HP 1 x 8 + 30, full, no equipment.
  EXPECT_EQ(e->Members[0].Level, 1);
  EXPECT_EQ(e->Members[0].MaxHP, 38);
  EXPECT_EQ(e->Members[0].HP, 38);
  EXPECT_EQ(e->Members[0].Attack, 3);
  EXPECT_EQ(e->Members[0].Exp, 0);
  EXPECT_EQ(e->Members[0].Equipment[0], 128);
  // The field colours are on the screen, untinted.
  EXPECT_EQ(App.Display()->ScreenPalette()[34], RGB(2 * 17, 13 * 17, 1 * 17));
  EXPECT_FALSE(App.Terminated());
}

TEST_F(O1EngineStart, TheFieldShowsTheMapTheVehiclesAndThePlayer) {
  StartToTitle();
  NewGameFromTheTitle();
  Frames(2);
  const TSurface& p = Picture();
  // The world is pattern 2 (chip colour 2); the clip leaves the picture's edges black.
  EXPECT_EQ(p.GetPixel(200, 300), 34);
  EXPECT_EQ(p.GetPixel(5, 200), 0);
  EXPECT_EQ(p.GetPixel(320, 385), 0);
  // The player at cell (10, 5): x 320.., y 5 x 32 - (-8) = 168..; the sprite faces down (row 2).
  EXPECT_EQ(p.GetPixel(320 + 10, 168 + 10), 32 + 11);
  // The ship, picture 40 of sheet A, at cell (0, 2): 16 pixels of it lie inside the clip.
  EXPECT_EQ(p.GetPixel(16 + 2, 2 * 32 + 8 + 10), 32 + 1 + 40 % 15);
}

TEST_F(O1EngineStart, EventsShowTheirPageAndPictures) {
  // A sheet picture, a map-pattern picture and an invisible one on the start screen.
  Game.Events[0]
      .Event(O1Page::Home(0, 3 * 20 + 4, 7, 0, 0))
      .Event(O1Page::Home(0, 3 * 20 + 6, 64 + 3, 0, 0))
      .Event(O1Page::Home(0, 3 * 20 + 8, 99, 0, 0));
  StartToTitle();
  NewGameFromTheTitle();
  Frames(2);
  const TSurface& p = Picture();
  const int y = 3 * 32 + 8 + 12;
  EXPECT_EQ(p.GetPixel(4 * 32 + 12, y), 32 + 1 + 7 % 15);  // a figure of sheet picture 7
  EXPECT_EQ(p.GetPixel(6 * 32 + 12, y), 32 + 18 % 16);     // map pattern 18, entry 3 of the table
  EXPECT_EQ(p.GetPixel(8 * 32 + 12, y), 34);               // invisible: the map shows
  EXPECT_EQ(Engine()->EventFiles[0].Count, 3);
  EXPECT_EQ(Engine()->EventFiles[0].Events[1].Page, 1);
}

TEST_F(O1EngineStart, AReturnToTheTitleStopsTheMusicAndTheNextNewGameStartsAfresh) {
  StartToTitle();
  NewGameFromTheTitle();
  TOrvane1* e = Engine();
  e->Flags[3] = 1;
  e->Gold = 5;
  e->Tint = 2;
  e->InventoryCount = 4;
  e->Riding = 1;
  e->SetPlayerPosition(MakeWorldPos(100, 100));
  e->ReturnToTitle();
  EXPECT_EQ(Form->CurrentBGM, "(OFF)");
  EXPECT_FALSE(Form->OnStep.Assigned());
  EXPECT_EQ(e->EngineState, TOrvane1::StateTitle);
  Frames(40);
  NewGameFromTheTitle();
  EXPECT_EQ(e->Flags[3], 0);
  EXPECT_EQ(e->Gold, 100);
  EXPECT_EQ(e->Tint, 255);
  EXPECT_EQ(e->InventoryCount, 0);
  EXPECT_EQ(e->Riding, 0);
  EXPECT_EQ(PosX(e->PlayerPos), 10);
  EXPECT_EQ(PosY(e->PlayerPos), 5);
  EXPECT_EQ(Form->CurrentBGM, "\\bgm\\bgm01");
}

}  // namespace
