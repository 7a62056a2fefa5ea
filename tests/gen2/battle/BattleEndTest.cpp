// The end of a battle: the victory's texts and rewards, level-ups and the one drop, defeat with
// and without the event's leave to lose, the party running, and the way back to the map.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "shell/Settings.h"
#include "tests/gen2/battle/BattleFixture.h"

namespace {

using namespace battle;

// Adds the expected strings and end states that these tests share. A test opens a battle, puts HP
// and statuses in place by hand, calls BattleVictory or BattleDefeat directly instead of fighting,
// and checks the typed text before ReadToMap reads it away.
class BattleEnd : public BattleFixture {
 protected:
  std::string Term(int n) const { return Engine->Terms[static_cast<std::size_t>(n)]; }
  // Term 68 comes from the loaded game data, so the tests follow its wording, while the control
  // codes around it must match exactly.
  std::string VictoryWords() const { return "\\>" + Term(68) + "\\.\\.\r"; }
  // Usable only while the battle is open: BattleMessageWindow is null once the map is back, so
  // check the text before ReadToMap.
  const std::string& Typed() const { return Engine->BattleMessageWindow->Text; }
  // A map that is gone is not enough; the step hook must be released and the title's surface must
  // exist as well.
  bool AtTitle() const { return !Engine->Map.HasMap() && !Form->OnStep.Assigned() && Engine->TitleSurface; }
  // No level can be gained, so no level-up line joins the texts.
  void CapLevels() {
    // MaxLevel is set to the present level, so even the 9999999 points of the FiveRich battle add
    // no level-up line. Call it before BattleVictory, which gives the rewards at once.
    for (std::size_t p = 0; p < Engine->PartyCount(); ++p)
      Character(static_cast<int>(p)).MaxLevel = Character(static_cast<int>(p)).Level;
  }
};

TEST_F(BattleEnd, VictoryPaysEveryoneStandingTheWholeExperienceTheGoldAndOneDrop) {
  ASSERT_TRUE(Engine->AddPartyMember(1));
  TCharacterData& hero = Character(0);
  TCharacterData& mira = Character(1);
  // Sixty points short of the next level, so the battle's 100 points must cross it whatever the
  // level table holds. The starting values below are read after this change.
  hero.Exp = Engine->GetLevelExp(0, hero.Level + 1) - 60;
  const int heroLevel = hero.Level, heroExp = hero.Exp, miraExp = mira.Exp;
  const int32_t gold = Engine->Player.Gold;
  Frames(40);
  // A copy, because opening the battle replaces BasePalette; the same copy later proves that the
  // map's colours returned.
  const TPaletteTable mapBase = Form->BasePalette;
  OpenBattle(TwoDrops);
  EXPECT_NE(Form->BasePalette, mapBase);
  Engine->BattleMembers[0].HP = 9;
  // Of these four bits only 0x01 may reach the party; 0x04, 0x08 and 0x10 end with the battle.
  Engine->BattleMembers[0].Status = 0x01 | 0x04 | 0x08 | 0x10;
  // Only the HP is cleared here. The 0x40 expected in her status afterwards has to be set by the
  // battle's end itself.
  Engine->BattleMembers[1].HP = 0;
  Engine->BattleVictory();
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
  // Each standing member gets the full 100 points, not a share of them, and the text names one
  // drop although two enemies carry one.
  EXPECT_EQ(Typed(), VictoryWords() + "\\>" + SJ(u8"それぞれ") + "100" + SJ(u8"の経験値を獲得！") + "\r" +
                         SJ(u8"\\>お金を") + "20" + Term(11) + SJ(u8"手に入れた！") + "\\!" + "\\<\\/\\<\\/" +
                         "\\<\\>" + hero.Name + SJ(u8"はレベルアップ！\\!") + "\\<\\>DROPA" +
                         SJ(u8"を手に入れた！\\!"));
  // Rewards are given at once; the texts are then read to the end.
  EXPECT_EQ(Engine->Player.Gold, gold + 20);
  EXPECT_EQ(hero.Exp, heroExp + 100);
  EXPECT_GT(hero.Level, heroLevel);
  EXPECT_EQ(mira.Exp, miraExp);
  EXPECT_TRUE(Engine->HasItem(DropA));
  EXPECT_FALSE(Engine->HasItem(DropB));
  ASSERT_TRUE(ReadToMap());

  // HP, MP and the lasting statuses go back into the party; a member at 0 HP is dead.
  EXPECT_EQ(hero.HP, 9);
  EXPECT_EQ(hero.Status, 0x01);
  EXPECT_EQ(mira.HP, 0);
  EXPECT_EQ(mira.Status, 0x40);
  // The map is back with its picture, colours, music and input; the battle's windows are gone.
  EXPECT_EQ(Form->OnDraw, MakeHook<&TOrvane2::DrawMap>(Engine));
  EXPECT_EQ(Form->BasePalette, mapBase);
  for (int i = 32; i < 48; ++i) EXPECT_EQ(App.Display()->ScreenPalette()[i], Engine->SavedDisplayPalette[i]);
  EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\" + Engine->CurrentBGM);
  EXPECT_EQ(TranslucentWindows, WindowTranslucency > 0 ? 1 : 0);
  EXPECT_EQ(Engine->BattleMessageWindow, nullptr);
  EXPECT_TRUE(Form->WindowList.empty());
  // Input may return a few frames after the map does, so the key hook is awaited for up to 5
  // frames.
  EXPECT_TRUE(FramesUntil([this] { return Form->OnKey == MakeHook<&TOrvane2::MapKey>(Engine); }, 5));
}

TEST_F(BattleEnd, VictoryTextsFollowTheRewards) {
  CapLevels();
  struct Case {
    unsigned Group;
    std::string Text;
  };
  // Experience alone ends in a longer verb form than experience followed by gold, and with no
  // reward the closing code follows the victory words directly. With a single member the word for
  // "each" is left out.
  const Case cases[] = {
      {FiftyExp, VictoryWords() + "\\>50" + SJ(u8"の経験値を獲得した！") + "\r\\!"},
      {NoReward, VictoryWords() + "\\!"},
      {OneSmall, VictoryWords() + "\\>30" + SJ(u8"の経験値を獲得！") + "\r" + SJ(u8"\\>お金を") + "20" +
                     Term(11) + SJ(u8"手に入れた！") + "\\!" + "\\<\\/\\<\\/\\<\\>DROPA" +
                     SJ(u8"を手に入れた！\\!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Group);
    OpenBattle(c.Group);
    Engine->BattleVictory();
    EXPECT_EQ(Typed(), c.Text);
    // The cases share one engine, so each battle must be back on the map before the next one
    // opens.
    ASSERT_TRUE(ReadToMap());
  }
}

TEST_F(BattleEnd, AFullInventoryLetsTheNextEnemyDrop) {
  CapLevels();
  // After 99 pieces DropA takes no more, so the drop passes to the next enemy's DropB. With room
  // left, the same group gives DropA.
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(Engine->AddItem(DropA));
  OpenBattle(TwoDrops);
  Engine->BattleVictory();
  EXPECT_NE(Typed().find("DROPB"), std::string::npos);
  EXPECT_EQ(Typed().find("DROPA"), std::string::npos);
  EXPECT_TRUE(Engine->HasItem(DropB));
  ASSERT_TRUE(ReadToMap());
}

TEST_F(BattleEnd, RewardsTooLargeForThirtyTwoBitsStopAtTheLargestValue) {
  CapLevels();
  OpenBattle(FiveRich);
  Engine->BattleVictory();
  const int32_t top = std::numeric_limits<int32_t>::max();
  // The sums for five enemies stop at 2147483647 instead of wrapping to a negative number, and the
  // text shows that limit.
  EXPECT_EQ(Typed(), VictoryWords() + "\\>" + std::to_string(top) + SJ(u8"の経験値を獲得！") + "\r" +
                         SJ(u8"\\>お金を") + std::to_string(top) + Term(11) + SJ(u8"手に入れた！") + "\\!");
  EXPECT_EQ(Engine->Player.Gold, top);
  // Stored experience has a lower limit of its own, so the member holds less than the text
  // announces.
  EXPECT_EQ(Character(0).Exp, 9999999);
  ASSERT_TRUE(ReadToMap());
}

TEST_F(BattleEnd, ADefeatTheEventDoesNotAllowEndsTheGame) {
  OpenBattle(OneSmall);
  Engine->BattleMembers[0].HP = 0;
  Engine->BattleDefeat();
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Lost);
  EXPECT_EQ(Typed(), Term(69) + "\\.\\!");
  // Stops while the fade is still running; its speed can be checked only before BattleGameOver
  // leads on to the title.
  ASSERT_TRUE(ReadUntil([this] { return Form->OnFadeEnd == MakeHook<&TOrvane2::BattleGameOver>(Engine); }));
  EXPECT_EQ(Form->FadeSpeed, 32);
  ASSERT_TRUE(FramesUntil([this] { return AtTitle(); }, 40));
  // This way out never passes through the map, so it has to release the battle's window and
  // surfaces itself.
  EXPECT_EQ(Engine->BattleMessageWindow, nullptr);
  EXPECT_EQ(Engine->BattleBackgroundSurface, nullptr);
  EXPECT_EQ(Engine->EnemySurfaces[0], nullptr);
}

TEST_F(BattleEnd, ADefeatTheEventAllowsLeavesTheFirstMemberStanding) {
  ASSERT_TRUE(Engine->AddPartyMember(1));
  // The last argument is the event's leave to lose; without it the same defeat ends at the title.
  OpenBattle(OneSmall, Background, true);
  Engine->BattleMembers[0].HP = 0;
  Engine->BattleMembers[0].Status = 0x40 | 0x01;
  Engine->BattleMembers[1].HP = 0;
  Engine->BattleMembers[1].Status = 0x40;
  Engine->BattleDefeat();
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Lost);
  // The first member gets 1 HP and loses 0x40 but keeps 0x01, so somebody can walk the map. The
  // second stays dead.
  EXPECT_EQ(Character(0).HP, 1);
  EXPECT_EQ(Character(0).Status, 0x01);
  EXPECT_EQ(Character(1).HP, 0);
  EXPECT_EQ(Character(1).Status, 0x40);
}

TEST_F(BattleEnd, ADefeatOfImmobileMembersKeepsTheirHP) {
  OpenBattle(OneSmall, Background, true);
  Engine->BattleMembers[0].HP = 5;
  // A defeat without anyone at 0 HP: the member cannot move but still has 5. The raise to 1 HP
  // must not overwrite that value.
  Engine->BattleMembers[0].Status = 0x20;
  Engine->BattleDefeat();
  EXPECT_EQ(Engine->BattleMembers[0].HP, 5);
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Character(0).HP, 5);
  EXPECT_EQ(Character(0).Status, 0x20);
}

TEST_F(BattleEnd, ThePartyRunsAndTheMapMusicReturns) {
  // Taken before the battle opens, because the battle's music replaces CurrentBGM.
  const std::string mapMusic = Form->CurrentBGM;
  OpenBattle(FiveSmall);
  EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\" + Engine->Player.BattleBGM);
  // No command is chosen here; ReadToMap alone brings the undecided battle to an escape.
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Escaped);
  EXPECT_EQ(Form->CurrentBGM, mapMusic);
  EXPECT_EQ(Character(0).HP, Character(0).MaxHP);
}

TEST_F(BattleEnd, MissingPicturesLeaveTheSurfacesAsTheyWere) {
  OpenBattle(OneSmall);
  ASSERT_TRUE(ReadToMap());
  const std::array<TRGBQuad, 16> colours = Engine->BattleColours;
  // Neither this group nor background 65535 has a picture, so the size, pixels and colours checked
  // below are those left by the first battle.
  OpenBattle(Unpictured, 65535);
  ASSERT_NE(Engine->EnemySurfaces[0], nullptr);
  EXPECT_EQ(Engine->EnemySurfaces[0]->Width(), 80);
  EXPECT_EQ(Engine->EnemySurfaces[0]->GetPixel(40, 40), 34);
  EXPECT_EQ(Engine->BattleBackgroundSurface->GetPixel(40, 40), 33);
  EXPECT_EQ(Engine->BattleColours, colours);
  ASSERT_TRUE(ReadToMap());
}

TEST_F(BattleEnd, WalkingTheDemoFieldMeetsARandomBattleAndPlayGoesOn) {
  Engine->ChangeMap(1);
  Engine->SetPlayerPosition(2, 2);
  Engine->EnableMapInput();
  const TMapHeader& header = Engine->Map.MapData->Header();
  ASSERT_GT(header.EncounterRate, 0);
  uint8_t button = 3;  // right, back and forth along the top row of grass
  int steps = 0;
  // The limit of 400 steps keeps a field without encounters from hanging the test; the wait for
  // the battle below then fails instead.
  while (!Engine->BattleRequest && !InBattle() && steps < 400) {
    // A step counts only when the map takes keys. Frames spent moving between cells run through
    // Frame without using up the limit.
    if (Form->OnKey == MakeHook<&TOrvane2::MapKey>(Engine)) {
      if (Engine->Player.X >= 18) button = 2;
      if (Engine->Player.X <= 2) button = 3;
      Engine->MapKey(button, 0);
      ++steps;
    }
    Frame();
  }
  // The loop can end on a mere request, so the battle itself may still need some frames to open.
  ASSERT_TRUE(FramesUntil([this] { return InBattle(); }));
  const int x = Engine->Player.X, y = Engine->Player.Y;
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Engine->Player.X, x);
  EXPECT_EQ(Engine->Player.Y, y);
  ASSERT_TRUE(FramesUntil([this] { return Form->OnKey == MakeHook<&TOrvane2::MapKey>(Engine); }, 5));
  Engine->MapKey(1, 0);  // and walks on
  Frames(10);
  EXPECT_EQ(Engine->Player.Y, y + 1);
}

}  // namespace
