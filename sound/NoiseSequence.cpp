#include "sound/NoiseSequence.h"

// clang-format off
const std::array<uint8_t, 256> kNoiseIntervals = {
    2, 3, 5, 9, 2, 2, 3, 2,  8,  2, 11, 3, 2, 4, 6,  2,  //
    2, 10, 3, 7, 3, 2, 5, 3, 3,  15, 2, 4, 3, 2, 8,  3,  //
    2, 4, 3, 5, 2, 2, 3, 14, 3,  4, 2,  2, 3, 7, 2,  3,  //
    2, 2, 9, 2, 3, 4, 8, 3,  2,  2, 6,  5, 3, 3, 2,  2,  //
    2, 3, 5, 2, 3, 2, 2, 4,  2,  3, 2,  2, 2, 7, 3,  3,  //
    2, 2, 2, 3, 2, 3, 9, 2,  3,  2, 2,  4, 2, 3, 2,  2,  //
    5, 3, 3, 2, 2, 3, 2, 2,  2,  4, 2,  2, 2, 12, 3, 2,  //
    2, 4, 3, 2, 2, 3, 2, 3,  3,  2, 4,  5, 2, 3, 2,  3,  //
    7, 2, 2, 2, 3, 3, 2, 4,  3,  2, 2,  3, 4, 16, 3, 2,  //
    3, 3, 2, 2, 2, 2, 3, 2,  5,  2, 3,  2, 2, 2, 3,  2,  //
    9, 3, 4, 2, 2, 2, 2, 3,  2,  3, 2,  2, 3, 3, 2,  2,  //
    2, 17, 2, 2, 3, 2, 2, 3, 3,  2, 2,  6, 2, 3, 2,  4,  //
    2, 2, 3, 2, 3, 2, 2, 3,  2,  3, 2,  2, 13, 5, 3, 2,  //
    2, 2, 2, 3, 2, 2, 3, 3,  2,  2, 4,  2, 3, 3, 2,  2,  //
    3, 10, 2, 3, 2, 3, 2, 2, 4,  3, 2,  2, 2, 3, 2,  3,  //
    3, 2, 2, 2, 7, 2, 3, 3,  4,  2, 2,  3, 2, 6, 2,  3,  //
};
// clang-format on

namespace {

// The program's random generator (seed := seed * 134775813 + 1, a value below n is the high half
// of seed * n), run on a copy so that drawing the noise state leaves the game's sequence alone.
constexpr uint32_t DrawBelow(uint32_t& seed, uint32_t n) {
  seed = seed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(seed) * n) >> 32);
}

constexpr TNoiseState StateFromSeed(uint32_t seed) {
  TNoiseState s;
  s.Position = static_cast<uint8_t>(DrawBelow(seed, 256));
  s.Step = static_cast<uint8_t>(2 * DrawBelow(seed, 4) + 1);
  s.Counter = static_cast<uint8_t>(DrawBelow(seed, 256));
  return s;
}

// Constant-initialised: ready before any static constructor could start an effect.
constinit TNoiseState gNoise = StateFromSeed(0);

}  // namespace

TNoiseState NoiseStateFromSeed(uint32_t seed) {
  return StateFromSeed(seed);
}

TNoiseState& NoiseState() {
  return gNoise;
}

void InitNoise(uint32_t seed) {
  gNoise = NoiseStateFromSeed(seed);
}

uint8_t NextNoiseInterval() {
  TNoiseState& s = gNoise;
  const uint8_t result = kNoiseIntervals[s.Position];
  s.Position = static_cast<uint8_t>(s.Position + s.Step);
  s.Counter = static_cast<uint8_t>(s.Counter + 1);
  if (s.Counter == 0) s.Step = static_cast<uint8_t>((s.Step + 2) & 7);
  return result;
}
