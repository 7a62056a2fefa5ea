#pragma once
// The run-time state of one event of the current map.
#include <array>
#include <cstdint>

#include "gen2/TMapRecords.h"

struct TEventSlot {
  TMapEvent* Record = nullptr;  // the event's record in the map image; none for an empty slot
  uint8_t Page = 255;           // active page 0 to 3, 255 none
  uint8_t State = 2;            // 0 present, 2 erased
  uint8_t Graphic = 0;
  uint8_t Facing = 3;  // 1 up, 2 right, 3 down, 4 left
  int16_t MoveTimer = 0;
  int8_t SlideX = 0;
  int8_t SlideY = 0;
  uint8_t StepSpeed = 0;
  int16_t Level = 2;  // floor level 0 or 2
  uint8_t Water = 0;
  uint8_t MovedByRoute = 0;

  // The active page, or none.
  TEventPage* ActivePage() const { return Record && Page < 4 ? &Record->Pages[Page] : nullptr; }
};

using TEventSlots = std::array<TEventSlot, MapLayout::EventCount>;
