#include "sound/TSoundEffect.h"

#include <algorithm>
#include <array>
#include <limits>

#include "sound/NoiseSequence.h"
#include "sound/SoundTables.h"

namespace {

// An edge of a square wave is smoothed along this curve instead of jumping.
constexpr std::array<int32_t, 32> kCrossfade = {
    255, 253, 250, 246, 241, 235, 227, 218, 207, 193, 175, 154, 126, 94,   59,   20,
    -20, -59, -94, -126, -154, -175, -193, -207, -218, -227, -235, -241, -246, -250, -253, -255,
};

constexpr uint32_t kMaxToneStep = 65536;
constexpr uint32_t kMaxNoiseStep = 262144;
constexpr uint32_t kNoisePeriodMask = (1u << 21) - 1u;

// Volume levels 0..15 are all the curve has: a start level outside them takes the nearest one.
int32_t StartLevel(const TSoundSweep& vol) { return std::clamp<int32_t>(vol.Start, 0, 15); }

int32_t FixedPoint16(int32_t value) { return static_cast<int32_t>(static_cast<int64_t>(value) * 65536); }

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
  ToneDelta[t] = ToneSweeping[t] ? static_cast<int32_t>(static_cast<int64_t>(tone.Sweep) * 65536 / tone.Steps) : 0;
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

void TSoundEffect::NoiseTick() {
  NoisePhase += NoiseStep;
  const uint32_t high = NoisePhase & 0x00FF0000u;
  if (high == NoiseLastHigh) return;
  // When bits 16..23 wrap the difference is taken unsigned and becomes very large: the counter
  // then runs out at once.
  const uint32_t ticks = (high - NoiseLastHigh) >> 16;
  NoiseLastHigh = high;
  NoiseCounter = static_cast<int32_t>(static_cast<int64_t>(NoiseCounter) - ticks);
  if (NoiseCounter > 0) return;
  NoiseBit ^= 1;
  NoiseCounter += NextNoiseInterval();
  if (NoiseCounter > 0) return;
  NoiseCounter += NextNoiseInterval();
  if (NoiseCounter > 0) return;
  if ((NoiseCounter & 3) == 0) NoiseBit ^= 1;
  NoiseCounter = 1;
}

int16_t* TSoundEffect::Render(int16_t* p, int16_t* end) {
  if (Record == nullptr) return p;
  const uint8_t mix = Record->NoiseMix;
  while (p < end && StepsLeft > 0) {
    if (--StepCountdown == 0) ParameterStep();
    if (mix != 0) NoiseTick();
    int32_t sum = 0;
    for (int t = 0; t < 2; ++t) {
      const int32_t a = Amp[t] >> OutputShift;
      uint8_t bit = 0;
      if (ToneOn[t]) {
        TonePhase[t] += ToneStep[t];
        bit = static_cast<uint8_t>((TonePhase[t] >> 15) & 1u);
      }
      if (mix & (1u << t)) bit ^= NoiseBit;
      if (bit != LastOut[t]) {
        Fade[t] = 32 - (FadeStep >> 1);
        LastOut[t] = bit;
      }
      const int32_t c = Fade[t] > 0 ? kCrossfade[Fade[t] - 1] * a / 256 : a;
      sum += bit ? c : -c;
      Fade[t] = std::max(Fade[t] - FadeStep, 0);
    }
    AddSample(*p, 2 * sum);
    ++p;
  }
  return p;
}
