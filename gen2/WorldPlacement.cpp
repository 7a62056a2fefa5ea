// Where things stand in the world: the events of the current map as event commands place them,
// the two vehicles, the teleport points and the return point.
#include <algorithm>

#include "gen2/TChipSetData.h"
#include "gen2/TOrvane2.h"

namespace {

constexpr int NoEvent = 250;

// Whether the event may now stand on water, from the chip under it.
void TakeWaterFromChip(TEventSlot& slot, const TMapState& map) {
  slot.Water = map.ChipAttributeAt(slot.Record->X, slot.Record->Y) & ChipAttribute::Water ? 1 : 0;
}

}  // namespace

bool TOrvane2::MoveEventTo(int event, uint8_t, uint8_t x, uint8_t y) {
  if (event < 0 || event >= NoEvent) event = RunningEventNumber();
  if (event < 0 || event >= NoEvent) return false;
  TEventSlot& slot = Map.Events[static_cast<std::size_t>(event)];
  if (!slot.Record) return false;
  // A place off the map would leave the event where nothing can reach it, and a game saved then
  // could never be loaded again: such a move changes nothing.
  if (!Map.MapData || !Map.MapData->Inside(x, y)) return false;
  slot.State = 0;  // an erased event comes back where it is put
  slot.SlideX = slot.SlideY = 0;
  slot.Record->X = x;
  slot.Record->Y = y;
  TakeWaterFromChip(slot, Map);
  return true;
}

bool TOrvane2::SwapEvents(int a, int b) {
  if (a < 0 || a >= NoEvent) a = RunningEventNumber();
  if (b < 0 || b >= NoEvent) b = RunningEventNumber();
  if (a < 0 || a >= NoEvent || b < 0 || b >= NoEvent) return false;
  TEventSlot& first = Map.Events[static_cast<std::size_t>(a)];
  TEventSlot& second = Map.Events[static_cast<std::size_t>(b)];
  if (!first.Record || !second.Record) return false;
  std::swap(first.Record->X, second.Record->X);
  std::swap(first.Record->Y, second.Record->Y);
  for (TEventSlot* slot : {&first, &second}) {
    slot->State = 0;
    TakeWaterFromChip(*slot, Map);
  }
  return true;
}

bool TOrvane2::SetShipPosition(int16_t map, uint8_t x, uint8_t y) {
  Player.Ship.Map = map;
  Player.Ship.X = x;
  Player.Ship.Y = y;
  return true;
}

bool TOrvane2::SetAirshipPosition(int16_t map, uint8_t x, uint8_t y) {
  Player.Airship.Map = map;
  Player.Airship.X = x;
  Player.Airship.Y = y;
  return true;
}

void TOrvane2::SetShipGraphic(int16_t charaSet, uint8_t index) {
  Player.Ship.CharaSet = charaSet;
  Player.Ship.CharaIndex = index & 63;
  Map.LoadShipSprite(Player);
}

void TOrvane2::SetAirshipGraphic(int16_t charaSet, uint8_t index) {
  Player.Airship.CharaSet = charaSet;
  Player.Airship.CharaIndex = index & 63;
  Map.LoadAirshipSprite(Player);
}

void TOrvane2::AddTelepoPos(int16_t map, uint8_t x, uint8_t y) {
  const TTelepoPos entry{map, x, y, CurrentBGM};
  auto& points = Player.TeleportPoints;
  const std::size_t count = std::min<std::size_t>(Player.TeleportCount, points.size());
  bool replaced = false;
  for (std::size_t i = 0; i < count; ++i)
    if (points[i].Map == map) {
      points[i] = entry;
      replaced = true;
    }
  if (replaced) return;
  std::size_t place = count;
  if (place == points.size()) {
    // Full: the oldest point makes room.
    std::move(points.begin() + 1, points.end(), points.begin());
    --place;
  }
  points[place] = entry;
  Player.TeleportCount = static_cast<uint8_t>(place + 1);
}

void TOrvane2::RemoveTelepoPos(int16_t map) {
  auto& points = Player.TeleportPoints;
  const auto end = points.begin() + std::min<std::ptrdiff_t>(Player.TeleportCount, points.size());
  const auto found = std::find_if(points.begin(), end, [map](const TTelepoPos& p) { return p.Map == map; });
  if (found == end) return;
  std::move(found + 1, end, found);
  *(end - 1) = TTelepoPos{};
  Player.TeleportCount = static_cast<uint8_t>(end - points.begin() - 1);
}

void TOrvane2::SetReturnPoint(int16_t map, uint8_t x, uint8_t y) {
  Player.ReturnPoint = TTelepoPos{map, x, y, CurrentBGM};
}
