#pragma once
// The one process-wide random generator: seed := seed * 134775813 + 1 (mod 2^32).
#include <cstdint>

extern uint32_t RandSeed;

// A random integer in 0 .. range - 1 (the high half of seed * range); 0 for range <= 0.
int32_t Random(int32_t range);
// A random real in [0, 1).
double RandomReal();
// Seeds from the UTC time of day (hours, minutes, seconds, milliseconds).
void Randomize();
// When set, Randomize uses this seed instead of the clock (reproducible runs).
extern bool RandomizeFixed;
extern uint32_t RandomizeSeed;
