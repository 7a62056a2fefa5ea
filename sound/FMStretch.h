#pragma once
// A stretch of an FM voice in which no operator's envelope changes state: every level and phase
// moves in a straight line. The stretch is rendered in blocks, one operator at a time: the
// straight lines become tables of wave phases and amplitudes (loops the compiler vectorizes),
// and each operator then needs only its look-ups and products. Modulation runs from lower to
// higher operators only, so operator k's input over the block is complete once operators 1 to
// k - 1 are done; operator 1's feedback alone goes sample by sample.
#include <algorithm>
#include <array>
#include <cstdint>

#include "sound/SoundTables.h"

// One operator over the stretch: phase accumulator and step, level and its change per sample.
struct TFMRamp {
  uint32_t Phase;
  uint32_t Step;
  int32_t Level;
  int32_t Delta;
};

namespace fm_stretch {

constexpr int32_t kBlock = 64;

struct TBlockRamp {
  std::array<uint32_t, kBlock> Wave;  // the phase accumulator shr 1, of which the look-up takes 16 bits
  std::array<int32_t, kBlock> Amp;    // level shr 10
};

// The next n samples of an operator's straight line.
inline void Advance(TFMRamp& r, int32_t n, TBlockRamp& out) {
  uint32_t phase = r.Phase;
  const uint32_t step = r.Step;
  // The level stays within its state's limits over the stretch, so it cannot overflow.
  int32_t level = r.Level;
  const int32_t delta = r.Delta;
  for (int32_t i = 0; i < n; ++i) {
    phase += step;
    level += delta;
    out.Wave[i] = phase >> 1;
    out.Amp[i] = level >> 10;
  }
  r.Phase = phase;
  r.Level = level;
}

// The modulation inputs of operators 2 to 4 and the carriers' sum over a block.
struct TBlockSignals {
  std::array<int32_t, kBlock> In2;
  std::array<int32_t, kBlock> In3;
  std::array<int32_t, kBlock> In4;
  std::array<int32_t, kBlock> Out;
};

// Adds an operator's output to where its connection byte sends it.
template <uint8_t C>
inline void Route(TBlockSignals& s, int32_t i, int32_t o) {
  if constexpr ((C & kFMCarrier) != 0) {
    s.Out[i] += o;
  } else {
    if constexpr ((C & 0x40) != 0) s.In2[i] += o;
    if constexpr ((C & 0x20) != 0) s.In3[i] += o;
    if constexpr ((C & 0x10) != 0) s.In4[i] += o;
  }
}

// Whether operator k (1..3 for operators 2 to 4) is modulated by another in algorithm A.
template <uint8_t A>
constexpr bool HasInput(int k) {
  const uint8_t bit = static_cast<uint8_t>(0x80 >> k);  // 0x40 operator 2, 0x20 operator 3, 0x10 operator 4
  for (int j = 0; j < k; ++j) {
    if ((kFMConnection[A][j] & kFMCarrier) == 0 && (kFMConnection[A][j] & bit) != 0) return true;
  }
  return false;
}

// Operators 2 to 4: the look-up at the phase moved by the input, times the amplitude.
template <uint8_t C, bool Input>
inline void ModulatedOperator(const TBlockRamp& r, const std::array<int32_t, kBlock>& in, TBlockSignals& s,
                              int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t wave = Input ? r.Wave[i] + static_cast<uint32_t>(in[i]) : r.Wave[i];
    Route<C>(s, i, (SineWave(static_cast<uint16_t>(wave)) * r.Amp[i]) >> 14);
  }
}

// Operator 1, whose input is its own output of the sample before, scaled by the feedback.
template <uint8_t C>
inline void FeedbackOperator(const TBlockRamp& r, int32_t& feedbackSample, uint32_t feedback,
                             TBlockSignals& s, int32_t n) {
  int32_t fb = feedbackSample;
  if (feedback == 0) {
    // The input stays as it was.
    for (int32_t i = 0; i < n; ++i) {
      Route<C>(s, i,
               (SineWave(static_cast<uint16_t>(r.Wave[i] + static_cast<uint32_t>(fb))) * r.Amp[i]) >> 14);
    }
    return;
  }
  // The output's shift by 14 and the feedback's by 8 - feedback, done as one.
  const uint32_t feedbackShift = 14 + 8 - feedback;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t a = r.Amp[i];
    const int32_t o = SineWave(static_cast<uint16_t>(r.Wave[i] + static_cast<uint32_t>(fb))) * a;
    Route<C>(s, i, o >> 14);
    // An operator 1 without level leaves the feedback as it was.
    const int32_t next = static_cast<int16_t>(o >> feedbackShift);
    fb = a > 0 ? next : fb;
  }
  feedbackSample = fb;
}

}  // namespace fm_stretch

// Renders n samples of the stretch into p for connection algorithm A, operators 1 to 4 in ramps;
// feedbackSample is operator 1's last output scaled for its input, feedback the voice's 0..7.
template <uint8_t A>
void RenderFMStretch(int16_t* p, int32_t n, std::array<TFMRamp, 4>& ramps, int32_t& feedbackSample,
                     uint32_t feedback, int32_t volume) {
  using namespace fm_stretch;
  constexpr uint8_t c1 = kFMConnection[A][0];
  TBlockRamp r1;
  TBlockRamp r2;
  TBlockRamp r3;
  TBlockRamp r4;
  TBlockSignals s;
  for (int32_t done = 0; done < n;) {
    const int32_t m = std::min(kBlock, n - done);
    Advance(ramps[0], m, r1);
    Advance(ramps[1], m, r2);
    Advance(ramps[2], m, r3);
    Advance(ramps[3], m, r4);
    if constexpr (HasInput<A>(1)) std::fill_n(s.In2.begin(), m, 0);
    if constexpr (HasInput<A>(2)) std::fill_n(s.In3.begin(), m, 0);
    if constexpr (HasInput<A>(3)) std::fill_n(s.In4.begin(), m, 0);
    std::fill_n(s.Out.begin(), m, 0);
    FeedbackOperator<c1>(r1, feedbackSample, feedback, s, m);
    ModulatedOperator<kFMConnection[A][1], HasInput<A>(1)>(r2, s.In2, s, m);
    ModulatedOperator<kFMConnection[A][2], HasInput<A>(2)>(r3, s.In3, s, m);
    ModulatedOperator<kFMConnection[A][3], HasInput<A>(3)>(r4, s.In4, s, m);
    for (int32_t i = 0; i < m; ++i) AddSample(p[done + i], (volume * s.Out[i]) >> 9);
    done += m;
  }
}
