#include "sound/TSoundEffect.h"

#include <algorithm>
#include <array>
#include <limits>

#include "sound/NoiseSequence.h"
#include "sound/SoundTables.h"

namespace {

// An edge of a square wave is smoothed along this curve instead of jumping.
constexpr std::array<int32_t, 32> kCrossfade = {
    255, 253, 250, 246,  241,  235,  227,  218,  207,  193,  175,  154,  126,  94,   59,   20,
    -20, -59, -94, -126, -154, -175, -193, -207, -218, -227, -235, -241, -246, -250, -253, -255,
};

// The crossfade by fade position: 256 (the full level) once an edge is over, else the curve.
constexpr int32_t kEdgeFade = 32 - (TSoundEffect::FadeStep >> 1);
constexpr std::array<int32_t, 33> kFadeGain = [] {
  std::array<int32_t, 33> gain{};
  gain[0] = 256;
  for (int i = 1; i <= 32; ++i) gain[i] = kCrossfade[i - 1];
  return gain;
}();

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

template <bool Noise>
void TSoundEffect::SynthRun(int16_t* p, int32_t n) {
  const uint32_t mix = Record->NoiseMix;
  // The state is worked on in locals, which the compiler can keep out of memory; the edges are
  // handled without branches, as they come at random with noise.
  uint32_t noisePhase = NoisePhase;
  uint32_t lastHigh = NoiseLastHigh;
  int32_t counter = NoiseCounter;
  uint32_t noiseBit = NoiseBit;
  const uint32_t noiseStep = NoiseStep;
  uint32_t phase0 = TonePhase[0];
  uint32_t phase1 = TonePhase[1];
  uint32_t last0 = LastOut[0];
  uint32_t last1 = LastOut[1];
  int32_t fade0 = Fade[0];
  int32_t fade1 = Fade[1];
  // A tone that is off keeps phase 0 and so bit 0.
  const uint32_t step0 = ToneOn[0] ? ToneStep[0] : 0;
  const uint32_t step1 = ToneOn[1] ? ToneStep[1] : 0;
  const uint32_t noiseMask0 = (mix & 1u) ? 1u : 0u;
  const uint32_t noiseMask1 = (mix & 2u) ? 1u : 0u;
  const int32_t amp0 = Amp[0] >> OutputShift;
  const int32_t amp1 = Amp[1] >> OutputShift;
  for (int32_t i = 0; i < n; ++i) {
    if constexpr (Noise) {
      noisePhase += noiseStep;
      const uint32_t high = noisePhase & 0x00FF0000u;
      // When bits 16..23 wrap the difference is taken unsigned and becomes very large: the
      // counter then runs out at once. With no change of the bits it is 0.
      const uint32_t ticks = (high - lastHigh) >> 16;
      lastHigh = high;
      counter = static_cast<int32_t>(static_cast<int64_t>(counter) - ticks);
      if (counter <= 0) {
        noiseBit ^= 1u;
        counter += NextNoiseInterval();
        if (counter <= 0) {
          counter += NextNoiseInterval();
          if (counter <= 0) {
            if ((counter & 3) == 0) noiseBit ^= 1u;
            counter = 1;
          }
        }
      }
    }
    phase0 += step0;
    phase1 += step1;
    const uint32_t bit0 = ((phase0 >> 15) & 1u) ^ (noiseBit & noiseMask0);
    const uint32_t bit1 = ((phase1 >> 15) & 1u) ^ (noiseBit & noiseMask1);
    // Masks instead of branches: an edge (all ones) restarts the fade.
    const int32_t edge0 = -static_cast<int32_t>(bit0 ^ last0);
    const int32_t edge1 = -static_cast<int32_t>(bit1 ^ last1);
    fade0 = (kEdgeFade & edge0) | (fade0 & ~edge0);
    fade1 = (kEdgeFade & edge1) | (fade1 & ~edge1);
    last0 = bit0;
    last1 = bit1;
    const int32_t c0 = kFadeGain[fade0] * amp0 / 256;
    const int32_t c1 = kFadeGain[fade1] * amp1 / 256;
    // + when the bit is 1, - when it is 0.
    const int32_t sum = c0 * (2 * static_cast<int32_t>(bit0) - 1) + c1 * (2 * static_cast<int32_t>(bit1) - 1);
    fade0 -= FadeStep;
    fade1 -= FadeStep;
    fade0 &= ~(fade0 >> 31);  // not below 0
    fade1 &= ~(fade1 >> 31);
    AddSample(p[i], 2 * sum);
  }
  NoisePhase = noisePhase;
  NoiseLastHigh = lastHigh;
  NoiseCounter = counter;
  NoiseBit = static_cast<uint8_t>(noiseBit);
  if (ToneOn[0]) TonePhase[0] = phase0;
  if (ToneOn[1]) TonePhase[1] = phase1;
  LastOut[0] = static_cast<uint8_t>(last0);
  LastOut[1] = static_cast<uint8_t>(last1);
  Fade[0] = fade0;
  Fade[1] = fade1;
}
