#pragma once
// The world of a first-generation game: 640 x 384 cells in 32 x 32 map screens of 20 x 12 cells,
// 4 x 4 blocks of 8 x 8 screens. A world position holds x in its low and y in its high 16 bits,
// each signed; the data files hold map positions (screen number, cell within the screen).
#include <array>
#include <cstdint>

#include "platform/Types.h"

constexpr int KWorldWidth = 640;
constexpr int KWorldHeight = 384;
constexpr int KScreenWidth = 20;
constexpr int KScreenHeight = 12;
constexpr int KScreenCount = 1024;
constexpr int KScreenCells = KScreenWidth * KScreenHeight;

// The map pattern of every world cell, row by row.
using TO1World = std::array<uint8_t, KWorldWidth * KWorldHeight>;

// The cell steps of directions 0 here, 1 up, 2 right, 3 down, 4 left.
constexpr int KDirectionDX[5] = {0, 0, 1, 0, -1}, KDirectionDY[5] = {0, -1, 0, 1, 0};

struct TMapPos {
  uint16_t Screen = 0;
  uint8_t Cell = 0;
  bool operator==(const TMapPos&) const = default;
};

inline int32_t MakeWorldPos(int x, int y) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                              static_cast<uint16_t>(x));
}
inline int16_t PosX(int32_t pos) {
  return static_cast<int16_t>(static_cast<uint32_t>(pos) & 0xFFFF);
}
inline int16_t PosY(int32_t pos) {
  return static_cast<int16_t>(static_cast<uint32_t>(pos) >> 16);
}

int32_t MapPosToXY(uint16_t screen, uint8_t cell);
TMapPos XYToMapPos(int32_t pos);
uint16_t ScreenOfXY(int32_t pos);
uint8_t EventFileOfScreen(uint16_t screen);
uint8_t EventFileOfXY(int32_t pos);
TRect PatternRect(uint8_t pattern);

// Whether a map position names a cell of the world (screen 0..1023, cell 0..239).
bool MapPosInWorld(uint16_t screen, uint8_t cell);
bool InWorld(int32_t pos);
// The map pattern of a world position, the coordinates wrapped into the world first.
uint8_t PatternAt(const TO1World& world, int32_t pos);
