// The choices the program makes in battle: an auto member's spell or blow, an enemy's action from
// its slots, and an enemy turning into another; and auto battle healing through a whole round.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "gen2/TOrvane2.h"
#include "shell/Random.h"
#include "tests/gen2/battle/BattleFixture.h"

namespace {

using namespace battle;

// Spells of our own; heals one ally unless a case says otherwise.
constexpr uint8_t SpellA = 100, SpellB = 101, EmptySpell = 255;
// Enemy records of our own, one per slot.
constexpr unsigned FoeRecord = 200;
constexpr uint8_t Kind0Spell = 110, Kind1Spell = 111, Kind2Spell = 112, Kind3Spell = 113;

class AutoBattle : public BattleFixture {
 public:
  // A battle with three members and five enemy slots, set to the state of Reset.
  void Open() {
    ASSERT_TRUE(Engine->AddPartyMember(1));
    ASSERT_TRUE(Engine->AddPartyMember(2));
    OpenBattle(FiveSmall);
    Reset();
  }
  // Three members at full HP (100), none knowing a spell; the caster at position 0 has 20 MP, no
  // magic, an own attack of 1 and a battle attack far above it. Every enemy slot absent.
  void Reset() {
    for (int p = 0; p < 3; ++p) {
      Character(p).MaxHP = 100;
      Character(p).SpellList.fill(EmptySpell);
      Character(p).Learned.fill(0);
      Member(p).HP = 100;
      Member(p).Status = 0;
    }
    Character(0).Attack = 1;
    Member(0).Attack = 1000;
    Member(0).MP = 20;
    Member(0).Magic = 0;
    for (TBattleEnemy& e : Engine->BattleEnemies) e.Present = 0;
    Engine->LastAutoTarget = 255;
    Engine->MemberCommands[0] = TBattleCommand{BattleCommand::Auto, 0, 0, 0};
  }
  TBattleMember& Member(int p) { return Engine->BattleMembers[static_cast<std::size_t>(p)]; }
  const TBattleCommand& Command() const { return Engine->MemberCommands[0]; }

  // A one-ally HP healing spell of a fixed amount with a hit rate of 100.
  TMagicData& Heal(uint8_t n, uint16_t power, uint8_t cost) {
    TMagicData& s = Engine->Magics[n];
    s = TMagicData{};
    s.Kind = 0;
    s.Effect = {0x80, 0, 0};
    s.Power = power;
    s.HitRate = 100;
    s.Cost = cost;
    return s;
  }
  // The same spell learned by the caster in its spell slot.
  TMagicData& Learn(std::size_t slot, uint8_t n, uint16_t power, uint8_t cost) {
    Character(0).SpellList[slot] = n;
    Character(0).Learned[slot] = 1;
    return Heal(n, power, cost);
  }

  // A standing enemy in the slot with 1000 HP, no defence and only the given action kinds.
  TBattleEnemy& Foe(int slot, int32_t attack, const std::vector<uint8_t>& kinds = {0}) {
    TEnemyData& d = Engine->Enemies[FoeRecord + static_cast<unsigned>(slot)];
    d = Engine->Enemies[Small];
    std::size_t i = 0;
    for (TEnemyAction& a : d.Actions) a = {21, 0};
    for (uint8_t kind : kinds) d.Actions[i++] = {kind, 0};
    TBattleEnemy& e = Engine->BattleEnemies[static_cast<std::size_t>(slot)];
    e.EnemyNumber = static_cast<uint8_t>(FoeRecord + static_cast<unsigned>(slot));
    e.Present = 1;
    e.HP = e.MaxHP = 1000;
    e.Attack = attack;
    e.Defense = 0;
    e.Magic = 0;
    e.ActionsPerRound = 1;
    e.Properties.fill(0);
    return e;
  }
  using BattleFixture::Character;
  using BattleFixture::Engine;
};

// A spell learned in the next spell slot: an HP heal of one ally of a fixed amount, hit rate 100,
// unless the row says otherwise.
struct SpellRow {
  uint16_t Power;
  uint8_t Cost;
  std::array<uint8_t, 3> Effect{0x80, 0, 0};
  uint8_t Kind = 0;
  uint8_t Factor2 = 0;
  uint8_t HitRate = 100;
};
struct Caster {
  int32_t MP = 20;
  int32_t Magic = 0;
  uint8_t Status = 0;
};

struct SpellSetup {
  std::vector<SpellRow> Spells;  // SpellA, SpellB in slots 0, 1
  std::array<int32_t, 3> HP;     // of 100
  Caster By;
  void (*Tweak)(AutoBattle&);
};
struct Choice {
  uint8_t Command;
  uint8_t Spell;   // for a spell
  uint8_t Target;  // for a spell
};
struct SpellCase {
  const char* Name;
  SpellSetup In;
  Choice Out;
};

void Unlearned(AutoBattle& f) {
  f.Character(0).Learned[0] = 0;
}
void LearnedEmptySlot(AutoBattle& f) {
  f.Engine->Magics[EmptySpell] = f.Engine->Magics[SpellA];
  f.Character(0).SpellList[0] = EmptySpell;
}
void BigParty(AutoBattle& f) {
  for (int p = 0; p < 3; ++p) {
    f.Character(p).MaxHP = 9000;
    f.Member(p).HP = 1000;
  }
}

constexpr uint8_t Attack = BattleCommand::Attack, Magic = BattleCommand::Magic;
constexpr std::array<uint8_t, 3> HealAndRevive{0x80, 0x80, 0}, KillsCaster{0x80, 0, 0x08};

// 8 x maximum HP > k x HP with k from 13 to 17: HP 47 or less of 100 is always hurt, 62 or more
// never. Spell scores: min(missing, amount) x (4 hit + 200) div (2 cost + MP div 16 + 1); with
// 20 MP a heal of price 2 and hit rate 100 scores 100 a point.
const SpellCase SpellCases[] = {
    {"a scratch is not hurt", {{{10, 2}}, {100, 62, 100}, {}, nullptr}, {Attack, 0, 0}},
    {"one hurt member is healed", {{{10, 2}}, {100, 40, 100}, {}, nullptr}, {Magic, SpellA, 1}},
    {"the last hurt position, not the most hurt", {{{10, 2}}, {100, 5, 40}, {}, nullptr}, {Magic, SpellA, 2}},
    {"too little MP", {{{10, 2}}, {100, 40, 100}, {.MP = 1}, nullptr}, {Attack, 0, 0}},
    {"just enough MP", {{{10, 2}}, {100, 40, 100}, {.MP = 2}, nullptr}, {Magic, SpellA, 1}},
    {"status 0x04 bars a spell of the magic stat but not another",
     {{{.Power = 50, .Cost = 2, .Factor2 = 1}, {10, 2}}, {100, 40, 100}, {.Status = 0x04}, nullptr},
     {Magic, SpellB, 1}},
    {"a spell not learned", {{{10, 2}}, {100, 40, 100}, {}, Unlearned}, {Attack, 0, 0}},
    {"a learned slot without a spell", {{{10, 2}}, {100, 40, 100}, {}, LearnedEmptySlot}, {Attack, 0, 0}},
    {"a spell against enemies, however much it would promise",
     {{{.Power = 3400, .Cost = 2, .Kind = 3}}, {}, {}, BigParty},
     {Attack, 0, 0}},
    {"a fallen member and a spell that only heals", {{{10, 2}}, {100, 0, 100}, {}, nullptr}, {Attack, 0, 0}},
    // 50 x 100 against 40 x 100, then against 60 x 100.
    {"a reviving spell goes to the first fallen and scores half its maximum",
     {{{.Power = 10, .Cost = 2, .Effect = HealAndRevive}, {40, 2}}, {100, 0, 10}, {}, nullptr},
     {Magic, SpellA, 1}},
    {"a heal promising more than half the fallen maximum beats the revival",
     {{{.Power = 10, .Cost = 2, .Effect = HealAndRevive}, {60, 2}}, {100, 0, 10}, {}, nullptr},
     {Magic, SpellB, 2}},
    {"a reviving spell without the HP bit heals nobody",
     {{{.Power = 10, .Cost = 2, .Effect = {0, 0x80, 0}}}, {100, 40, 100}, {}, nullptr},
     {Attack, 0, 0}},
    // 1000 against 30000 div 22, then against 7200 div 22.
    {"the stronger heal wins despite its price",
     {{{10, 2}, {50, 10}}, {100, 30, 100}, {}, nullptr},
     {Magic, SpellB, 1}},
    {"the cheaper heal wins when the dearer one heals little more",
     {{{10, 2}, {12, 10}}, {100, 30, 100}, {}, nullptr},
     {Magic, SpellA, 1}},
    {"a surer heal wins",
     {{{.Power = 10, .Cost = 2, .HitRate = 50}, {10, 2}}, {100, 30, 100}, {}, nullptr},
     {Magic, SpellB, 1}},
    // 6000 div 2 against 18000 div 22; with 1600 MP 6000 div 101 against 18000 div 121.
    {"a cheap heal wins while MP is short",
     {{{10, 0}, {30, 10}}, {100, 30, 100}, {}, nullptr},
     {Magic, SpellA, 1}},
    {"with plenty of MP the price matters less",
     {{{10, 0}, {30, 10}}, {100, 30, 100}, {.MP = 1600}, nullptr},
     {Magic, SpellB, 1}},
    {"healing beyond the missing HP counts for nothing: the earlier slot wins the tie",
     {{{60, 2}, {100, 2}}, {100, 45, 100}, {}, nullptr},
     {Magic, SpellA, 1}},
    // 10 x magic div 10 against 6.
    {"the caster's magic adds to the amount",
     {{{.Power = 0, .Cost = 2, .Factor2 = 10}, {6, 2}}, {100, 30, 100}, {.Magic = 7}, nullptr},
     {Magic, SpellA, 1}},
    {"too little magic",
     {{{.Power = 0, .Cost = 2, .Factor2 = 10}, {6, 2}}, {100, 30, 100}, {.Magic = 5}, nullptr},
     {Magic, SpellB, 1}},
    // 15000 div 64 against 1000.
    {"a spell that kills its caster scores a 64th",
     {{{.Power = 50, .Cost = 0, .Effect = KillsCaster}, {10, 2}}, {100, 30, 100}, {}, nullptr},
     {Magic, SpellB, 1}},
    {"a spell that kills its caster is still cast when it is the only one",
     {{{.Power = 50, .Cost = 0, .Effect = KillsCaster}}, {100, 30, 100}, {}, nullptr},
     {Magic, SpellA, 1}},
    // Three members of 9000 HP with 1000 left.
    {"a whole-party heal promising 9000 starts below nothing",
     {{{.Power = 3000, .Cost = 2, .Kind = 1}}, {}, {}, BigParty},
     {Attack, 0, 0}},
    {"a whole-party heal promising 10200 is cast on the party",
     {{{.Power = 3400, .Cost = 2, .Kind = 1}}, {}, {}, BigParty},
     {Magic, SpellA, BattleCommand::WholeSide}},
};

TEST_F(AutoBattle, AMemberHealsOrRevivesWhenASpellPromisesEnoughAndOtherwiseAttacks) {
  Open();
  for (const SpellCase& c : SpellCases) {
    SCOPED_TRACE(c.Name);
    Reset();
    Foe(0, 10);
    for (std::size_t j = 0; j < c.In.Spells.size(); ++j) {
      const SpellRow& r = c.In.Spells[j];
      TMagicData& s = Learn(j, j == 0 ? SpellA : SpellB, r.Power, r.Cost);
      s.Effect = r.Effect;
      s.Kind = r.Kind;
      s.Factor2 = r.Factor2;
      s.HitRate = r.HitRate;
    }
    for (int p = 0; p < 3; ++p) Member(p).HP = c.In.HP[static_cast<std::size_t>(p)];
    Member(0).MP = c.In.By.MP;
    Member(0).Magic = c.In.By.Magic;
    Member(0).Status = c.In.By.Status;
    if (c.In.Tweak) c.In.Tweak(*this);
    Engine->ChooseAutoAction(0);
    EXPECT_EQ(Command().Command, c.Out.Command);
    if (c.Out.Command == BattleCommand::Magic) {
      EXPECT_EQ(Command().Number, c.Out.Spell);
      EXPECT_EQ(Command().TargetSide, 0);
      EXPECT_EQ(Command().TargetIndex, c.Out.Target);
    } else {
      EXPECT_EQ(Command().TargetSide, 1);
      EXPECT_EQ(Command().TargetIndex, 0);
    }
  }
}

struct TargetCase {
  const char* Name;
  int32_t Attack0;  // of the enemies in slots 0 and 1
  std::vector<uint8_t> Kinds0;
  int32_t Attack1;
  std::vector<uint8_t> Kinds1;
  void (*Tweak)(AutoBattle&);
  uint8_t Target;
};

TBattleEnemy& Slot(AutoBattle& f, std::size_t slot) {
  return f.Engine->BattleEnemies[slot];
}

// Slot 0 has 10 HP and the own attack is 10.
void WithinOneBlow(AutoBattle& f) {
  f.Character(0).Attack = 10;
  Slot(f, 0).HP = Slot(f, 0).MaxHP = 10;
}
void DefendedFromOneBlow(AutoBattle& f) {
  WithinOneBlow(f);
  Slot(f, 0).Defense = 2;
}
void Criticals(AutoBattle& f) {
  Slot(f, 0).Properties[10 - 7] = 1;
}
void LastTargetOne(AutoBattle& f) {
  f.Engine->LastAutoTarget = 1;
}
void NobodyStanding(AutoBattle& f) {
  Slot(f, 0).Present = 0;
  Slot(f, 1).HP = 0;
}

// Every winner here leads by more than the random factor 14/16 to 17/16 can make up. The own
// attack is 1 unless a case says otherwise, against enemies of 1000 HP.
const TargetCase TargetCases[] = {
    {"the stronger attacker", 10, {0}, 20, {0}, nullptr, 1},
    {"an absent slot is passed over", 100, {0}, 10, {0}, [](AutoBattle& f) { Slot(f, 0).Present = 0; }, 1},
    {"a fallen slot is passed over", 100, {0}, 10, {0}, [](AutoBattle& f) { Slot(f, 0).HP = 0; }, 1},
    {"a double attack counts twice", 10, {4}, 15, {0}, nullptr, 0},
    {"criticals (property 10) double every blow", 10, {0}, 15, {0}, Criticals, 0},
    {"a poison attack adds 6", 10, {0}, 10, {6}, nullptr, 1},
    {"a spell counts the enemy's magic", 0, {1}, 20, {0}, [](AutoBattle& f) { Slot(f, 0).Magic = 40; }, 0},
    {"defend, flee and charge thin the average", 30, {0, 2, 3, 5}, 10, {0}, nullptr, 1},  // 30 div 4
    {"properties are no actions", 10, {0}, 15, {0, 2}, nullptr, 0},  // the other slots are kind 21
    {"more actions a round", 10, {0}, 20, {0}, [](AutoBattle& f) { Slot(f, 0).ActionsPerRound = 3; }, 0},
    {"one blow of the own attack may finish it", 10, {0}, 30, {0}, WithinOneBlow, 0},
    {"its defence saves it, whatever the equipment adds", 10, {0}, 30, {0}, DefendedFromOneBlow, 1},
    {"worn below a third", 10, {0}, 15, {0}, [](AutoBattle& f) { Slot(f, 0).HP = 300; }, 0},
    {"worn below two thirds", 10, {0}, 12, {0}, [](AutoBattle& f) { Slot(f, 0).HP = 600; }, 0},
    {"the last target counts twice", 15, {0}, 10, {0}, LastTargetOne, 1},
    {"a slot far down the row", 10, {0}, 10, {0}, [](AutoBattle& f) { f.Foe(4, 20); }, 4},
    {"nobody standing leaves slot 0", 10, {0}, 10, {0}, NobodyStanding, 0},
};

TEST_F(AutoBattle, AMemberAttacksTheEnemyThatLooksMostDangerousAndEasiestToFinish) {
  Open();
  for (const TargetCase& c : TargetCases) {
    SCOPED_TRACE(c.Name);
    Reset();
    Foe(0, c.Attack0, c.Kinds0);
    Foe(1, c.Attack1, c.Kinds1);
    if (c.Tweak) c.Tweak(*this);
    const uint8_t last = Engine->LastAutoTarget;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      RandSeed = seed;
      Engine->LastAutoTarget = last;
      Engine->ChooseAutoAction(0);
      EXPECT_EQ(Command().Command, BattleCommand::Attack);
      EXPECT_EQ(Command().TargetSide, 1);
      EXPECT_EQ(Command().TargetIndex, c.Target) << seed;
      EXPECT_EQ(Engine->LastAutoTarget, c.Target);
    }
  }
}

TEST_F(AutoBattle, EqualThreatsAreSplitByOneDrawASlotAndTheEarlierSlotWinsATie) {
  Open();
  Foe(0, 16);
  Foe(2, 16);
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    RandSeed = seed;
    Random(5);  // the survey's draw comes first
    const int32_t first = 14 + Random(4), second = 14 + Random(4);
    const int expected = second > first ? 2 : 0;
    RandSeed = seed;
    Engine->LastAutoTarget = 255;
    Engine->ChooseAutoAction(0);
    EXPECT_EQ(Command().TargetIndex, expected) << seed;
    seen.insert(Command().TargetIndex);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AutoBattle, HurtMeansBelowEightParts13To17OfTheMaximumDrawnOnce) {
  Open();
  Foe(0, 10);
  Learn(0, SpellA, 10, 2);
  Member(1).HP = 50;  // hurt for 13, 14 and 15: 800 > 15 x 50
  Member(2).HP = 50;
  std::set<uint8_t> seen;
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    RandSeed = seed;
    const bool hurt = 13 + Random(5) < 16;
    RandSeed = seed;
    Engine->ChooseAutoAction(0);
    EXPECT_EQ(Command().Command, hurt ? BattleCommand::Magic : BattleCommand::Attack) << seed;
    if (hurt) {
      EXPECT_EQ(Command().TargetIndex, 2);  // one draw for both members
    }
    seen.insert(Command().Command);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AutoBattle, AHurtMemberOnAutoHealsThroughTheRoundAndThenFights) {
  Character(0).Learned[0] = 1;  // the hero's heal
  const uint8_t heal = Character(0).SpellList[0];
  const int16_t maxHP = Character(0).MaxHP;
  OpenBattle(TwoWeak);
  Engine->BattleMembers[0].HP = 1;
  Engine->BattleMembers[0].MP = 10;
  Choose(1);
  ASSERT_EQ(Engine->AutoBattle, 1);
  const std::string texts = TextsUntil([this] { return Engine->BattleMembers[0].MP < 10; });
  EXPECT_NE(texts.find(Engine->Magics[heal].Message), std::string::npos) << texts;
  EXPECT_EQ(Engine->BattleMembers[0].MP, 10 - Engine->Magics[heal].Cost);
  EXPECT_EQ(Engine->MemberCommands[0].Command, BattleCommand::Magic);
  EXPECT_EQ(Engine->MemberCommands[0].TargetIndex, 0);
  ASSERT_TRUE(ReadUntil([this] { return Engine->BattleResultCode != 0; }));
  EXPECT_EQ(Engine->BattleResultCode, BattleResult::Won);
  EXPECT_GT(Engine->BattleMembers[0].HP, 1);
  EXPECT_LE(Engine->BattleMembers[0].HP, maxHP);
  EXPECT_EQ(Engine->MemberCommands[0].Command, BattleCommand::Attack);
}

TEST_F(AutoBattle, AnEnemyDrawsAmongItsActionSlotsAndAChargedOneAmongItsBlows) {
  Open();
  for (uint8_t n : {Kind0Spell, Kind1Spell, Kind2Spell, Kind3Spell}) {
    Engine->Magics[n] = TMagicData{};
    Engine->Magics[n].Kind = static_cast<uint8_t>(n - Kind0Spell);
  }
  TBattleEnemy& e = Foe(1, 10);
  Foe(3, 10);
  TEnemyData& d = Engine->Enemies[e.EnemyNumber];
  const TBattleCommand& command = Engine->EnemyCommands[1];
  const auto commands = [&](uint8_t charged) {
    e.Charged = charged;
    std::set<uint8_t> seen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      RandSeed = seed;
      Engine->ChooseEnemyAction(1);
      seen.insert(command.Command);
    }
    return seen;
  };
  const auto slots = [&](std::initializer_list<TEnemyAction> actions) {
    for (TEnemyAction& a : d.Actions) a = {21, 0};
    std::size_t i = 0;
    for (const TEnemyAction& a : actions) d.Actions[i++] = a;
  };

  slots({});
  EXPECT_EQ(commands(0), std::set<uint8_t>{BattleCommand::None});
  slots({{0, 0}, {1, Kind2Spell}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
  EXPECT_EQ(commands(0), (std::set<uint8_t>{0, 1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(commands(1), (std::set<uint8_t>{0, 5, 7}));
  slots({{1, Kind2Spell}, {2, 0}});
  EXPECT_EQ(commands(1), (std::set<uint8_t>{1, 3}));

  // Blows and spells against the party aim at a standing member; spells for its own side at a
  // standing enemy; spells of a whole side at none.
  struct Aim {
    TEnemyAction Action;
    uint8_t Side;
    std::set<uint8_t> Targets;
  };
  Member(1).HP = 0;
  const Aim aims[] = {
      {{0, 0}, 0, {0, 2}},          {{6, 0}, 0, {0, 2}},
      {{1, Kind0Spell}, 1, {1, 3}}, {{1, Kind1Spell}, 1, {BattleCommand::WholeSide}},
      {{1, Kind2Spell}, 0, {0, 2}}, {{1, Kind3Spell}, 0, {BattleCommand::WholeSide}},
  };
  for (const Aim& a : aims) {
    slots({a.Action});
    std::set<uint8_t> targets;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      RandSeed = seed;
      Engine->ChooseEnemyAction(1);
      EXPECT_EQ(command.TargetSide, a.Side);
      targets.insert(command.TargetIndex);
      if (a.Action.Kind == 1) {
        EXPECT_EQ(command.Number, a.Action.Value);
      }
    }
    EXPECT_EQ(targets, a.Targets) << int{a.Action.Kind} << " " << int{a.Action.Value};
  }
}

TEST_F(AutoBattle, ALargeEnemyTurnsIntoASmallOneOnTheSameBaselineButNeverAtThresholdZero) {
  Open();
  TBattleEnemy& e = Foe(0, 10);
  TEnemyData& d = Engine->Enemies[e.EnemyNumber];
  d.Size = 1;
  d.TransformHP = 0;
  d.TransformInto = static_cast<uint8_t>(Small);
  e.X = 200;
  e.Y = 100;
  e.HP = 1;
  EXPECT_FALSE(Engine->CheckEnemyTransform(0));
  d.TransformHP = 500;
  e.HP = 0;
  EXPECT_FALSE(Engine->CheckEnemyTransform(0));
  e.HP = 500;
  e.Status = StatusBit::Sleep;
  e.Charged = 1;
  ASSERT_TRUE(Engine->CheckEnemyTransform(0));
  EXPECT_EQ(e.EnemyNumber, Small);
  EXPECT_EQ(e.X, 240);
  EXPECT_EQ(e.Y, 132);
  EXPECT_EQ(e.HP, 40);
  EXPECT_EQ(e.MaxHP, 40);
  EXPECT_EQ(e.Status, StatusBit::Sleep);
  EXPECT_EQ(e.Charged, 0);
  EXPECT_EQ(Engine->GetCombatantName(1, 0), "SMALL");
}

}  // namespace
