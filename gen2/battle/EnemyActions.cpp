// What an enemy does in a round, drawn from the eight action slots of its record, and its turning
// into another enemy when its HP falls to the threshold.
#include "gen2/TOrvane2.h"
#include "shell/Random.h"

namespace {

constexpr uint8_t FirstPropertyKind = 7;
constexpr uint8_t SpellKind = 1;
// Action kinds 0..6 as commands: attack, spell, defend, flee, double attack, charge, poison attack.
constexpr uint8_t KindCommands[7] = {
    BattleCommand::Attack,       BattleCommand::Magic,  BattleCommand::Defend,      BattleCommand::Flee,
    BattleCommand::DoubleAttack, BattleCommand::Charge, BattleCommand::PoisonAttack};

constexpr int LargeWidth = 160, LargeHeight = 128, SmallWidth = 80, SmallHeight = 96;

bool IsBlow(uint8_t kind) {
  return kind == 0 || kind == 4 || kind == 6;
}

}  // namespace

void TOrvane2::ChooseEnemyAction(int slot) {
  if (slot < 0 || slot >= static_cast<int>(BattleEnemies.size())) return;
  const TBattleEnemy& e = BattleEnemies[static_cast<std::size_t>(slot)];
  const TEnemyData& d = Enemies[e.EnemyNumber];
  TBattleCommand& command = EnemyCommands[static_cast<std::size_t>(slot)];
  bool anyAction = false, anyBlow = false;
  for (const TEnemyAction& a : d.Actions) {
    anyAction = anyAction || a.Kind < FirstPropertyKind;
    anyBlow = anyBlow || IsBlow(a.Kind);
  }
  if (!anyAction) {
    command.Command = BattleCommand::None;
    return;
  }
  // A charged enemy spends its charge on a blow when it has one.
  const bool blowsOnly = e.Charged && anyBlow;
  const TEnemyAction* chosen = nullptr;
  while (!chosen) {
    const TEnemyAction& a = d.Actions[Random(8)];
    if (blowsOnly ? IsBlow(a.Kind) : a.Kind < FirstPropertyKind) chosen = &a;
  }
  command.Command = KindCommands[chosen->Kind];
  if (chosen->Kind == SpellKind) {
    command.Number = chosen->Value;
    const uint8_t kind = Magics[chosen->Value].Kind;
    command.TargetSide = kind <= 1 ? 1 : 0;
    if (kind == 1 || kind == 3) {
      command.TargetIndex = BattleCommand::WholeSide;
      return;
    }
    command.TargetIndex = PickRandomTarget(command.TargetSide);
    return;
  }
  command.TargetSide = 0;
  command.TargetIndex = PickRandomTarget(0);
}

bool TOrvane2::CheckEnemyTransform(int slot) {
  if (slot < 0 || slot >= static_cast<int>(BattleEnemies.size())) return false;
  TBattleEnemy& e = BattleEnemies[static_cast<std::size_t>(slot)];
  const TEnemyData& old = Enemies[e.EnemyNumber];
  if (!e.Present || e.HP <= 0 || e.HP > old.TransformHP || old.TransformInto == 255) return false;
  const TEnemyData& d = Enemies[old.TransformInto];
  e.EnemyNumber = old.TransformInto;
  // The new picture stands centred on the same bottom line.
  e.X += ((old.Large() ? LargeWidth : SmallWidth) - (d.Large() ? LargeWidth : SmallWidth)) / 2;
  e.Y += (old.Large() ? LargeHeight : SmallHeight) - (d.Large() ? LargeHeight : SmallHeight);
  TakeEnemyRecord(e, d);
  LoadEnemyGraphic(slot, d.Picture, d.Large(), false);
  e.Charged = 0;
  e.ReviveCountdown = 0;
  return true;
}
