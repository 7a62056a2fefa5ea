// The rounds of a battle: initiative, the order of actions with the counter spells that cut in,
// victory and defeat between actions, poison and revivals at the end of a round, the escape, and
// the random choice of targets.
#include <algorithm>
#include <string>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "screen/Helpers.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/Random.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

// Runs a battle as a chain of actions: StartRound draws the initiatives and the enemies' choices,
// and NextAction checks for defeat and victory, lets pending counter spells cut in and then picks
// the highest initiative. With no initiative left, EndRound applies poison and ReviveCountdown
// brings enemies back before the next command input or automatic round. An initiative of 0 means
// that a position has no turn to take. Combatant gives members and enemies one common view, and
// BattleTick runs the blinking, the shaking and the stop of the automatic battle apart from this
// chain.
constexpr int ShakeTable[4] = {0, 4, 0, -4};
constexpr uint16_t RightHeld = 0x0004;  // the form's mouse-button bit of a held right button
constexpr std::size_t AutoTerm = 13, ConfusedActsTerm = 40, ConfusionEndsTerm = 41, RevivedTerm = 53,
                      EscapedTerm = 55, EscapeFailedTerm = 56;
constexpr int32_t NoInitiative = 0;

// 1 + three draws below agility + 3; the agility is kept where the draws stay meaningful.
int32_t DrawInitiative(int32_t agility) {
  // The upper limit lets three draws plus 1 fit into 32 bits. Agility 20 gives a range of 23 and
  // so an initiative from 1 to 67, above the 0 of those who do not act.
  const int32_t range = static_cast<int32_t>(std::clamp<int64_t>(int64_t{agility} + 3, 0, 0x7FFFFFFF / 4));
  return 1 + Random(range) + Random(range) + Random(range);
}

}  // namespace

// The pointers lead into the battle records, so writing through them changes the battle, while
// MaxHP and MaxMP are copies. An index outside 0..4 gives empty pointers, which callers must test
// for.
TOrvane2::TCombatant TOrvane2::Combatant(int side, int index) {
  TCombatant c;
  if (index < 0 || index >= 5) return c;
  const auto i = static_cast<std::size_t>(index);
  const auto fill = [&c](auto& r) {
    c.HP = &r.HP;
    c.MP = &r.MP;
    c.Attack = &r.Attack;
    c.Defense = &r.Defense;
    c.Magic = &r.Magic;
    c.Stats = {&r.Attack, &r.Defense, &r.Magic, &r.Agility};
    c.Bases = {&r.BaseAttack, &r.BaseDefense, &r.BaseMagic, &r.BaseAgility};
    c.Status = &r.Status;
    c.Resistances = &r.Resistances;
  };
  if (side == 0) {
    fill(BattleMembers[i]);
    // A member's maximums are those of its character.
    if (const TCharacterData* m = i < PartyCount() ? Member(Player.Party[i]) : nullptr) {
      c.MaxHP = m->MaxHP;
      c.MaxMP = m->MaxMP;
    }
    c.Command = &MemberCommands[i];
    c.Initiative = &MemberInitiative[i];
  } else {
    TBattleEnemy& e = BattleEnemies[i];
    fill(e);
    c.MaxHP = e.MaxHP;
    c.MaxMP = e.MaxMP;
    c.Command = &EnemyCommands[i];
    c.Initiative = &EnemyInitiative[i];
    // Set for enemies only, so callers also use it to tell the two sides apart.
    c.Enemy = &e;
  }
  return c;
}

void TOrvane2::BattleTick() {
  for (TBattleEnemy& e : BattleEnemies)
    if (e.BlinkCounter > 0) {
      --e.BlinkCounter;
      // Shown on even counts and hidden on odd ones; the count ends at 0, so the picture ends
      // visible.
      e.Visible = e.BlinkCounter % 2 == 0 ? 1 : 0;
    }
  if (WindowShake > 0) {
    // Counted down before the table is read, so the last tick uses offset 0 and leaves the window
    // centred.
    --WindowShake;
    if (BattleMessageWindow)
      BattleMessageWindow->X = (640 - BattleMessageWindow->PixelWidth) / 2 + ShakeTable[WindowShake % 4];
  }
  if (AutoBattle && (Form.DXInput.State(ButtonStates[5]) || (UseMouse && (Form.MouseButtons & RightHeld)))) {
    // Commands already set to Auto are not changed here; the flag is read again when
    // ReviveCountdown opens the next round.
    AutoBattle = 0;
    if (BattleNoticeWindow) BattleNoticeWindow->Clear();
    Form.OnKey.Clear();
    Form.OnMouse.Clear();
  }
}

void TOrvane2::EndCommandInput() {
  HighlightedMember = 255;
  StartRound();
  NextAction();
}

void TOrvane2::StartRound() {
  if (BattleMessageWindow) BattleMessageWindow->Clear();
  menu::RemoveWindowRef(Form, BattleCommandWindow);
  ShowBattleNoticeWindow(AutoBattle ? " " + Terms[AutoTerm] : std::string{});
  for (std::size_t p = 0; p < BattleMembers.size(); ++p)
    MemberInitiative[p] =
        p < PartyCount() && BattleMembers[p].HP > 0 ? DrawInitiative(BattleMembers[p].Agility) : NoInitiative;
  // Cleared first, as the loop below fills only the living slots.
  EnemyInitiative.fill(NoInitiative);
  for (uint8_t slot : LivingEnemies) {
    // The value 255 that ends the list is no slot. The list must be up to date, since the
    // initiatives are drawn from it.
    if (slot >= BattleEnemies.size()) break;
    TBattleEnemy& e = BattleEnemies[slot];
    EnemyInitiative[slot] = DrawInitiative(e.Agility);
    e.ActionsLeft = e.ActionsPerRound;
    ChooseEnemyAction(slot);
  }
  BattleAction.Forced = 0;
}

// Starts at most one action per call and is entered again for the next one. Defeat is tested
// before victory, so a battle in which both sides fall is lost.
void TOrvane2::NextAction() {
  BuildLivingEnemyList();
  DrawEnemyNameWindow();
  DrawPartyStatusWindow();
  bool able = false;
  for (std::size_t p = 0; p < PartyCount(); ++p)
    able = able || (BattleMembers[p].HP > 0 && !(BattleMembers[p].Status & StatusBit::Immobile));
  // Living members who are all immobile count as a defeat too.
  if (!able) {
    BattleDefeat();
    return;
  }
  if (LivingEnemies[0] == 255) {
    BattleVictory();
    return;
  }
  TBattleAction& a = BattleAction;

  // A pending counter spell goes before anyone else; a caster that fell, is poisoned or cannot
  // move loses it.
  for (std::size_t slot = 0; slot < BattleEnemies.size(); ++slot) {
    TBattleEnemy& e = BattleEnemies[slot];
    // One counter spell per call, lowest slot first. The spell stays set when it is carried out,
    // because CastBattleMagic reads it from the enemy.
    if (e.ForcedSpell == 255) continue;
    if (e.HP == 0 || (e.Status & (StatusBit::Poison | StatusBit::Immobile))) {
      e.ForcedSpell = 255;
      continue;
    }
    const uint8_t kind = Magics[e.ForcedSpell].Kind;
    a.ActorSide = 1;
    a.ActorIndex = static_cast<uint8_t>(slot);
    a.Forced = 1;
    a.Number = e.ForcedSpell;
    if (kind <= 1) {
      a.TargetSide = 1;
      a.TargetIndex = static_cast<uint8_t>(slot);
    } else {
      a.TargetSide = 0;
      a.TargetIndex = e.ForcedTarget;
    }
    // Kind 0 goes to the caster, 1 to all enemies, 2 to the one who provoked it and 3 to the whole
    // party.
    if (kind % 2 == 1) a.TargetIndex = BattleCommand::WholeSide;
    a.CurrentTarget = 0;
    a.StepCounter = 0;
    ExecuteAction();
    return;
  }

  // The highest initiative acts; members before enemies and lower indexes first on equal values.
  int side = -1, index = -1;
  int32_t best = 0;
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < 5; ++i) {
      const int32_t v = s == 0 ? MemberInitiative[static_cast<std::size_t>(i)]
                               : EnemyInitiative[static_cast<std::size_t>(i)];
      // Starting from 0 with a strict comparison leaves out those without a turn and settles ties
      // by the order of the loops.
      if (v > best) {
        best = v;
        side = s;
        index = i;
      }
    }
  if (side < 0) {
    EndRound();
    return;
  }
  TCombatant actor = Combatant(side, index);
  *actor.Initiative = 0;
  // An automatic command has to be chosen before its target and number are copied below.
  if (side == 0 && actor.Command->Command == BattleCommand::Auto) ChooseAutoAction(index);
  a.ActorSide = static_cast<uint8_t>(side);
  a.ActorIndex = static_cast<uint8_t>(index);
  a.TargetSide = actor.Command->TargetSide;
  a.TargetIndex = actor.Command->TargetIndex;
  a.Number = actor.Command->Number;
  const bool confused = *actor.Status & StatusBit::Confusion;
  if (confused) {
    // The command stays but turns on the other side, at a single random target even if it was
    // meant for a whole side.
    a.TargetSide = a.TargetSide == 0 ? 1 : 0;
    a.TargetIndex = PickRandomTarget(a.TargetSide);
  }
  a.CurrentTarget = 0;
  a.StepCounter = 0;
  if (!confused || !BattleMessageWindow) {
    ExecuteAction();
    return;
  }
  const std::string name = GetCombatantName(side, index);
  // Two times in three the action goes ahead confused; otherwise the confusion ends and the turn
  // is spent.
  if (Random(3) != 0) {
    BattleMessageWindow->AddText("\\>" + name + Terms[ConfusedActsTerm] + "\\.\\.\\.\\<");
    BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::ExecuteAction>(this);
  } else {
    BattleMessageWindow->AddText("\\>" + name + Terms[ConfusionEndsTerm] + "\\.\\.\\.\\<");
    *actor.Status &= static_cast<uint8_t>(~StatusBit::Confusion);
    BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::EndAction>(this);
  }
}

void TOrvane2::EndRound() {
  // Poison bites a twentieth of the maximum, but never fells anyone.
  for (std::size_t p = 0; p < PartyCount(); ++p) {
    TBattleMember& m = BattleMembers[p];
    const TCharacterData* c = Member(Player.Party[p]);
    if (!c || !(m.Status & StatusBit::Poison) || m.HP <= 0) continue;
    // Adding 19 rounds the twentieth up: a maximum of 100 loses 5 and one of 101 loses 6. A member
    // with 3 HP left keeps 1.
    m.HP = SubClamp(m.HP, (int32_t{c->MaxHP} + 19) / 20, 9999, 1);
  }
  for (TBattleEnemy& e : BattleEnemies) {
    if (!e.Present || e.HP <= 0 || !(e.Status & StatusBit::Poison)) continue;
    e.HP = SubClamp(e.HP, static_cast<int32_t>((int64_t{e.MaxHP} + 19) / 20), 9999, 1);
  }
  // ReviveCountdown uses ActorIndex as the slot to go on from, so it must start at 0.
  BattleAction.ActorIndex = 0;
  ReviveCountdown();
}

// Stops at each returning enemy to show its message and is called again when that is done. Going
// on from the next slot lowers each counter only once per round.
void TOrvane2::ReviveCountdown() {
  for (std::size_t slot = BattleAction.ActorIndex; slot < BattleEnemies.size(); ++slot) {
    TBattleEnemy& e = BattleEnemies[slot];
    if (e.ReviveCountdown == 0) continue;
    // A countdown of 2 drops to 1 in the first round and brings the enemy back with 1 HP at the
    // end of the second.
    if (--e.ReviveCountdown > 0) continue;
    e.Visible = 1;
    e.HP = 1;
    BattleAction.ActorIndex = static_cast<uint8_t>(slot + 1);
    if (!BattleMessageWindow) continue;
    BattleMessageWindow->AddText("\\>" + GetCombatantName(1, static_cast<int>(slot)) + Terms[RevivedTerm] +
                                 "\\.\\.\\.\\<\\.");
    BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::ReviveCountdown>(this);
    return;
  }
  BuildLivingEnemyList();
  DrawEnemyNameWindow();
  if (AutoBattle)
    StartAutoBattle();
  else
    ShowPartyCommand();
}

void TOrvane2::TryEscape() {
  int32_t chance = 100;
  // The lowest rate among the standing enemies decides: rates of 80 and 30 leave a chance of 30
  // percent.
  for (const TBattleEnemy& e : BattleEnemies)
    if (e.Present && e.HP > 0) chance = std::min<int32_t>(chance, Enemies[e.EnemyNumber].EscapeRate);
  // Comes before the draw so that the enemies have their actions ready if the escape fails.
  StartRound();
  if (!BattleMessageWindow) {
    EscapeSucceeded();
    return;
  }
  if (Random(100) < chance) {
    BattleMessageWindow->AddText(Terms[EscapedTerm] + "\\.\\.");
    BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::EscapeSucceeded>(this);
  } else {
    BattleMessageWindow->AddText(Terms[EscapeFailedTerm] + "\\.\\.\\.\\<\\.");
    // Must follow StartRound, which fills these values; the members lose their turns and only the
    // enemies act.
    MemberInitiative.fill(NoInitiative);
    BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::NextAction>(this);
  }
}

void TOrvane2::EscapeSucceeded() {
  SetBattleResult(BattleResult::Escaped);
  EndBattle();
}

// Returns 255 when nobody on the side stands. That test has to come before the endless loops,
// which stop only at someone standing.
uint8_t TOrvane2::PickRandomTarget(int side) {
  if (side == 0) {
    const int n = static_cast<int>(std::min<std::size_t>(PartyCount(), BattleMembers.size()));
    bool any = false;
    int sum = 0;
    for (int p = 0; p < n; ++p) {
      any = any || BattleMembers[static_cast<std::size_t>(p)].HP > 0;
      sum += 2 + n - p;  // the weights 7, 6, 5, 4, 3, the last n of them
    }
    if (!any) return 255;
    for (;;) {
      // With three members the weights are 5, 4 and 3: a draw of 7 passes the first, leaves 2 and
      // picks the second. A fallen member causes a new draw, so the living keep their relative
      // weights.
      int r = Random(sum), p = 0;
      while (p < n - 1 && r >= 2 + n - p) r -= 2 + n - p++;
      if (BattleMembers[static_cast<std::size_t>(p)].HP > 0) return static_cast<uint8_t>(p);
    }
  }
  const auto standing = [this](int slot) {
    const TBattleEnemy& e = BattleEnemies[static_cast<std::size_t>(slot)];
    return e.Present && e.HP > 0;
  };
  bool any = false;
  for (int slot = 0; slot < 5; ++slot) any = any || standing(slot);
  if (!any) return 255;
  for (;;) {
    // Standing enemies all have the same chance, as empty or fallen slots are simply drawn again.
    const int slot = Random(5);
    if (standing(slot)) return static_cast<uint8_t>(slot);
  }
}
