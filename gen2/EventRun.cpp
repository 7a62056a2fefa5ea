// The event-script interpreter: each tick it runs the running event's commands of the current
// nesting level until one has to wait, and the commands that steer the script itself (levels,
// labels and jumps, IF and the branch markers, waits, end, game over, quit).
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "screen/TMessageWindow.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

constexpr std::size_t HeaderSize = 3;
// A tick runs at most this many commands of the current level and one more.
constexpr int CommandsPerTick = 256;
constexpr int32_t MillisecondsPerTick = 28;

// The command at pos; false when its header does not fit in the copy. Operands that the length
// byte claims beyond the copy are cut off there.
bool ReadCommand(const std::vector<uint8_t>& script, std::size_t pos, TScriptCommand& command) {
  if (pos >= script.size() || script.size() - pos < HeaderSize) return false;
  command.Code = script[pos];
  const std::size_t length = script[pos + 1];
  command.Level = script[pos + 2];
  const std::size_t start = pos + HeaderSize;
  const std::size_t present = std::min(length, script.size() - start);
  command.Operands = TOperands(std::span<const uint8_t>(script.data() + start, present));
  command.NextAt = start + length;
  command.Next = command.NextAt < script.size() ? script[command.NextAt] : 0;
  return true;
}

// The level byte of the command at pos; 0 past the copy.
uint8_t LevelAt(const std::vector<uint8_t>& script, std::size_t pos) {
  return pos + 2 < script.size() ? script[pos + 2] : 0;
}

}  // namespace

void TOrvane2::RunEvent() {
  TEventRunData& run = EventRun;
  Form.PointerShape = 0;
  bool end = false;
  bool go = true;
  if (Form.DebugSkip) {
    end = true;
    go = false;
  } else if (run.WaitTime > 0) {
    run.WaitTime = std::max<int32_t>(run.WaitTime - MillisecondsPerTick, 0);
    go = false;
  } else {
    switch (run.WaitState) {
      case EventWait::Message:
        go = false;
        if (!MessageWindow || !MessageWindow->Active) {
          run.WaitState = EventWait::Running;
          go = true;
        }
        break;
      case EventWait::Routes:
        if (run.RouteTick >= run.RouteLimit) {
          run.WaitState = EventWait::Running;
          if (run.LastCode == 74) run.PlayerCode = 0;
          if (run.LastCode == 75) run.EventCodes.fill(0);
          AnimFrozen = WaitAnimation ? 0 : 1;
          SlidesSuspended = 1;
        } else {
          go = false;
        }
        break;
      case EventWait::InnNight:
        InnWakeUp();
        go = false;
        break;
      case EventWait::Held:
        go = false;
        break;
      case EventWait::RoutesAfterSlides:
        StartMoveRoutes(255);
        go = false;
        break;
      default:
        break;
    }
  }
  if (run.WaitState == EventWait::Escaped) {
    end = true;
    go = false;
  }

  int counted = 0;
  while (go && !end && run.Current < run.ScriptEnd) {
    TScriptCommand command;
    // A header cut off by the end of the copy is the end of the script.
    if (!ReadCommand(run.ScriptCopy, run.Current, command)) {
      run.Current = run.ScriptEnd;
      break;
    }
    run.LastCode = command.Code;
    TCommandFlow flow;
    if (command.Level == run.NestLevel) {
      if (!RunFlowCommand(command, flow) && !RunWorldCommand(command, flow) &&
          !RunPartyCommand(command, flow))
        RunHandOverCommand(command, flow);
      if (flow.Leave) return;
      go = flow.Go;
      end = flow.End;
      if (++counted > CommandsPerTick) go = false;
    }
    if (flow.Advance) run.Current = command.NextAt;
  }

  if (run.WaitState == EventWait::Routes) RunMoveRoutes();
  if ((go && run.Current >= run.ScriptEnd) || end) EndEvent();
}

bool TOrvane2::RunFlowCommand(const TScriptCommand& c, TCommandFlow& flow) {
  TEventRunData& run = EventRun;
  const TOperands& op = c.Operands;
  // A branch marker enters its block when the answer it stands for came back.
  auto branch = [&](uint8_t answer) {
    if (run.WaitState != answer) return;
    run.WaitState = EventWait::Running;
    if (run.NestLevel < 255) ++run.NestLevel;
  };
  switch (c.Code) {
    case 11:
      flow.End = true;
      return true;
    case 12: {
      const unsigned n = op.U8(0);
      if (n >= 1 && n <= 4) run.Labels[n - 1] = c.NextAt;
      return true;
    }
    case 13: {
      const unsigned n = op.U8(0);
      if (n < 1 || n > 4) return true;
      run.Current = run.Labels[n - 1];
      run.NestLevel = LevelAt(run.ScriptCopy, run.Current);
      flow.Advance = false;
      return true;
    }
    case 14:
      run.EventCodes.fill(0);
      run.KeepDirection.fill(0);
      StartMoveRoutes(254);
      Form.OnKey = MakeHook<&TOrvane2::WaitKeyKey>(this);
      Form.OnMouse = MakeHook<&TOrvane2::WaitKeyMouse>(this);
      RefreshEventPages();
      AnimFrozen = 0;
      flow.Go = false;
      return true;
    case 19: {
      const int d = op.U8(0);
      run.WaitTime = d / 10 * 1008 + d % 10 * 100;
      flow.Go = false;
      return true;
    }
    case 90:
      if (CheckCondition(op) && run.NestLevel < 255) ++run.NestLevel;
      return true;
    case 97:
      GameOver();
      flow.Go = false;
      return true;
    case 98:
      QuitRequest = 1;
      flow.Leave = true;
      return true;
    case 99:
      if (run.NestLevel > 0) --run.NestLevel;
      return true;
    case 102:
      branch(EventWait::Yes);
      return true;
    case 103:
      branch(EventWait::No);
      return true;
    case 106:
    case 107:
    case 108:
    case 109:
      branch(static_cast<uint8_t>(EventWait::FirstChoice + c.Code - 106));
      return true;
    case 113:
      branch(EventWait::Won);
      return true;
    case 114:
      branch(EventWait::Lost);
      return true;
    default:
      return false;
  }
}

void TOrvane2::WaitKeyKey(uint8_t, uint8_t state) {
  if (state != 0) return;
  EventRun.WaitState = EventWait::Running;
  AnimFrozen = WaitAnimation ? 0 : 1;
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
}

void TOrvane2::WaitKeyMouse(uint8_t, uint8_t state) {
  if (state == 0) WaitKeyKey(4, 0);
}
