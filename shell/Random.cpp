/*
 * Each draw steps one shared seed and scales it; a fixed seed repeats the run only once Randomize
 * has been called.
 */
#include "shell/Random.h"

#include "platform/System.h"

uint32_t RandSeed = 0;

static void NextSeed() {
  RandSeed = RandSeed * 134775813u + 1u;
}

int32_t Random(int32_t range) {
  // Stepping before the range check keeps the sequence the same whatever ranges are asked for.
  NextSeed();
  if (range <= 0) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(RandSeed) * static_cast<uint32_t>(range)) >> 32);
}

double RandomReal() {
  NextSeed();
  return RandSeed / 4294967296.0;
}

bool RandomizeFixed = false;
uint32_t RandomizeSeed = 0;

void Randomize() {
  if (RandomizeFixed) {
    RandSeed = RandomizeSeed;
    return;
  }
  const TDateTime t = UtcNow();
  RandSeed = static_cast<uint32_t>(((t.Hour * 60 + t.Minute) * 60 + t.Second) * 1000 + t.Millisecond);
}
