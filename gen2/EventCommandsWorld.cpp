// Event commands on the world state: switches and variables, erasing events, the teleport, and
// the flags of the spells, the field menu and the player's visibility.
#include "gen2/TOrvane2.h"
#include "screen/Helpers.h"
#include "shell/Random.h"
#include "shell/Settings.h"

namespace {

// Changes switches, variables, event states and player flags at once, so the script normally runs
// on in the same tick. The teleport is the exception: it takes two passes over the same command,
// told apart by EventRun.WaitState. An unknown code returns false and changes nothing.
constexpr unsigned SwitchCount = 1000;
constexpr unsigned VariableCount = 100;

}  // namespace

bool TOrvane2::RunWorldCommand(const TScriptCommand& c, TCommandFlow& flow) {
  TEventRunData& run = EventRun;
  const TOperands& op = c.Operands;
  switch (c.Code) {
    case 2:
    case 3: {
      const unsigned n = op.U16(0);
      // Numbers from 1000 up are ignored, which keeps the write inside the table.
      if (n < SwitchCount) Switches[n] = c.Code == 2 ? 1 : 0;
      return true;
    }
    case 4:
    case 5:
    case 6:
    case 7: {
      const unsigned v = op.U8(0);
      if (v >= VariableCount) return true;
      uint8_t& var = Variables[v];
      const int32_t n = op.U8(1);
      // Setting stores the byte as given; only adding and subtracting use the limits 0 and 99, so
      // 95 plus 10 ends at 99.
      if (c.Code == 4) var = static_cast<uint8_t>(n);
      if (c.Code == 5) var = static_cast<uint8_t>(AddClamp(var, n, 99, 0));
      if (c.Code == 6) var = static_cast<uint8_t>(SubClamp(var, n, 99, 0));
      // The bound is exclusive, so n + 1 makes n itself a possible result.
      if (c.Code == 7) var = static_cast<uint8_t>(Random(n + 1));
      return true;
    }
    case 9:
      run.ChoiceCount = 0;
      return true;
    case 10: {
      // A number beyond the map's events means the running event, which is checked again before
      // use. State 2 takes the event out of walking and animation.
      const unsigned e = op.U8(0) < Map.Events.size() ? op.U8(0) : run.RunningEvent;
      if (e < Map.Events.size()) Map.Events[e].State = 2;
      return true;
    }
    case 16:
      flow.Go = false;
      if (run.WaitState != EventWait::Teleport) {
        // The message goes first; the move itself comes on the next tick.
        CloseMessageWindow();
        run.WaitState = EventWait::Teleport;
        // Without advancing, the next tick meets this command again and finds the Teleport state
        // set.
        flow.Advance = false;
        return true;
      }
      // Queued move codes belong to the events as they stood before the move, so they are dropped
      // first.
      run.EventCodes.fill(0);
      run.KeepDirection.fill(0);
      run.PlayerCode = 0;
      if (op.U16(0) == Map.CurrentMap) {
        RefreshEventPages();
        run.WaitTime = InMapMoveWait;
        ApplyPendingDirections();
      } else {
        ChangeMap(op.U16(0));
        run.WaitTime = OtherMapMoveWait;
      }
      // The position follows the map change because the coordinates belong to the target map.
      SetPlayerPosition(op.U8(2), op.U8(3));
      run.WaitState = EventWait::Running;
      return true;
    case 47:
      // The operand says allowed while the field says forbidden, hence the inversion; the next two
      // flags work alike.
      Player.TeleportForbidden = op.U8(0) == 0 ? 1 : 0;
      return true;
    case 49:
      Player.ReturnForbidden = op.U8(0) == 0 ? 1 : 0;
      return true;
    case 59:
      Player.OrderEntryHidden = op.U8(0) == 0 ? 1 : 0;
      return true;
    case 82:
    case 83:
      Player.Visible = c.Code == 83 ? 1 : 0;
      return true;
    default:
      return false;
  }
}
