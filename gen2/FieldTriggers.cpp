// Finding the event that a button, a touch, a step or the auto-start check sets off.
#include "gen2/Directions.h"
#include "gen2/TOrvane2.h"

namespace {

// The callers treat 250 and above as no event, which covers this value.
constexpr int NoEvent = 255;

struct TTriggerQuery {
  int X, Y;
  uint8_t Trigger;
  bool AnyLevel;
  bool NeedsScript;
};

// Searches from the end, so of events 2 and 5 on one chip that both match, 5 wins. An event
// failing a test does not hide a lower one.
int FindHighest(const TOrvane2& engine, const TTriggerQuery& q) {
  const TMapState& map = engine.Map;
  for (int i = static_cast<int>(map.Events.size()) - 1; i >= 0; --i) {
    const TEventSlot& slot = map.Events[static_cast<std::size_t>(i)];
    const TEventPage* page = slot.ActivePage();
    if (!page || slot.State != 0 || page->Trigger != q.Trigger) continue;
    if (slot.Record->X != q.X || slot.Record->Y != q.Y) continue;
    if (!q.AnyLevel && slot.Level != engine.Player.Level) continue;
    if (q.NeedsScript && map.MapData->PageScript(*page).empty()) continue;
    return i;
  }
  return NoEvent;
}

// The chip in front of the player, none beyond the edge of a map that does not wrap.
bool FrontChip(const TOrvane2& engine, int& x, int& y) {
  return engine.StepTarget(engine.Player.X, engine.Player.Y, engine.Player.Facing, x, y);
}

bool IsBridge(const TMapState& map, int x, int y) {
  return (map.ChipAttributeAt(x, y) & Field::FloorClass) == Field::Bridge;
}

}  // namespace

// Looks for trigger 0 in front of the player. A bridge under either chip drops the level test, so
// figures on different levels can still meet there.
int TOrvane2::FindActionEvent() {
  int x = 0, y = 0;
  if (Player.Riding == 2 || !FrontChip(*this, x, y)) return NoEvent;
  const bool any = IsBridge(Map, Player.X, Player.Y) || IsBridge(Map, x, y);
  return FindHighest(*this, {x, y, 0, any, true});
}

// Like FindActionEvent but for trigger 1, and a page with an empty script counts too. MapKey calls
// it for a blocked step and as the action button's last try.
int TOrvane2::FindTouchEvent() {
  int x = 0, y = 0;
  if (Player.Riding == 2 || !FrontChip(*this, x, y)) return NoEvent;
  const bool any = IsBridge(Map, Player.X, Player.Y) || IsBridge(Map, x, y);
  return FindHighest(*this, {x, y, 1, any, false});
}

int TOrvane2::FindTileActionEvent() {
  if (Player.Riding == 2 || !Map.HasMap()) return NoEvent;
  return FindHighest(*this, {Player.X, Player.Y, 2, IsBridge(Map, Player.X, Player.Y), false});
}

// Ignores levels, unlike FindTileActionEvent, which does so only on a bridge.
int TOrvane2::FindStepEvent() {
  if (Player.Riding == 2 || !Map.HasMap()) return NoEvent;
  return FindHighest(*this, {Player.X, Player.Y, 3, true, false});
}

// Searches upward from start, so the lowest number wins here. Empty scripts are passed over, and a
// negative start finds nothing.
int TOrvane2::FindAutoEvent(int start) {
  if (!Map.HasMap() || start < 0) return NoEvent;
  for (int i = start; i < static_cast<int>(Map.Events.size()); ++i) {
    const TEventSlot& slot = Map.Events[static_cast<std::size_t>(i)];
    const TEventPage* page = slot.ActivePage();
    if (page && slot.State == 0 && page->Trigger == 4 && !Map.MapData->PageScript(*page).empty()) return i;
  }
  return NoEvent;
}
