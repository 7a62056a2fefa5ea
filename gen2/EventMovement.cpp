// The events on the field: what they may step onto, their steps and facing, their own walking
// (random, patrolling, approaching the player), their slides, and the frames of events and
// vehicles.
#include <cstdlib>

#include "gen2/Directions.h"
#include "gen2/TOrvane2.h"
#include "shell/Random.h"

using namespace Field;

namespace {

// Moves events in two stages. MoveEvents picks a direction for each resting event, asks
// CanEventMove and lets StartEventStep put the event on its new chip at once, with a slide offset
// back to the old one. UpdateEventSteps then shrinks that offset to zero and starts events that
// arrive on the player. CanEventMove also reports through Blocker what stood in the way, which
// MoveEvents must read before the next test resets it.
constexpr int Directionless = 0;
constexpr int NoEvent = 255;

// Brings the offset towards 0 without passing it: -32 at speed 12 goes to -20, -8 and then 0.
int8_t Approach(int8_t slide, int speed) {
  if (slide > 0) return static_cast<int8_t>(slide > speed ? slide - speed : 0);
  if (slide < 0) return static_cast<int8_t>(-slide > speed ? slide + speed : 0);
  return 0;
}

}  // namespace

// Tests edges, floor level and occupants in that order. Blocker ends as an event index, 250 for a
// player at rest, or -1, also when the ground itself forbids the step.
bool TOrvane2::CanEventMove(int e, int d) {
  Blocker = -1;
  if (e < 0 || e >= static_cast<int>(Map.Events.size()) || !IsDirection(d)) return false;
  const TEventSlot& mover = Map.Events[static_cast<std::size_t>(e)];
  const TEventPage* page = mover.ActivePage();
  if (!page) return false;
  const int x = mover.Record->X, y = mover.Record->Y;
  // An event on water is judged by the attribute of chip 0 instead of the chip on the map.
  const uint8_t cur = mover.Water ? Map.ChipAttributes[0] : Map.ChipAttributeAt(x, y);
  if (!mover.Water && (cur & LeaveEdge[d])) return false;
  const bool curBridge = (cur & FloorClass) == Bridge;
  int tx = 0, ty = 0;
  if (!StepTarget(x, y, d, tx, ty)) return false;
  const uint8_t tgt = Map.ChipAttributeAt(tx, ty);
  if (mover.Water) {
    // From water to water the edges do not count; going ashore they do.
    if (!(tgt & WaterBit) && ((cur & LeaveEdge[d]) || (tgt & EnterEdge[d]))) return false;
  } else if (tgt & EnterEdge[d]) {
    return false;
  }
  // Level 0 is the lower floor and 2 the upper. A step must keep its level unless it starts on a
  // bridge, which leads to both; stairs accept either. The result is the level used to look for
  // occupants.
  int level = mover.Level;
  switch (tgt & FloorClass) {
    case UpperFloor:
      if (level != 2 && !curBridge) return false;
      level = 2;
      break;
    case LowerFloor:
      if (level != 0 && !curBridge) return false;
      level = 0;
      break;
    case Stairs:
      if (curBridge) level = 0;
      break;
    default:
      level = 2;
      break;
  }
  for (int i = 0; i < static_cast<int>(Map.Events.size()); ++i) {
    if (i == e || !EventPresent(i)) continue;
    const TEventSlot& slot = Map.Events[static_cast<std::size_t>(i)];
    // Something on the other level of the same chip does not block.
    if (slot.Record->X == tx && slot.Record->Y == ty && slot.Level == level)
      Blocker = static_cast<int16_t>(i);
  }
  if (Blocker >= 0) return false;
  // A bridge chip counts as occupied by the player on whichever level. Blocker is set only once
  // the player has stopped sliding, and the mover's Passability decides whether it may share the
  // chip.
  if (Player.Riding != 2 && Player.X == tx && Player.Y == ty && Player.Visible &&
      (Player.Level == level || (tgt & FloorClass) == Bridge)) {
    if (Player.SlideX == 0 && Player.SlideY == 0) Blocker = 250;
    return page->Passability != 0;
  }
  return true;
}

// Performs the step without testing it, so callers ask CanEventMove first; d must be 1 to 4, as it
// indexes the delta tables.
void TOrvane2::StartEventStep(int e, int d, int speed) {
  if (e < 0 || e >= static_cast<int>(Map.Events.size())) return;
  TEventSlot& slot = Map.Events[static_cast<std::size_t>(e)];
  int tx = 0, ty = 0;
  if (!slot.Record || !StepTarget(slot.Record->X, slot.Record->Y, d, tx, ty)) return;
  const uint8_t tgt = Map.ChipAttributeAt(tx, ty);
  switch (tgt & FloorClass) {
    case UpperFloor:
    case Bridge:
      slot.Level = 2;
      break;
    case LowerFloor:
      slot.Level = 0;
      break;
    default:
      break;
  }
  // From here on CanEventMove applies the water rules to this event.
  if (tgt & WaterBit) slot.Water = 1;
  slot.Record->X = static_cast<uint8_t>(tx);
  slot.Record->Y = static_cast<uint8_t>(ty);
  // The record already holds the new chip, so the offset points backwards: a step right starts at
  // SlideX -32.
  slot.SlideX = static_cast<int8_t>(-DeltaX[d] * 32);
  slot.SlideY = static_cast<int8_t>(-DeltaY[d] * 32);
  // Speed 1 gives 4 per update, eight updates for a chip; speed 8 gives 32 and arrives in one.
  slot.StepSpeed = static_cast<uint8_t>((speed < 1 ? 1 : speed > 8 ? 8 : speed) * 4);
}

void TOrvane2::SetEventDirection(int e, int f) {
  if (!IsDirection(f) || e < 0 || e >= static_cast<int>(Map.Events.size())) return;
  TEventSlot& slot = Map.Events[static_cast<std::size_t>(e)];
  slot.Facing = static_cast<uint8_t>(f);
  const TEventPage* page = slot.ActivePage();
  // Bits 3 and 4 of Graphic hold the facing less one: graphic 0x1A turned right becomes 0x0A. With
  // DirectionFixed 2 the facing changes but the picture does not.
  if (page && page->DirectionFixed != 2)
    slot.Graphic = static_cast<uint8_t>((slot.Graphic & ~0x18) | ((f - 1) << 3));
}

int TOrvane2::GetEventDirection(int e) const {
  if (e < 0 || e >= static_cast<int>(Map.Events.size())) return 0;
  const TEventSlot& slot = Map.Events[static_cast<std::size_t>(e)];
  return slot.Record ? slot.Facing : 0;
}

void TOrvane2::MoveEvents() {
  if (!Map.HasMap()) return;
  const int size = Map.MapSize();
  const bool wraps = Map.MapData->Header().Wrap == 1;
  int touched = NoEvent;
  for (int e = 0; e < static_cast<int>(Map.Events.size()); ++e) {
    TEventSlot& slot = Map.Events[static_cast<std::size_t>(e)];
    const TEventPage* page = slot.ActivePage();
    // An event in mid-slide is left out, so a new step cannot begin before the last one ends.
    if (!page || slot.State == 2 || slot.SlideX != 0 || slot.SlideY != 0) continue;
    const int k = page->MoveKind;
    if (k < 1 || k > 6) continue;
    // The cap keeps the 16-bit timer from overflowing.
    if (slot.MoveTimer < 30000) ++slot.MoveTimer;
    int half = slot.MoveTimer / 2;
    int d = Directionless;
    bool ok = true;
    if (k == 1 || k == 2) {
      const int r = Random(12 - 4 * k);
      // Random walking: kind 1 waits for a timer above 52 to 66, kind 2 above 24 to 30. A blocked
      // try halves the timer and does not turn the event.
      if (2 * r + 80 - 28 * k < slot.MoveTimer) {
        d = Random(4) + 1;
        if (!CanEventMove(e, d)) {
          slot.MoveTimer = static_cast<int16_t>(half);
          d = Directionless;
        }
      }
    } else if (k == 3 || k == 4) {
      // Patrolling: kind 3 walks up and down, kind 4 left and right, and the two facings of each
      // are k and k - 2.
      if (slot.Facing == k || slot.Facing == k - 2) {
        if (slot.MoveTimer > 16) {
          if (CanEventMove(e, slot.Facing)) {
            d = slot.Facing;
          } else {
            d = Opposite(slot.Facing);
            slot.Facing = static_cast<uint8_t>(d);
            ok = CanEventMove(e, d);
            // Used only if the way back is blocked too: from -40 the timer needs 57 calls to pass
            // 16 again.
            half = -40;
          }
        }
      } else {
        const int r = Random(8);
        if (2 * r < slot.MoveTimer) {
          // Facing off its line, the event takes the direction its picture shows, or failing that
          // down for kind 3 and right for kind 4.
          d = ((slot.Graphic >> 3) & 3) + 1;
          if (d != k && d != k - 2) d = 6 - k;
          slot.Facing = static_cast<uint8_t>(d);
          ok = CanEventMove(e, d);
        }
      }
    } else {
      const int r = Random(15 - 2 * k);
      // Approaching: kind 5 waits for a timer above 36 to 44, kind 6 above 16 to 20.
      if (2 * r + 136 - 20 * k < slot.MoveTimer) {
        const int ex = slot.Record->X, ey = slot.Record->Y;
        const int px = Player.X, py = Player.Y;
        int dx = std::abs(ex - px), dy = std::abs(ey - py);
        if (wraps) {
          // On a wrapping map the shorter way counts: columns 2 and 48 on a map of size 50 are 4
          // apart, not 46.
          if (dx > size / 2) dx = size - dx;
          if (dy > size / 2) dy = size - dy;
        }
        // 0 to 2 approach sideways, 3 to 5 vertically and 6 goes anywhere, as it does when the
        // player is far off. 7 and 8 choose the axis with the greater distance, or either one when
        // they are equal.
        int t = dx >= 12 || dy >= 10 ? 6 : Random(9);
        if (t == 7 || t == 8) t = dx == dy ? Random(6) : dx > dy ? 0 : 3;
        if (t <= 2) {
          if (ex == px) {
            // Already in the player's column, it stays or sidesteps right or left with equal
            // chance.
            d = Random(3) * 2;
          } else if (wraps && std::abs(ex - px) > size / 2) {
            d = ex > px ? 2 : 4;
          } else {
            d = ex > px ? 4 : 2;
          }
        } else if (t <= 5) {
          if (ey == py) {
            constexpr int Vertical[3] = {Directionless, 1, 3};
            d = Vertical[Random(3)];
          } else if (wraps && std::abs(ey - py) > size / 2) {
            d = ey > py ? 3 : 1;
          } else {
            d = ey > py ? 1 : 3;
          }
        } else {
          d = Random(4) + 1;
        }
        if (IsDirection(d)) {
          ok = CanEventMove(e, d);
          // Bumping into a standing player counts as a touch. The start waits until the loop is
          // over, and the last such event wins.
          if (!ok && Blocker == 250 && page->Trigger == 1) touched = e;
        }
      }
    }
    if (IsDirection(d)) {
      // The turn happens even if the step is blocked.
      if (page->DirectionFixed < 2) SetEventDirection(e, d);
      if (ok) {
        slot.MoveTimer = 0;
        StartEventStep(e, d, 1);
        // Marks the step as the event's own, so that UpdateEventSteps may start the event on
        // arrival.
        slot.MovedByRoute = 0;
      } else {
        slot.MoveTimer = static_cast<int16_t>(half);
      }
    }
  }
  if (touched != NoEvent) StartEvent(touched, 0);
}

void TOrvane2::UpdateEventSteps() {
  int candidate = NoEvent;
  for (int e = 0; e < static_cast<int>(Map.Events.size()); ++e) {
    TEventSlot& slot = Map.Events[static_cast<std::size_t>(e)];
    if (!slot.Record || (slot.SlideX == 0 && slot.SlideY == 0)) continue;
    slot.SlideX = Approach(slot.SlideX, slot.StepSpeed);
    slot.SlideY = Approach(slot.SlideY, slot.StepSpeed);
    if (slot.SlideX != 0 || slot.SlideY != 0 || slot.MovedByRoute) continue;
    const TEventPage* page = slot.ActivePage();
    // Checked only at the moment of arrival, for events with trigger 3 that end on the player's
    // chip.
    if (page && page->Trigger == 3 && Player.Riding != 2 && slot.Record->X == Player.X &&
        slot.Record->Y == Player.Y)
      candidate = e;
  }
  if (candidate == NoEvent) return;
  // With the menu open the event is kept for later instead of starting underneath it.
  if (MenuOpen)
    QueuedStepEvent = static_cast<uint8_t>(candidate);
  else
    StartEvent(candidate, 0);
}

void TOrvane2::AnimateShip() {
  const TVehicle& ship = Player.Ship;
  if (ship.AnimMode >= 2) return;
  const uint32_t period = Player.Riding == 1 && ship.AnimMode == 1 ? 5 : 10;
  if (AnimCounter % period == 0) Player.Ship.FrameRow ^= 1;
}

void TOrvane2::AnimateAirship() {
  const TVehicle& airship = Player.Airship;
  // Unlike the ship, the airship animates only while the player rides it.
  if (Player.Riding != 2 || airship.AnimMode >= 2) return;
  const uint32_t period = airship.AnimMode == 0 ? 10 : 5;
  if (AnimCounter % period == 0) Player.Airship.FrameRow ^= 1;
}

void TOrvane2::AnimateEvents() {
  for (TEventSlot& slot : Map.Events) {
    const TEventPage* page = slot.ActivePage();
    if (!page || slot.State == 2) continue;
    const int a = page->AnimKind;
    if (a == 1) continue;
    const uint32_t period = a == 3 ? 5 : 10;
    if (AnimCounter % period != 0) continue;
    if (a == 0) {
      slot.Graphic ^= 1;
      continue;
    }
    // Here the picture runs through four phases, stepping one column and then returning with bit 3
    // flipped: with base column 2 it goes 2, 3, 10, 11 and back to 2.
    const int c = slot.Graphic % 8, b = page->Graphic % 8;
    if (c == b) {
      slot.Graphic = static_cast<uint8_t>((slot.Graphic & ~7) | ((c + 1) % 8));
    } else {
      slot.Graphic = static_cast<uint8_t>(((slot.Graphic & ~7) | b) ^ 0x08);
    }
  }
}
