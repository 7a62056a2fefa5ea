#include "sound/TSoundEffect.h"

#include <algorithm>
#include <array>
#include <limits>

#include "sound/NoiseSequence.h"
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

}  // namespace

template <bool Noise>
void TSoundEffect::SynthRun(int16_t* p, int32_t n) {
  const uint32_t mix = Record->NoiseMix;
  // The state is worked on in locals, which the compiler can keep out of memory. Each tone's
  // edge smoothing is a state machine whose output per state is tabled for the run's amplitude.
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
  // The noise bit as it flips each tone's bit (its bit 15, where the tone's phase bit is).
  const uint32_t noiseMask0 = (mix & 1u) ? 0x8000u : 0u;
  const uint32_t noiseMask1 = (mix & 2u) ? 0x8000u : 0u;
  uint32_t flip0 = (noiseBit << 15) & noiseMask0;
  uint32_t flip1 = (noiseBit << 15) & noiseMask1;
  uint32_t edge0 = ToneEdgeStateOf(LastOut[0], Fade[0]);
  uint32_t edge1 = ToneEdgeStateOf(LastOut[1], Fade[1]);
  const std::array<int32_t, kToneEdgeStates> level0 = ToneEdgeLevels(Amp[0] >> OutputShift);
  const std::array<int32_t, kToneEdgeStates> level1 = ToneEdgeLevels(Amp[1] >> OutputShift);
  for (int32_t i = 0; i < n; ++i) {
    if constexpr (Noise) {
      noisePhase += noiseStep;
      const uint32_t high = noisePhase & 0x00FF0000u;
      // When bits 16..23 wrap the difference is taken unsigned and becomes very large: the
      // counter then runs out at once. With no change of the bits it is 0.
      counter -= static_cast<int32_t>((high - lastHigh) >> 16);
      lastHigh = high;
      if (counter <= 0) [[unlikely]] {
        RefillNoiseCounter(counter, noiseBit);
        flip0 = (noiseBit << 15) & noiseMask0;
        flip1 = (noiseBit << 15) & noiseMask1;
      }
    }
    phase0 += step0;
    phase1 += step1;
    edge0 = kToneEdgeNext[edge0 * 2 + (((phase0 ^ flip0) >> 15) & 1u)];
    edge1 = kToneEdgeNext[edge1 * 2 + (((phase1 ^ flip1) >> 15) & 1u)];
    AddSample(p[i], level0[edge0] + level1[edge1]);
  }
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
