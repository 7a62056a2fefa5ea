// Walking chip by chip: what the player may enter on foot, on the ship and in the airship, the
// floor level a step leads to, and the start of the step's slide.
#include <algorithm>

#include "gen2/Directions.h"
#include "gen2/TOrvane2.h"
#include "shell/TGameForm.h"

using namespace Field;

// The target is tx, ty. On a wrapping map the added size keeps the remainder from going negative:
// with size 20, stepping from x 0 to -1 gives (-1 + 20) % 20 = 19. After false, tx and ty may be
// unset or outside the map, so check the result first.
bool TOrvane2::StepTarget(int x, int y, int direction, int& tx, int& ty) const {
  if (!IsDirection(direction) || !Map.HasMap()) return false;
  const int size = Map.MapSize();
  tx = x + DeltaX[direction];
  ty = y + DeltaY[direction];
  if (Map.MapWraps()) {
    tx = (tx % size + size) % size;
    ty = (ty % size + size) % size;
    return true;
  }
  return tx >= 0 && ty >= 0 && tx < size && ty < size;
}

// The loops below rely on this test before they use ActivePage() without a null check.
bool TOrvane2::EventPresent(int i) const {
  if (i < 0 || i >= static_cast<int>(Map.Events.size())) return false;
  const TEventSlot& slot = Map.Events[static_cast<std::size_t>(i)];
  return slot.ActivePage() != nullptr && slot.State != 2;
}

// Also sets Blocker, which the move routes read after a refusal to let that event go first. It
// stays -1 when the map's edge or the terrain refuses the step.
bool TOrvane2::CanPlayerMove(int d, bool checkTerrain) {
  Blocker = -1;
  int tx = 0, ty = 0;
  if (!StepTarget(Player.X, Player.Y, d, tx, ty)) return false;
  // The airship and an unchecked step skip the events as well as the terrain.
  if (Player.Riding == 2 || !checkTerrain) return true;
  const uint8_t cur = Map.ChipAttributeAt(Player.X, Player.Y);
  const uint8_t tgt = Map.ChipAttributeAt(tx, ty);
  int level = Player.Level;
  if (Player.Riding == 1) {
    if (!(cur & WaterBit) || !(tgt & WaterBit)) return false;
  } else {
    if ((cur & LeaveEdge[d]) || (tgt & EnterEdge[d])) return false;
    const uint8_t cls = tgt & FloorClass;
    // From a bridge both floors can be reached. The local level becomes the one the step leads to,
    // because events are compared on the target's floor; Player.Level itself changes in
    // StartPlayerStep.
    if (Player.OnBridge) {
      if (cls == UpperFloor || cls == Bridge)
        level = 2;
      else if (cls == LowerFloor)
        level = 0;
    } else if (cls == UpperFloor) {
      if (level != 2) return false;
    } else if (cls == LowerFloor) {
      if (level != 0) return false;
    } else if (cls == Bridge) {
      // Entering a bridge from level 0 also compares at level 2, so an event at level 0 beneath it
      // does not block.
      level = 2;
    }
  }
  // The loop runs to the end, so with events 3 and 7 both in the way Blocker is 7.
  for (int i = 0; i < static_cast<int>(Map.Events.size()); ++i) {
    if (!EventPresent(i)) continue;
    const TEventSlot& slot = Map.Events[static_cast<std::size_t>(i)];
    if (slot.Record->X == tx && slot.Record->Y == ty && slot.Level == level &&
        slot.ActivePage()->Passability == 0)
      Blocker = static_cast<int16_t>(i);
  }
  return Blocker < 0;
}

// Does not test whether the way is free; callers ask CanPlayerMove or CanLandShip first.
void TOrvane2::StartPlayerStep(int d, int speed) {
  Player.PendingLevel = 255;
  int tx = 0, ty = 0;
  if (!StepTarget(Player.X, Player.Y, d, tx, ty)) return;
  if (Player.Riding == 1) {
    Player.Level = 0;
    Player.OnBridge = 0;
  } else if (Player.Riding == 0) {
    switch (Map.ChipAttributeAt(tx, ty) & FloorClass) {
      case UpperFloor:
        Player.Level = 2;
        Player.OnBridge = 0;
        break;
      case LowerFloor:
        Player.Level = 0;
        Player.OnBridge = 0;
        break;
      case Bridge:
        Player.OnBridge = 1;
        if (Player.Level == 0) {
          // Someone passable standing on the lower floor under the player keeps him below until
          // the step ends, so the two are not drawn on different floors mid-slide.
          bool under = false;
          // Player.X and Player.Y still name the chip being left here, so this must run before
          // they are moved.
          for (int i = 0; i < static_cast<int>(Map.Events.size()); ++i) {
            if (!EventPresent(i)) continue;
            const TEventSlot& slot = Map.Events[static_cast<std::size_t>(i)];
            if (slot.Record->X == Player.X && slot.Record->Y == Player.Y && slot.Level == 0 &&
                slot.ActivePage()->Passability == 2)
              under = true;
          }
          if (under)
            Player.PendingLevel = 2;
          else
            Player.Level = 2;
        }
        break;
      default:  // stairs keep the floor
        break;
    }
  }
  // MovePlayer sets MovedByRoute before it starts a step, which keeps these handlers during a
  // route.
  if (!Player.MovedByRoute) {
    Form.OnKey.Clear();
    Form.OnMouse.Clear();
  }
  // The position jumps to the target at once and the slide starts one chip back: a DeltaX of 1
  // gives SlideX -32.
  Player.X = static_cast<uint8_t>(tx);
  Player.Y = static_cast<uint8_t>(ty);
  Player.SlideX = static_cast<int8_t>(-DeltaX[d] * 32);
  Player.SlideY = static_cast<int8_t>(-DeltaY[d] * 32);
  // Speed 1 gives 4, speed 2 gives 8, and anything above 8 gives 32.
  Player.StepSpeed = static_cast<uint8_t>(std::clamp(speed, 1, 8) * 4);
  TVehicle* vehicle = Player.Riding == 1 ? &Player.Ship : Player.Riding == 2 ? &Player.Airship : nullptr;
  if (vehicle) {
    vehicle->X = Player.X;
    vehicle->Y = Player.Y;
  }
}

// Facing is stored even when the sprite is not turned, which is how a locked facing differs from
// the row shown. The row's low bit survives: facing 3 with row 1 gives 4 + 1 = 5.
void TOrvane2::SetPlayerDirection(int f, bool turnSprite) {
  Player.Facing = static_cast<uint8_t>(f);
  if (!turnSprite || !IsDirection(f)) return;
  Player.FrameRow = static_cast<uint8_t>((f - 1) * 2 + (Player.FrameRow & 1));
  TVehicle* vehicle = Player.Riding == 1 ? &Player.Ship : Player.Riding == 2 ? &Player.Airship : nullptr;
  if (vehicle) vehicle->FrameRow = static_cast<uint8_t>((f - 1) * 2 + (vehicle->FrameRow & 1));
}

bool TOrvane2::CanBoardShip(int d) {
  int tx = 0, ty = 0;
  return Player.Riding == 0 && Player.Ship.Map == Player.Map && StepTarget(Player.X, Player.Y, d, tx, ty) &&
         tx == Player.Ship.X && ty == Player.Ship.Y;
}

// Unlike CanPlayerMove this leaves Blocker alone.
bool TOrvane2::CanLandShip(int d) {
  if (Player.Riding != 1) return false;
  int tx = 0, ty = 0;
  if (!StepTarget(Player.X, Player.Y, d, tx, ty)) return false;
  const uint8_t tgt = Map.ChipAttributeAt(tx, ty);
  // With a bridge at either end, an impassable event on the target blocks at whatever level it
  // stands.
  const bool shared =
      (Map.ChipAttributeAt(Player.X, Player.Y) & FloorClass) == Bridge || (tgt & FloorClass) == Bridge;
  const int level = (tgt & FloorClass) == UpperFloor ? 2 : 0;
  if (tgt & EnterEdge[d]) return false;
  for (int i = 0; i < static_cast<int>(Map.Events.size()); ++i) {
    if (!EventPresent(i)) continue;
    const TEventSlot& slot = Map.Events[static_cast<std::size_t>(i)];
    if (slot.Record->X == tx && slot.Record->Y == ty && (shared || slot.Level == level) &&
        slot.ActivePage()->Passability == 0)
      return false;
  }
  return true;
}

bool TOrvane2::CanBoardAirship() {
  return Player.Riding == 0 && Player.Airship.Map == Player.Map && Player.Airship.X == Player.X &&
         Player.Airship.Y == Player.Y &&
         (Player.Level == Player.Airship.Level ||
          (Map.ChipAttributeAt(Player.X, Player.Y) & FloorClass) == Bridge);
}

// Any present event on the chip refuses the landing, even a passable one, unless its level differs
// and the chip is no bridge.
bool TOrvane2::CanLandAirship() {
  if (Player.Riding != 2) return false;
  const uint8_t a = Map.ChipAttributeAt(Player.X, Player.Y);
  if ((a & 0x0F) == 0x0F || (a & 0x10)) return false;
  const int level = (a & 0x20) ? 0 : 2;
  const bool bridge = (a & FloorClass) == Bridge;
  for (int i = 0; i < static_cast<int>(Map.Events.size()); ++i) {
    if (!EventPresent(i)) continue;
    const TEventSlot& slot = Map.Events[static_cast<std::size_t>(i)];
    if (slot.Record->X == Player.X && slot.Record->Y == Player.Y && (bridge || slot.Level == level))
      return false;
  }
  return true;
}

void TOrvane2::BoardShip() {
  if (Player.Riding != 0) return;
  Player.Level = Player.Ship.Level;
  Player.Riding = 1;
  // Played before the swap, after which ShipBGM holds the tune that was current.
  PlayEventBGM(Player.ShipBGM, false);
  std::swap(CurrentBGM, Player.ShipBGM);
  // Riding is already 1, so this turns the ship's sprite to the player's facing too.
  SetPlayerDirection(Player.Facing, true);
}

// Call it before StartPlayerStep, as MovePlayer does: with Riding at 0 the step takes the land's
// floor and leaves the ship's position behind.
void TOrvane2::LeaveShip() {
  if (Player.Riding != 1) return;
  Player.Riding = 0;
  PlayEventBGM(Player.ShipBGM, false);
  std::swap(CurrentBGM, Player.ShipBGM);
}
