// Items used by members in battle: healing and curing one ally or all of them, reviving, and the
// items that cast a spell.
#include <string>

#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TMessageWindow.h"

namespace {

// Applies an item one target at a time, with the message window setting the pace. UseBattleItem
// announces and spends the item, then ApplyItemEffect changes one combatant and queues its text.
// When that text finishes, NextItemTarget picks the next member or calls EndAction.
// BattleAction.CurrentTarget carries the place in the party between these calls.
constexpr std::size_t HPTerm = 0, MPTerm = 1, RevivedTerm = 53, FirstCureTerm = 29;
constexpr uint8_t OneAlly = 6, AllAllies = 7, CastsSpell = 8;
constexpr uint8_t RevivesBit = 0x40;
constexpr uint8_t NoTarget = 255;

}  // namespace

bool TOrvane2::UseBattleItem() {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  // Another member may have used the last piece this round.
  if (a.ActorSide != 0 || !w || !HasItem(a.Number)) return false;
  const TItemData& item = Items[a.Number];
  // The piece is spent before the effect is known, so it is gone even if it turns out to do
  // nothing.
  if (item.UseUp) RemoveItem(a.Number);
  w->OnCommand = MakeHook<&TOrvane2::MagicMessageCommand>(this);
  // This must come before the switch: ApplyItemEffect replaces the hook with NextItemTarget, and a
  // kind not handled below still reaches EndAction.
  w->OnFinished = MakeHook<&TOrvane2::EndAction>(this);
  w->AddText("\\>" + GetCombatantName(0, a.ActorIndex) + SJ(u8"は") + item.Name + SJ(u8"を使った！") +
             "\\.\\.\\.\r");
  switch (item.Kind) {
    case OneAlly:
      a.CurrentTarget = a.TargetIndex;
      ApplyItemEffect();
      break;
    case AllAllies:
      // NoTarget makes NextItemTarget begin its search at position 0.
      a.CurrentTarget = NoTarget;
      NextItemTarget();
      break;
    case CastsSpell:
      ResolveMagicTargets(item.SpellNumber);
      break;
    default:
      break;
  }
  return true;
}

void TOrvane2::ApplyItemEffect() {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  TCombatant t = Combatant(a.TargetSide, a.CurrentTarget);
  // A party position nobody holds takes nothing.
  const bool exists = t.HP && (t.Enemy ? t.Enemy->Present != 0 : a.CurrentTarget < PartyCount());
  if (!w || !exists) {
    if (w) w->OnFinished = MakeHook<&TOrvane2::NextItemTarget>(this);
    return;
  }
  const TItemData& item = Items[a.Number];
  const std::string n = GetCombatantName(a.TargetSide, a.CurrentTarget);
  std::string text;
  // Reviving comes first so that the gains below count from 1 HP: an item that revives and gives
  // 30 leaves the member at 31 if the maximum allows. Without the revive bit a fallen target gains
  // nothing.
  if (*t.HP == 0 && (item.Cures & RevivesBit)) {
    text += "\\<\\.\\>" + n + Terms[RevivedTerm] + "\\.\\.\\.";
    *t.HP = 1;
    *t.Status = 0;
  }
  if (*t.HP > 0) {
    const auto gain = [&](int32_t& value, int32_t max, int16_t amount, std::size_t word) {
      if (amount <= 0) return;
      value = AddClamp(value, amount, max, 0);
      text += "\\<\\.\\>" + n + SJ(u8"の") + Terms[word];
      // The text names the item's amount unless the value ends at its maximum: 50 of 100 plus 30
      // reports 30, while 95 plus 30 reports a full recovery.
      text += value == max ? SJ(u8"が全回復した！") + "\\.\\.\\."
                           : SJ(u8"が ") + std::to_string(amount) + SJ(u8" 回復した！") + "\\.\\.\\.";
    };
    gain(*t.HP, t.MaxHP, item.HPGain, HPTerm);
    gain(*t.MP, t.MaxMP, item.MPGain, MPTerm);
  }
  for (int i = 0; i < 6; ++i) {
    const auto bit = static_cast<uint8_t>(1 << i);
    if (!(item.Cures & bit) || !(*t.Status & bit)) continue;
    // Cure messages lie four terms apart, so bit 2 uses term 29 + 8 = 37.
    text += "\\<\\.\\>" + n + Terms[FirstCureTerm + 4 * static_cast<std::size_t>(i)] + "\\.\\.\\.";
    *t.Status &= static_cast<uint8_t>(~bit);
    // A choice made while confused, asleep or immobile is not carried out.
    if (i >= 3) t.Command->Command = BattleCommand::None;
  }
  if (text.empty()) text = "\\<\\.\\>" + n + SJ(u8"には効果がなかった！") + "\\.\\.\\.";
  w->AddText(text);
  w->OnFinished = MakeHook<&TOrvane2::NextItemTarget>(this);
}

void TOrvane2::NextItemTarget() {
  TBattleAction& a = BattleAction;
  TMessageWindow* w = BattleMessageWindow;
  const TItemData& item = Items[a.Number];
  // An item for one ally also comes here after its message, and ends its action at this point.
  if (!w || item.Kind != AllAllies) {
    EndAction();
    return;
  }
  const bool revives = item.Cures & RevivesBit;
  uint8_t next = NoTarget;
  // The search resumes after the last target. With position 1 of four fallen, a plain healing item
  // visits 0, 2 and 3, while a reviving one visits them all.
  for (std::size_t p = a.CurrentTarget == NoTarget ? 0 : a.CurrentTarget + 1u; p < PartyCount() && p < 5; ++p)
    if (revives || BattleMembers[p].HP > 0) {
      next = static_cast<uint8_t>(p);
      break;
    }
  if (next == NoTarget) {
    EndAction();
    return;
  }
  a.CurrentTarget = next;
  // The previous member's message has finished by now, so the redraw shows its new values before
  // the next effect.
  DrawPartyStatusWindow();
  ApplyItemEffect();
}
