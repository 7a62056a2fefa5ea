// Where the player and the events may step: the walkable and the water patterns, the events that
// stand in the way, and the ship.
#include <bitset>

#include "gen1/TOrvane1.h"

namespace {

constexpr int KTriggerTouch = 1;

// Both ends belong to the range.
struct TPatternRange {
  int First, Last;
};

// No pattern is in both this table and KWater. One that is in neither, such as 1, stops a walker
// and the ship alike.
constexpr TPatternRange KWalkable[] = {
    {0, 0},     {2, 2},     {29, 31},   {35, 35},   {37, 40},   {54, 54},   {56, 56},   {59, 61},
    {63, 65},   {74, 74},   {78, 80},   {82, 83},   {113, 113}, {120, 121}, {124, 124}, {127, 127},
    {130, 130}, {132, 134}, {137, 138}, {140, 140}, {144, 144}, {175, 176}, {180, 180}, {183, 184},
    {198, 198}, {205, 205}, {211, 211}, {215, 215}, {217, 217}, {219, 219}, {221, 235}};
constexpr TPatternRange KWater[] = {{3, 17}, {19, 19}, {22, 24}, {26, 26}, {146, 174}};

template <std::size_t N>
std::bitset<256> MakeSet(const TPatternRange (&ranges)[N]) {
  std::bitset<256> set;
  for (const TPatternRange& r : ranges)
    for (int p = r.First; p <= r.Last; ++p) set.set(static_cast<std::size_t>(p));
  return set;
}

// The set is built at the first call and kept, so each later test is a single bit lookup.
const std::bitset<256>& WalkableSet() {
  static const std::bitset<256> set = MakeSet(KWalkable);
  return set;
}
const std::bitset<256>& WaterSet() {
  static const std::bitset<256> set = MakeSet(KWater);
  return set;
}

// The map patterns that event pictures 64..98 show.
constexpr uint8_t KPatternPictures[35] = {1,  2,   3,   18,  21,  31,  70,  76,  37,  38,  39, 40,
                                          58, 54,  113, 120, 121, 122, 133, 140, 184, 41,  42, 85,
                                          81, 100, 101, 128, 129, 130, 186, 231, 124, 211, 71};

}  // namespace

bool TOrvane1::IsWalkable(uint8_t pattern) {
  return WalkableSet().test(pattern);
}

bool TOrvane1::IsWater(uint8_t pattern) {
  return WaterSet().test(pattern);
}

// Picture 64 gives pattern 1 and picture 66 gives pattern 3. A picture outside 64..98 gives 0,
// which is a walkable pattern.
uint8_t TOrvane1::EventPicturePattern(uint8_t picture) {
  return picture >= 64 && picture < 64 + 35 ? KPatternPictures[picture - 64] : 0;
}

// Besides the answer it leaves in BaseValue the index of a touch event that stands in the way, or
// -1. The pattern under the player decides the rule: from water he may go only to water, otherwise
// only to walkable patterns.
bool TOrvane1::CanPlayerMove(int direction) {
  BaseValue = -1;
  const uint8_t here = PatternAt(*World, PlayerPos);
  const int32_t target = NeighbourPos(PlayerPos, direction);
  const uint8_t there = PatternAt(*World, target);
  const bool onWater = IsWater(here);
  auto passes = [onWater](uint8_t pattern) { return onWater ? IsWater(pattern) : IsWalkable(pattern); };

  const uint8_t targetFile = EventFileOfXY(target);
  bool anyEvent = false, blocked = false;
  if (const TO1EventFile* f = EventFileAt(targetFile)) {
    for (int i = 0; i < f->Count; ++i) {
      const TO1EventEntry& e = f->Events[static_cast<std::size_t>(i)];
      if (e.Pos != target || e.Page == 0) continue;
      anyEvent = true;
      // Pictures below 64 always block. Those from 64 to 98 count as the pattern they show: 66
      // shows water, so it stops a walker and lets the ship through. From 99 on the map's own
      // pattern decides.
      const TO1PageHeader h = f->CurrentHeader(i);
      const uint8_t picture = h.Picture();
      const bool blocks = picture < 64   ? true
                          : picture < 99 ? !passes(EventPicturePattern(picture))
                                         : !passes(there);
      if (!blocks) continue;
      // The loop goes on after a blocking event, so with several touch events on the cell the last
      // one is kept.
      blocked = true;
      // Only an event of the player's own file can be started from here.
      if (h.Trigger() == KTriggerTouch && targetFile == EventFile) BaseValue = i;
    }
  }
  // Events on the cell overrule the map: one that shows a walkable pattern opens a cell the map
  // would block.
  if (anyEvent) return !blocked;
  if (passes(there)) return true;
  // An event that walks the player off the water takes him off the ship.
  if (onWater && !IsWater(there) && EngineState == StateEvent && IsWalkable(there)) {
    LeaveShip();
    return true;
  }
  return false;
}

// BaseValue tells a caller why the move failed: -1 when the player stands in the way, 0 in every
// other case.
bool TOrvane1::CanEventMove(int event, int direction) {
  BaseValue = 0;
  const TO1EventFile* f = EventFileAt(EventFile);
  if (!f || event < 0 || event >= f->Count) return false;
  const TO1EventEntry& e = f->Events[static_cast<std::size_t>(event)];
  const uint8_t from = PatternAt(*World, e.Pos);
  const int32_t target = NeighbourPos(e.Pos, direction);
  const uint8_t there = PatternAt(*World, target);
  // An event on water stays on water; on land both the cell it leaves and the one it enters must
  // be walkable.
  if (IsWater(from) ? !IsWater(there) : !(IsWalkable(there) && IsWalkable(from))) return false;
  if (target == PlayerPos) {
    BaseValue = -1;
    return false;
  }
  const int tx = PosX(target), ty = PosY(target);
  // Keeps an event on its own screen. A step in direction 1 that lands on a screen's last row has
  // crossed over from the screen below; the other cases test the opposite edges in the same way.
  switch (direction) {
    case 1:
      if (ty % KScreenHeight == KScreenHeight - 1) return false;
      break;
    case 3:
      if (ty % KScreenHeight == 0) return false;
      break;
    case 2:
      if (tx % KScreenWidth == 0) return false;
      break;
    case 4:
      if (tx % KScreenWidth == KScreenWidth - 1) return false;
      break;
    default:
      return false;
  }
  if (const TO1EventFile* tf = EventFileAt(EventFileOfXY(target))) {
    for (int i = 0; i < tf->Count; ++i) {
      const TO1EventEntry& o = tf->Events[static_cast<std::size_t>(i)];
      // Stricter than for the player: pictures 64 to 98 block too, whatever pattern they show.
      // Only from 99 on may events share a cell.
      if (o.Pos == target && o.Page != 0 && tf->CurrentHeader(i).Picture() < 99) return false;
    }
  }
  return true;
}

bool TOrvane1::CanBoardShip(int direction) const {
  return NeighbourPos(PlayerPos, direction) == ShipPos;
}

// The ship's position is brought to the player's before the test, so it changes even when the
// answer is false.
bool TOrvane1::CanLandShip(int direction) {
  ShipPos = PlayerPos;
  return !IsWater(PatternAt(*World, NeighbourPos(PlayerPos, direction)));
}
