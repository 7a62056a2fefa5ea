#pragma once
// One sound-effect record of sound.dat: two square tones and a noise source whose pitch and
// volume sweep in steps of 367 samples. Records are numbered 1..128 and linked into chains.
#include <cstdint>

// A tone's pitch or its volume: start value, total change over the sweep, sweep length in steps,
// and whether the sweep starts again (1) or holds its end (0).
struct TSoundSweep {
  int16_t Start = 0;
  int16_t Sweep = 0;
  int16_t Steps = 0;
  uint8_t Repeat = 0;
};

struct TSoundData {
  int16_t Length = 0;  // parameter steps the record plays
  TSoundSweep Tone[2];
  TSoundSweep Vol[2];
  uint8_t NoiseMix = 0;  // bit 0: into tone 1, bit 1: into tone 2
  uint8_t NoiseStart = 0;
  int8_t NoiseSweep = 0;
  uint8_t NoiseRepeat = 0;
  int16_t NoiseSteps = 0;
  uint8_t Next = 0;  // the following record of the chain, 0 = end
};

constexpr int32_t kSoundRecords = 128;  // records 1..128
constexpr int32_t kSoundEffects = 64;   // effect numbers 0..63
constexpr int32_t kEffectStepSamples = 367;
