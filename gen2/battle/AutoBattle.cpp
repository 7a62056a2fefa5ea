// Auto battle: a member's action, chosen at the moment it acts from the battle as it stands then. A
// recovery spell when members are hurt or fallen and one promises enough; otherwise a blow at the
// enemy that looks most dangerous and easiest to finish.
#include <algorithm>
#include <array>
#include <cstdint>

#include "gen2/TOrvane2.h"
#include "shell/Random.h"

namespace {

constexpr int NoPosition = BattleCommand::WholeSide;  // no member to aim a one-ally spell at
constexpr int64_t NoScore = -9999;
constexpr uint8_t OneAlly = 0, AllAllies = 1;
constexpr uint8_t HealsHP = 0x80;      // effect byte 1
constexpr uint8_t Revives = 0x80;      // effect byte 2
constexpr uint8_t KillsCaster = 0x08;  // effect byte 3
constexpr uint8_t CriticalsProperty = 10;

// The party as the auto member sees it.
struct TPartySurvey {
  std::size_t Count = 0;
  std::array<int64_t, 5> Missing{};  // maximum HP less battle HP
  std::array<bool, 5> Fallen{};
  int FallenCount = 0, HurtCount = 0;
  int ReviveTarget = NoPosition;  // the first fallen position
  int HealTarget = NoPosition;    // the last hurt position
};

// Hurt means below 8/k of the maximum, k drawn once for the whole survey.
TPartySurvey SurveyParty(const TOrvane2& engine) {
  TPartySurvey party;
  party.Count = engine.PartyCount();
  const int64_t k = 13 + Random(5);
  for (std::size_t i = 0; i < party.Count; ++i) {
    const TCharacterData* c = engine.Member(engine.Player.Party[i]);
    const int64_t maxHP = c ? c->MaxHP : 0;
    const int64_t hp = engine.BattleMembers[i].HP;
    party.Missing[i] = maxHP - hp;
    if (hp <= 0) {
      party.Fallen[i] = true;
      if (party.FallenCount++ == 0) party.ReviveTarget = static_cast<int>(i);
    } else if (8 * maxHP > k * hp) {
      ++party.HurtCount;
      party.HealTarget = static_cast<int>(i);
    }
  }
  return party;
}

struct TSpellScore {
  int64_t Score = NoScore;
  int Target = NoPosition;
};

// What a recovery spell promises over its range, weighed by its hit rate against its price. A
// spell for the whole party starts so low that only a very large promise makes it worth casting.
TSpellScore ScoreSpell(const TMagicData& s, const TPartySurvey& party, int32_t magic, int32_t mp) {
  const bool heal = s.Effect[0] & HealsHP, revive = s.Effect[1] & Revives;
  TSpellScore result;
  std::size_t first = 0, last = party.Count;
  if (s.Kind == OneAlly) {
    result.Target = revive && party.FallenCount > 0 ? party.ReviveTarget : party.HealTarget;
    result.Score = 0;
    first = static_cast<std::size_t>(result.Target);
    last = result.Target == NoPosition ? first : first + 1;
  }
  const int64_t amount = int64_t{s.Factor2} * magic / 10 + s.Power;
  bool revival = false;
  for (std::size_t i = first; i < last; ++i) {
    if (revive && party.Fallen[i]) {
      result.Score += party.Missing[i] / 2;
      revival = true;
    } else if (heal && (revive || !party.Fallen[i])) {
      result.Score += std::min(party.Missing[i], amount);
    }
  }
  if (!revival && party.HurtCount == 0) result.Score = 0;
  if (result.Score > 0) {
    // mp is at least the cost here, so the divisor is at least 1.
    result.Score = result.Score * (4 * int64_t{s.HitRate} + 200) / (2 * int64_t{s.Cost} + mp / 16 + 1);
    if (s.Effect[2] & KillsCaster) result.Score /= 64;
  }
  return result;
}

// How much harm an enemy does in a round on average over its actions; -1 for a slot not standing.
int64_t Threat(const TBattleEnemy& e, const TEnemyData& d) {
  if (!e.Present || e.HP <= 0) return -1;
  const int64_t blow =
      int64_t{e.Attack} * (e.Properties[CriticalsProperty - EnemyKind::FirstProperty] ? 2 : 1);
  int64_t sum = 0, n = 0;
  for (const TEnemyAction& a : d.Actions) {
    if (a.Kind >= EnemyKind::FirstProperty) continue;
    ++n;
    // Attack, spell, double attack, poison attack; defend, flee and charge do no harm.
    switch (a.Kind) {
      case 0:
        sum += blow;
        break;
      case 1:
        sum += e.Magic;
        break;
      case 4:
        sum += 2 * blow;
        break;
      case 6:
        sum += blow + 6;
        break;
      default:
        break;
    }
  }
  return n == 0 ? 0 : e.ActionsPerRound * sum / n;
}

}  // namespace

void TOrvane2::ChooseAutoAction(int position) {
  if (position < 0 || position >= static_cast<int>(MemberCommands.size())) return;
  const auto p = static_cast<std::size_t>(position);
  TBattleCommand& command = MemberCommands[p];
  const TBattleMember& m = BattleMembers[p];
  const TCharacterData* c = p < PartyCount() ? Member(Player.Party[p]) : nullptr;
  const TPartySurvey party = SurveyParty(*this);

  if (c && (party.HurtCount > 0 || party.FallenCount > 0)) {
    TSpellScore best;
    uint8_t bestSpell = 255;
    for (std::size_t j = 0; j < c->SpellList.size(); ++j) {
      const uint8_t spell = c->SpellList[j];
      if (!c->Learned[j] || spell == 255) continue;
      const TMagicData& s = Magics[spell];
      if (m.MP < s.Cost || ((m.Status & StatusBit::Blinded) && s.Factor2 != 0) || s.Kind > AllAllies)
        continue;
      const TSpellScore score = ScoreSpell(s, party, m.Magic, m.MP);
      if (score.Score > best.Score) {
        best = score;
        bestSpell = spell;
      }
    }
    if (bestSpell != 255 && best.Score > 0) {
      command.Command = BattleCommand::Magic;
      command.Number = bestSpell;
      command.TargetSide = 0;
      command.TargetIndex =
          static_cast<uint8_t>(Magics[bestSpell].Kind == OneAlly ? best.Target : BattleCommand::WholeSide);
      return;
    }
  }

  // A blow at the most dangerous enemy, more so when one blow may finish it, when it is worn down
  // or when it was the last one aimed at; a little chance keeps the choice from being fixed.
  const int64_t ownAttack = c ? c->Attack : 0;
  int64_t best = -2;
  uint8_t chosen = 0;
  for (std::size_t slot = 0; slot < BattleEnemies.size(); ++slot) {
    const TBattleEnemy& e = BattleEnemies[slot];
    int64_t score = Threat(e, Enemies[e.EnemyNumber]);
    if (score < 0) continue;
    if (std::max<int64_t>(1, ownAttack - e.Defense / 2) >= e.HP) score *= 5;
    if (3 * int64_t{e.HP} < e.MaxHP)
      score *= 2;
    else if (3 * int64_t{e.HP} < 2 * int64_t{e.MaxHP})
      score = score * 3 / 2;
    if (slot == LastAutoTarget) score *= 2;
    score = score * (14 + Random(4)) / 16;
    if (score > best) {
      best = score;
      chosen = static_cast<uint8_t>(slot);
    }
  }
  command.Command = BattleCommand::Attack;
  command.TargetSide = 1;
  command.TargetIndex = chosen;
  LastAutoTarget = chosen;
}
