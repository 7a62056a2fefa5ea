#pragma once
// The edge smoothing of one square tone of the effect generator, as a small state machine that
// needs one table look-up a sample. An edge (the output bit changes) starts a crossfade along
// the curve at fade positions 29, 23, 17, 11 and 5; from the sixth sample on the tone holds its
// full level. The state is the bit with the age of its edge: 0 on the edge's sample, 5 once the
// crossfade has run out.
#include <array>
#include <cstdint>

// Both halves of the antisymmetric crossfade curve, by fade position - 1.
constexpr std::array<int32_t, 32> kCrossfade = {
    255, 253, 250, 246,  241,  235,  227,  218,  207,  193,  175,  154,  126,  94,   59,   20,
    -20, -59, -94, -126, -154, -175, -193, -207, -218, -227, -235, -241, -246, -250, -253, -255,
};

constexpr int32_t kFadeStep = 6;
// The fade position an edge starts at: 32 - (fade step shr 1).
constexpr int32_t kEdgeFade = 32 - (kFadeStep >> 1);
// The age from which the tone holds its full level.
constexpr uint32_t kSettledAge = (kEdgeFade + kFadeStep - 1) / kFadeStep;
constexpr uint32_t kAgesPerBit = kSettledAge + 1;
constexpr uint32_t kToneEdgeStates = 2 * kAgesPerBit;

constexpr uint32_t ToneEdgeState(uint32_t bit, uint32_t age) {
  return bit * kAgesPerBit + age;
}

// The fade position used by a sample of the given age, 0 for the full level.
constexpr int32_t FadeAtAge(uint32_t age) {
  return age >= kSettledAge ? 0 : kEdgeFade - kFadeStep * static_cast<int32_t>(age);
}

// The state after a sample whose bit is b, by state * 2 + b.
constexpr std::array<uint8_t, 2 * kToneEdgeStates> kToneEdgeNext = [] {
  std::array<uint8_t, 2 * kToneEdgeStates> next{};
  for (uint32_t state = 0; state < kToneEdgeStates; ++state) {
    const uint32_t last = state / kAgesPerBit;
    const uint32_t age = state % kAgesPerBit;
    for (uint32_t b = 0; b < 2; ++b) {
      const uint32_t nextAge = b != last ? 0 : (age < kSettledAge ? age + 1 : kSettledAge);
      next[state * 2 + b] = static_cast<uint8_t>(ToneEdgeState(b, nextAge));
    }
  }
  return next;
}();

// The generator's edge fields (last bit, fade position for the next sample) as a state. Between
// samples the fade is 0 or 29 - 6k for k = 1..4, the ages 0 to 3 of the sample before.
constexpr uint32_t ToneEdgeStateOf(uint32_t lastOut, int32_t fade) {
  uint32_t age = kSettledAge;
  for (uint32_t a = 0; a + 1 < kSettledAge; ++a) {
    if (fade == FadeAtAge(a + 1)) age = a;
  }
  return ToneEdgeState(lastOut & 1u, age);
}

// The fade position that the sample after one in the state starts from, when no edge comes.
constexpr int32_t ToneEdgeFadeAfter(uint32_t state) {
  return FadeAtAge(state % kAgesPerBit + 1);
}

constexpr uint32_t ToneEdgeBit(uint32_t state) {
  return state / kAgesPerBit;
}

// What a tone of amplitude a adds to a sample in each state: twice its contribution, which is
// the crossfade times a, div 256, positive for bit 1 and negative for bit 0.
inline std::array<int32_t, kToneEdgeStates> ToneEdgeLevels(int32_t a) {
  std::array<int32_t, kToneEdgeStates> levels{};
  for (uint32_t state = 0; state < kToneEdgeStates; ++state) {
    const int32_t fade = FadeAtAge(state % kAgesPerBit);
    const int32_t gain = fade == 0 ? 256 : kCrossfade[fade - 1];
    const int32_t c = gain * a / 256;
    levels[state] = 2 * (ToneEdgeBit(state) != 0 ? c : -c);
  }
  return levels;
}

// Both tones of the generator as one machine: the state s0 * kToneEdgeStates + s1, and its next
// state by state * 4 + b0 * 2 + b1, so that a sample needs one look-up for both.
constexpr uint32_t kToneEdgePairStates = kToneEdgeStates * kToneEdgeStates;

constexpr std::array<uint8_t, 4 * kToneEdgePairStates> kToneEdgePairNext = [] {
  static_assert(kToneEdgePairStates <= 256, "a pair state must fit a byte");
  std::array<uint8_t, 4 * kToneEdgePairStates> next{};
  for (uint32_t s0 = 0; s0 < kToneEdgeStates; ++s0) {
    for (uint32_t s1 = 0; s1 < kToneEdgeStates; ++s1) {
      for (uint32_t b = 0; b < 4; ++b) {
        const uint32_t n0 = kToneEdgeNext[s0 * 2 + (b >> 1)];
        const uint32_t n1 = kToneEdgeNext[s1 * 2 + (b & 1u)];
        next[(s0 * kToneEdgeStates + s1) * 4 + b] = static_cast<uint8_t>(n0 * kToneEdgeStates + n1);
      }
    }
  }
  return next;
}();

// What both tones add to a sample in each pair state.
inline std::array<int32_t, kToneEdgePairStates> ToneEdgePairLevels(
    const std::array<int32_t, kToneEdgeStates>& l0, const std::array<int32_t, kToneEdgeStates>& l1) {
  std::array<int32_t, kToneEdgePairStates> levels{};
  for (uint32_t s0 = 0; s0 < kToneEdgeStates; ++s0) {
    for (uint32_t s1 = 0; s1 < kToneEdgeStates; ++s1) levels[s0 * kToneEdgeStates + s1] = l0[s0] + l1[s1];
  }
  return levels;
}
