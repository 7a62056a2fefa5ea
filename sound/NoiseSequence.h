#pragma once
// The noise sequence shared by every effect generator (sound effects and drums): a table of
// intervals walked with an odd stride, so each run of 256 values visits every entry once.
#include <array>
#include <cstdint>

struct TNoiseState {
  uint8_t Position = 0;
  uint8_t Step = 1;
  uint8_t Counter = 0;
};

// Intervals 2..17 between flips of the noise bit.
extern const std::array<uint8_t, 256> kNoiseIntervals;

// The process-wide state. It is never reset while the program runs.
TNoiseState& NoiseState();

// The state the generator starts from when the program's random generator holds seed: position
// below 256, an odd step 1..7, counter below 256, drawn in that order.
TNoiseState NoiseStateFromSeed(uint32_t seed);

// Draws a fresh state from seed. At start-up the random generator has not been seeded yet, so the
// player starts from seed 0.
void InitNoise(uint32_t seed = 0);

// The next interval of the sequence.
uint8_t NextNoiseInterval();
