#pragma once
// A stretch of an FM voice in which no operator's envelope changes state: every level and phase
// moves in a straight line. The stretch is rendered in blocks: the straight lines first become
// tables of wave phases and amplitudes for the block, four samples at a time, and each sample
// then needs only each operator's look-up and product. Modulation runs from lower to higher
// operators, so each sample takes the operators in order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "sound/PhaseLanes.h"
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
  // The phase accumulator shr 1, of which the look-up takes 16 bits.
  alignas(16) std::array<uint32_t, kBlock> Wave;
  // The level shr 10.
  alignas(16) std::array<int32_t, kBlock> Amp;
};

// Moves an operator's straight line on by n samples. Within a stretch the level stays within its
// state's limits.
inline void SkipRamp(TFMRamp& r, int32_t n) {
  r.Phase += static_cast<uint32_t>(n) * r.Step;
  r.Level = static_cast<int32_t>(static_cast<uint32_t>(r.Level) +
                                 static_cast<uint32_t>(n) * static_cast<uint32_t>(r.Delta));
}

// The next n samples (at most a block) of an operator's straight line. The whole block is always
// filled, in unsigned arithmetic, so that the entries past n (never used) cannot overflow.
inline void Advance(TFMRamp& r, int32_t n, TBlockRamp& out) {
  const uint32_t step = r.Step;
  const uint32_t delta = static_cast<uint32_t>(r.Delta);
  const uint32_t phase = r.Phase;
  const uint32_t level = static_cast<uint32_t>(r.Level);
#if defined(__SSE2__)
  // Four samples at a time; the compiler's own vector code for the plain loop is about twice as long.
  __m128i ph = PhaseLanes(phase, step);
  __m128i lv = PhaseLanes(level, delta);
  const __m128i phaseStep = _mm_set1_epi32(static_cast<int32_t>(4 * step));
  const __m128i levelStep = _mm_set1_epi32(static_cast<int32_t>(4 * delta));
  for (uint32_t i = 0; i < kBlock; i += 4) {
    _mm_store_si128(reinterpret_cast<__m128i*>(&out.Wave[i]), _mm_srli_epi32(ph, 1));
    _mm_store_si128(reinterpret_cast<__m128i*>(&out.Amp[i]), _mm_srai_epi32(lv, 10));
    ph = _mm_add_epi32(ph, phaseStep);
    lv = _mm_add_epi32(lv, levelStep);
  }
#else
  for (uint32_t i = 0; i < kBlock; ++i) {
    out.Wave[i] = (phase + (i + 1) * step) >> 1;
    out.Amp[i] = static_cast<int32_t>(level + (i + 1) * delta) >> 10;
  }
#endif
  SkipRamp(r, n);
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

// The sums of one sample on its way through the operators.
struct TOperatorSums {
  int32_t Out = 0;
  int32_t In2 = 0;
  int32_t In3 = 0;
  int32_t In4 = 0;
};

template <uint8_t C>
inline void RouteTo(int32_t o, TOperatorSums& s) {
  Route<C>(o, s.Out, s.In2, s.In3, s.In4);
}

// Operator 1's feedback when the amount is a constant of the loop (0 none). An operator 1 without
// level leaves the feedback as it was; a block in which it has a level throughout needs no test of
// it. The input is only ever taken modulo 2^16, so its cut to 16 bits waits until the block's end.
template <uint32_t Feedback, bool Sounding>
struct TFixedFeedback {
  int32_t Value;
  void Take(int32_t product, int32_t amp) {
    // The output's shift by 14 and the feedback's by 8 - feedback, done as one.
    constexpr uint32_t kShift = 14 + 8 - Feedback;
    if constexpr (Feedback > 0) {
      if constexpr (Sounding) {
        Value = product >> kShift;
      } else {
        Value = amp > 0 ? product >> kShift : Value;
      }
    }
  }
};

// One step of a block whose operators are skewed: step t works operator 1 on sample t, operator 2
// on sample t - 1, 3 on t - 2 and 4 on t - 3, each with the sums the operators before it left for
// that sample a step earlier. Within a sample the operators wait on each other through their
// look-ups; skewed, the look-ups of one step are independent and only operator 1's feedback runs
// from step to step. Checked steps (the first and last three) work only samples 0..n - 1. Always
// inlined: other work beside the voice's loop would otherwise leave the checked steps as calls.
template <uint8_t A, bool Checked, typename Feedback>
[[gnu::always_inline]] inline void SkewedStep(const std::array<TBlockRamp, 4>& r, int16_t* p, int32_t n,
                                              int32_t t, Feedback& fb, int32_t volume,
                                              std::array<TOperatorSums, 3>& s) {
  TOperatorSums s0;
  if (!Checked || t < n) {
    const int32_t o1 = OperatorProduct(r[0], t, fb.Value);
    RouteTo<kFMConnection[A][0]>(o1 >> 14, s0);
    fb.Take(o1, r[0].Amp[t]);
  }
  if (!Checked || (t >= 1 && t <= n)) {
    RouteTo<kFMConnection[A][1]>(OperatorProduct(r[1], t - 1, s[0].In2) >> 14, s[0]);
  }
  if (!Checked || (t >= 2 && t <= n + 1)) {
    RouteTo<kFMConnection[A][2]>(OperatorProduct(r[2], t - 2, s[1].In3) >> 14, s[1]);
  }
  if (!Checked || t >= 3) {
    RouteTo<kFMConnection[A][3]>(OperatorProduct(r[3], t - 3, s[2].In4) >> 14, s[2]);
    AddSample(p[t - 3], (volume * s[2].Out) >> 9);
  }
  s[2] = s[1];
  s[1] = s[0];
  s[0] = s0;
}

// One sample at position j of a block whose four operators are all carriers (algorithm 7).
template <typename Feedback>
inline void CarrierSample(const std::array<TBlockRamp, 4>& r, int32_t j, Feedback& fb, int32_t volume,
                          int16_t& sample) {
  const int32_t o1 = OperatorProduct(r[0], j, fb.Value);
  fb.Take(o1, r[0].Amp[j]);
  const int32_t out = (o1 >> 14) + (OperatorProduct(r[1], j, 0) >> 14) + (OperatorProduct(r[2], j, 0) >> 14) +
                      (OperatorProduct(r[3], j, 0) >> 14);
  AddSample(sample, (volume * out) >> 9);
}

// No other work beside the voice.
struct TNothingBeside {
  void Step() {}
};

// A block, with one step of other work (beside.Step()) at each of its samples but the skew's
// first and last three: a voice on its own waits on operator 1's feedback from sample to sample, and
// the other work fills that wait. With every operator a carrier (algorithm 7) there is nothing to
// skew.
template <uint8_t A, uint32_t Feedback, bool Sounding, typename Beside>
void RenderBlock(int16_t* p, int32_t n, const std::array<TBlockRamp, 4>& r, int32_t& feedbackSample,
                 int32_t volume, Beside& beside) {
  TFixedFeedback<Feedback, Sounding> fb{feedbackSample};
  // A local copy, which the compiler can keep in registers.
  Beside work = beside;
  if constexpr (A == 7) {
    for (int32_t i = 0; i < n; ++i) {
      CarrierSample(r, i, fb, volume, p[i]);
      work.Step();
    }
  } else {
    std::array<TOperatorSums, 3> s{};
    const int32_t steps = n + 3;
    int32_t t = 0;
    for (; t < std::min(3, steps); ++t) SkewedStep<A, true>(r, p, n, t, fb, volume, s);
    for (; t < n; ++t) {
      SkewedStep<A, false>(r, p, n, t, fb, volume, s);
      work.Step();
    }
    for (; t < steps; ++t) SkewedStep<A, true>(r, p, n, t, fb, volume, s);
  }
  beside = work;
  feedbackSample = static_cast<int16_t>(fb.Value);
}

template <uint8_t A, uint32_t Feedback, typename Beside>
void RenderFeedbackBlock(int16_t* p, int32_t n, const std::array<TBlockRamp, 4>& r, int32_t& feedbackSample,
                         int32_t volume, Beside& beside) {
  // Operator 1's amplitude moves in a straight line, so its ends tell whether it has a level throughout.
  if (r[0].Amp[0] > 0 && r[0].Amp[n - 1] > 0) {
    RenderBlock<A, Feedback, true>(p, n, r, feedbackSample, volume, beside);
  } else {
    RenderBlock<A, Feedback, false>(p, n, r, feedbackSample, volume, beside);
  }
}

}  // namespace fm_stretch

// Calls f with the connection algorithm a (its low three bits) as a compile-time constant.
template <typename F>
decltype(auto) WithAlgorithm(uint32_t a, F&& f) {
  switch (a & 7u) {
    case 0:
      return f(std::integral_constant<uint8_t, 0>{});
    case 1:
      return f(std::integral_constant<uint8_t, 1>{});
    case 2:
      return f(std::integral_constant<uint8_t, 2>{});
    case 3:
      return f(std::integral_constant<uint8_t, 3>{});
    case 4:
      return f(std::integral_constant<uint8_t, 4>{});
    case 5:
      return f(std::integral_constant<uint8_t, 5>{});
    case 6:
      return f(std::integral_constant<uint8_t, 6>{});
    default:
      return f(std::integral_constant<uint8_t, 7>{});
  }
}

// Renders n samples of the stretch into p for connection algorithm A, operators 1 to 4 in ramps;
// feedbackSample is operator 1's last output scaled for its input, feedback the voice's 0..7;
// beside takes a step of its work at nearly every sample.
template <uint8_t A, typename Beside = fm_stretch::TNothingBeside>
void RenderFMStretch(int16_t* p, int32_t n, std::array<TFMRamp, 4>& ramps, int32_t& feedbackSample,
                     uint32_t feedback, int32_t volume, Beside&& beside = {}) {
  using namespace fm_stretch;
  std::array<TBlockRamp, 4> r;
  for (int32_t done = 0; done < n;) {
    const int32_t m = std::min(static_cast<int32_t>(kBlock), n - done);
    for (int k = 0; k < 4; ++k) Advance(ramps[k], m, r[k]);
    int16_t* const q = p + done;
    switch (feedback & 7u) {
      case 0:
        RenderBlock<A, 0, true>(q, m, r, feedbackSample, volume, beside);
        break;
      case 1:
        RenderFeedbackBlock<A, 1>(q, m, r, feedbackSample, volume, beside);
        break;
      case 2:
        RenderFeedbackBlock<A, 2>(q, m, r, feedbackSample, volume, beside);
        break;
      case 3:
        RenderFeedbackBlock<A, 3>(q, m, r, feedbackSample, volume, beside);
        break;
      case 4:
        RenderFeedbackBlock<A, 4>(q, m, r, feedbackSample, volume, beside);
        break;
      case 5:
        RenderFeedbackBlock<A, 5>(q, m, r, feedbackSample, volume, beside);
        break;
      case 6:
        RenderFeedbackBlock<A, 6>(q, m, r, feedbackSample, volume, beside);
        break;
      default:
        RenderFeedbackBlock<A, 7>(q, m, r, feedbackSample, volume, beside);
        break;
    }
    done += m;
  }
}
