#pragma once
// Chips 192 to 236 of every chip set are composed of 16x16 quarters of chips 0 to 3: the edges
// and corners of one terrain against another.
#include <array>
#include <cstdint>

#include "platform/Surface.h"

constexpr int FirstComposedChip = 192;
constexpr int ComposedChipCount = 45;

// Per composed chip the quarters for its top-left, top-right, bottom-left and bottom-right part.
// Quarter q is part q mod 4 (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) of chip q div 4.
extern const std::array<std::array<uint8_t, 4>, ComposedChipCount> ComposedChipQuarters;

// Copies the quarters into chips 192 to 236 of a chip surface (16 chips of 32x32 to a row).
void ComposeChips(TSurface& chips);
