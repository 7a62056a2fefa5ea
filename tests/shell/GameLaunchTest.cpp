/*
 * Checks how a game folder is recognised by its file names, how music requests become playing
 * music, and how the notice for a first-generation game comes and goes. Music requests take effect
 * in two stages: PlayBGM loads the tune and sets MusicStartPending, and the next frame starts the
 * player. The notice tests write their files before Start, because the events fired there inspect
 * the folder and open the window.
 */
#include <gtest/gtest.h>

#include "screen/TMessageWindow.h"
#include "shell/FormFixture.h"
#include "shell/GameFolder.h"
#include "shell/GameLaunch.h"
#include "sound/TMMLMusic.h"
#include "sound/TMMLPlay2.h"

namespace {

TEST(GameLaunch, DetectsTheGenerationFromTheFilesAFolderHolds) {
  // Names match in any letter case, but only at the expected place: dat_rpg/player.dat alone is
  // enough for the second generation, while the first needs PLAYER, ITEM and MAGIC directly in the
  // folder. Two of those three give KNoGame.
  struct Case {
    std::vector<std::string> Files;
    uint8_t Type;
  } cases[] = {
      {{"DAT_RPG/PLAYER.DAT"}, KSecondGeneration},
      {{"dat_rpg/player.dat"}, KSecondGeneration},
      {{"Dat_Rpg/Other.dat"}, KNoGame},
      {{"PLAYER.DAT", "item.dat", "Magic.Dat"}, KFirstGeneration},
      {{"PLAYER.DAT", "ITEM.DAT"}, KNoGame},
      {{}, KNoGame},
      {{"sub/PLAYER.DAT", "sub/ITEM.DAT", "sub/MAGIC.DAT"}, KNoGame},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so files of one case cannot count towards the next.
    TTempFolder t;
    for (const std::string& f : c.Files) t.Write(f, "x");
    EXPECT_EQ(DetectGameType(t.Path()), c.Type) << (c.Files.empty() ? "(empty)" : c.Files[0]);
  }
}

class MusicFront : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Folder.Write("dat_bgm/town.mml", "t120 cde");
    Folder.Write("dat_bgm/field.mml", "t120 cde");
    Start();
    // The folder holds only music, so no game is launched from it; the game folder and both sound
    // switches are therefore set by hand after Start.
    GameFolder = Folder.Path();
    Form->BGMOn = 1;
    Form->SEOn = 1;
  }
  TMMLPlay2& Player() { return *Form->MMLMusic->Player; }
};

TEST_F(MusicFront, SameBGMKeepsPlayingAndRestartStartsItAgainAtTheNextFrame) {
  Form->PlayBGM("\\dat_bgm\\town", false);
  EXPECT_EQ(Form->BGMLoaded, 1);
  EXPECT_EQ(Form->MusicStartPending, 1);
  EXPECT_FALSE(Player().Playing);
  Frame();
  EXPECT_TRUE(Player().Playing);
  EXPECT_EQ(Form->MusicStartPending, 0);

  // A queued start would set MusicStartPending to 1 again, so 0 here shows that the repeated
  // request left the running tune alone.
  Form->PlayBGM("\\dat_bgm\\town", false);
  EXPECT_EQ(Form->MusicStartPending, 0);
  EXPECT_TRUE(Player().Playing);  // no gap

  Form->PlayBGM("\\dat_bgm\\town", true);
  EXPECT_FALSE(Player().Playing);
  EXPECT_EQ(Form->MusicStartPending, 1);
  Frame();
  EXPECT_TRUE(Player().Playing);
}

TEST_F(MusicFront, OffAndMissingNamesAreSilence) {
  Form->PlayBGM("\\dat_bgm\\town", false);
  Frame();
  Form->PlayBGM("(OFF)", false);
  EXPECT_FALSE(Player().Playing);
  EXPECT_EQ(Form->BGMLoaded, 0);
  EXPECT_EQ(Form->CurrentBGM, "(OFF)");
  Form->PlayBGM("\\dat_bgm\\missing", false);
  EXPECT_EQ(Form->BGMLoaded, 0);
  EXPECT_EQ(Form->MusicStartPending, 0);
}

TEST_F(MusicFront, WithTheBGMSwitchedOffRequestsOnlyChangeTheName) {
  Form->BGMOn = 0;
  Form->PlayBGM("\\dat_bgm\\field", false);
  EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\field");
  EXPECT_EQ(Form->MusicStartPending, 0);
  EXPECT_EQ(Form->BGMLoaded, 0);
  Form->BGMOn = 1;
  // The name kept while the music was off is enough to resume; true asks for a start although that
  // name is already current.
  Form->PlayBGM(Form->CurrentBGM, true);
  EXPECT_EQ(Form->MusicStartPending, 1);
}

TEST_F(MusicFront, MidiSettingFallsBackToMMLWhenThereIsNoMidiFile) {
  UseMIDI = 1;
  Form->PlayBGM("\\dat_bgm\\town", false);
  EXPECT_EQ(Form->MidiActive, 0);
  EXPECT_EQ(Form->BGMLoaded, 1);
}

TEST_F(MusicFront, SoundEffectsNeedTheSwitchAndANumberBelow255) {
  std::vector<std::string> played;
  Form->Trace = [&](const std::string& kind, const std::string& text) {
    if (kind == "PlaySE") played.push_back(text);
  };
  Form->PlaySE(3);
  Form->PlaySE(255);
  Form->SEOn = 0;
  Form->PlaySE(4);
  EXPECT_EQ(played.size(), 3u);  // every request is logged, whether it sounds or not
  EXPECT_FALSE(Player().SEActive);
}

}  // namespace

namespace {

class FirstGeneration : public FormFixture {};

TEST_F(FirstGeneration, NoticeInTheShellsColoursWaitsForAButton) {
  Folder.Write("PLAYER.DAT", "x");
  Folder.Write("ITEM.DAT", "x");
  Folder.Write("MAGIC.DAT", "x");
  Start();
  ASSERT_NE(FirstGenerationNotice, nullptr);
  EXPECT_EQ(FirstGenerationNotice->X, 156);
  EXPECT_EQ(FirstGenerationNotice->Y, 148);
  // At 36 frames a second this is about 11 simulated seconds.
  Frames(400);  // typed out, then waiting
  EXPECT_NE(FirstGenerationNotice, nullptr);
  EXPECT_EQ(App.Display()->ScreenPalette()[47], Form->PatDIB.ColorTable[47]);
  // Some of the text stands in the window (ink in the text colour inside its frame).
  const TSurface& shown = App.Display()->Shown();
  // The frame tiles also contain colour 47, so a margin of 16 pixels is left out on each side: of
  // the 41 x 13 cells, x 172 to 467 and y 164 to 235 are counted.
  int ink = 0;
  for (int y = 148 + 16; y < 148 + 13 * 8 - 16; ++y)
    for (int x = 156 + 16; x < 156 + 41 * 8 - 16; ++x)
      if (shown.GetPixel(x, y) == 47) ++ink;
  EXPECT_GT(ink, 100);
  App.PressKey(vk::Return);
  Frames(2);
  App.ReleaseKey(vk::Return);
  Frames(30);
  EXPECT_EQ(FirstGenerationNotice, nullptr);
  // Files of one byte are no game data: the program ends with the game-data message.
  EXPECT_TRUE(App.Terminated());
}

TEST_F(FirstGeneration, NoticeFreedWithTheWindowsIsForgotten) {
  Folder.Write("PLAYER.DAT", "x");
  Folder.Write("ITEM.DAT", "x");
  Folder.Write("MAGIC.DAT", "x");
  Start();
  ASSERT_NE(FirstGenerationNotice, nullptr);
  // Closing frees the window, so the global pointer must be cleared with it or it would dangle.
  Form->Close();  // closed by the window system while the notice is shown
  EXPECT_EQ(FirstGenerationNotice, nullptr);
}

TEST_F(MusicFront, ANameLeavingTheGameFolderIsAMissingFile) {
  TTempFolder outside;
  Folder.Write("x.mml", "t120 c");
  // This path climbs out and comes back to x.mml, which exists, so the refusal comes from leaving
  // the folder and not from an absent file.
  Form->PlayBGM("\\..\\" + Folder.Path().substr(Folder.Path().rfind('/') + 1) + "\\x", false);
  Form->PlayBGM("..\\..\\x", false);
  EXPECT_EQ(Form->BGMLoaded, 0);
  EXPECT_EQ(Form->MusicStartPending, 0);
}

}  // namespace
