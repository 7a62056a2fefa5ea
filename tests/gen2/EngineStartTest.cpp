/*
 * Drives the whole player on a demo game written to a temporary folder: the title, a new game, the
 * return to the title, and folders whose files are missing or cut short. Inside the process, key
 * presses are timed in frames or timer ticks, and the outcome is read from the engine's state, the
 * form's hooks, the messages or the screen. Changes to the game's files come before the start, so
 * the player meets them as it loads. The last case runs the player as a separate program and
 * judges it by its exit code, its log and a screenshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gen2/DataFiles.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "platform/GamePath.h"
#include "screen/TSelectWindow.h"
#include "shell/GameFolder.h"
#include "tests/gen2/DemoFormFixture.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

class EngineStart : public DemoFormFixture {
 protected:
  // Read from the player data by the engine's own loader, so the checks follow the demo game when
  // its start values change.
  TPlayerData Expected() {
    TPlayerData p;
    LoadPlayerData(p);
    return p;
  }
};

TEST_F(EngineStart, TheTitleFadesInToItsColoursAndANewGameReachesTheStartPosition) {
  Start();
  ASSERT_NE(Engine(), nullptr);
  EXPECT_NE(Engine()->TitleSurface, nullptr);
  Frames(40);  // 512 / 16 = 32 frames of fade-in
  EXPECT_EQ(App.Display()->ScreenPalette()[40], Engine()->TitlePalette[40]);
  NewGameFromTheTitle();
  const TPlayerData expected = Expected();
  EXPECT_EQ(Engine()->Player.Map, expected.Map);
  EXPECT_EQ(Engine()->Player.X, expected.X);
  EXPECT_EQ(Engine()->Player.Y, expected.Y);
  EXPECT_EQ(Engine()->Map.CurrentMap, expected.Map);
  EXPECT_EQ(Form->OnStep, MakeHook<&TOrvane2::MapTick>(Engine()));
  EXPECT_EQ(Engine()->EncountersOn, 1);
  EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\" + expected.StartBGM);
  // Every party member starts with full HP and MP at the experience of its level.
  for (int i = 0; i < expected.PartySize; ++i) {
    const TCharacterData& c = Engine()->Player.Characters[expected.Party[i]];
    EXPECT_EQ(c.HP, c.MaxHP);
    EXPECT_EQ(c.MP, c.MaxMP);
    // Without this, HP equal to MaxHP would also hold for a character left at 0 of 0.
    EXPECT_GT(c.MaxHP, 0);
  }
}

TEST_F(EngineStart, WithoutATitlePictureTheMenuComesAtOnce) {
  std::filesystem::remove(*ResolveGamePath(Folder.Path(), "\\dat_rpg\\title.dat"));
  Start();
  ASSERT_NE(Engine(), nullptr);
  EXPECT_EQ(Engine()->TitleSurface, nullptr);
  EXPECT_NE(Engine()->SelectSlots[0], nullptr);
}

TEST_F(EngineStart, AGameOverReturnsToTheTitleAndASecondNewGameEqualsAFreshOne) {
  Start();
  NewGameFromTheTitle();
  TOrvane2* e = Engine();
  // The first game changes its world.
  e->Switches[5] = 1;
  e->Variables[3] = 9;
  e->Tint = 3;
  e->InventoryCount = 1;
  e->Inventory[0] = {4, 2};
  e->Player.Riding = 1;
  // One step off the start, so that an X left over from the first game would differ from the
  // expected one.
  e->Player.X = static_cast<uint8_t>(e->Player.X + 1);
  e->ReturnToTitle();
  EXPECT_FALSE(Form->OnStep.Assigned());
  Frames(10);
  NewGameFromTheTitle();
  const TPlayerData expected = Expected();
  EXPECT_EQ(e->Switches[5], 0);
  EXPECT_EQ(e->Variables[3], 0);
  EXPECT_EQ(e->Tint, 0);
  EXPECT_EQ(e->InventoryCount, 0);
  EXPECT_EQ(e->Player.Riding, 0);
  EXPECT_EQ(e->Player.X, expected.X);
  EXPECT_EQ(e->Player.Map, expected.Map);
  EXPECT_EQ(Form->OnStep, MakeHook<&TOrvane2::MapTick>(e));
}

TEST_F(EngineStart, LoadingASlotThatCannotBeReadLeavesTheTitle) {
  // Slot 2 gets a file of only five bytes, so the file is there but cannot be read as a save.
  Folder.Write("save2.dat", "short");
  Start();
  Press(vk::Return);
  Frames(20);
  Press(vk::Down);
  Press(vk::Return);  // "コンティニュー"
  Press(vk::Down);
  Press(vk::Return);  // "データ２"
  Frames(40);
  EXPECT_FALSE(Form->OnStep.Assigned());
  EXPECT_FALSE(Engine()->Map.HasMap());
}

TEST_F(EngineStart, EachRequiredDataFileMissingEndsInTheGameDataMessage) {
  for (const char* name : {"item.dat", "magic.dat", "mapname.dat", "word.dat", "enemy.dat", "player.dat"}) {
    SCOPED_TRACE(name);
    TTempFolder folder;
    WriteDemoGame(folder.Path());
    std::filesystem::remove(*ResolveGamePath(folder.Path(), std::string("\\dat_rpg\\") + name));
    THeadlessApplication app;
    // The global must point to this round's application while the form lives. The inner block
    // destroys the form first, and only then does the global go back to the fixture's App.
    Application = &app;
    {
      TGameForm form(app);
      form.FormCreate({folder.Path()});
      for (int i = 0; i < 200 && !app.Terminated(); ++i) {
        // The Return at tick 60 leaves the title picture and the one at 90 chooses the new game.
        // The loop stops early once the application has ended.
        if (i == 60) app.PressKey(vk::Return);
        if (i == 62) app.ReleaseKey(vk::Return);
        if (i == 90) app.PressKey(vk::Return);
        if (i == 92) app.ReleaseKey(vk::Return);
        app.FireTimer(form.MillisecondsToNextTick());
      }
    }
    // player.dat missing means the folder is no game at all; every other file ends in the message.
    if (std::string(name) == "player.dat") {
      EXPECT_TRUE(app.Messages.empty());
    } else {
      ASSERT_EQ(app.Messages.size(), 1u);
      EXPECT_EQ(SjisToUtf8(app.Messages[0]), U8(u8"ゲームデータが異常です"));
    }
    Application = &App;
  }
}

TEST_F(EngineStart, TheFieldShowsTheMapAndTheLeader) {
  Start();
  NewGameFromTheTitle();
  const TSurface& shown = App.Display()->Shown();
  // Samples every fourth pixel both ways and counts how often each palette index occurs. More than
  // three different ones rule out a blank or evenly filled screen.
  int colours[256] = {};
  for (int y = 0; y < 400; y += 4)
    for (int x = 0; x < 640; x += 4) ++colours[shown.GetPixel(x, y)];
  int distinct = 0;
  for (int c : colours) distinct += c > 0;
  EXPECT_GT(distinct, 3);
}

}  // namespace

namespace {

TEST(EngineStartDriver, MireloPlayRunsTheDemoAndLogsDebugLines) {
  TTempFolder t;
  WriteDemoGame(t.Path());
  // Debug mode 2 reports each map change on the debug log.
  t.Write("Mirelo.ini", SJ(u8"デバッグモード:SPECIAL\r\n"));
  // Each line gives a frame, a key and its direction. Return at 40 leaves the title and at 70
  // starts the new game, which leaves 68 frames after its release before the shot at 140.
  t.Write("in.txt", "40 Return down\n42 Return up\n70 Return down\n72 Return up\n");
  const std::string log = t.File("log.txt"), shot = t.File("field.bmp");
  const std::string command = std::string(MIRELO_PLAY_PATH) + " --frames 140 --input " + t.File("in.txt") +
                              " --log " + log + " --shot 140:" + shot + " " + t.Path() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("Debug MAP 0"), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("PlayBGM \\dat_bgm\\"), std::string::npos) << ss.str();
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
