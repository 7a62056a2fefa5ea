#pragma once
// The events of one block of 8 x 8 map screens: the image of its \iventNN.dat, indexed into
// events of four pages each.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The 8 bytes at the start of every page. Page 1 gives the event's home position; pages 2 to 4
// give the conditions under which they become the active page. Bytes 5 to 7 are common.
struct TO1PageHeader {
  std::array<uint8_t, 8> Bytes{};

  // Page 1.
  uint16_t HomeScreen() const { return static_cast<uint16_t>(Bytes[0] | Bytes[1] << 8); }
  uint8_t HomeCell() const { return Bytes[2]; }
  // Pages 2 to 4: item 128 and above, party 0, flag 200 and above, gold 0 or above 9999 are none.
  uint8_t ItemCondition() const { return Bytes[0]; }
  uint8_t PartyCondition() const { return Bytes[1]; }
  uint8_t FlagCondition() const { return Bytes[2]; }
  uint16_t GoldCondition() const { return static_cast<uint16_t>(Bytes[3] | Bytes[4] << 8); }
  // Below 64 a picture of the character sheets, 64..98 a map pattern, 99 and above invisible.
  uint8_t Picture() const { return Bytes[5]; }
  // 0 none, 1 random walk, 2 and 3 back and forth, 4 chase, 5 flee.
  uint8_t Movement() const { return Bytes[6]; }
  // 0 action key, 1 touch, 2 automatic.
  uint8_t Trigger() const { return Bytes[7]; }
};

struct TO1EventEntry {
  int32_t Pos = 0;  // world position
  int8_t OffsetX = 0;
  int8_t OffsetY = 0;
  uint8_t Page = 0;  // 1..4; 0 erased
  uint8_t Timer = 0;
  // Offsets in the file image of the first byte of pages 1 to 4 (their headers).
  std::array<uint32_t, 4> Pages{};
};

struct TO1EventFile {
  static constexpr int MaxEvents = 1024;
  static constexpr std::size_t SpareBytes = 4;

  int16_t Count = 0;
  // The whole file and 4 spare zero bytes.
  std::vector<uint8_t> Image;
  std::vector<TO1EventEntry> Events;

  // A byte of the image; 0 (no command) past its end, so a page that runs off the file ends there.
  uint8_t Byte(std::size_t offset) const { return offset < Image.size() ? Image[offset] : 0; }
  // The header of page 1..4 of an event of the table.
  TO1PageHeader Header(int event, int page) const;
  // The header of the event's current page (page 0, erased, reads page 1).
  TO1PageHeader CurrentHeader(int event) const;
};

using TO1EventFiles = std::array<TO1EventFile, 16>;
