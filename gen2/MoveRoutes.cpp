// Move routes of event scripts: codes queued for the player and each event act once a tick while
// the script waits. A figure that walks into another figure with a route of its own lets that one
// go first, so a column of figures walks in step.
#include <array>

#include "gen2/Directions.h"
#include "gen2/TOrvane2.h"

namespace {

// The player's number among the movers, after the 250 events.
constexpr int PlayerMover = 250;
constexpr int MoverCount = 251;
constexpr int NoMover = -1;

constexpr int Facings[4] = {3, 4, 2, 1};

// The facing of a face code (3, 6, 9, 12), 0 for any other code.
int FaceCodeFacing(uint8_t code) {
  if (code < 3 || code > 12 || (code - 3) % 3 != 0) return 0;
  return Facings[(code - 3) / 3];
}

// The facing of a step code (4, 5, 7, 8, 10, 11, 13, 14), 0 for any other code; speed 1 or 2.
int StepCodeFacing(uint8_t code, int& speed) {
  if (code < 4 || code > 14 || (code - 3) % 3 == 0) return 0;
  speed = (code - 3) % 3;
  return Facings[(code - 4) / 3];
}

int TurnClockwise(int f) {
  return (f & 3) + 1;
}
int TurnCounterClockwise(int f) {
  return ((f + 2) & 3) + 1;
}

// The facing a turn code gives on route tick t, 0 when it does not turn then.
int TurnedFacing(uint8_t code, unsigned t, int f) {
  if (code == 15 && t % 4 == 0) return TurnClockwise(f);
  if (code == 16 && t % 4 == 0) return TurnCounterClockwise(f);
  if (code == 17 && t % 2 == 0) return TurnClockwise(f);
  return 0;
}

// Turns every figure whose queued code is a face code; step and turn codes stay queued.
void ApplyFaceCodes(TOrvane2& engine) {
  const TEventRunData& run = engine.EventRun;
  for (std::size_t e = 0; e < run.EventCodes.size(); ++e)
    if (const int f = FaceCodeFacing(run.EventCodes[e])) engine.SetEventDirection(static_cast<int>(e), f);
  if (const int f = FaceCodeFacing(run.PlayerCode)) engine.SetPlayerDirection(f, true);
}

// Route ticks of a code (half the ticks it runs when it is the only code started).
int RouteLength(uint8_t code) {
  if (code >= 3 && code <= 14) return (code - 3) % 3 == 1 ? 4 : 2;
  if (code == 15 || code == 16) return 8;
  if (code == 17) return 4;
  return 0;
}

// One route tick of all movers in order, with the stack of the movers that wait for a blocker.
class TRouteTick {
 public:
  explicit TRouteTick(TOrvane2& engine) : E(engine), Run(engine.EventRun) {
    for (std::size_t m = 0; m < Run.EventCodes.size(); ++m) Done[m] = Run.EventCodes[m] == 0;
    Done[PlayerMover] = Run.PlayerCode == 0;
  }

  void RunAll() {
    for (int m = 0; m < MoverCount; ++m) {
      if (Done[static_cast<std::size_t>(m)]) continue;
      int current = m;
      int waiting = 0;
      for (;;) {
        const int blocker = Move(current);
        if (blocker != NoMover && !Done[static_cast<std::size_t>(blocker)] && waiting < MoverCount) {
          Deferred[static_cast<std::size_t>(waiting++)] = current;
          current = blocker;
        } else if (waiting > 0) {
          current = Deferred[static_cast<std::size_t>(--waiting)];
        } else {
          break;
        }
      }
    }
  }

 private:
  // Runs one mover; the figure that refused its step, when there is one.
  int Move(int m) {
    Done[static_cast<std::size_t>(m)] = true;
    return m == PlayerMover ? MovePlayer() : MoveEvent(m);
  }

  int MoveEvent(int m) {
    TEventSlot& slot = E.Map.Events[static_cast<std::size_t>(m)];
    const uint8_t code = Run.EventCodes[static_cast<std::size_t>(m)];
    int speed = 0;
    if (const int f = FaceCodeFacing(code)) {
      if (Run.RouteTick == 0) E.SetEventDirection(m, f);
    } else if (const int d = StepCodeFacing(code, speed)) {
      if (slot.SlideX != 0 || slot.SlideY != 0) return NoMover;
      // A figure that keeps its direction walks without turning its sprite.
      if (Run.KeepDirection[static_cast<std::size_t>(m)])
        slot.Facing = static_cast<uint8_t>(d);
      else
        E.SetEventDirection(m, d);
      if (E.CanEventMove(m, d)) {
        E.StartEventStep(m, d, speed);
        slot.MovedByRoute = 1;
        return NoMover;
      }
      return BlockerOf();
    } else {
      const TEventPage* page = slot.ActivePage();
      if (!page || page->DirectionFixed == 2) return NoMover;
      if (const int f = TurnedFacing(code, Run.RouteTick, E.GetEventDirection(m))) E.SetEventDirection(m, f);
    }
    return NoMover;
  }

  int MovePlayer() {
    TPlayerData& p = E.Player;
    const uint8_t code = Run.PlayerCode;
    int speed = 0;
    if (const int f = FaceCodeFacing(code)) {
      if (Run.RouteTick == 0) E.SetPlayerDirection(f, true);
    } else if (const int d = StepCodeFacing(code, speed)) {
      if (p.SlideX != 0 || p.SlideY != 0) return NoMover;
      p.MovedByRoute = 1;
      if (!p.FacingLocked) E.SetPlayerDirection(d, true);
      // A hidden player is held by the map's edge only.
      if (E.CanPlayerMove(d, p.Visible != 0)) {
        E.StartPlayerStep(d, speed);
        return NoMover;
      }
      const int blocker = BlockerOf();
      if (p.Riding == 1 && E.CanLandShip(d)) {
        E.LeaveShip();
        E.StartPlayerStep(d, speed);
        return NoMover;
      }
      return blocker;
    } else if (const int f = TurnedFacing(code, Run.RouteTick, p.Facing)) {
      E.SetPlayerDirection(f, true);
    }
    return NoMover;
  }

  int BlockerOf() const { return E.Blocker >= 0 && E.Blocker < MoverCount ? E.Blocker : NoMover; }

  TOrvane2& E;
  TEventRunData& Run;
  std::array<bool, MoverCount> Done{};
  std::array<int, MoverCount> Deferred{};
};

}  // namespace

void TOrvane2::StartPlayerRoute(uint8_t code) {
  EventRun.EventCodes.fill(0);
  EventRun.KeepDirection.fill(0);
  EventRun.PlayerCode = code;
  StartMoveRoutes(RouteLength(code));
}

bool TOrvane2::StartEventRoute(int event, uint8_t code) {
  TEventRunData& run = EventRun;
  if (event >= static_cast<int>(run.EventCodes.size())) event = EventRunning ? run.RunningEvent : 255;
  if (event < 0 || event >= static_cast<int>(run.EventCodes.size())) return false;
  run.EventCodes.fill(0);
  run.KeepDirection.fill(0);
  run.PlayerCode = 0;
  run.EventCodes[static_cast<std::size_t>(event)] = code;
  StartMoveRoutes(RouteLength(code));
  return true;
}

void TOrvane2::QueuePlayerFacing(uint8_t v) {
  if (v == 1) {
    Player.FacingLocked = 1;
  } else if (v == 2) {
    Player.FacingLocked = 0;
    SetPlayerDirection(Player.Facing, true);
  } else {
    EventRun.PlayerCode = v;
  }
}

void TOrvane2::QueueEventFacing(int event, uint8_t v) {
  TEventRunData& run = EventRun;
  if (event >= static_cast<int>(run.EventCodes.size())) event = run.RunningEvent;
  if (event < 0 || event >= static_cast<int>(run.EventCodes.size())) return;
  const auto e = static_cast<std::size_t>(event);
  if (v == 1)
    run.KeepDirection[e] = 1;
  else if (v == 2)
    run.KeepDirection[e] = 0;
  else
    run.EventCodes[e] = v;
}

void TOrvane2::StartMoveRoutes(int a) {
  TEventRunData& run = EventRun;
  if (a < 254) run.RouteLimit = static_cast<uint16_t>(2 * a);
  if (a == 254) run.RouteLimit = 65535;
  bool still = Player.SlideX == 0 && Player.SlideY == 0;
  for (const TEventSlot& slot : Map.Events)
    if (slot.Record && (slot.SlideX != 0 || slot.SlideY != 0)) still = false;
  const bool ready = SlidesSuspended != 0 || still;
  AnimFrozen = 0;
  if (!ready) {
    run.WaitState = EventWait::RoutesAfterSlides;
    return;
  }
  RefreshEventPages();
  if (run.RunningEvent >= run.EventCodes.size() || run.EventCodes[run.RunningEvent] != 255)
    run.RestoreFacing = 0;
  run.RouteTick = 0;
  run.WaitState = EventWait::Routes;
  SlidesSuspended = 0;
  CloseMessageWindow();
}

void TOrvane2::RunMoveRoutes() {
  TRouteTick(*this).RunAll();
  TEventRunData& run = EventRun;
  if (run.RouteLimit != 65535 && run.RouteTick < run.RouteLimit) ++run.RouteTick;
}

void TOrvane2::ApplyPendingDirections() {
  TEventRunData& run = EventRun;
  if (!run.DirectionsPending) return;
  if (run.RunningEvent >= run.EventCodes.size() || run.EventCodes[run.RunningEvent] != 255)
    run.RestoreFacing = 0;
  ApplyFaceCodes(*this);
  run.DirectionsPending = 0;
}
