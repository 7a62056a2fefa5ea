#pragma once
// Directions 1 up, 2 right, 3 down, 4 left, their chip deltas, the edge bits of a chip attribute
// a move leaves and enters through, and the floor classes.
#include <cstdint>

namespace Field {

constexpr int DeltaX[5] = {0, 0, 1, 0, -1};
constexpr int DeltaY[5] = {0, -1, 0, 1, 0};
// The side a move in direction d leaves its chip through, and the side it enters the target by.
constexpr uint8_t LeaveEdge[5] = {0, 0x08, 0x04, 0x01, 0x02};
constexpr uint8_t EnterEdge[5] = {0, 0x01, 0x02, 0x08, 0x04};

constexpr uint8_t FloorClass = 0x60;
constexpr uint8_t UpperFloor = 0x00;
constexpr uint8_t LowerFloor = 0x20;
constexpr uint8_t Stairs = 0x40;
constexpr uint8_t Bridge = 0x60;
constexpr uint8_t WaterBit = 0x80;

constexpr bool IsDirection(int d) {
  return d >= 1 && d <= 4;
}
constexpr int Opposite(int d) {
  return (d + 1) % 4 + 1;
}

}  // namespace Field
