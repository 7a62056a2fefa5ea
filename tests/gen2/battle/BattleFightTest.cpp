// Fighting a battle through the keys: the party command, the member commands and their targets,
// rounds in initiative order, blows, falls, escapes, poison, revivals, bosses and fleeing enemies;
// the damage formula and the random choices against their rules.
#include <gtest/gtest.h>

#include <string>

#include "gen2/TOrvane2.h"
#include "gen2/battle/PhysicalAttack.h"
#include "platform/Encoding.h"
#include "shell/Random.h"
#include "shell/Settings.h"
#include "tests/gen2/battle/BattleFixture.h"

namespace {

using namespace battle;

using BattleFight = BattleFixture;

TEST(PhysicalDamage, FollowsTheFormulaInItsOrder) {
  struct Case {
    double R;
    int64_t A, D;
    int32_t M;
    int64_t Expected;
  };
  // The cases fit (15 + 2R) * (2A - D) * M, cut to an integer and then divided by 2048, with M =
  // 64 for a normal hit. For R = 0.999, A = 10 and D = 4 that is 16.998 * 16 * 64 = 17405.95, cut
  // to 17405, and 17405 / 2048 gives 8.
  const Case cases[] = {
      {0.0, 10, 4, 64, 7},                    // 15 * 16 * 64 / 2048 = 7.5
      {0.5, 10, 4, 64, 8},                    // 16 * 16 * 64 = 16384
      {0.999, 10, 4, 64, 8},                  // 17405.9 truncated first, then divided
      {0.0, 1, 10, 64, -3},                   // -3.75 truncates toward zero
      {0.25, 50, 20, 0, 0},                   // an immune target
      {0.5, 10, 4, 256, 32},                  // a charged blow on a doubly weak target
      {0.5, 2000000000, 0, 256, 8000000000},  // wide attack values stay exact in 64 bits
  };
  for (const Case& c : cases)
    EXPECT_EQ(attack::Damage(c.R, c.A, c.D, c.M), c.Expected)
        << c.R << " " << c.A << " " << c.D << " " << c.M;
}

TEST(PhysicalDamage, ElementFactorMultipliesTheLevelsAndStopsAt128) {
  std::array<uint8_t, 20> levels{};
  // 64 is the neutral level, so only the four entries set below can move a result away from 64.
  levels.fill(64);
  levels[14] = 0;    // element 0 immune
  levels[15] = 128;  // element 1 double
  levels[16] = 128;  // element 2 double
  levels[17] = 32;   // element 3 half
  struct Case {
    std::array<uint8_t, 3> Effects;
    int32_t Expected;
  };
  // Element bits begin at 0x02 of the second byte, go on to 0x01 and then down from 0x80 of the
  // third, matching levels from index 14 on. Each set bit multiplies the factor by level / 64:
  // double and half give 64 * 2 / 2 = 64, while two doubles would give 256 and stop at 128.
  const Case cases[] = {
      {{0, 0, 0}, 64},        {{0, 0x02, 0}, 0},  // immune
      {{0, 0x01, 0}, 128},                        // double
      {{0, 0x01, 0x80}, 128},                     // two doubles still cap at 128
      {{0, 0, 0x40}, 32},                         // half
      {{0, 0x01, 0x40}, 64},                      // double and half
      {{0x80, 0, 0x10}, 64},                      // element 5 normal; byte 1 carries no element
  };
  for (const Case& c : cases) EXPECT_EQ(attack::ElementFactor(c.Effects, levels), c.Expected);
}

TEST_F(BattleFight, ABattleIsWonByKeys) {
  const int exp = Character(0).Exp;
  OpenBattle(TwoWeak);
  ASSERT_TRUE(AtPartyCommand());
  // The entries are fight, auto battle and escape, chosen below by index; debug mode adds a
  // fourth.
  ASSERT_EQ(Engine->BattleCommandWindow->Count, 3);
  Choose(0);  // fight
  ASSERT_EQ(ActiveChoice(), Engine->BattleCommandWindow);
  EXPECT_EQ(Engine->HighlightedMember, 0);
  EXPECT_EQ(Engine->BattleCommandWindow->Items[0], TermText(15));
  Choose(0);  // attack
  ASSERT_EQ(ActiveChoice(), Engine->EnemyTargetWindow);
  EXPECT_EQ(Engine->EnemyTargetWindow->Count, 2);
  EXPECT_EQ(Engine->EnemyTargetWindow->Items[1], "WEAK");
  // Both enemies have the same name, so only the slot number can show that the chosen one was hit.
  Choose(1);  // the second WEAK
  EXPECT_EQ(Engine->MemberCommands[0].Command, BattleCommand::Attack);
  EXPECT_EQ(Engine->MemberCommands[0].TargetSide, 1);
  EXPECT_EQ(Engine->MemberCommands[0].TargetIndex, 1);
  // With one member, this order completes the set: the command window closes and the round begins.
  EXPECT_EQ(Engine->BattleCommandWindow, nullptr);
  const std::string texts = TextsUntil([this] { return ReadsBack(); });
  const std::string hero = Character(0).Name;
  EXPECT_NE(texts.find("\\>\\@14\\*3" + hero + TermText(57) + "\\.\\*4\\.\r"), std::string::npos) << texts;
  EXPECT_NE(texts.find("\\>\\*2WEAK" + TermText(51) + "\\.\\.\\."), std::string::npos) << texts;
  EXPECT_EQ(Engine->BattleEnemies[1].HP, 0);
  EXPECT_EQ(Engine->BattleEnemies[1].Visible, 0);
  EXPECT_EQ(Engine->BattleEnemies[0].HP, 1);
  // LivingEnemies lists the standing slots from the front and marks unused places with 255, so the
  // fall of slot 1 leaves 0, 255.
  EXPECT_EQ(Engine->LivingEnemies[0], 0);
  EXPECT_EQ(Engine->LivingEnemies[1], 255);
  ASSERT_TRUE(FightToMap());
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
  EXPECT_GE(Character(0).Exp, exp + 10);
}

TEST_F(BattleFight, ABattleIsLostWhenNobodyStands) {
  OpenBattle(OneBrute);
  const std::string texts = TextsUntil([this] { return Engine->BattleResultCode != 0; });
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Lost);
  EXPECT_NE(texts.find("BRUTE" + TermText(57)), std::string::npos);
  EXPECT_NE(texts.find(Character(0).Name + TermText(50) + "\\.\\.\\."), std::string::npos);
  // Collecting stops as soon as the result code is set, so the defeat words are still waiting to
  // be read.
  EXPECT_NE(Pending().find(TermText(69)), std::string::npos);
  ASSERT_TRUE(
      ReadUntil([this] { return !InBattle() && !Form->OnFadeEnd.Assigned() && !Engine->Map.HasMap(); }));
}

TEST_F(BattleFight, AnEscapeFailsWhileAnEnemyHoldsThePartyAndSucceedsWithoutIt) {
  OpenBattle(WeakAndBrute);
  // The brute must hold the party without felling the hero, or the failed escape would end in
  // defeat.
  Engine->BattleEnemies[1].Attack = 0;  // its blows do 0 or 1 point here
  ASSERT_TRUE(AtPartyCommand());
  Choose(2);
  // Initiative 0 means that a combatant has no action left in the round, so a failed escape costs
  // the member its turn.
  EXPECT_EQ(Engine->MemberInitiative[0], 0);  // the party loses the round
  const std::string texts = TextsUntil([this] { return ReadsBack(); });
  // Position 0, not merely found: the failure is announced before any enemy acts.
  EXPECT_EQ(texts.find(TermText(56) + "\\.\\.\\.\\<\\."), 0u) << texts;
  EXPECT_NE(texts.find("BRUTE" + TermText(57)), std::string::npos);
  EXPECT_EQ(texts.find(Character(0).Name + TermText(57)), std::string::npos);
  EXPECT_EQ(Engine->BattleResultCode, 0);
  // A fallen enemy no longer holds the party back.
  Engine->BattleMembers[0].HP = Character(0).MaxHP;
  // WEAK still stands, so the escape succeeds because the brute is down and not because the field
  // is empty.
  Engine->BattleEnemies[1].HP = 0;
  ASSERT_TRUE(AtPartyCommand());
  Choose(2);
  // Success is settled on the key press itself; its text is pending before any round is played.
  EXPECT_EQ(Pending(), TermText(55) + "\\.\\.");
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Escaped);
}

TEST_F(BattleFight, CancelWalksBackThroughTheMembersAndChoicesThatCannotBeUsedAreRefused) {
  ASSERT_TRUE(Engine->AddPartyMember(1));
  OpenBattle(TwoWeak);
  Press(vk::Escape);  // ignored at the party command
  ASSERT_TRUE(AtPartyCommand());
  Choose(0);
  Press(vk::Escape);
  ASSERT_TRUE(AtPartyCommand());
  Choose(0);
  Choose(1);  // magic: this battle has no spell list, the command window keeps the keys
  EXPECT_EQ(ActiveChoice(), Engine->BattleCommandWindow);
  EXPECT_EQ(Engine->BattleAction.ActorIndex, 0);
  Press(vk::Up);
  Choose(3);  // defend
  EXPECT_EQ(Engine->MemberCommands[0].Command, BattleCommand::Defend);
  EXPECT_EQ(Engine->HighlightedMember, 1);
  Choose(0);
  ASSERT_EQ(ActiveChoice(), Engine->EnemyTargetWindow);
  Press(vk::Escape);  // back to the command window of the same member
  EXPECT_EQ(ActiveChoice(), Engine->BattleCommandWindow);
  EXPECT_EQ(Engine->BattleAction.ActorIndex, 1);
  Press(vk::Escape);  // back to the first member
  EXPECT_EQ(Engine->BattleAction.ActorIndex, 0);
  EXPECT_EQ(Engine->HighlightedMember, 0);
  // A member who cannot act is passed over with an attack; the round starts after the first.
  Engine->BattleMembers[1].Status = StatusBit::Sleep;
  Choose(0);
  Choose(0);
  EXPECT_EQ(Engine->BattleCommandWindow, nullptr);
  // The sleeper is given an attack order like any other, but the round shows term 44 for it.
  EXPECT_EQ(Engine->MemberCommands[1].Command, BattleCommand::Attack);
  EXPECT_EQ(Engine->MemberCommands[1].TargetSide, 1);
  const std::string texts = TextsUntil([this] { return ReadsBack(); });
  EXPECT_NE(texts.find(Character(1).Name + TermText(44)), std::string::npos) << texts;
}

TEST_F(BattleFight, AConfusedMemberWithoutOrdersHitsItsOwnSide) {
  OpenBattle(TwoWeak);
  Engine->BattleMembers[0].Status = StatusBit::Confusion;
  const int32_t hp = Engine->BattleMembers[0].HP;
  Choose(0);  // fight: nobody can take orders, so the round starts at once
  EXPECT_EQ(Engine->BattleCommandWindow, nullptr);
  const std::string texts = TextsUntil([this] { return ReadsBack(); });
  const std::string hero = Character(0).Name;
  // Chance decides whether the confusion lasts or clears, so the test accepts either outcome, but
  // exactly one of them.
  const bool acted = texts.find(hero + TermText(40)) != std::string::npos;
  const bool cleared = texts.find(hero + TermText(41)) != std::string::npos;
  EXPECT_NE(acted, cleared) << texts;
  if (acted) {
    // Each WEAK has 1 HP, so a sum of 2 proves that neither was touched.
    EXPECT_EQ(Engine->BattleEnemies[0].HP + Engine->BattleEnemies[1].HP, 2);
    // The blow at its own side may take no HP; then term 58 must appear for the hero instead.
    EXPECT_TRUE(Engine->BattleMembers[0].HP < hp || texts.find(hero + TermText(58)) != std::string::npos)
        << texts;
  } else {
    EXPECT_EQ(Engine->BattleMembers[0].Status & StatusBit::Confusion, 0);
  }
}

TEST_F(BattleFight, PoisonBitesAtTheEndOfTheRoundButNeverFells) {
  Character(0).MaxHP = 30;
  OpenBattle(TwoWeak);
  Engine->BattleMembers[0].HP = 2;
  Engine->BattleMembers[0].Status = StatusBit::Poison;
  TBattleEnemy& small = Engine->BattleEnemies[0];
  // MaxHP above 9999 shows two rules at once. The poison takes a twentieth of MaxHP, 50000 / 20 =
  // 2500, and the HP left is held to 9999, so 47500 becomes 9999. The second round takes 2500 from
  // there and leaves 7499.
  small.HP = small.MaxHP = 50000;
  small.Status = StatusBit::Poison;
  Choose(0);
  Choose(3);  // defend; WEAK does nothing
  ASSERT_TRUE(ReadRound());
  EXPECT_EQ(Engine->BattleMembers[0].HP, 1);
  EXPECT_EQ(small.HP, 9999);
  Choose(0);
  Choose(3);
  ASSERT_TRUE(ReadRound());
  // At 1 HP the poison has nothing more it may take, so the member stays at 1 instead of falling.
  EXPECT_EQ(Engine->BattleMembers[0].HP, 1);
  EXPECT_EQ(small.HP, 9999 - 2500);
}

TEST_F(BattleFight, AFallenPhoenixComesBackTwoRoundsLater) {
  OpenBattle(PhoenixAndSmall);
  Choose(0);
  Choose(0);
  Choose(0);  // the phoenix in slot 0
  ASSERT_TRUE(ReadRound());
  ASSERT_EQ(Engine->BattleEnemies[0].HP, 0);
  // The round of the fall does not count down: the value is still 2 at its end.
  EXPECT_EQ(Engine->BattleEnemies[0].ReviveCountdown, 2);
  for (int round = 0; round < 2; ++round) {
    Choose(0);
    Choose(3);
    const std::string texts = TextsUntil([this] { return ReadsBack(); });
    // The revival text must be missing in the first of these rounds and present in the second. The
    // hero only defends, so the other enemy stays up and the battle cannot be won in between.
    EXPECT_EQ(texts.find("PHOENIX" + TermText(53)) != std::string::npos, round == 1) << texts;
  }
  EXPECT_EQ(Engine->BattleEnemies[0].HP, 1);
  EXPECT_EQ(Engine->BattleEnemies[0].Visible, 1);
  // The revived slot is listed among the living again, ahead of the other enemy.
  EXPECT_EQ(Engine->LivingEnemies[0], 0);
}

TEST_F(BattleFight, WhenTheBossFallsTheOthersVanishAndPayNothing) {
  const int exp = Character(0).Exp;
  Character(0).MaxLevel = Character(0).Level;
  OpenBattle(BossAndSmall);
  Choose(0);
  Choose(0);
  Choose(0);
  ASSERT_TRUE(ReadUntil([this] { return Engine->BattleResultCode != 0; }));
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
  // Present 0 is more than 0 HP: a fallen enemy still pays its reward, one that is no longer
  // present does not.
  EXPECT_EQ(Engine->BattleEnemies[1].Present, 0);
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Character(0).Exp, exp + 9);
}

TEST_F(BattleFight, AFleeingEnemyLeavesWithoutReward) {
  const int exp = Character(0).Exp;
  OpenBattle(OneCoward);
  Choose(0);
  // Defending leaves the enemy unhurt, so it goes by its own action and not by a blow.
  Choose(3);
  const std::string texts = TextsUntil([this] { return Engine->BattleResultCode != 0; });
  EXPECT_NE(texts.find("\\>COWARD" + TermText(61) + "\\.\\.\\*0\\."), std::string::npos) << texts;
  // An empty field counts as won even when nobody was beaten; the unchanged experience shows that
  // the win pays nothing.
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
  EXPECT_EQ(Engine->BattleEnemies[0].Present, 0);
  ASSERT_TRUE(ReadToMap());
  EXPECT_EQ(Character(0).Exp, exp);
}

TEST_F(BattleFight, AutoBattleAttacksTheFirstStandingEnemyEveryRound) {
  OpenBattle(TwoWeak);
  Choose(1);
  EXPECT_EQ(Engine->AutoBattle, 1);
  // No command is given after the first choice, so the round against the second WEAK must start by
  // itself.
  ASSERT_TRUE(ReadUntil([this] { return Engine->BattleResultCode != 0; }));
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
  EXPECT_EQ(Engine->BattleEnemies[0].HP, 0);
  EXPECT_EQ(Engine->BattleEnemies[1].HP, 0);
}

TEST_F(BattleFight, AGroupOfFallenEnemiesIsWonAtTheFirstAction) {
  OpenBattle(AllFallen);
  Choose(0);
  Choose(0);  // attack: nobody to aim at, the round starts
  // Opening the battle does not check for a win; the empty enemy side is noticed only once the
  // round is under way.
  ASSERT_TRUE(ReadUntil([this] { return Engine->BattleResultCode != 0; }));
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
}

TEST_F(BattleFight, RandomTargetsFollowThePartyWeights) {
  ASSERT_TRUE(Engine->AddPartyMember(1));
  OpenBattle(OneSmall);
  for (uint32_t seed = 1; seed < 200; ++seed) {
    RandSeed = seed;
    // The weights add up to 7: draws 0 to 3 pick the first member and 4 to 6 the second. Setting
    // the seed again makes the engine repeat the same draw.
    const int expected = Random(7) < 4 ? 0 : 1;  // weights 4 and 3
    RandSeed = seed;
    EXPECT_EQ(Engine->PickRandomTarget(0), expected) << seed;
  }
  Engine->BattleMembers[1].HP = 0;
  for (uint32_t seed = 1; seed < 50; ++seed) {
    RandSeed = seed;
    // A fallen member's weight no longer counts, so every seed leads to the one who still stands.
    EXPECT_EQ(Engine->PickRandomTarget(0), 0);
  }
  Engine->BattleMembers[0].HP = 0;
  // 255 means that nobody on the side can be aimed at; callers must check for it before using the
  // result as an index.
  EXPECT_EQ(Engine->PickRandomTarget(0), 255);
  EXPECT_EQ(Engine->PickRandomTarget(1), 0);
  Engine->BattleEnemies[0].HP = 0;
  EXPECT_EQ(Engine->PickRandomTarget(1), 255);
}

TEST_F(BattleFight, InitiativeIsOnePlusThreeDrawsAndMembersWinTies) {
  OpenBattle(OneSmall);
  // Without agility only the base of 1 and the draws remain, so the value runs from 1 to 7.
  Engine->BattleMembers[0].Agility = 0;
  for (uint32_t seed = 1; seed < 100; ++seed) {
    RandSeed = seed;
    const int32_t expected = 1 + Random(3) + Random(3) + Random(3);
    RandSeed = seed;
    // StartRound must draw for the first member before anything else uses the generator, or the
    // repeated seed would not give the expected sum.
    Engine->StartRound();
    EXPECT_EQ(Engine->MemberInitiative[0], expected);
    // An enemy needs at least 1, since 0 stands for having no action left.
    EXPECT_GE(Engine->EnemyInitiative[0], 1);
  }
  // Equal values: the member goes first.
  Engine->MemberInitiative[0] = 5;
  Engine->EnemyInitiative[0] = 5;
  Engine->MemberCommands[0].Command = BattleCommand::Defend;
  Engine->NextAction();
  EXPECT_EQ(Engine->BattleAction.ActorSide, 0);
  // Taking the turn clears the member's value, while the enemy keeps its 5 and is still to act.
  EXPECT_EQ(Engine->MemberInitiative[0], 0);
  EXPECT_EQ(Engine->EnemyInitiative[0], 5);
}

TEST_F(BattleFight, HoldingCancelEndsAutoBattleAfterTheRound) {
  OpenBattle(TwoWeak);
  Choose(1);
  ASSERT_EQ(Engine->AutoBattle, 1);
  // No key hook is assigned during the round, so the cancel cannot arrive as a key event; the key
  // has to be down while a frame runs.
  App.PressKey(vk::Escape);
  Frame();
  App.ReleaseKey(vk::Escape);
  EXPECT_EQ(Engine->AutoBattle, 0);
  EXPECT_FALSE(Form->OnKey.Assigned());
  ASSERT_TRUE(ReadRound());
  EXPECT_TRUE(AtPartyCommand());
  EXPECT_EQ(Engine->BattleEnemies[0].HP, 0);  // the round went on to its end
}

TEST_F(BattleFight, TheForcedVictoryOfDebugModePaysForEveryEnemy) {
  // The destructor restores the global setting even when a failed ASSERT leaves the test early, so
  // later tests are not affected. It must be on before OpenBattle for the fourth command to
  // appear.
  struct DebugOn {
    uint8_t Was = DebugMode;
    DebugOn() { DebugMode = 1; }
    ~DebugOn() { DebugMode = Was; }
  } debug;
  const int exp = Character(0).Exp;
  Character(0).MaxLevel = Character(0).Level;
  OpenBattle(TwoWeak);
  ASSERT_EQ(Engine->BattleCommandWindow->Count, 4);
  Choose(3);
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
  ASSERT_TRUE(ReadToMap());
  // Both enemies pay although neither was struck: the forced victory goes by who is present, not
  // by who has fallen.
  EXPECT_EQ(Character(0).Exp, exp + 10);
}

TEST_F(BattleFight, AnEnemyHurtToItsThresholdTurnsIntoAnotherOnTheSameBaseline) {
  OpenBattle(OneShifter);
  // The change rewrites the slot in place, so this reference shows the new enemy afterwards; the
  // old position must be copied first.
  TBattleEnemy& e = Engine->BattleEnemies[0];
  const int32_t x = e.X, y = e.Y;
  // Low enough for the hero's single blow to bring it to the threshold within this round.
  e.HP = 61;
  e.Status = StatusBit::Poison;
  Choose(0);
  Choose(0);
  Choose(0);
  ASSERT_TRUE(ReadRound());
  ASSERT_EQ(e.EnemyNumber, Large);
  EXPECT_EQ(e.X, x - 40);
  // The new enemy sits 32 higher and 40 further left, which keeps its lower edge on the old
  // baseline.
  EXPECT_EQ(e.Y, y - 32);
  EXPECT_EQ(e.MaxHP, 300);
  // Poison outlasts the change and takes a twentieth of the new MaxHP: 300 / 20 = 15.
  EXPECT_EQ(e.HP, 300 - 15);  // full HP, then the poison of the round's end
  EXPECT_EQ(e.Status, StatusBit::Poison);
  EXPECT_EQ(e.ActionsPerRound, 3);
  EXPECT_EQ(e.CounterSpell, 7);
  EXPECT_EQ(Engine->GetCombatantName(1, 0), "LARGE");
}

}  // namespace
