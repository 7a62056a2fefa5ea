#pragma once
// FM voices and SSG envelopes as the MML text defines them; the voices read them while they play.
#include <array>
#include <cstdint>
#include <vector>

// One FM operator, masked to the ranges of the chip's registers when it is defined.
struct TOperatorData {
  uint8_t AR = 0;     // attack rate 0..31
  uint8_t DR = 0;     // decay rate 0..31
  uint8_t SR = 0;     // sustain rate 0..31
  uint8_t RR = 0;     // release rate 0..15
  uint8_t SL = 0;     // sustain level 0..15, 3 dB a step
  uint8_t TL = 0;     // total level 0..127, 0.75 dB a step
  uint8_t KS = 0;     // key scaling 0..3
  uint8_t ML = 0;     // multiple 0..15 (0 is one half)
  uint8_t Extra = 0;  // kept, no effect on the sound
  int8_t DT = 0;      // detune -3..3, kept, no effect on the sound
};

// One FM voice (numbers 0..20).
struct TVoiceData {
  uint8_t LFOMode = 0;   // kept, no effect on the sound
  uint8_t LFOSpeed = 0;  // kept, no effect on the sound
  int16_t LFODepth = 0;  // kept, no effect on the sound
  uint8_t Algorithm = 0;
  uint8_t Feedback = 0;
  std::array<TOperatorData, 4> Ops{};
};

// One SSG envelope (numbers 1..20): Data[0] is the step length in music ticks, Data[1..] the levels.
struct TSSGEnvelope {
  std::vector<uint8_t> Data;
  int32_t Count() const { return static_cast<int32_t>(Data.size()); }
};
