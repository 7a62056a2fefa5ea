// Parts of the battle that a later change fills: the command input and its windows, the rounds,
// and the hand-off of the result to the event that started the battle. Until then the party
// runs from every battle as soon as the encounter words are typed, so the game goes on.
#include <string>

#include "gen2/TOrvane2.h"
#include "screen/TMessageWindow.h"

namespace {

constexpr std::size_t EscapedTerm = 55;

}  // namespace

void TOrvane2::ShowPartyCommand() {
  if (BattleMessageWindow && BattleMessageWindow->Active)
    BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::PartyCommandStandIn>(this);
  else
    PartyCommandStandIn();
}

void TOrvane2::PartyCommandStandIn() {
  SetBattleResult(BattleResult::Escaped);
  if (!BattleMessageWindow) {
    EndBattle();
    return;
  }
  BattleMessageWindow->AddText("\\>" + Terms[EscapedTerm] + "\\.\\.");
  BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::EndBattle>(this);
}

void TOrvane2::BattleTick() {}
void TOrvane2::ShowBattleNoticeWindow(const std::string&) {}
void TOrvane2::DrawEnemyNameWindow() {}
void TOrvane2::DrawPartyStatusWindow() {}
