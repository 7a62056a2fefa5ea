#pragma once
// The effect generator: plays one sound-effect record into a chunk. The player has one for its
// effects, each drum voice another.
#include <cstdint>

#include "sound/TSoundData.h"
#include "sound/ToneEdge.h"

class TSoundEffect {
 public:
  explicit TSoundEffect(int32_t outputShift = 0) : OutputShift(outputShift) {}

  // Resets the whole generator state for the record (the record must outlive the playing).
  void Start(const TSoundData& record);
  // Adds the record's samples from p up to end at most; returns end when the chunk is full, else
  // the position where the record's steps ran out.
  int16_t* Render(int16_t* p, int16_t* end);
  bool Playing() const { return Record != nullptr && StepsLeft > 0; }

  // 16.16 period to a phase step, as the period register of an SSG clocked at 2 MHz.
  static uint32_t PeriodToStep(int32_t period) {
    return 743032u / ((static_cast<uint32_t>(period) >> 15) + 1u);
  }

  const TSoundData* Record = nullptr;
  int32_t StepCountdown = 0;
  static constexpr int32_t StepSamples = kEffectStepSamples;
  int32_t StepsLeft = 0;
  int32_t Amp[2] = {0, 0};
  uint32_t TonePhase[2] = {0, 0};
  uint32_t ToneStep[2] = {0, 0};
  int32_t Period[2] = {0, 0};  // 16.16
  int32_t ToneDelta[2] = {0, 0};
  int32_t VolCount[2] = {0, 0};
  int32_t ToneCount[2] = {0, 0};
  int32_t VolLevel[2] = {0, 0};  // 8.8
  int32_t VolDelta[2] = {0, 0};
  int32_t NoisePeriod = 0;  // 16.16
  int32_t NoiseDelta = 0;
  int32_t NoiseCount = 0;
  uint32_t NoisePhase = 0;
  uint32_t NoiseStep = 0;
  uint32_t NoiseLastHigh = 0;
  int32_t NoiseCounter = 0;
  bool ToneSweeping[2] = {false, false};
  bool VolSweeping[2] = {false, false};
  bool ToneOn[2] = {false, false};
  bool NoiseSweeping = false;
  uint8_t NoiseBit = 1;
  uint8_t LastOut[2] = {0, 0};
  int32_t Fade[2] = {0, 0};
  static constexpr int32_t FadeStep = kFadeStep;
  int32_t OutputShift = 0;  // 0 for effects, 1 for drums

 private:
  void StartVolume(int t);
  void StartTone(int t);
  void StartNoise();
  void ParameterStep();
  template <bool Noise>
  void SynthRun(int16_t* p, int32_t n);
};
