// The way into a battle read back from the headless picture and palette, and the set-up of the
// enemy row and the combat records.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "shell/PaletteBuilders.h"
#include "shell/Settings.h"
#include "tests/gen2/battle/BattleFixture.h"

namespace {

using namespace battle;

class BattleStart : public BattleFixture {
 protected:
  const TPaletteTable& Shown() const { return App.Display()->ScreenPalette(); }
  static TRGBQuad Header(int tint, int i) {
    return RGB(static_cast<uint8_t>(i * 17), static_cast<uint8_t>(tint * 17),
               static_cast<uint8_t>((15 - tint) * 17));
  }
};

TEST_F(BattleStart, FlashWipeAndFadeShowOnThePictureAndPalette) {
  Frames(40);  // the map has faded in
  ASSERT_EQ(Form->OnKey, MakeHook<&TOrvane2::MapKey>(Engine));
  const TPaletteTable mapPalette = Shown();
  const TPaletteTable base = Form->BasePalette;
  Engine->RequestBattle(LargeAndSmall, Background, 1, 0);
  TPaletteTable white;
  MakeFlashPalette(RGB(255, 255, 255), 160, mapPalette, white);
  Frame();  // the field tick sees the request; the frame shows the first flash
  ASSERT_EQ(Form->OnFlashEnd, MakeHook<&TOrvane2::StartShutterWipe>(Engine));
  EXPECT_EQ(Engine->SavedBasePalette, base);
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_FALSE(Form->OnMouse.Assigned());

  // Three white flashes: the game colours alternate between the white mix and the map's colours.
  int flashFrames = 1;
  std::vector<bool> lit{Shown()[40] == white[40]};
  while (Form->OnFlashEnd.Assigned() && flashFrames < 20) {
    Frame();
    ++flashFrames;
    lit.push_back(Shown()[40] == white[40]);
  }
  EXPECT_EQ(flashFrames, 6);
  EXPECT_EQ(lit, (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(Shown()[40], mapPalette[40]);

  // The wipe: 8 lines a tick, even rows from the top and odd rows from the bottom, x 16 to 623.
  const TSurface before = Picture();
  ASSERT_EQ(Form->OnStep, MakeHook<&TOrvane2::ShutterWipeTick>(Engine));
  for (int tick = 1; tick <= 25; ++tick) {
    Frame();
    const int lines = 8 * tick;
    for (int n : {0, lines - 1, lines, 199}) {
      for (int y : {2 * n, 399 - 2 * n}) {
        SCOPED_TRACE(testing::Message() << "tick " << tick << " row " << y);
        const bool blank = n < lines;
        EXPECT_EQ(Picture().GetPixel(16, y), blank ? 0 : before.GetPixel(16, y));
        EXPECT_EQ(Picture().GetPixel(623, y), blank ? 0 : before.GetPixel(623, y));
        EXPECT_EQ(Picture().GetPixel(15, y), before.GetPixel(15, y));
        EXPECT_EQ(Picture().GetPixel(624, y), before.GetPixel(624, y));
      }
    }
  }
  int lit16to623 = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 16; x < 624; ++x) lit16to623 += Picture().GetPixel(x, y) != 0;
  EXPECT_EQ(lit16to623, 0);

  // The next tick fades to black at speed 256: two frames.
  const TPaletteTable beforeFade = Shown();
  Frame();
  EXPECT_EQ(Engine->SavedDisplayPalette, beforeFade);
  EXPECT_FALSE(Form->OnStep.Assigned());
  EXPECT_FALSE(Form->OnDraw.Assigned());
  EXPECT_EQ(Form->OnFadeEnd, MakeHook<&TOrvane2::BattleBegin>(Engine));
  Frame();
  EXPECT_EQ(Shown()[40], TRGBQuad{});
  EXPECT_EQ(Form->OnDraw, MakeHook<&TOrvane2::DrawBattleScene>(Engine));
  EXPECT_EQ(Form->OnFadeEnd, MakeHook<&TOrvane2::BattleOpened>(Engine));

  // Set up behind the black screen, then eight frames of fade-in at speed 64 open the battle.
  int fadeFrames = 0;
  while (!InBattle() && fadeFrames < 20) {
    Frame();
    ++fadeFrames;
  }
  EXPECT_EQ(fadeFrames, 8);
  // The last picture loaded (the small enemy in slot 1) gave the battle its colours.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Shown()[32 + i], Header(2, i)) << i;
}

TEST_F(BattleStart, TheSceneShowsBackgroundAndEnemiesOnTheirBaseline) {
  OpenBattle(LargeAndSmall);
  Frame();
  const TSurface& s = Picture();
  // Large at x 192 (y 104), small at x 368 (y 136): both stand on y 232.
  EXPECT_EQ(s.GetPixel(100, 100), 46);
  EXPECT_EQ(s.GetPixel(100, 392), 46);          // below the windows of the lower band
  EXPECT_EQ(s.GetPixel(5, 110), 33);            // background colour 1
  EXPECT_EQ(s.GetPixel(191, 150), 33);          // left of the large enemy
  EXPECT_EQ(s.GetPixel(192, 104), 35);          // the large enemy's top-left
  EXPECT_EQ(s.GetPixel(351, 231), 35);          // and its bottom-right
  EXPECT_EQ(s.GetPixel(368 + 1, 136 + 1), 33);  // the small enemy's clear corner shows the background
  EXPECT_EQ(s.GetPixel(368 + 8, 136 + 8), 34);
  EXPECT_EQ(s.GetPixel(447, 231), 34);
  EXPECT_EQ(s.GetPixel(448, 231), 33);
  EXPECT_EQ(s.GetPixel(400, 232), 46);
  // The battle message window: 64 x 12 cells, centred at the top, opaque, with the encounter words.
  TMessageWindow* w = Engine->BattleMessageWindow;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Width, 64);
  EXPECT_EQ(w->Height, 12);
  EXPECT_EQ(w->X, (640 - 512) / 2);
  EXPECT_EQ(w->Y, 0);
  EXPECT_EQ(w->Pause, 48);
  EXPECT_EQ(w->Speed, 1);
  EXPECT_FALSE(w->Translucent);
}

struct RowCase {
  unsigned Group;
  std::array<int, 5> X;  // -1 not in the battle
  std::array<int, 5> Y;
};

TEST_F(BattleStart, TheGroupIsLaidOutInARowCentredWithGaps) {
  const RowCase cases[] = {
      {FiveSmall, {88, 184, 280, 376, 472}, {136, 136, 136, 136, 136}},
      {FourLarge, {64, 240, 416, -1, -1}, {104, 104, 104, 0, 0}},
      {LargeAndSmall, {192, 368, -1, -1, -1}, {104, 136, 0, 0, 0}},
      {Empty, {-1, -1, -1, -1, -1}, {0, 0, 0, 0, 0}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.Group);
    Engine->BattleGroup = static_cast<uint8_t>(c.Group);
    Engine->SetupEnemies();
    std::vector<uint8_t> living;
    for (int slot = 0; slot < 5; ++slot) {
      const TBattleEnemy& e = Engine->BattleEnemies[static_cast<std::size_t>(slot)];
      EXPECT_EQ(e.Present != 0, c.X[slot] >= 0) << slot;
      EXPECT_EQ(e.Visible != 0, c.X[slot] >= 0) << slot;
      if (c.X[slot] < 0) continue;
      living.push_back(static_cast<uint8_t>(slot));
      EXPECT_EQ(e.X, c.X[slot]) << slot;
      EXPECT_EQ(e.Y, c.Y[slot]) << slot;
    }
    living.resize(5, 255);
    EXPECT_EQ(std::vector<uint8_t>(Engine->LivingEnemies.begin(), Engine->LivingEnemies.end()), living);
  }
  // A large enemy that does not fit leaves room for a small one after it.
  Engine->EnemyGroups[12].Enemies[0] = Large;
  Engine->EnemyGroups[12].Enemies[1] = Large;
  Engine->EnemyGroups[12].Enemies[2] = Large;
  Engine->EnemyGroups[12].Enemies[3] = Large;
  Engine->EnemyGroups[12].Enemies[4] = Small;
  Engine->BattleGroup = 12;
  Engine->SetupEnemies();
  EXPECT_EQ(Engine->BattleEnemies[3].Present, 0);
  EXPECT_EQ(Engine->BattleEnemies[4].Present, 1);
  EXPECT_EQ(Engine->BattleEnemies[4].X, 528 + (640 - 608) / 2);
}

TEST_F(BattleStart, EnemyRecordsComeFromTheDatabase) {
  Engine->BattleGroup = LargeAndSmall;
  Engine->SetupEnemies();
  const TBattleEnemy& large = Engine->BattleEnemies[0];
  const TBattleEnemy& small = Engine->BattleEnemies[1];
  EXPECT_EQ(small.EnemyNumber, Small);
  EXPECT_EQ(small.HP, 40);
  EXPECT_EQ(small.MaxHP, 40);
  EXPECT_EQ(small.MP, 5);
  EXPECT_EQ(small.MaxMP, 5);
  EXPECT_EQ(std::vector<int>({small.Attack, small.Defense, small.Magic, small.Agility}),
            std::vector<int>({11, 12, 13, 14}));
  EXPECT_EQ(std::vector<int>({small.BaseAttack, small.BaseDefense, small.BaseMagic, small.BaseAgility}),
            std::vector<int>({11, 12, 13, 14}));
  EXPECT_EQ(small.Status, 0);
  EXPECT_EQ(small.Charged, 0);
  EXPECT_EQ(small.ForcedSpell, 255);
  // Codes 1, 2, 3 at indexes 0, 3, 19 give half, immune and double; the rest are normal.
  for (int i = 0; i < 20; ++i) {
    const int expected = i == 0 ? 32 : i == 3 ? 0 : i == 19 ? 128 : 64;
    EXPECT_EQ(small.Resistances[static_cast<std::size_t>(i)], expected) << i;
  }
  EXPECT_EQ(small.ActionsPerRound, 1);
  EXPECT_EQ(small.CounterSpell, 255);
  EXPECT_EQ(small.Properties, (std::array<uint8_t, 5>{}));
  // Kinds 12 and 13 together act three times; 14 and 17 set the counter spells; 8 and 9 the
  // revive and boss flags; 21 is ignored.
  EXPECT_EQ(large.MP, 9999);
  EXPECT_EQ(large.ActionsPerRound, 3);
  EXPECT_EQ(large.CounterSpell, 7);
  EXPECT_EQ(large.ElementCounterSpells, (std::array<uint8_t, 6>{255, 255, 9, 255, 255, 255}));
  EXPECT_EQ(large.Properties, (std::array<uint8_t, 5>{0, 1, 1, 0, 0}));
  // Kind 12 alone: twice a round.
  Engine->Enemies[Large].Actions[1].Kind = 0;
  Engine->SetupEnemies();
  EXPECT_EQ(Engine->BattleEnemies[0].ActionsPerRound, 2);
}

TEST_F(BattleStart, MembersFightWithTheirEquipmentAndArmourHalvesItsElements) {
  ASSERT_TRUE(Engine->AddPartyMember(1));
  TItemData& sword = Engine->Items[3];
  TItemData& armour = Engine->Items[4];
  TItemData& shield = Engine->Items[5];
  ASSERT_EQ(sword.Kind, 1);
  ASSERT_EQ(armour.Kind, 2);
  ASSERT_EQ(shield.Kind, 3);
  sword.Elements = 0x3F;  // a weapon's elements are its attack's, not a defence
  armour.Elements = 0x05;
  shield.Elements = 0x04;
  TCharacterData& hero = Character(0);
  hero.Equipment = {3, 4, 5, 255, 255};
  hero.HP = 17;
  hero.MP = 3;
  hero.Status = 0x01;
  Engine->LastAutoTarget = 2;
  Engine->SetupPartyCombatants();
  const TBattleMember& m = Engine->BattleMembers[0];
  EXPECT_EQ(m.Attack, Engine->GetMemberAttack(0));
  EXPECT_EQ(m.Attack, hero.Attack + sword.AttackBonus + armour.AttackBonus + shield.AttackBonus);
  EXPECT_EQ(m.Defense, hero.Defense + sword.DefenseBonus + armour.DefenseBonus + shield.DefenseBonus);
  EXPECT_EQ(m.BaseAttack, m.Attack);
  EXPECT_EQ(m.BaseDefense, m.Defense);
  EXPECT_EQ(m.Magic, Engine->GetMemberMagic(0));
  EXPECT_EQ(m.Agility, Engine->GetMemberAgility(0));
  EXPECT_EQ(m.HP, 17);
  EXPECT_EQ(m.MP, 3);
  EXPECT_EQ(m.Status, 0x01);
  // Element 2 is named twice and still only halved once.
  const std::array<uint8_t, 20> expected{64, 64, 64, 64, 64, 64, 64, 64, 64, 64,
                                         64, 64, 64, 64, 32, 64, 32, 64, 64, 64};
  EXPECT_EQ(m.Resistances, expected);
  EXPECT_EQ(Engine->BattleMembers[1].HP, Character(1).HP);
  EXPECT_EQ(Engine->BattleMembers[1].Resistances[14], 64);
  EXPECT_EQ(Engine->BattleMembers[2].HP, 0);
  EXPECT_EQ(Engine->LastAutoTarget, 255);
}

TEST_F(BattleStart, AGroupWithoutEnemiesIsWonAsSoonAsTheFadeInEnds) {
  const int32_t gold = Engine->Player.Gold;
  OpenBattle(Empty);
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
  // Without enemy pictures the background's colours are the battle's.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Engine->BattleColours[static_cast<std::size_t>(i)], Header(1, i)) << i;
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Engine->Player.Gold, gold);
  // Fallen enemies are present, so the party command comes (here: the party runs).
  OpenBattle(AllFallen);
  EXPECT_EQ(Engine->BattleEnemies[0].Present, 1);
  EXPECT_EQ(Engine->LivingEnemies[0], 255);
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Escaped);
}

}  // namespace
