#pragma once
// The synthesizer's shared tables and the arithmetic every voice uses: note frequencies and phase
// steps, the sine tables, the SSG volume curve and the FM connection table. Everything is integer
// at 22050 samples a second.
#include <array>
#include <cstdint>

constexpr int32_t kSampleRate = 22050;
// One rendered chunk: 1/8 s of 16-bit mono samples.
constexpr int32_t kChunkBytes = 5512;
constexpr int32_t kChunkSamples = kChunkBytes / 2;
// Note numbers 0 (C of octave 1) to 95; 96 and above are silent, 255 is a rest.
constexpr uint8_t kSilentNote = 96;
constexpr uint8_t kRestNote = 255;

// Voices add into a chunk with plain 16-bit wrap-around: loud passages wrap, they are not clipped.
inline void AddSample(int16_t& sample, int32_t value) {
  sample = static_cast<int16_t>(
      static_cast<uint16_t>(static_cast<uint32_t>(sample) + static_cast<uint32_t>(value)));
}

// Samples in one music tick (1/64 of a whole note) at tempo T; tempo 0 counts as 120.
int32_t TempoSamplesPerTick(uint8_t tempo);

// round(440 * 2^((n - 45) / 12) * 65536) for n = 0..96.
uint32_t FrequencyTable(int32_t n);
// Phase step per sample of note n: the table value div 11025; 0 above note 96.
int32_t NoteStep(int32_t n);
// The note's frequency rounded to whole hertz (0..96), used by FM key scaling; 0 outside.
int32_t NoteHz(int32_t n);
// Step of note n moved by d/256 semitone towards the neighbouring note (32-bit products).
int32_t DetunedStep(int32_t n, int16_t d);

// Half a sine cycle in 128 steps, amplitude 32767, as the kit's table holds it.
int16_t HalfSine(int32_t i);
// A full cycle in 256 steps.
int32_t CoarseSine(uint8_t i);
// The coarse sine interpolated linearly for x = 0..32767 (half a cycle).
int32_t InterpolatedSine(int32_t x);

// The interpolated half cycle for every 15-bit phase, computed once.
extern const std::array<uint16_t, 32768> SineTable;

// The same values over a whole cycle with their signs, so that a look-up needs no negation.
extern const std::array<int16_t, 65536> SignedSineTable;

// Sine of a 16-bit phase: the half cycle, negated in the second half.
inline int32_t SineWave(uint16_t p) {
  return SignedSineTable[p];
}

// A rounded square: each half cycle rises along a quarter sine, holds 32767 for its middle half
// and falls along a quarter sine, for every 16-bit phase.
extern const std::array<int16_t, 65536> SSGWaveTable;

inline int32_t SSGWave(uint16_t p) {
  return SSGWaveTable[p];
}

// SSG volume curve; the index is clamped to 0..15 so that no level can read past the table.
constexpr std::array<uint8_t, 16> kSSGVolumeCurve = {0,  3,  6,  9,  13,  17,  22,  29,
                                                     38, 49, 63, 80, 102, 130, 165, 210};
inline int32_t SSGCurve(int32_t index) {
  return kSSGVolumeCurve[index < 0 ? 0 : (index > 15 ? 15 : index)];
}

// Per algorithm and operator: bit 0 carrier, 0x40 / 0x20 / 0x10 modulates operator 2 / 3 / 4.
constexpr uint8_t kFMCarrier = 0x01;
constexpr uint8_t kFMConnection[8][4] = {
    {0x40, 0x20, 0x10, 1}, {0x20, 0x20, 0x10, 1}, {0x10, 0x20, 0x10, 1}, {0x40, 0x10, 0x10, 1},
    {0x40, 1, 0x10, 1},    {0x70, 1, 1, 1},       {0x40, 1, 1, 1},       {1, 1, 1, 1},
};
