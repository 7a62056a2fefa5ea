// A seam that a later change fills: auto battle's choice. Until then an auto member attacks the
// first standing enemy.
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
