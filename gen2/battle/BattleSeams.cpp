// Seams that later changes fill: auto battle's choice, enemy transformation, battle magic and
// battle items. Until then an auto member attacks the first standing enemy, no enemy transforms,
// a spell is announced and does nothing, and an item cannot be used (the menu refuses both, so
// only enemies reach the spell seam).
#include <string>

#include "gen2/TOrvane2.h"
#include "screen/TMessageWindow.h"

void TOrvane2::ChooseAutoAction(int position) {
  if (position < 0 || position >= static_cast<int>(MemberCommands.size())) return;
  TBattleCommand& c = MemberCommands[static_cast<std::size_t>(position)];
  c.Command = BattleCommand::Attack;
  c.TargetSide = 1;
  c.TargetIndex = LivingEnemies[0];
}

bool TOrvane2::CheckEnemyTransform(int) {
  return false;
}

void TOrvane2::CastBattleMagic() {
  const TBattleAction& a = BattleAction;
  const uint8_t spell = a.Forced ? BattleEnemies[a.ActorIndex % 5].ForcedSpell : a.Number;
  if (!BattleMessageWindow || spell == 255) {
    EndAction();
    return;
  }
  BattleMessageWindow->AddText("\\>" + GetCombatantName(a.ActorSide, a.ActorIndex) + Magics[spell].Message +
                               "\\.\\.\\.\r");
  BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::EndAction>(this);
}

bool TOrvane2::UseBattleItem() {
  return false;
}

bool TOrvane2::ShowBattleMagicList() {
  return false;
}

bool TOrvane2::ShowBattleItemList() {
  return false;
}
