#pragma once
// A run of an SSG voice worked out but not yet rendered: where its samples go, and the wave's
// phase before the run, its step and the amplitude.
#include <cstdint>

#include "sound/SoundTables.h"

struct TSSGJob {
  int16_t* Out;
  int32_t Count;
  uint32_t Phase;
  uint32_t Step;
  int32_t Amp;
};

// Adds n samples of the wave from phase (each sample steps first) at amplitude amp into p;
// returns the phase after them.
uint32_t RenderSSGRun(int16_t* p, int32_t n, uint32_t phase, uint32_t step, int32_t amp);

// The sample after phase, at amplitude amp: the wave's look-up times amp, div 32768.
inline int32_t SSGSample(uint32_t& phase, uint32_t step, int32_t amp) {
  phase += step;
  return SSGWave(static_cast<uint16_t>(phase >> 1)) * amp / 32768;
}
