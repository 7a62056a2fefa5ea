// The events of the player's map screen on the field: their steps by the movement type of their
// page, and the events that stand on a cell beside the player.
#include "gen1/TOrvane1.h"
#include "shell/Random.h"

namespace {

constexpr uint8_t KTriggerAction = 0, KTriggerTouch = 1;
constexpr uint8_t KRandomWalk = 1, KHorizontal = 2, KVertical = 3, KChase = 4, KFlee = 5;
constexpr uint8_t KReverse = 0x80, KCountBits = 0x3F;

// Turns 1 into 3, 2 into 4 and back: for 4, (4 + 1) % 4 + 1 is 2.
int Opposite(int direction) {
  return (direction + 1) % 4 + 1;
}

}  // namespace

void TOrvane1::MoveEvents() {
  TO1EventFile* f = EventFileAt(EventFile);
  if (!f) return;
  // The state is tested on each pass because StartEvent below leaves StateField; the remaining
  // events then stay where they are.
  for (int i = 0; i < f->Count && EngineState == StateField; ++i) {
    TO1EventEntry& e = f->Events[static_cast<std::size_t>(i)];
    // Passes over events that are hidden, still in a step, or at home on another screen. The home
    // comes from page 1, while movement and trigger come from the current page.
    if (e.Page == 0 || e.OffsetX != 0 || e.OffsetY != 0 || f->Header(i, 1).HomeScreen() != Screen) continue;
    const TO1PageHeader h = f->CurrentHeader(i);
    const uint8_t m = h.Movement();
    uint8_t& t = e.Timer;
    if (m == KRandomWalk) {
      if (AnimCounter % 4 != 0) continue;
      // The low six bits of the timer count down. A new count is put in with OR, which keeps the
      // upper bits, among them KReverse.
      if ((t & KCountBits) == 0) t = static_cast<uint8_t>(t | (2 + Random(21)));
      --t;
      if ((t & KCountBits) != 0) continue;
      t = static_cast<uint8_t>(t | (17 + Random(7)));
      const int d = Random(5);
      // A draw of 0 is a pause; the others are directions.
      if (d > 0 && CanEventMove(i, d)) StartEventStep(i, d);
    } else if (m == KHorizontal || m == KVertical) {
      // The timer is a phase here, not a countdown: with t = 26 the event acts when AnimCounter %
      // 24 is 2, so events with different timers step at different moments.
      if (AnimCounter % 24 != t % 24) continue;
      // The movement type doubles as the direction: 2 is right and 3 is down, and KReverse turns
      // them into left and up.
      const int d = (t & KReverse) == 0 ? m : Opposite(m);
      if (CanEventMove(i, d)) {
        StartEventStep(i, d);
      } else if (BaseValue == -1) {
        if (h.Trigger() == KTriggerTouch)
          StartEvent(i);
        else
          t = static_cast<uint8_t>(t + 2);
      } else {
        // Turns round for the next try. The bit also shifts the phase: 5 becomes 133, and 133 % 24
        // is 13, so that try comes eight counts later.
        t ^= KReverse;
      }
    } else if (m == KChase || m == KFlee) {
      if (AnimCounter % 4 != 1) continue;
      if (t % 48 == 0) t = static_cast<uint8_t>(t | (2 + Random(10)));
      --t;
      if ((t & KCountBits) != 0) continue;
      t = static_cast<uint8_t>(t | (10 + Random(5)));
      int d;
      // One axis is picked at random and the event heads for the player along it: from column 10
      // to a player in column 14 it goes right. On equal columns it picks left, on equal rows up.
      if (Random(2) == 0)
        d = PosX(e.Pos) < PosX(PlayerPos) ? 2 : 4;
      else
        d = PosY(e.Pos) < PosY(PlayerPos) ? 3 : 1;
      if (m == KFlee) d = Opposite(d);
      if (CanEventMove(i, d))
        StartEventStep(i, d);
      else if (BaseValue == -1 && m == KChase)
        StartEvent(i);
    }
  }
}

void TOrvane1::StartEventStep(int event, int direction) {
  TO1EventFile* f = EventFileAt(EventFile);
  if (!f || event < 0 || event >= f->Count || direction < 1 || direction > 4) return;
  TO1EventEntry& e = f->Events[static_cast<std::size_t>(event)];
  // The event occupies the new cell at once. The offset sets its picture back on the old one, so a
  // step right starts at -32, and UpdateEventSteps brings it to 0.
  e.Pos = NeighbourPos(e.Pos, direction);
  e.OffsetX = static_cast<int8_t>(-32 * KDirectionDX[direction]);
  e.OffsetY = static_cast<int8_t>(-32 * KDirectionDY[direction]);
}

void TOrvane1::UpdateEventSteps() {
  TO1EventFile* f = EventFileAt(EventFile);
  if (!f) return;
  auto toward0 = [](int8_t v) {
    // Moves 4 towards 0 and stops there, so a full step takes 8 calls.
    return static_cast<int8_t>(v < 0 ? std::min(v + 4, 0) : v > 0 ? std::max(v - 4, 0) : 0);
  };
  for (int i = 0; i < f->Count; ++i) {
    TO1EventEntry& e = f->Events[static_cast<std::size_t>(i)];
    if (f->Header(i, 1).HomeScreen() != Screen) continue;
    e.OffsetX = toward0(e.OffsetX);
    e.OffsetY = toward0(e.OffsetY);
  }
}

namespace {

// The first event of the player's file standing on the cell with a page of the trigger.
int FindEventOnCell(TOrvane1& engine, int direction, uint8_t trigger) {
  const int32_t target = engine.NeighbourPos(engine.PlayerPos, direction);
  // Events are started by their index in the player's own file.
  if (EventFileOfXY(target) != engine.EventFile) return -1;
  const TO1EventFile* f = engine.EventFileAt(engine.EventFile);
  if (!f) return -1;
  for (int i = 0; i < f->Count; ++i) {
    const TO1EventEntry& e = f->Events[static_cast<std::size_t>(i)];
    // Hidden events do not count, and the trigger is that of the current page. If several stand on
    // the cell, the lowest index wins.
    if (e.Pos == target && e.Page != 0 && f->CurrentHeader(i).Trigger() == trigger) return i;
  }
  return -1;
}

}  // namespace

int TOrvane1::FindTouchEvent(int direction) {
  return FindEventOnCell(*this, direction, KTriggerTouch);
}

int TOrvane1::FindActionEvent(int direction) {
  return FindEventOnCell(*this, direction, KTriggerAction);
}
