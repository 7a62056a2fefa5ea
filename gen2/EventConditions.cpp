// The condition test of the IF command.
#include "gen2/TOrvane2.h"

namespace {

constexpr unsigned SwitchCount = 1000;
constexpr unsigned VariableCount = 100;
constexpr uint8_t RunningEventSelector = 255;
// The value of the HP and MP tests that asks for full points.
constexpr int32_t FullPoints = -1;
constexpr int32_t Poisoned = 0x01;
constexpr int32_t Immobile = 0x20;

// Facings 1 up, 2 right, 3 down, 4 left of the script's directions 0 down, 1 left, 2 right, 3 up;
// 0 (no facing) for any other.
int ScriptFacing(unsigned d) {
  static constexpr int Facings[4] = {3, 4, 2, 1};
  return d < 4 ? Facings[d] : 0;
}

// c mod 3: 0 equal, 1 at least, 2 at most.
bool Compare(unsigned c, int v, int n) {
  switch (c % 3) {
    case 0:
      return v == n;
    case 1:
      return v >= n;
    default:
      return v <= n;
  }
}

}  // namespace

bool TOrvane2::CheckCondition(const TOperands& condition) {
  const unsigned kind = condition.U8(0);
  const TOperands op = condition.From(1);
  // Numbers of switches and variables that do not exist read as off and 0, as the commands that
  // set them ignore such numbers.
  auto switchOn = [&](unsigned n) { return n < SwitchCount && Switches[n] != 0; };
  auto variable = [&](unsigned v) { return v < VariableCount ? Variables[v] : 0; };
  // Event 255 is the running event; numbers 250 to 254 name none.
  auto event = [&](unsigned e) -> int {
    if (e == RunningEventSelector) e = EventRun.RunningEvent;
    return e < Map.Events.size() && Map.Events[e].Record ? static_cast<int>(e) : -1;
  };
  switch (kind) {
    case 0:
      return switchOn(op.U16(0));
    case 1:
      return !switchOn(op.U16(0));
    case 2:
      return variable(op.U8(0)) == op.U8(1);
    case 3:
      return variable(op.U8(0)) >= op.U8(1);
    case 4:
      return variable(op.U8(0)) <= op.U8(1);
    case 5:
      return Player.Facing == ScriptFacing(op.U8(0));
    case 6: {
      const int e = event(op.U8(0));
      return e >= 0 && GetEventDirection(e) == ScriptFacing(op.U8(1));
    }
    case 7: {
      const unsigned c = op.U8(0);
      return Compare(c, c < 3 ? Player.X : Player.Y, op.U8(1));
    }
    case 8: {
      const int e = event(op.U8(0));
      if (e < 0) return false;
      const TMapEvent& record = *Map.Events[static_cast<std::size_t>(e)].Record;
      const unsigned c = op.U8(1);
      return Compare(c, c < 3 ? record.X : record.Y, op.U8(2));
    }
    case 9:
      return HasItem(op.U8(0));
    case 10:
      return Player.Gold >= op.I32(0);
    case 11:
      return ForMembers(op.U8(0), op.U8(1), &TOrvane2::IsItemEquipped);
    case 12:
      return ForMembers(op.U8(0), op.U8(1), &TOrvane2::KnowsSpell);
    case 13:
      return Player.PartySize == op.U8(0);
    case 14:
      return IsInParty(op.U8(0));
    case 15:
      return ForMembers(op.U8(0), op.U8(1), &TOrvane2::IsLevelAtLeast);
    case 16:
      return ForMembers(op.U8(0), op.I16(1), &TOrvane2::IsHPAtLeast);
    case 17:
      return ForMembers(op.U8(0), FullPoints, &TOrvane2::IsHPAtLeast);
    case 18:
      return ForMembers(op.U8(0), op.I16(1), &TOrvane2::IsMPAtLeast);
    case 19:
      return ForMembers(op.U8(0), FullPoints, &TOrvane2::IsMPAtLeast);
    case 20:
      return ForMembers(op.U8(0), Poisoned, &TOrvane2::HasStatus);
    case 21:
      return ForMembers(op.U8(0), Immobile, &TOrvane2::HasStatus);
    case 22:
      return ForMembers(op.U8(0), 0, &TOrvane2::IsDead);
    case 23:
      return EventRun.ResultFlag != 0;
    default:
      return false;
  }
}
