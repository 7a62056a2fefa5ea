// One combatant's turn: sleep and immobility, then its command; the physical attack with its hit
// roll, critical hit, elements, damage, falls and statuses, the counter spell a blow provokes, the
// second blow of a double attack, the enemy's flight, and the end of every action.
#include "gen2/battle/PhysicalAttack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gen2/TOrvane2.h"
#include "gen2/battle/EffectBits.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TMessageWindow.h"
#include "shell/Random.h"
#include "shell/TGameForm.h"

namespace {

// FallsTerm and CriticalTerm are the party's entry of a pair; the enemy's follows it, reached by
// adding the side, 0 or 1.
constexpr std::size_t SleepsTerm = 44, WakesTerm = 45, ImmobileTerm = 48, FallsTerm = 50, AttacksTerm = 57,
                      MissTerm = 58, DefendsTerm = 59, ChargesTerm = 60, FleesTerm = 61, CriticalTerm = 66;
constexpr uint8_t HitSound = 16, MissSound = 17, FirstAttackSound = 14;
constexpr uint8_t HitBlink = 10;
constexpr int32_t HitShake = 8;
constexpr uint8_t ReviveRounds = 3;
constexpr int32_t EnemyStep = 8;
// This bit and InstantDeath lie outside the bits ElementBits uses in the same bytes, so neither
// can be taken for an element.
constexpr uint8_t KillsActor = 0x08;    // effect byte 3
constexpr uint8_t InstantDeath = 0x80;  // effect byte 2
constexpr int DeathResistance = 8;
// Property flags of an enemy: 7, 8 revives, 9 boss, 10 criticals, 11 clumsy.
constexpr std::size_t Revives = 1, Boss = 2, Criticals = 3, Clumsy = 4;

// Ties an effect bit to the index of the resistance that weighs it and to the status bit it sets
// on the target.
struct TStatusRow {
  uint8_t Bit;  // effect byte 1
  int Resistance;
  uint8_t Status;
};
constexpr TStatusRow StatusRows[5] = {
    {0x20, 2, 0x01}, {0x10, 3, 0x02}, {0x08, 4, 0x04}, {0x04, 5, 0x08}, {0x01, 7, 0x20}};

// Weapon status bits 0..5 as effect bits (byte index, bit); weapon elements are those of ElementBits.
constexpr std::pair<int, uint8_t> WeaponStatusEffects[6] = {{0, 0x20}, {0, 0x10}, {0, 0x08},
                                                            {0, 0x04}, {0, 0x01}, {1, 0x80}};

}  // namespace

namespace attack {

// 64 is the neutral factor. Each element carried multiplies it by resistance / 64: values 128 and
// 32 give 128 and then 64, which is neutral again. The cap of 128 is applied after the last
// element, so an intermediate value may exceed it, as with 128, 128 and 32, which end at 128.
int32_t ElementFactor(const std::array<uint8_t, 3>& effects, const std::array<uint8_t, 20>& resistances) {
  int64_t m = 64;
  for (const TElementBit& e : ElementBits)
    if (effects[e.Byte] & e.Bit) m = m * resistances[e.Resistance] / 64;
  return static_cast<int32_t>(std::min<int64_t>(m, 128));
}

// At factor 64 the result is 15/32 to 17/32 of (2 * attack - defense) for r from 0 to 1. Attack 40
// against defense 30 gives 48000 / 2048 = 23 at r 0 and 54400 / 2048 = 26 at r 1. Defense above
// twice the attack gives zero or less, which the caller must handle.
int64_t Damage(double r, int64_t attack, int64_t defense, int32_t factor) {
  const double product = (2 * r + 15) * static_cast<double>(2 * attack - defense) * factor;
  return static_cast<int64_t>(std::trunc(product)) / 2048;
}

}  // namespace attack

// Starts one turn. Every path either ends the action at once or leaves a message whose OnFinished
// hook carries on, so a new command must do one of the two or the battle stops here.
void TOrvane2::ExecuteAction() {
  TBattleAction& a = BattleAction;
  a.FollowUpTerm = 255;
  // Cleared for each action, because EndAction reads these bits and those of the previous action
  // would otherwise still count.
  a.Effects = {};
  TCombatant actor = Combatant(a.ActorSide, a.ActorIndex);
  TMessageWindow* w = BattleMessageWindow;
  if (!actor.HP || !w) {
    EndAction();
    return;
  }
  const std::string name = GetCombatantName(a.ActorSide, a.ActorIndex);
  // The default ending for commands that only print a message; PhysicalAttack replaces it with
  // AfterAttack.
  w->OnFinished = MakeHook<&TOrvane2::EndAction>(this);
  if (*actor.Status & StatusBit::Sleep) {
    // Waking takes the turn as well: both branches return before the command is looked at.
    if (Random(100) < 50) {
      w->AddText("\\>" + name + Terms[WakesTerm] + "\\.\\.\\.\\.");
      *actor.Status &= static_cast<uint8_t>(~StatusBit::Sleep);
    } else {
      w->AddText("\\>" + name + Terms[SleepsTerm] + "\\.\\.\\.\\.");
    }
    return;
  }
  if (*actor.Status & StatusBit::Immobile) {
    w->AddText("\\>" + name + Terms[ImmobileTerm] + "\\.\\.\\.\\.");
    return;
  }
  // A forced action is a counter spell and overrides the command chosen for the round.
  const uint8_t command = a.Forced ? BattleCommand::Magic : actor.Command->Command;
  switch (command) {
    case BattleCommand::Attack:
      if (a.ActorSide == 0) {
        const TCharacterData* c = Member(Player.Party[a.ActorIndex]);
        const uint8_t weapon = c ? c->Equipment[0] : 255;
        if (weapon != 255) {
          const TItemData& item = Items[weapon];
          for (int bit = 0; bit < 6; ++bit)
            if ((item.StatusBits >> bit & 1) && Random(100) < item.StatusChance)
              a.Effects[static_cast<std::size_t>(WeaponStatusEffects[bit].first)] |=
                  WeaponStatusEffects[bit].second;
          for (int bit = 0; bit < 6; ++bit)
            if (item.Elements >> bit & 1)
              a.Effects[ElementBits[static_cast<std::size_t>(bit)].Byte] |=
                  ElementBits[static_cast<std::size_t>(bit)].Bit;
        }
      }
      // StepCounter holds the number of blows still due, counting this one; AfterAttack lowers it.
      a.StepCounter = 1;
      PhysicalAttack(true);
      break;
    case BattleCommand::Magic:
      CastBattleMagic();
      break;
    case BattleCommand::Item:
      // An item that cannot be used prints no message to wait for, so the action is ended here.
      if (!UseBattleItem()) EndAction();
      break;
    case BattleCommand::Defend:
      w->AddText("\\>" + name + Terms[DefendsTerm] + "\\.\\.\\.\\.");
      break;
    case BattleCommand::Flee:
      if (actor.Enemy)
        EnemyFlee();
      else
        EndAction();
      break;
    case BattleCommand::DoubleAttack:
      a.StepCounter = 2;
      PhysicalAttack(true);
      break;
    case BattleCommand::Charge:
      w->AddText("\\>" + name + Terms[ChargesTerm] + "\\.\\.\\.\\.");
      if (actor.Enemy) actor.Enemy->Charged = 1;
      break;
    case BattleCommand::PoisonAttack:
      // Effect bit 0x20 is the first entry of StatusRows, so the poison goes through the ordinary
      // status roll.
      a.Effects[0] = 0x20;
      a.StepCounter = 1;
      PhysicalAttack(true);
      break;
    default:
      EndAction();
      break;
  }
}

// Settles one blow at once, HP and statuses included, and only then lets the message tell it.
// Codes in the text call AttackMessageCommand for the visible part, and the end of the text calls
// AfterAttack. A false firstBlow leaves out the attack announcement.
void TOrvane2::PhysicalAttack(bool firstBlow) {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  TCombatant attacker = Combatant(a.ActorSide, a.ActorIndex);
  if (!w || !attacker.HP) {
    EndAction();
    return;
  }
  // These values hold for a member without a weapon: the blow lands at full rate and the status
  // chance is 0.
  int32_t hitRate = 100, statusRate = 0;
  if (attacker.Enemy) {
    hitRate = attacker.Enemy->Properties[Clumsy] ? 60 : 100;
    statusRate = 100;
  } else {
    const TCharacterData* c = Member(Player.Party[a.ActorIndex]);
    const uint8_t weapon = c ? c->Equipment[0] : 255;
    if (weapon != 255) {
      hitRate = Items[weapon].HitRate;
      statusRate = Items[weapon].StatusChance;
    }
  }
  // Rounds up, so 95 becomes 48 and a rate of 1 stays 1.
  if (*attacker.Status & 0x04) hitRate = (hitRate + 1) / 2;

  // A target that fell (or left) before the blow is replaced by a standing one of its side.
  const auto down = [this](int side, int index) {
    TCombatant t = Combatant(side, index);
    return !t.HP || *t.HP <= 0 || (t.Enemy && !t.Enemy->Present);
  };
  // With nobody left standing the pick is 255, and the check below ends the action.
  if (down(a.TargetSide, a.TargetIndex)) a.TargetIndex = PickRandomTarget(a.TargetSide);
  TCombatant target = Combatant(a.TargetSide, a.TargetIndex);
  if (!target.HP) {
    EndAction();
    return;
  }
  const std::string actorName = GetCombatantName(a.ActorSide, a.ActorIndex);
  const std::string targetName = GetCombatantName(a.TargetSide, a.TargetIndex);
  std::string text;
  if (firstBlow)
    text += "\\>\\@" + std::to_string(FirstAttackSound + a.ActorSide) + "\\*3" + actorName +
            Terms[AttacksTerm] + "\\.\\*4\\.\r";

  int64_t damage = 0;
  if (Random(100) < hitRate) {
    int64_t power = *attacker.Attack;
    const bool critical =
        attacker.Enemy ? attacker.Enemy->Properties[Criticals] && Random(4) == 1 : Random(32) == 1;
    if (critical) {
      // Doubles the attack before defense is taken off, so the gain is more than double: attack 40
      // against defense 30 goes from 80 - 30 = 50 to 160 - 30 = 130.
      power *= 2;
      text += "\\>" + Terms[CriticalTerm + a.ActorSide] + "\\.\\.\\<";
    }
    int32_t m = attack::ElementFactor(a.Effects, *target.Resistances);
    if (attacker.Enemy && attacker.Enemy->Charged) {
      // Applied after the cap in ElementFactor, so a charged blow can reach 256. The charge is
      // spent only by a blow that lands, and the second blow of a pair no longer has it once the
      // first has hit.
      m *= 2;
      attacker.Enemy->Charged = 0;
    }
    damage = attack::Damage(RandomReal(), power, *target.Defense, m);
    if (target.Command->Command == BattleCommand::Defend) damage /= 2;
    // A blow too weak for the target may still do a single point; a 0 here is reported as a miss
    // below.
    if (damage <= 0) damage = Random(2);
  }

  if (damage == 0) {
    text += "\\>\\@" + std::to_string(MissSound) + targetName + Terms[MissTerm] + "\\.\\.\\.\r";
    a.CurrentTarget = 1;
  } else {
    const auto hp = static_cast<int32_t>(std::min<int64_t>(damage, std::numeric_limits<int32_t>::max()));
    text +=
        "\\>\\*0" + targetName + SJ(u8"に ") + std::to_string(damage) + SJ(u8" のダメージ！") + "\\.\\.\\.\r";
    *target.HP = SubClamp(*target.HP, hp, 99999, 0);
    const std::string fall = "\\>\\*2" + targetName + Terms[FallsTerm + a.TargetSide] + "\\.\\.\\.";
    if (*target.HP == 0) {
      text += fall;
    } else if ((a.Effects[1] & InstantDeath) &&
               Random(10000) < (*target.Resistances)[DeathResistance] * statusRate) {
      text += fall;
      *target.HP = 0;
    } else {
      // Reached only by a target that survived. Each status has its own roll, so one blow can
      // bring several, and a status already present is neither rolled nor announced again.
      for (const TStatusRow& row : StatusRows) {
        if (!(a.Effects[0] & row.Bit) || (*target.Status & row.Status)) continue;
        if (Random(10000) < (*target.Resistances)[static_cast<std::size_t>(row.Resistance)] * statusRate) {
          // The term number follows from the row: resistance 2 gives 18 + 8 = 26 for a party
          // member and 27 for an enemy.
          text += "\\>" + targetName +
                  Terms[static_cast<std::size_t>(18 + 4 * row.Resistance + a.TargetSide)] + "\\.\\.\\.\\<";
          *target.Status |= row.Status;
        }
      }
    }
  }
  // Any surviving enemy target is set to answer, even when the blow missed. A CounterSpell of 255
  // means none, and copying it also wipes an older forced spell.
  if (target.Enemy && *target.HP > 0) {
    target.Enemy->ForcedSpell = target.Enemy->CounterSpell;
    target.Enemy->ForcedTarget = a.ActorIndex;
  }
  text += "\\.\\.";
  w->AddText(text);
  w->OnCommand = MakeHook<&TOrvane2::AttackMessageCommand>(this);
  w->OnFinished = MakeHook<&TOrvane2::AfterAttack>(this);
}

// Called for the numbered codes that PhysicalAttack puts in its text. Codes 3 and 4 enclose the
// announcement and move an enemy attacker down 8 pixels and back, so they must stay paired or the
// enemy drifts.
void TOrvane2::AttackMessageCommand(unsigned char n) {
  const TBattleAction& a = BattleAction;
  TCombatant actor = Combatant(a.ActorSide, a.ActorIndex);
  switch (n) {
    case 0:
      ShowHit(a.TargetSide, a.TargetIndex);
      break;
    case 2:
      ShowFall(a.TargetSide, a.TargetIndex);
      break;
    case 3:
      if (actor.Enemy) actor.Enemy->Y += EnemyStep;
      break;
    case 4:
      if (actor.Enemy) actor.Enemy->Y -= EnemyStep;
      break;
    default:
      break;
  }
}

// Only the sound and the visible reaction; the HP was already taken in PhysicalAttack. An enemy
// blinks, a party member's hit shakes the windows.
void TOrvane2::ShowHit(int side, int index) {
  TCombatant target = Combatant(side, index);
  Form.PlaySE(HitSound);
  if (target.Enemy)
    target.Enemy->BlinkCounter = HitBlink;
  else if (target.HP)
    WindowShake = HitShake;
}

void TOrvane2::ShowFall(int side, int index) {
  TCombatant target = Combatant(side, index);
  if (target.Enemy) {
    TBattleEnemy& e = *target.Enemy;
    e.BlinkCounter = 0;
    e.Visible = 0;
    e.HP = 0;
    // The countdown starts only here, so an enemy that leaves by fleeing does not come back
    // through it.
    if (e.Properties[Revives]) e.ReviveCountdown = ReviveRounds;
    // Only a mark: the other enemies are removed in EndAction, once the message has been read.
    if (e.Properties[Boss]) KillAll = 1;
  }
  // A turn still due this round is lost.
  if (target.Initiative) *target.Initiative = 0;
}

// Follows every blow. The transformation is checked first, so that a second blow meets the enemy's
// new form. A StepCounter of 2 drops to 1 and leads to another blow; 1 drops to 0 and ends the
// action.
void TOrvane2::AfterAttack() {
  TBattleAction& a = BattleAction;
  if (a.TargetSide == 1) CheckEnemyTransform(a.TargetIndex);
  if (a.StepCounter > 0) --a.StepCounter;
  if (a.StepCounter == 0 || !BattleMessageWindow) {
    EndAction();
    return;
  }
  DrawPartyStatusWindow();
  a.CurrentTarget = 0;
  // The second blow draws its target afresh from the same side, so it may strike someone else.
  a.TargetIndex = PickRandomTarget(a.TargetSide);
  if (a.TargetIndex == 255) {
    EndAction();
    return;
  }
  BattleMessageWindow->AddText("\\<\\/\\<\\.");
  PhysicalAttack(false);
}

void TOrvane2::EnemyFlee() {
  TMessageWindow* w = BattleMessageWindow;
  if (!w) {
    // Without a window no text code will arrive, so the removal is done directly.
    EnemyFleeCommand(0);
    EndAction();
    return;
  }
  w->OnCommand = MakeHook<&TOrvane2::EnemyFleeCommand>(this);
  w->AddText("\\>" + GetCombatantName(1, BattleAction.ActorIndex) + Terms[FleesTerm] + "\\.\\.\\*0\\.");
  w->OnFinished = MakeHook<&TOrvane2::EndAction>(this);
}

void TOrvane2::EnemyFleeCommand(unsigned char n) {
  TCombatant actor = Combatant(1, BattleAction.ActorIndex);
  if (n != 0 || !actor.Enemy) return;
  TBattleEnemy& e = *actor.Enemy;
  // The enemy is gone and not fallen: Present is cleared too, and with HP at 0 EndAction gives it
  // no further action this round.
  e.HP = e.MaxHP = 0;
  e.BlinkCounter = 0;
  e.Visible = 0;
  e.Present = 0;
}

// The common end of every action: applies a self-destroying effect, settles the enemy's remaining
// actions, carries out KillAll and hands over to NextAction.
void TOrvane2::EndAction() {
  TBattleAction& a = BattleAction;
  TCombatant actor = Combatant(a.ActorSide, a.ActorIndex);
  if ((a.Effects[2] & KillsActor) && actor.HP) {
    *actor.HP = 0;
    // Done before the block below, whose HP test then denies a destroyed actor another action.
    if (actor.Enemy) {
      actor.Enemy->Visible = 0;
      actor.Enemy->BlinkCounter = 0;
    }
    *actor.Initiative = 0;
  }
  if (actor.Enemy) {
    TBattleEnemy& e = *actor.Enemy;
    if (a.Forced) {
      // A counter spell does not use up one of the enemy's own actions; clearing ForcedSpell keeps
      // it from being cast again.
      a.Forced = 0;
      e.ForcedSpell = 255;
    } else {
      if (e.ActionsLeft > 0) --e.ActionsLeft;
      // An enemy with two actions comes here with ActionsLeft 2, drops to 1 and draws a new
      // command; the next time it reaches 0 and is done.
      if (e.ActionsLeft > 0 && e.HP > 0) {
        *actor.Initiative = 9999;
        ChooseEnemyAction(a.ActorIndex);
      }
    }
  }
  if (KillAll)
    for (TBattleEnemy& e : BattleEnemies)
      if (e.Present && e.HP > 0) {
        // No revive countdown is started for these. KillAll stays set until BeginBattleTransition
        // clears it, so an enemy that stands up later is removed at the end of the next action.
        e.Present = 0;
        e.HP = 0;
        e.Visible = 0;
      }
  if (BattleMessageWindow) BattleMessageWindow->Clear();
  NextAction();
}
