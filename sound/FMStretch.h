#pragma once
// A stretch of an FM voice in which no operator's envelope changes state: every level and phase
// moves in a straight line. The stretch is rendered in blocks, one operator at a time: the
// straight lines become tables of wave phases and amplitudes (loops the compiler vectorizes),
// and each operator then needs only its look-up and product. Modulation runs from lower to
// higher operators, so each sample takes the operators in order.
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

constexpr uint32_t kBlock = 64;

struct TBlockRamp {
  alignas(16)
      std::array<uint32_t, kBlock> Wave;  // the phase accumulator shr 1, of which the look-up takes 16 bits
  alignas(16) std::array<int32_t, kBlock> Amp;  // level shr 10
};

// The next n samples (at most a block) of an operator's straight line. The whole block is always
// filled, so that the loop has a fixed length the compiler vectorizes in full; it runs on unsigned
// values, so that the entries past n (never used) cannot overflow.
inline void Advance(TFMRamp& r, int32_t n, TBlockRamp& out) {
  const uint32_t step = r.Step;
  const uint32_t delta = static_cast<uint32_t>(r.Delta);
  uint32_t phase = r.Phase;
  uint32_t level = static_cast<uint32_t>(r.Level);
  for (uint32_t i = 0; i < kBlock; ++i) {
    phase += step;
    level += delta;
    out.Wave[i] = phase >> 1;
    out.Amp[i] = static_cast<int32_t>(level) >> 10;
  }
  // Within the stretch the level stays within its state's limits.
  r.Phase += static_cast<uint32_t>(n) * step;
  r.Level = static_cast<int32_t>(static_cast<uint32_t>(r.Level) + static_cast<uint32_t>(n) * delta);
}

// Adds an operator's output to where its connection byte sends it.
template <uint8_t C>
inline void Route(int32_t o, int32_t& out, int32_t& in2, int32_t& in3, int32_t& in4) {
  if constexpr ((C & kFMCarrier) != 0) {
    out += o;
  } else {
    if constexpr ((C & 0x40) != 0) in2 += o;
    if constexpr ((C & 0x20) != 0) in3 += o;
    if constexpr ((C & 0x10) != 0) in4 += o;
  }
}

// An operator's output for one sample of a block: the look-up at its phase moved by the input,
// times its amplitude. The product stays within 32 bits: at most 32767 times 2^16.
inline int32_t OperatorProduct(const TBlockRamp& r, int32_t i, int32_t input) {
  return SineWave(static_cast<uint16_t>(r.Wave[i] + static_cast<uint32_t>(input))) * r.Amp[i];
}

// A block, sample by sample. Operator 1's feedback is a chain from each sample to the next; the
// other operators' work does not feed it, so the processor overlaps it with the chain.
template <uint8_t A, bool Feedback>
void RenderBlock(int16_t* p, int32_t n, const std::array<TBlockRamp, 4>& r, int32_t& feedbackSample,
                 uint32_t feedbackShift, int32_t volume) {
  constexpr uint8_t c1 = kFMConnection[A][0];
  constexpr uint8_t c2 = kFMConnection[A][1];
  constexpr uint8_t c3 = kFMConnection[A][2];
  constexpr uint8_t c4 = kFMConnection[A][3];
  int32_t fb = feedbackSample;
  for (int32_t i = 0; i < n; ++i) {
    int32_t out = 0;
    int32_t in2 = 0;
    int32_t in3 = 0;
    int32_t in4 = 0;
    const int32_t o1 = OperatorProduct(r[0], i, fb);
    Route<c1>(o1 >> 14, out, in2, in3, in4);
    if constexpr (Feedback) {
      // An operator 1 without level leaves the feedback as it was.
      const int32_t next = static_cast<int16_t>(o1 >> feedbackShift);
      fb = r[0].Amp[i] > 0 ? next : fb;
    }
    Route<c2>(OperatorProduct(r[1], i, in2) >> 14, out, in2, in3, in4);
    Route<c3>(OperatorProduct(r[2], i, in3) >> 14, out, in2, in3, in4);
    Route<c4>(OperatorProduct(r[3], i, in4) >> 14, out, in2, in3, in4);
    AddSample(p[i], (volume * out) >> 9);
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
  // The output's shift by 14 and the feedback's by 8 - feedback, done as one.
  const uint32_t feedbackShift = 14 + 8 - feedback;
  std::array<TBlockRamp, 4> r;
  for (int32_t done = 0; done < n;) {
    const int32_t m = std::min(static_cast<int32_t>(kBlock), n - done);
    for (int k = 0; k < 4; ++k) Advance(ramps[k], m, r[k]);
    if (feedback > 0) {
      RenderBlock<A, true>(p + done, m, r, feedbackSample, feedbackShift, volume);
    } else {
      RenderBlock<A, false>(p + done, m, r, feedbackSample, feedbackShift, volume);
    }
    done += m;
  }
}
