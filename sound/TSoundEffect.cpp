#include "sound/TSoundEffect.h"

#include <algorithm>
#include <array>
#include <limits>

#include "sound/NoiseSequence.h"
#include "sound/PhaseLanes.h"
#include "sound/SoundTables.h"
#include "sound/ToneEdge.h"

namespace {

constexpr uint32_t kMaxToneStep = 65536;
constexpr uint32_t kMaxNoiseStep = 262144;
constexpr uint32_t kNoisePeriodMask = (1u << 21) - 1u;

// Volume levels 0..15 are all the curve has: a start level outside them takes the nearest one.
int32_t StartLevel(const TSoundSweep& vol) {
  return std::clamp<int32_t>(vol.Start, 0, 15);
}

int32_t FixedPoint16(int32_t value) {
  return static_cast<int32_t>(static_cast<int64_t>(value) * 65536);
}

// Amplitude of an 8.8 volume level, blending towards the next curve entry by its three lowest
// bits; above level 15 the curve holds its top value.
int32_t LevelAmp(int32_t level) {
  const int32_t index = level >> 8;
  const int32_t f = level & 7;
  if (f == 0) return SSGCurve(index) * 16;
  return ((8 - f) * SSGCurve(index) + f * SSGCurve(index + 1)) * 2;
}

}  // namespace

void TSoundEffect::StartVolume(int t) {
  const TSoundSweep& vol = Record->Vol[t];
  const int32_t start = StartLevel(vol);
  VolLevel[t] = start * 256;
  Amp[t] = SSGCurve(start) * 16;
  VolCount[t] = vol.Steps + 1;
  VolSweeping[t] = vol.Steps > 0 && vol.Sweep != 0;
  VolDelta[t] = VolSweeping[t] ? vol.Sweep * 256 / vol.Steps : 0;
}

void TSoundEffect::StartTone(int t) {
  const TSoundSweep& tone = Record->Tone[t];
  Period[t] = FixedPoint16(tone.Start);
  ToneCount[t] = tone.Steps + 1;
  ToneOn[t] = tone.Steps > 0;
  ToneSweeping[t] = tone.Steps > 0 && tone.Sweep != 0;
  ToneDelta[t] =
      ToneSweeping[t] ? static_cast<int32_t>(static_cast<int64_t>(tone.Sweep) * 65536 / tone.Steps) : 0;
  ToneStep[t] = std::min(PeriodToStep(Period[t]), kMaxToneStep);
  TonePhase[t] = 0;
}

void TSoundEffect::StartNoise() {
  const TSoundData& r = *Record;
  NoisePeriod = FixedPoint16(r.NoiseStart);
  NoiseCount = r.NoiseSteps + 1;
  NoiseSweeping = r.NoiseSteps > 0;
  NoiseDelta = NoiseSweeping ? FixedPoint16(r.NoiseSweep) / r.NoiseSteps : 0;
  NoiseCounter = NextNoiseInterval();
  NoiseBit = 1;
  NoisePhase = 0;
  NoiseLastHigh = 0;
  NoiseStep = std::min(PeriodToStep(NoisePeriod), kMaxNoiseStep);
}

void TSoundEffect::Start(const TSoundData& record) {
  Record = &record;
  StepsLeft = record.Length;
  StepCountdown = StepSamples;
  for (int t = 0; t < 2; ++t) {
    StartVolume(t);
    StartTone(t);
    // The edge smoothing starts afresh too: a record never begins with the tail of an edge of the
    // record before it.
    LastOut[t] = 0;
    Fade[t] = 0;
  }
  StartNoise();
}

void TSoundEffect::ParameterStep() {
  StepCountdown = StepSamples;
  --StepsLeft;
  const TSoundData& r = *Record;
  for (int t = 0; t < 2; ++t) {
    if (VolSweeping[t]) {
      if (--VolCount[t] > 0) {
        VolLevel[t] = std::clamp(VolLevel[t] + VolDelta[t], 0, 4095);
        Amp[t] = LevelAmp(VolLevel[t]);
      } else if (r.Vol[t].Repeat) {
        StartVolume(t);
      } else {
        VolSweeping[t] = false;
      }
    }
    if (ToneSweeping[t]) {
      if (--ToneCount[t] > 0) {
        const int64_t period = static_cast<int64_t>(Period[t]) + ToneDelta[t];
        Period[t] = static_cast<int32_t>(std::clamp<int64_t>(period, 0, std::numeric_limits<int32_t>::max()));
      } else if (r.Tone[t].Repeat) {
        Period[t] = FixedPoint16(r.Tone[t].Start);
        ToneCount[t] = r.Tone[t].Steps + 1;
      } else {
        ToneSweeping[t] = false;
      }
    }
    ToneStep[t] = std::min(PeriodToStep(Period[t]), kMaxToneStep);
  }
  if (NoiseSweeping) {
    if (--NoiseCount > 0) {
      const uint32_t period = static_cast<uint32_t>(NoisePeriod) + static_cast<uint32_t>(NoiseDelta);
      NoisePeriod = static_cast<int32_t>(period & kNoisePeriodMask);
    } else if (r.NoiseRepeat) {
      NoisePeriod = FixedPoint16(r.NoiseStart);
      NoiseCount = r.NoiseSteps + 1;
    } else {
      NoiseSweeping = false;
    }
  }
  NoiseStep = std::min(PeriodToStep(NoisePeriod), kMaxNoiseStep);
}

int16_t* TSoundEffect::Render(int16_t* p, int16_t* end) {
  if (Record == nullptr) return p;
  // Samples between two parameter steps are rendered as one run.
  while (p < end && StepsLeft > 0) {
    int32_t run = 1;
    if (StepCountdown <= 1) {
      ParameterStep();
      // The step's own sample and those up to the next step share the new parameters. After the
      // record's last step only its own sample follows.
      if (StepsLeft > 0) {
        run = static_cast<int32_t>(std::min<int64_t>(StepCountdown, end - p));
        StepCountdown -= run - 1;
      }
    } else {
      run = static_cast<int32_t>(std::min<int64_t>(StepCountdown - 1, end - p));
      StepCountdown -= run;
    }
    if (Record->NoiseMix != 0) {
      SynthRun<true>(p, run);
    } else {
      SynthRun<false>(p, run);
    }
    p += run;
  }
  return p;
}

namespace {

// The noise counter has run out: the bit flips and the counter is refilled from the sequence; a
// counter that a wrap of the noise phase sent far below 0 stops at 1.
void RefillNoiseCounter(int32_t& counter, uint32_t& bit) {
  bit ^= 1u;
  counter += NextNoiseInterval();
  if (counter > 0) return;
  counter += NextNoiseInterval();
  if (counter > 0) return;
  if ((counter & 3) == 0) bit ^= 1u;
  counter = 1;
}

constexpr int32_t kEffectBlock = 64;
constexpr uint32_t kNoiseHighMask = 0x00FF0000u;

// Both tones' bits (bit 15 of the phase after each sample's step) for the next m samples of a
// block, tone 0's as bit 1 and tone 1's as bit 0, before the noise flips them. The block is filled
// in fours, so up to three entries past m are written (never read).
void FillToneBits(uint32_t phase0, uint32_t step0, uint32_t phase1, uint32_t step1, int32_t m,
                  std::array<uint32_t, kEffectBlock>& bits) {
#if defined(__SSE2__)
  __m128i a = PhaseLanes(phase0, step0);
  __m128i b = PhaseLanes(phase1, step1);
  const __m128i stepA = _mm_set1_epi32(static_cast<int32_t>(4 * step0));
  const __m128i stepB = _mm_set1_epi32(static_cast<int32_t>(4 * step1));
  const __m128i two = _mm_set1_epi32(2);
  const __m128i one = _mm_set1_epi32(1);
  for (int32_t i = 0; i < m; i += 4) {
    const __m128i x =
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(a, 14), two), _mm_and_si128(_mm_srli_epi32(b, 15), one));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&bits[static_cast<size_t>(i)]), x);
    a = _mm_add_epi32(a, stepA);
    b = _mm_add_epi32(b, stepB);
  }
#else
  for (int32_t i = 0; i < m; ++i) {
    const uint32_t k = static_cast<uint32_t>(i) + 1u;
    bits[static_cast<size_t>(i)] = (((phase0 + k * step0) >> 14) & 2u) | (((phase1 + k * step1) >> 15) & 1u);
  }
#endif
}

// How far the noise counter falls in each of the next m samples: the change of bits 16..23 of
// the noise phase, taken unsigned, so that a wrap of those bits makes it very large and the
// counter runs out at once. lastHigh is those bits before the first sample.
void FillNoiseFalls(uint32_t phase, uint32_t step, uint32_t lastHigh, int32_t m,
                    std::array<int32_t, kEffectBlock>& falls) {
#if defined(__SSE2__)
  __m128i cur = PhaseLanes(phase, step);
  const __m128i oneStep = _mm_set1_epi32(static_cast<int32_t>(step));
  const __m128i fourSteps = _mm_set1_epi32(static_cast<int32_t>(4 * step));
  const __m128i mask = _mm_set1_epi32(static_cast<int32_t>(kNoiseHighMask));
  for (int32_t i = 0; i < m; i += 4) {
    const __m128i prev = _mm_sub_epi32(cur, oneStep);
    const __m128i d = _mm_srli_epi32(_mm_sub_epi32(_mm_and_si128(cur, mask), _mm_and_si128(prev, mask)), 16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&falls[static_cast<size_t>(i)]), d);
    cur = _mm_add_epi32(cur, fourSteps);
  }
#else
  for (int32_t i = 0; i < m; ++i) {
    const uint32_t k = static_cast<uint32_t>(i);
    falls[static_cast<size_t>(i)] = static_cast<int32_t>(
        (((phase + (k + 1u) * step) & kNoiseHighMask) - ((phase + k * step) & kNoiseHighMask)) >> 16);
  }
#endif
  // The first sample falls from the bits the counter last saw.
  falls[0] = static_cast<int32_t>((((phase + step) & kNoiseHighMask) - lastHigh) >> 16);
}

}  // namespace

template <bool Noise>
void TSoundEffect::SynthRun(int16_t* p, int32_t n) {
  const uint32_t mix = Record->NoiseMix;
  // The state is worked on in locals, which the compiler can keep out of memory. The tones' bits
  // and the noise counter's falls are worked out a block ahead; what is left for each sample is
  // the noise counter and the edge smoothing of both tones, a state machine whose output per
  // state is tabled for the run's amplitudes.
  uint32_t noisePhase = NoisePhase;
  uint32_t lastHigh = NoiseLastHigh;
  int32_t counter = NoiseCounter;
  uint32_t noiseBit = NoiseBit;
  const uint32_t noiseStep = NoiseStep;
  uint32_t phase0 = TonePhase[0];
  uint32_t phase1 = TonePhase[1];
  // A tone that is off keeps phase 0 and so bit 0.
  const uint32_t step0 = ToneOn[0] ? ToneStep[0] : 0;
  const uint32_t step1 = ToneOn[1] ? ToneStep[1] : 0;
  // The tones' bits that the noise bit flips when it is set.
  const uint32_t mixBits = ((mix & 1u) ? 2u : 0u) | ((mix & 2u) ? 1u : 0u);
  uint32_t flips = (noiseBit & 1u) ? mixBits : 0u;
  uint32_t edges =
      ToneEdgeStateOf(LastOut[0], Fade[0]) * kToneEdgeStates + ToneEdgeStateOf(LastOut[1], Fade[1]);
  const std::array<int32_t, kToneEdgePairStates> levels =
      ToneEdgePairLevels(ToneEdgeLevels(Amp[0] >> OutputShift), ToneEdgeLevels(Amp[1] >> OutputShift));
  std::array<uint32_t, kEffectBlock> bits;
  std::array<int32_t, kEffectBlock> falls;
  for (int32_t done = 0; done < n;) {
    const int32_t m = std::min(kEffectBlock, n - done);
    FillToneBits(phase0, step0, phase1, step1, m, bits);
    if constexpr (Noise) FillNoiseFalls(noisePhase, noiseStep, lastHigh, m, falls);
    int16_t* const q = p + done;
    for (int32_t i = 0; i < m; ++i) {
      if constexpr (Noise) {
        counter -= falls[static_cast<size_t>(i)];
        if (counter <= 0) [[unlikely]] {
          RefillNoiseCounter(counter, noiseBit);
          flips = (noiseBit & 1u) ? mixBits : 0u;
        }
      }
      edges = kToneEdgePairNext[edges * 4 + (bits[static_cast<size_t>(i)] ^ flips)];
      AddSample(q[i], levels[edges]);
    }
    const uint32_t um = static_cast<uint32_t>(m);
    phase0 += um * step0;
    phase1 += um * step1;
    if constexpr (Noise) {
      noisePhase += um * noiseStep;
      lastHigh = noisePhase & kNoiseHighMask;
    }
    done += m;
  }
  const uint32_t edge0 = edges / kToneEdgeStates;
  const uint32_t edge1 = edges % kToneEdgeStates;
  NoisePhase = noisePhase;
  NoiseLastHigh = lastHigh;
  NoiseCounter = counter;
  NoiseBit = static_cast<uint8_t>(noiseBit);
  if (ToneOn[0]) TonePhase[0] = phase0;
  if (ToneOn[1]) TonePhase[1] = phase1;
  LastOut[0] = static_cast<uint8_t>(ToneEdgeBit(edge0));
  LastOut[1] = static_cast<uint8_t>(ToneEdgeBit(edge1));
  Fade[0] = ToneEdgeFadeAfter(edge0);
  Fade[1] = ToneEdgeFadeAfter(edge1);
}
