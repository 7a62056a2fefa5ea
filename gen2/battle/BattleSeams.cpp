// Seams that later changes fill: auto battle's choice and the spell and item lists of the command
// input. Until then an auto member attacks the first standing enemy, and the magic and item
// commands open no list (the member keeps the command window), so only enemies cast spells.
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

bool TOrvane2::ShowBattleMagicList() {
  return false;
}

bool TOrvane2::ShowBattleItemList() {
  return false;
}
