/*
 * Converts between packed x/y positions and screen-and-cell pairs, and finds the event file or map
 * pattern that belongs to a place. The conversions check no ranges, so MapPosInWorld or InWorld
 * has to vet a doubtful value first. PatternAt alone wraps its coordinates.
 */
#include "gen1/WorldPosition.h"

#include <cstddef>

namespace {
// A C++ remainder keeps the dividend's sign: -1 % 640 is -1, which becomes 639.
int Wrap(int v, int size) {
  const int m = v % size;
  return m < 0 ? m + size : m;
}
}  // namespace

// Screen 33, cell 45 gives x = 20 + 5 and y = 12 + 2.
int32_t MapPosToXY(uint16_t screen, uint8_t cell) {
  return MakeWorldPos((screen & 31) * KScreenWidth + cell % KScreenWidth,
                      (screen >> 5) * KScreenHeight + cell / KScreenWidth);
}

TMapPos XYToMapPos(int32_t pos) {
  const int x = PosX(pos), y = PosY(pos);
  return TMapPos{static_cast<uint16_t>(x / KScreenWidth + (y / KScreenHeight) * 32),
                 static_cast<uint8_t>(x % KScreenWidth + (y % KScreenHeight) * KScreenWidth)};
}

uint16_t ScreenOfXY(int32_t pos) {
  return static_cast<uint16_t>(PosX(pos) / KScreenWidth + (PosY(pos) / KScreenHeight) * 32);
}

// A file covers 8 x 8 screens, so 256 screens fill one row of four files: screen 300 gives 1 * 4 +
// 12 / 8 = 5.
uint8_t EventFileOfScreen(uint16_t screen) {
  return static_cast<uint8_t>((screen >> 8) * 4 + ((screen & 31) >> 3));
}

uint8_t EventFileOfXY(int32_t pos) {
  return static_cast<uint8_t>((PosY(pos) / 96) * 4 + PosX(pos) / 160);
}

TRect PatternRect(uint8_t pattern) {
  const int left = (pattern % 16) * 32, top = (pattern / 16) * 32;
  return TRect{left, top, left + 32, top + 32};
}

bool MapPosInWorld(uint16_t screen, uint8_t cell) {
  return screen < KScreenCount && cell < KScreenCells;
}

bool InWorld(int32_t pos) {
  const int x = PosX(pos), y = PosY(pos);
  return x >= 0 && x < KWorldWidth && y >= 0 && y < KWorldHeight;
}

uint8_t PatternAt(const TO1World& world, int32_t pos) {
  const int x = Wrap(PosX(pos), KWorldWidth), y = Wrap(PosY(pos), KWorldHeight);
  return world[static_cast<std::size_t>(y) * KWorldWidth + x];
}
