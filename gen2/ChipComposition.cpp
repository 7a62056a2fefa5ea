/*
 * Builds the composed chips inside the chip surface itself, from quarters of its own first chips.
 * ComposeChips walks the table entry by entry, turns each quarter number into a source square
 * through PartX and PartY, and finds the target square the same way. Chips 0 to 3 must therefore
 * be on the surface before the call.
 */
#include "gen2/ChipComposition.h"

// The first entry, {0, 1, 7, 7}, gives chip 192 the upper half of chip 0 and, below it, the
// bottom-right quarter of chip 1 twice.
const std::array<std::array<uint8_t, 4>, ComposedChipCount> ComposedChipQuarters = {{
    {0, 1, 7, 7},    {15, 1, 7, 7},   {0, 14, 7, 7},   {15, 14, 7, 7},  {4, 1, 4, 3},      // 192
    {4, 14, 4, 3},   {4, 1, 4, 12},   {4, 14, 4, 12},  {0, 5, 2, 5},    {15, 5, 2, 5},     // 197
    {0, 5, 13, 5},   {15, 5, 13, 5},  {6, 6, 2, 3},    {6, 6, 13, 3},   {6, 6, 2, 12},     // 202
    {6, 6, 13, 12},  {4, 5, 4, 5},    {6, 6, 7, 7},    {4, 1, 10, 7},   {4, 14, 10, 7},    // 207
    {8, 6, 4, 3},    {8, 6, 4, 12},   {6, 9, 2, 5},    {6, 9, 13, 5},   {0, 5, 7, 11},     // 212
    {15, 5, 7, 11},  {8, 9, 4, 5},    {6, 9, 7, 11},   {8, 6, 10, 7},   {4, 5, 10, 11},    // 217
    {0, 1, 13, 3},   {0, 1, 2, 12},   {15, 1, 2, 3},   {0, 14, 2, 3},   {0, 1, 13, 12},    // 222
    {15, 1, 13, 3},  {0, 14, 13, 3},  {15, 1, 2, 12},  {0, 14, 2, 12},  {15, 14, 2, 3},    // 227
    {15, 14, 2, 12}, {15, 14, 13, 3}, {0, 14, 13, 12}, {15, 1, 13, 12}, {15, 14, 13, 12},  // 232
}};

namespace {

constexpr int ChipSide = 32;
constexpr int QuarterSide = 16;
constexpr int ChipsPerRow = 16;

// The top-left pixel of a chip's part (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
int PartX(int chip, int part) {
  return chip % ChipsPerRow * ChipSide + part % 2 * QuarterSide;
}
int PartY(int chip, int part) {
  return chip / ChipsPerRow * ChipSide + part / 2 * QuarterSide;
}

}  // namespace

void ComposeChips(TSurface& chips) {
  for (int k = 0; k < ComposedChipCount; ++k) {
    const int chip = FirstComposedChip + k;
    for (int part = 0; part < 4; ++part) {
      const int q = ComposedChipQuarters[static_cast<std::size_t>(k)][static_cast<std::size_t>(part)];
      // Quarter 14 is part 2 of chip 3, so its source square starts at x = 96, y = 16.
      const TRect source = Bounds(PartX(q / 4, q % 4), PartY(q / 4, q % 4), QuarterSide, QuarterSide);
      // Sources lie in row 0, targets in rows 12 to 14: the copies never overlap.
      chips.BltFast(PartX(chip, part), PartY(chip, part), chips, source, false);
    }
  }
}
