// Spells in battle, cast by members, by enemies (also as counter spells) and by items: the cast,
// its price, the targets one by one, offensive damage, drain, death, statuses and lowering, and
// recovery, cures, raising and revival.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gen2/TOrvane2.h"
#include "gen2/battle/BattleMagicFormulas.h"
#include "gen2/battle/EffectBits.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TMessageWindow.h"
#include "shell/Random.h"
#include "shell/TGameForm.h"

namespace {

// Carries a spell from its casting message to its last target, paced by the message window: a step
// adds text and leaves in OnFinished the step that runs once the text is done. CastBattleMagic
// takes the MP and hands over to ResolveMagicTargets, which finds the first target and hooks the
// offensive or the recovery step. That step works on one target and ends in FinishMagicTarget,
// after which NextMagicTarget starts the next target or hooks EndAction. BattleAction carries the
// state between steps, since the OnFinished hooks take no arguments.
constexpr std::size_t HPTerm = 0, MPTerm = 1, FirstStatTerm = 2, CannotCastTerm = 36, FallsTerm = 50,
                      RevivedTerm = 53, NoEffectTerm = 65, MissTerm = 58;
constexpr uint8_t LastCastSound = 53, CastSoundBase = 10;
// An enemy whose current MP is at least this much casts without paying; members pay at any MP.
constexpr int32_t FreeMP = 9999;
constexpr uint8_t NoTarget = 255;
constexpr uint8_t LinePrinted = 0x01, Recovery = 0x02;  // bits of the step counter
constexpr int DeathResistance = 8;

// Effect byte 1 bits 0x20 down to 0x01 stand for the statuses 0x01 up to 0x20 (resistance 2..7).
constexpr uint8_t StatusEffectBit(int g) {
  // g must stay within 2..7: g = 2 gives 0x20 and g = 7 gives 0x01. Effect bytes count from one in
  // these comments, so this bit is tested in Effects[0] and the stat bits in Effects[1].
  return static_cast<uint8_t>(0x20 >> (g - 2));
}
constexpr uint8_t StatusOf(int g) {
  return static_cast<uint8_t>(1 << (g - 2));
}
// Effect byte 2 bits 0x20, 0x10, 0x08, 0x04: attack, defence, magic, agility (resistance 10..13).
constexpr uint8_t StatEffectBit(int k) {
  return static_cast<uint8_t>(0x20 >> k);
}

std::string Line(const std::string& s) {
  return s + "\r";
}

}  // namespace

namespace magic {

// The result is in twentieths, so 20 means unchanged: a variance of 4 gives 16 up to just below
// 24, that is 80 to 120 percent.
double RandomFactor(uint8_t variance, double r) {
  return 20.0 - variance + 2.0 * variance * r;
}

// Only the lowest and the highest level count, so several weaknesses or several resistances do not
// add up. Levels 32 and 128 together give 32 * 128 / 64 = 64 and cancel out, while 128 twice gives
// 128, as lo stays at 64. A level of 0 makes the result 0 whatever the other elements are.
int32_t ElementFactor(const std::array<uint8_t, 3>& effects, const std::array<uint8_t, 20>& resistances) {
  int32_t lo = 64, hi = 64;
  for (const TElementBit& e : ElementBits) {
    const int32_t v = effects[e.Byte] & e.Bit ? resistances[e.Resistance] : 64;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return std::min<int32_t>(lo * hi / 64, 128);
}

// The divisor 12800 is 20 * 64 * 10: the random spread, the element factor and the tenths in which
// attack and defense arrive. With r = 0.5, a difference of 1000 and factor 64 this is 20 * 1000 *
// 64 / 12800 = 100. A defense above the attack gives a negative or zero result, which the caller
// must handle.
int64_t Damage(double r, uint8_t variance, int64_t attack, int64_t defense, int32_t factor) {
  const double product = (r * variance * 2 + 20 - variance) * static_cast<double>(attack - defense) * factor;
  return static_cast<int64_t>(std::trunc(product)) / 12800;
}

// Divides by 20 for the spread and by 10 for the tenths: f = 20, a = 500 and power 50 give 20 *
// 1000 / 200 = 100.
int64_t RecoveryAmount(double f, int64_t a, uint16_t power) {
  return static_cast<int64_t>(std::trunc(f * static_cast<double>(a + int64_t{power} * 10))) / 200;
}

// Each product is cut to whole numbers before the sum: attack 55 at factor 3 gives 16, magic 28 at
// factor 2 gives 5, so with power 10 the base is 31.
int64_t StatAmount(double f, int64_t attack, uint8_t factor1, int64_t magic, uint8_t factor2,
                   uint16_t power) {
  const int64_t base = attack * factor1 / 10 + magic * factor2 / 10 + power;
  return static_cast<int64_t>(std::trunc(f * static_cast<double>(base))) / 20;
}

}  // namespace magic

namespace {

// Limits the value before narrowing, so a huge amount stays huge instead of wrapping to the other
// sign.
int32_t To32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void TOrvane2::CastBattleMagic() {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  TCombatant caster = Combatant(a.ActorSide, a.ActorIndex);
  // A counter spell is read from the enemy itself, so its ForcedSpell must still be set when the
  // cast begins.
  const uint8_t spell = a.Forced && caster.Enemy ? caster.Enemy->ForcedSpell : a.Number;
  // HP is a pointer here: the test catches an index outside 0..4, for which Combatant returns
  // empty pointers, not a caster at 0 HP.
  if (!w || !caster.HP || spell == NoTarget) {
    EndAction();
    return;
  }
  const TMagicData& s = Magics[spell];
  const std::string name = GetCombatantName(a.ActorSide, a.ActorIndex);
  // Hooked before any text, so the early returns below still end the action once their message is
  // done.
  w->OnFinished = MakeHook<&TOrvane2::EndAction>(this);
  w->OnCommand = MakeHook<&TOrvane2::MagicMessageCommand>(this);
  w->AddText(Line("\\>\\*0" + name + s.Message + "\\.\\*1\\.\\."));
  // Leaves before the price is taken, so a blinded caster keeps its MP.
  if ((*caster.Status & StatusBit::Blinded) && s.Factor2 > 0) {
    w->AddText("\\>" + name + Terms[CannotCastTerm] + "\\.\\.\\.");
    return;
  }
  if (s.Flash) Form.StartFlash(s.FlashColour, 4);
  // Values 0 to 53 play the sounds 10 to 63; a higher value plays none.
  if (s.Sound <= LastCastSound) Form.PlaySE(static_cast<uint8_t>(s.Sound + CastSoundBase));
  const bool free = caster.Enemy && *caster.MP >= FreeMP;
  if (!free) {
    // The price is taken once for the whole cast, however many targets follow, and not at all when
    // the MP falls short.
    if (*caster.MP < s.Cost) {
      w->AddText("\\>" + Terms[MPTerm] + SJ(u8"がたりない！") + "\\.\\.\\.");
      return;
    }
    *caster.MP -= s.Cost;
    if (!caster.Enemy) DrawPartyStatusWindow();
  }
  ResolveMagicTargets(spell);
}

// Sets Number, Effects and the finish hook itself, so it needs nothing that CastBattleMagic leaves
// in them. Every early return below leaves EndAction hooked, which ends the spell without touching
// a target.
void TOrvane2::ResolveMagicTargets(uint8_t spell) {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  if (!w) {
    EndAction();
    return;
  }
  const TMagicData& s = Magics[spell];
  a.Number = spell;
  a.Effects = s.Effect;
  w->OnFinished = MakeHook<&TOrvane2::EndAction>(this);
  if (a.Effects[0] == 0 && a.Effects[1] == 0 && !(a.Effects[2] & 0x80)) return;
  // Message kinds 0 and 1 reserve the terms 63 and 64 for one closing line. FinishMagicTarget
  // drops it as soon as a target was affected, and NextMagicTarget prints it after the last
  // target.
  a.FollowUpTerm = s.MessageKind <= 1 ? static_cast<uint8_t>(s.MessageKind + 63) : 255;
  // The same bit means instant death in an offensive spell, so the kind has to be tested with it.
  const bool reviving = s.Kind <= 1 && (a.Effects[1] & 0x80);
  const std::size_t partySize = std::min<std::size_t>(PartyCount(), 5);
  if (a.TargetIndex < BattleCommand::WholeSide) {
    // A single target that fell is not replaced; a party position nobody holds is nobody.
    TCombatant t = Combatant(a.TargetSide, a.TargetIndex);
    const bool exists = a.TargetSide == 0 ? a.TargetIndex < partySize : t.Enemy->Present != 0;
    if (!exists || (*t.HP == 0 && !reviving)) return;
    a.CurrentTarget = a.TargetIndex;
  } else {
    a.CurrentTarget = NoTarget;
    // Finds only the first target of the side; NextMagicTarget looks for the others after each
    // step.
    for (uint8_t i = 0; i < 5 && a.CurrentTarget == NoTarget; ++i) {
      if (a.TargetSide == 0) {
        if (i < partySize && (reviving || BattleMembers[i].HP != 0)) a.CurrentTarget = i;
      } else {
        const TBattleEnemy& e = BattleEnemies[i];
        if (e.Present && (reviving || e.HP != 0)) a.CurrentTarget = i;
      }
    }
    if (a.CurrentTarget == NoTarget) return;
  }
  // Kinds 0 and 1 recover, 2 and 3 harm. A higher kind keeps EndAction hooked and so does nothing
  // more.
  if (s.Kind <= 1)
    w->OnFinished = MakeHook<&TOrvane2::ApplyRecoveryMagic>(this);
  else if (s.Kind <= 3)
    w->OnFinished = MakeHook<&TOrvane2::ApplyOffensiveMagic>(this);
}

// Works on CurrentTarget alone, in a fixed order: HP, MP, instant death, statuses, lowering. A
// target that falls on the way is spared the rest.
void TOrvane2::ApplyOffensiveMagic() {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  TCombatant t = Combatant(a.TargetSide, a.CurrentTarget);
  TCombatant caster = Combatant(a.ActorSide, a.ActorIndex);
  if (!w || !t.HP || !caster.HP) {
    EndAction();
    return;
  }
  const TMagicData& s = Magics[a.Number];
  const std::string n = GetCombatantName(a.TargetSide, a.CurrentTarget);
  std::string text;
  bool happened = false;

  int32_t h = magic::ElementFactor(a.Effects, *t.Resistances);
  if (t.Enemy)
    for (int e = 0; e < 6; ++e) {
      // Noted before the hit roll, so a spell that misses still provokes the counter. With several
      // matching elements the last one wins, and NextAction casts it later.
      const uint8_t counter = t.Enemy->ElementCounterSpells[static_cast<std::size_t>(e)];
      if (CarriesElement(a.Effects, e) && counter != 255) {
        t.Enemy->ForcedSpell = counter;
        t.Enemy->ForcedTarget = a.ActorIndex;
      }
    }
  // Halves the HP and the MP damage alike, as both use h: a factor of 64 becomes 32. Effect bit
  // 0x04 of the third byte ignores the defending.
  if (t.Command->Command == BattleCommand::Defend && !(a.Effects[2] & 0x04)) h /= 2;

  if (Random(100) < s.HitRate) {
    // Attack and defense are both in tenths, hence the power times ten. Attack 100 at Factor1 10
    // gives 1000, defence 60 takes off 60 * 10 / 2 = 300, and the remaining 700 make 70 damage at
    // the middle roll and factor 64.
    const int64_t attack =
        int64_t{*caster.Attack} * s.Factor1 + int64_t{*caster.Magic} * s.Factor2 + int64_t{s.Power} * 10;
    const int64_t defense = int64_t{*t.Defense} * s.Factor1 / 2 + int64_t{*t.Magic} * s.Factor2 / 4;
    const bool drain = a.Effects[1] & 0x40;
    const std::string fall = "\\>\\*3" + n + Terms[FallsTerm + a.TargetSide] + "\\.\\.\\.";
    bool fallen = false;
    const auto drainText = [&](std::size_t word, int64_t damage) {
      return Line("\\>\\*2" + n + (a.ActorSide == 0 ? SJ(u8"から") : SJ(u8"は")) + Terms[word] + SJ(u8"を ") +
                  std::to_string(damage) + (a.ActorSide == 0 ? SJ(u8" 奪った！") : SJ(u8" 奪われた！")) +
                  "\\.\\.\\.");
    };
    if (a.Effects[0] & 0x80) {
      int64_t damage = magic::Damage(RandomReal(), s.Variance, attack, defense, h);
      // Damage of zero or less becomes 0 or 1 with equal chance; a 0 prints nothing and does not
      // count as an effect.
      if (damage <= 0) damage = Random(2);
      if (damage > 0) {
        happened = true;
        // The caster gains the damage as rolled, up to its own maximum, even when the target had
        // less left.
        if (drain) {
          text += drainText(HPTerm, damage);
          *caster.HP = AddClamp(*caster.HP, To32(damage), caster.MaxHP, 0);
        } else {
          text += Line("\\>\\*2" + n + SJ(u8"に ") + std::to_string(damage) + SJ(u8" のダメージ！") +
                       "\\.\\.\\.");
        }
        *t.HP = SubClamp(*t.HP, To32(damage), 99999, 0);
        if (*t.HP == 0) {
          text += fall;
          fallen = true;
        }
      }
    }
    if ((a.Effects[0] & 0x40) && !fallen) {
      // MP damage has a roll of its own and may differ from the HP damage of the same spell.
      int64_t damage = magic::Damage(RandomReal(), s.Variance, attack, defense, h);
      if (damage <= 0) damage = Random(2);
      if (damage > 0) {
        // The MP line takes the place of the HP line.
        if (!text.empty()) text += "\\/\\<";
        happened = true;
        if (drain) {
          text += drainText(MPTerm, damage);
          *caster.MP = AddClamp(*caster.MP, To32(damage), caster.MaxMP, 0);
        } else {
          text += Line("\\>\\*2" + n + SJ(u8"の") + Terms[MPTerm] + SJ(u8"が ") + std::to_string(damage) +
                       SJ(u8" 減った！") + "\\.\\.\\.");
        }
        *t.MP = SubClamp(*t.MP, To32(damage), 9999, 0);
      }
    }
    // The level serves as a percentage here, not as a factor over 64: 0 never kills, 64 kills in
    // 64 of 100 hits, 100 or more on every hit.
    if ((a.Effects[1] & 0x80) && !fallen && Random(100) < (*t.Resistances)[DeathResistance]) {
      text += fall;
      *t.HP = 0;
      fallen = true;
      happened = true;
    }
    for (int g = 2; g <= 7 && !fallen; ++g) {
      if (!(a.Effects[0] & StatusEffectBit(g))) continue;
      // Each status owns four terms in a row: struck member, struck enemy, already afflicted,
      // cured. For g = 2 these are 26, 27, 28 and 29. An existing status needs no draw and still
      // counts as an effect.
      if (*t.Status & StatusOf(g)) {
        text += "\\>" + n + Terms[static_cast<std::size_t>(20 + 4 * g)] + "\\.\\.\\.\\<";
        happened = true;
      } else if (Random(100) < (*t.Resistances)[static_cast<std::size_t>(g)]) {
        text += "\\>" + n + Terms[static_cast<std::size_t>(18 + 4 * g + a.TargetSide)] + "\\.\\.\\.\\<";
        *t.Status |= StatusOf(g);
        happened = true;
      }
    }
    for (int k = 0; k < 4 && !fallen; ++k) {
      if (!(a.Effects[1] & StatEffectBit(k)) ||
          Random(100) >= (*t.Resistances)[static_cast<std::size_t>(10 + k)])
        continue;
      int32_t& stat = *t.Stats[static_cast<std::size_t>(k)];
      const int32_t base = *t.Bases[static_cast<std::size_t>(k)];
      int64_t amount = magic::StatAmount(magic::RandomFactor(s.Variance, RandomReal()), *caster.Attack,
                                         s.Factor1, *caster.Magic, s.Factor2, s.Power);
      // Lowering keeps a stat at or above half its base.
      if (2 * (int64_t{stat} - amount) < base) amount = int64_t{stat} - base / 2;
      // With base 100 and stat 60, an amount of 30 is cut to 10. At 50 or below the cut leaves
      // zero or less, and this test keeps the subtraction from raising the stat.
      if (amount <= 0) continue;
      stat = To32(stat - amount);
      text += "\\>" + n + SJ(u8"の") + Terms[FirstStatTerm + static_cast<std::size_t>(k)] + SJ(u8"が ") +
              std::to_string(amount) + SJ(u8" 下がった！") + "\\.\\.\\.\\<";
      happened = true;
    }
  }
  FinishMagicTarget(text, happened, false);
}

void TOrvane2::ApplyRecoveryMagic() {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  TCombatant t = Combatant(a.TargetSide, a.CurrentTarget);
  TCombatant caster = Combatant(a.ActorSide, a.ActorIndex);
  if (!w || !t.HP || !caster.HP) {
    EndAction();
    return;
  }
  DrawPartyStatusWindow();
  const TMagicData& s = Magics[a.Number];
  const std::string n = GetCombatantName(a.TargetSide, a.CurrentTarget);
  std::string text;
  bool happened = false;
  if (Random(100) < s.HitRate) {
    const int64_t power = int64_t{*caster.Attack} * s.Factor1 + int64_t{*caster.Magic} * s.Factor2;
    // A fallen target can only be revived; the other effects of the spell do not reach it in the
    // same cast. It returns with at least 1 HP and no status.
    if (*t.HP == 0) {
      if (a.Effects[1] & 0x80) {
        const int64_t amount =
            magic::RecoveryAmount(magic::RandomFactor(s.Variance, RandomReal()), power, s.Power);
        *t.HP = To32(std::min<int64_t>(std::max<int64_t>(1, amount), t.MaxHP));
        *t.Status = 0;
        text += "\\>" + n + Terms[RevivedTerm] + "\\*4\\.\\.\\.";
        happened = true;
      }
    } else {
      if (a.Effects[0] & 0x80) {
        const int64_t amount =
            magic::RecoveryAmount(magic::RandomFactor(s.Variance, RandomReal()), power, s.Power);
        *t.HP = AddClamp(*t.HP, To32(amount), t.MaxHP, 0);
        // The number shown is the rolled amount, not the gain. A target already at its maximum is
        // reported as fully recovered and counts as affected.
        if (amount > 0) {
          text += "\\>" + n + SJ(u8"の") + Terms[HPTerm] + SJ(u8"が ");
          text += Line(*t.HP == t.MaxHP ? SJ(u8"全回復した！") + "\\.\\.\\."
                                        : std::to_string(amount) + SJ(u8" 回復した！") + "\\.\\.\\.");
          happened = true;
        }
      }
      for (int g = 2; g <= 7; ++g) {
        // Curing takes no resistance draw; a status the target does not have is passed over
        // silently.
        if (!(a.Effects[0] & StatusEffectBit(g)) || !(*t.Status & StatusOf(g))) continue;
        text += "\\>" + n + Terms[static_cast<std::size_t>(21 + 4 * g)] + "\\.\\.\\.\\<";
        *t.Status &= static_cast<uint8_t>(~StatusOf(g));
        // A choice made while confused, asleep or immobile is not carried out.
        if (g >= 5) t.Command->Command = BattleCommand::None;
        happened = true;
      }
      for (int k = 0; k < 4; ++k) {
        if (!(a.Effects[1] & StatEffectBit(k))) continue;
        int32_t& stat = *t.Stats[static_cast<std::size_t>(k)];
        const int32_t base = *t.Bases[static_cast<std::size_t>(k)];
        int64_t amount = magic::StatAmount(magic::RandomFactor(s.Variance, RandomReal()), *caster.Attack,
                                           s.Factor1, *caster.Magic, s.Factor2, s.Power);
        // Raising keeps a stat at or below twice its base.
        if (int64_t{stat} + amount > 2 * int64_t{base}) amount = 2 * int64_t{base} - stat;
        // With base 100 and stat 190, an amount of 30 is cut to 10; a stat already at 200 is
        // skipped without a line.
        if (amount <= 0) continue;
        stat = To32(stat + amount);
        text += "\\>" + n + SJ(u8"の") + Terms[FirstStatTerm + static_cast<std::size_t>(k)] + SJ(u8"が ") +
                std::to_string(amount) + SJ(u8" 上がった！") + "\\.\\.\\.\\<";
        happened = true;
      }
    }
  }
  FinishMagicTarget(text, happened, true);
}

// Both callers have checked the message window. An unaffected target gets a line of its own for
// message kinds above 1, while kinds 0 and 1 leave the failure to the closing line.
void TOrvane2::FinishMagicTarget(std::string text, bool happened, bool recovery) {
  TBattleAction& a = BattleAction;
  const TMagicData& s = Magics[a.Number];
  const std::string n = GetCombatantName(a.TargetSide, a.CurrentTarget);
  if (happened) {
    // One affected target cancels the closing line for the whole spell, even if all later ones are
    // missed.
    a.FollowUpTerm = 255;
  } else if (s.MessageKind <= 1) {
    text += "\\>";
  } else if (s.MessageKind <= 3) {
    text += Line("\\>" + n + Terms[s.MessageKind == 2 ? NoEffectTerm : MissTerm] + "\\.\\.\\.");
  } else {
    text += Line("\\>\\.\\.\\.");
  }
  const bool printed = text != "\\>" && !text.empty();
  // Hands NextMagicTarget the kind of step to repeat and whether a line was shown.
  a.StepCounter = static_cast<uint8_t>((recovery ? Recovery : 0) | (printed ? LinePrinted : 0));
  BattleMessageWindow->AddText(text);
  BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::NextMagicTarget>(this);
}

void TOrvane2::NextMagicTarget() {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  if (!w) {
    EndAction();
    return;
  }
  if (a.TargetSide == 1 && a.CurrentTarget < 5) CheckEnemyTransform(a.CurrentTarget);
  const bool recovery = a.StepCounter & Recovery;
  const bool reviving = recovery && (a.Effects[1] & 0x80);
  uint8_t next = NoTarget;
  // Searches upward from the current target, so no position is treated twice. HP is read afresh,
  // which leaves out those that have fallen meanwhile unless the spell revives.
  if (a.TargetIndex == BattleCommand::WholeSide)
    for (int i = a.CurrentTarget + 1; i < 5 && next == NoTarget; ++i) {
      const auto u = static_cast<std::size_t>(i);
      if (a.TargetSide == 1) {
        if (BattleEnemies[u].Present && (BattleEnemies[u].HP > 0 || reviving)) next = static_cast<uint8_t>(i);
      } else if (u < PartyCount() && (BattleMembers[u].HP > 0 || reviving)) {
        next = static_cast<uint8_t>(i);
      }
    }
  if (next == NoTarget) {
    w->OnFinished = MakeHook<&TOrvane2::EndAction>(this);
    w->AddText(a.FollowUpTerm != 255 ? "\\>" + Terms[a.FollowUpTerm] + "\\.\\.\\." : std::string{});
    return;
  }
  w->AddText(a.StepCounter & LinePrinted ? "\\<\\/\\<\\." : "\\<\\.");
  // Must be set before the calls below, which read their target from it.
  a.CurrentTarget = next;
  if (recovery)
    ApplyRecoveryMagic();
  else
    ApplyOffensiveMagic();
}

// Runs the numbered commands embedded in the spell texts. The casting line holds 0 and then 1, so
// an enemy moves by 8 and back again, while members stay where they are.
void TOrvane2::MagicMessageCommand(unsigned char n) {
  const TBattleAction& a = BattleAction;
  TCombatant actor = Combatant(a.ActorSide, a.ActorIndex);
  TCombatant target = Combatant(a.TargetSide, a.CurrentTarget);
  switch (n) {
    case 0:
    case 1:
      if (actor.Enemy) actor.Enemy->Y += n == 0 ? 8 : -8;
      break;
    case 2:
      ShowHit(a.TargetSide, a.CurrentTarget);
      break;
    case 3:
      ShowFall(a.TargetSide, a.CurrentTarget);
      break;
    case 4:
      if (target.Enemy) {
        // With the counter at 0, BattleTick no longer changes Visible, so the revived enemy stays
        // in sight.
        target.Enemy->BlinkCounter = 0;
        target.Enemy->Visible = 1;
      }
      break;
    default:
      break;
  }
}
