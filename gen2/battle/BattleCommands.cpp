// The party's orders for a round: the party command, then one command (and a target) for every
// member who can act, walking back on cancel.
#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/Settings.h"

namespace {

// Input is driven by window hooks: a method opens a window, sets its OnSelect and returns, and the
// choice arrives in a later call. BattleAction.ActorIndex is the shared cursor that tells those
// calls whose order is being given, with 255 as the place before the first member. Choices go into
// MemberCommands at that position, and both target lists report through TargetChosen, which moves
// the cursor on. Once the cursor passes the last member, EndCommandInput takes over.
constexpr uint8_t NoOrders = StatusBit::Confusion | StatusBit::Sleep | StatusBit::Immobile;
constexpr uint8_t NoPosition = 255;

}  // namespace

void TOrvane2::ShowPartyCommand() {
  menu::RemoveWindowRef(Form, BattleNoticeWindow);
  CreatePartyCommandWindow();
  BattleCommandWindow->OnSelect = MakeHook<&TOrvane2::PartyCommandChosen>(this);
  // 255 matches no party position, so no member is marked while the party command is open; it must
  // be set before the status window is drawn.
  HighlightedMember = 255;
  DrawPartyStatusWindow();
}

void TOrvane2::PartyCommandChosen(int32_t index, bool confirmed) {
  if (!confirmed) return;
  switch (index) {
    case 0:
      // NextCharacterCommand adds one in eight bits, so 255 wraps to 0 and the walk starts at the
      // first member.
      BattleAction.ActorIndex = NoPosition;
      NextCharacterCommand();
      break;
    case 1:
      StartAutoBattle();
      break;
    case 2:
      TryEscape();
      break;
    case 3:
      if (DebugMode > 0) {
        StartRound();
        BattleVictory();
      }
      break;
    default:
      break;
  }
}

void TOrvane2::NextCharacterCommand() {
  const std::size_t count = PartyCount();
  // The cursor runs from 255 (before the first) upwards; every member passed gets an attack.
  uint8_t& cursor = BattleAction.ActorIndex;
  for (;;) {
    cursor = static_cast<uint8_t>(cursor + 1);
    if (cursor >= count) {
      EndCommandInput();
      return;
    }
    MemberCommands[cursor].Command = BattleCommand::Attack;
    MemberCommands[cursor].TargetSide = 1;
    const TBattleMember& m = BattleMembers[cursor];
    // Members who are down, confused, asleep or immobile are passed over: with the second of three
    // asleep, the cursor goes from 0 straight to 2.
    if (m.HP != 0 && !(m.Status & NoOrders)) break;
  }
  ShowCharacterCommand(cursor);
}

void TOrvane2::PreviousCharacterCommand() {
  uint8_t& cursor = BattleAction.ActorIndex;
  for (;;) {
    if (cursor == 0 || cursor == NoPosition || cursor > BattleMembers.size()) {
      cursor = NoPosition;
      ShowPartyCommand();
      return;
    }
    // Walking back skips the same members as walking forward, and the undone choice falls back to
    // Attack. If no earlier member can act, the walk ends at the party command.
    --cursor;
    MemberCommands[cursor].Command = BattleCommand::Attack;
    const TBattleMember& m = BattleMembers[cursor];
    if (m.HP != 0 && !(m.Status & NoOrders)) break;
  }
  ShowCharacterCommand(cursor);
}

void TOrvane2::ShowCharacterCommand(int position) {
  HighlightedMember = static_cast<uint8_t>(position);
  DrawPartyStatusWindow();
  BattleAction.ActorIndex = static_cast<uint8_t>(position);
  CreateCharacterCommandWindow();
  BattleCommandWindow->OnSelect = MakeHook<&TOrvane2::CharacterCommandChosen>(this);
}

void TOrvane2::CharacterCommandChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    PreviousCharacterCommand();
    return;
  }
  const uint8_t p = BattleAction.ActorIndex;
  if (p >= MemberCommands.size() || index < 0 || index > BattleCommand::Defend) return;
  // The entry number is stored as the command itself, so the window's entries must stand in the
  // order of the BattleCommand values.
  MemberCommands[p].Command = static_cast<uint8_t>(index);
  switch (index) {
    case BattleCommand::Attack:
      // With nobody left to aim at (every enemy present has fallen) there is no list to choose
      // from; the round that follows finds the battle won.
      if (LivingEnemies[0] == 255) {
        NextCharacterCommand();
        return;
      }
      BattleCommandWindow->Disabled = true;
      ShowEnemyTargetWindow();
      EnemyTargetWindow->PointMouse();
      break;
    case BattleCommand::Magic:
      // When no list could be opened, the command window stays enabled so that another command can
      // be picked.
      if (ShowBattleMagicList()) BattleCommandWindow->Disabled = true;
      break;
    case BattleCommand::Item:
      if (ShowBattleItemList()) BattleCommandWindow->Disabled = true;
      break;
    default:
      NextCharacterCommand();
      break;
  }
}

void TOrvane2::StartAutoBattle() {
  AutoBattle = 1;
  for (std::size_t p = 0; p < PartyCount(); ++p) MemberCommands[p].Command = BattleCommand::Auto;
  EndCommandInput();
}

// Shared end of the enemy and ally lists. The window pointer comes by reference, so the removal
// works on the engine's own member and not on a copy.
void TOrvane2::TargetChosen(TSelectWindow*& targetList, bool confirmed, uint8_t side, uint8_t index) {
  menu::RemoveWindowRef(Form, targetList);
  const uint8_t p = BattleAction.ActorIndex;
  if (!confirmed) {
    // The spell or item list takes the keys back, else the command window.
    PlayCancelSound();
    if (BattleListWindow)
      BattleListWindow->Activate();
    else if (BattleCommandWindow)
      BattleCommandWindow->Activate();
    return;
  }
  if (p >= MemberCommands.size()) return;
  MemberCommands[p].TargetIndex = index;
  MemberCommands[p].TargetSide = side;
  menu::RemoveWindowRef(Form, BattleListWindow);
  NextCharacterCommand();
}

// Rows are not enemy slots: if LivingEnemies begins 1, 3, then row 1 aims at slot 3.
void TOrvane2::EnemyTargetChosen(int32_t index, bool confirmed) {
  const bool inList = index >= 0 && index < static_cast<int32_t>(LivingEnemies.size());
  TargetChosen(EnemyTargetWindow, confirmed, 1,
               inList ? LivingEnemies[static_cast<std::size_t>(index)] : 255);
}

void TOrvane2::AllyTargetChosen(int32_t index, bool confirmed) {
  // Here the row is the party position itself; one outside 0 to 4 falls back to the first member.
  TargetChosen(AllyTargetWindow, confirmed, 0, static_cast<uint8_t>(index >= 0 && index < 5 ? index : 0));
}
