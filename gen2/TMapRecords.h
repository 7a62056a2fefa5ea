#pragma once
// The records of a map file (dat_map\mapNNN.dat), laid over the map's image in memory: the image
// is live state, so an event's position written here is where the event stands.
//
// File layout, S being the map size:
//   0            TMapHeader (44 bytes)
//   44           S x S chip numbers, row by row
//   44 + S²      100 TMapArea
//   2444 + S²    check word, 2 bytes not read
//   2448 + S²    250 event offsets into the script area, 0xFFFF no event
//   2948 + S²    script area: blocks of a 16-bit length and that many bytes; an offset points at
//                the first byte behind a block's length
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "gen2/LittleEndian.h"

struct TMapHeader {
  uint8_t Size;         // width and height in chips, 1 to 160
  uint8_t OutsideChip;  // shown beyond the edges of a map that does not wrap
  TLE16 ChipSet;
  TLE16 CharaSets[4];
  uint8_t EncounterRate;
  uint8_t BattleBGM[26];  // text up to its NUL
  uint8_t Wrap;           // not 0: the edges join
  uint8_t Unread[4];
};

// Area a covers the chips with x div 16 + 10 * (y div 16) = a.
struct TMapArea {
  uint8_t Unread[16];
  uint8_t Groups[8];  // enemy groups, 255 none
};

struct TEventPage {
  uint8_t Condition;  // 0 always (page 0 only), 1 switch, 2 item, 3 member, 4 gold
  TLE16 Switch;
  uint8_t Item;
  uint8_t Member;
  uint8_t Unread;
  TLEInt32 Gold;
  uint8_t Graphic;         // bits 0-2 column, 3-5 row, 6-7 chara-set slot
  uint8_t HasGraphic;      // not 0: the page shows its graphic
  uint8_t MoveKind;        // 0 still, 1-2 random, 3 vertical, 4 horizontal patrol, 5-6 approach
  uint8_t DirectionFixed;  // 0 turns, 1 keeps its facing when started, 2 never turns
  uint8_t AnimKind;        // 0 walking frames, 1 none, 2-3 four-cell cycles
  uint8_t Passability;     // 0 solid, 1 passable, 2 passable and drawn one pass higher
  uint8_t Trigger;         // 0 action in front, 1 touch, 2 action on the chip, 3 step on, 4 auto
  TLE16 Script;            // offset of the page's script in the script area
};

// An event's block in the script area, from its length on.
struct TMapEvent {
  TLE16 Length;
  uint8_t X;
  uint8_t Y;
  uint8_t Unread[20];
  TEventPage Pages[4];
};

namespace MapLayout {
constexpr std::size_t HeaderSize = 44;
constexpr std::size_t AreaCount = 100;
constexpr std::size_t EventCount = 250;
constexpr int MaxSize = 160;  // the largest size whose areas stay within the 100
constexpr uint16_t NoEvent = 0xFFFF;

constexpr std::size_t ChipsOffset() {
  return HeaderSize;
}
constexpr std::size_t AreasOffset(std::size_t size) {
  return HeaderSize + size * size;
}
constexpr std::size_t CheckWordOffset(std::size_t size) {
  return AreasOffset(size) + AreaCount * 24;
}
constexpr std::size_t EventTableOffset(std::size_t size) {
  return CheckWordOffset(size) + 4;
}
constexpr std::size_t ScriptAreaOffset(std::size_t size) {
  return EventTableOffset(size) + 2 * EventCount;
}
}  // namespace MapLayout

static_assert(sizeof(TMapHeader) == 44 && alignof(TMapHeader) == 1);
static_assert(sizeof(TMapArea) == 24 && alignof(TMapArea) == 1);
static_assert(sizeof(TEventPage) == 19 && alignof(TEventPage) == 1);
static_assert(sizeof(TMapEvent) == 100 && alignof(TMapEvent) == 1);
static_assert(offsetof(TMapEvent, Pages) == 24);
static_assert(MapLayout::ScriptAreaOffset(0) == 2948);
static_assert(std::is_trivially_copyable_v<TMapEvent> && std::is_standard_layout_v<TMapEvent>);
