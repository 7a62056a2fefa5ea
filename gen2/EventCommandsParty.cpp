// Event commands on the party and what it owns: items, gold, equipment, spells, membership,
// experience, HP, MP and statuses through the selector, the vehicles, the events' places and
// the teleport points; and the check that ends the game when nobody can go on.
#include "gen2/TOrvane2.h"
#include "screen/TMessageWindow.h"

namespace {

constexpr int AnyMember = 12;
constexpr uint8_t Immobile = 0x20;
constexpr uint8_t Dead = 0x40;
constexpr std::size_t DefeatTerm = 69;

}  // namespace

bool TOrvane2::ForMembers(int selector, int32_t value, TMemberOperation operation) {
  if (selector < AnyMember) return (this->*operation)(selector, value);
  const std::size_t count = PartyCount();
  // Any member: the first that answers; all members: every one while they answer.
  if (selector == AnyMember) {
    for (std::size_t i = 0; i < count; ++i)
      if ((this->*operation)(Player.Party[i], value)) return true;
    return false;
  }
  for (std::size_t i = 0; i < count; ++i)
    if (!(this->*operation)(Player.Party[i], value)) return false;
  return true;
}

bool TOrvane2::RunPartyCommand(const TScriptCommand& c, TCommandFlow& flow) {
  const TOperands& op = c.Operands;
  const int selector = op.U8(0);
  auto members = [&](TMemberOperation operation, int32_t value) { ForMembers(selector, value, operation); };
  switch (c.Code) {
    case 17:
      SetShipPosition(op.I16(0), op.U8(2), op.U8(3));
      return true;
    case 18:
      SetAirshipPosition(op.I16(0), op.U8(2), op.U8(3));
      return true;
    case 20:
      AddItem(op.U8(0));
      return true;
    case 21:
      RemoveItem(op.U8(0));
      return true;
    case 22:
      AddGold(op.I32(0));
      return true;
    case 23:
      SubtractGold(op.I32(0));
      return true;
    case 24:
      EquipItem(op.U8(0), op.U8(1));
      return true;
    case 25:
      UnequipSlot(op.U8(0), op.U8(1));
      return true;
    case 26:
      LearnSpell(op.U8(0), op.U8(1));
      return true;
    case 27:
      ForgetSpell(op.U8(0), op.U8(1));
      return true;
    case 28:
      AddPartyMember(op.U8(0));
      return true;
    case 29:
      RemovePartyMember(op.U8(0));
      break;
    case 30:
      members(&TOrvane2::AddExp, op.I32(1));
      return true;
    case 31:
      members(&TOrvane2::SubtractExp, op.I32(1));
      return true;
    case 32:
      members(&TOrvane2::LevelUp, op.U8(1));
      return true;
    case 33:
      members(&TOrvane2::LevelDown, op.U8(1));
      return true;
    case 34:
      members(&TOrvane2::ChangeHP, op.I16(1));
      return true;
    case 35:
      members(&TOrvane2::ChangeHP, -op.I16(1));
      return true;
    case 36:
      members(&TOrvane2::ChangeMP, op.I16(1));
      return true;
    case 37:
      members(&TOrvane2::ChangeMP, -op.I16(1));
      return true;
    case 38:
    case 39:
      members(&TOrvane2::SetPoisoned, c.Code == 38 ? 1 : 0);
      return true;
    case 40:
      members(&TOrvane2::SetImmobile, 1);
      break;
    case 41:
      members(&TOrvane2::SetImmobile, 0);
      return true;
    case 42:
      members(&TOrvane2::KillOrRevive, 0);
      break;
    case 43:
      members(&TOrvane2::KillOrRevive, 1);
      return true;
    case 44:
      members(&TOrvane2::RecoverMember, 0);
      return true;
    case 45:
      AddTelepoPos(op.I16(0), op.U8(2), op.U8(3));
      return true;
    case 46:
      RemoveTelepoPos(op.I16(0));
      return true;
    case 48:
      SetReturnPoint(op.I16(0), op.U8(2), op.U8(3));
      return true;
    case 76:
      SetMemberGraphic(op.U8(0), op.I16(1), op.U8(3));
      return true;
    case 77:
      SetShipGraphic(op.I16(0), op.U8(2));
      return true;
    case 78:
      SetAirshipGraphic(op.I16(0), op.U8(2));
      return true;
    case 80:
    case 81:
      if (c.Code == 80)
        MoveEventTo(op.U8(0), op.U8(1), op.U8(2), op.U8(3));
      else
        SwapEvents(op.U8(0), op.U8(1));
      RefreshEventPages();
      flow.Go = false;
      return true;
    default:
      return false;
  }

  // After a member left, was immobilised or killed: when nobody in the party can go on, the
  // defeat message and then the title. An empty party goes on.
  const std::size_t count = PartyCount();
  if (count == 0) return true;
  for (std::size_t i = 0; i < count; ++i)
    if (const TCharacterData* m = Member(Player.Party[i]); m && !(m->Status & (Immobile | Dead))) return true;
  OpenMessageWindow();
  EventRun.WaitState = EventWait::Held;
  MessageWindow->AddText(Terms[DefeatTerm] + "\\.\\!");
  MessageWindow->OnFinished = MakeHook<&TOrvane2::GameOver>(this);
  flow.Go = false;
  return true;
}
