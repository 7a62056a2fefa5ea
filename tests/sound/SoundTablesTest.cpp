/*
 * Checks the pitch, tempo, wave, volume and sample-addition helpers of the sound code against
 * literals and against formulas worked out here in floating point. The wave checks build on each
 * other: the half sine is compared with the real sine, the interpolated table with the half sine,
 * and the whole-cycle and rounded square waves with that table. The tests share no state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sound/SoundTables.h"

TEST(SoundTables, FrequencyTableFollowsEqualTemperament) {
  EXPECT_EQ(FrequencyTable(45), 28835840u);  // A of octave 4, 440 Hz
  EXPECT_EQ(FrequencyTable(96), 548668578u);
  for (int n = 0; n <= 96; ++n) {
    const double hz = 440.0 * std::pow(2.0, (n - 45) / 12.0);
    // Entries are hertz times 65536, so a tolerance of 0.5 demands the nearest integer: note 45 is
    // 440 * 65536 = 28835840.
    EXPECT_NEAR(static_cast<double>(FrequencyTable(n)), hz * 65536.0, 0.5) << n;
    EXPECT_EQ(NoteHz(n), std::lround(hz)) << n;
  }
  EXPECT_EQ(NoteHz(0), 33);
  EXPECT_EQ(NoteHz(96), 8372);
}

TEST(SoundTables, NoteStepsAndTheirEdges) {
  EXPECT_EQ(NoteStep(45), 2615);
  EXPECT_EQ(NoteStep(96), 49765);
  EXPECT_EQ(NoteStep(97), 0);
  EXPECT_EQ(NoteStep(255), 0);
  EXPECT_EQ(NoteStep(-1), 0);
  EXPECT_EQ(NoteHz(-1), 0);
  EXPECT_EQ(NoteHz(97), 0);
}

TEST(SoundTables, SamplesPerTickByTempo) {
  // Samples shrink in proportion to tempo and are cut, not rounded: 75170 / 60 = 1252.8 gives
  // 1252. Tempo 0 yields the value of 120 instead of dividing by zero.
  const struct {
    uint8_t tempo;
    int32_t samples;
  } cases[] = {{120, 626}, {0, 626}, {255, 294}, {1, 75170}, {60, 1252}, {150, 501}};
  for (const auto& c : cases) EXPECT_EQ(TempoSamplesPerTick(c.tempo), c.samples) << int(c.tempo);
}

TEST(SoundTables, DetunedStepBlendsNeighbours) {
  EXPECT_EQ(DetunedStep(45, 0), NoteStep(45));
  // A detune of 256 is one whole semitone, so 128 weighs both neighbours equally.
  EXPECT_EQ(DetunedStep(45, 128), (NoteStep(46) * 128 + 128 * NoteStep(45)) >> 8);
  EXPECT_GT(DetunedStep(45, 128), NoteStep(45));
  EXPECT_LT(DetunedStep(45, 128), NoteStep(46));
  EXPECT_EQ(DetunedStep(45, 256), NoteStep(46));
  EXPECT_EQ(DetunedStep(45, -256), NoteStep(44));
  EXPECT_EQ(DetunedStep(0, -100), NoteStep(0));   // nothing below the lowest C
  EXPECT_EQ(DetunedStep(96, 100), NoteStep(96));  // nothing above the top note
  // Huge detunes wrap in 32 bits instead of overflowing (the sanitizer build checks).
  EXPECT_GE(DetunedStep(95, 32767), 0);
  EXPECT_GE(DetunedStep(1, -32768), 0);
}

TEST(SoundTables, HalfSineKeepsTheKitsValues) {
  const int16_t first[] = {0, 804, 1608, 2410, 3212, 4011, 4808, 5602};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(HalfSine(i), first[i]);
  EXPECT_EQ(HalfSine(64), 32767);
  EXPECT_EQ(HalfSine(63), 32758);
  EXPECT_EQ(HalfSine(65), 32758);
  EXPECT_EQ(HalfSine(89), 26690);
  for (int i = 0; i < 128; ++i) {
    // These three entries differ from the rounded sine (63 would be 32757, not 32758), so they are
    // pinned above instead.
    if (i == 63 || i == 65 || i == 89) continue;
    EXPECT_EQ(HalfSine(i), std::lround(32767.0 * std::sin(M_PI * i / 128.0))) << i;
  }
  EXPECT_EQ(CoarseSine(128 + 5), -HalfSine(5));
}

TEST(SoundTables, SineTableInterpolatesTheCoarseSine) {
  EXPECT_EQ(InterpolatedSine(0x80), 402);                 // half-way between 0 and 804
  EXPECT_EQ(InterpolatedSine(0x7F80), (804 * 128) >> 8);  // towards the next half cycle's 0
  for (int32_t x = 0; x < 32768; x += 97) EXPECT_EQ(SineTable[x], InterpolatedSine(x)) << x;
  for (int32_t hi = 0; hi < 128; ++hi) EXPECT_EQ(SineTable[hi << 8], CoarseSine(static_cast<uint8_t>(hi)));
}

TEST(SoundTables, SineAndRoundedSquareWaves) {
  EXPECT_EQ(SineWave(0x4000), 32767);
  EXPECT_EQ(SineWave(0xC000), -32767);
  // The whole-cycle table is the half cycle, negated in the second half, for every phase.
  for (uint32_t p = 0; p < 0x10000; ++p) {
    const int32_t half = SineTable[p & 0x7FFF];
    // ASSERT stops at the first wrong phase instead of reporting up to 65536 of them.
    ASSERT_EQ(SineWave(static_cast<uint16_t>(p)), (p & 0x8000) ? -half : half) << p;
  }
  EXPECT_EQ(SSGWave(0x1000), SineTable[0x2000]);
  EXPECT_EQ(SSGWave(0x4000), 32767);
  EXPECT_EQ(SSGWave(0x2000), 32767);
  EXPECT_EQ(SSGWave(0xC000), -32767);
  EXPECT_EQ(SSGWave(0x7000), SineTable[0x6000]);  // the falling quarter
  EXPECT_EQ(SSGWave(0), 0);
}

TEST(SoundTables, VolumeCurveIndexIsClamped) {
  EXPECT_EQ(SSGCurve(0), 0);
  EXPECT_EQ(SSGCurve(15), 210);
  EXPECT_EQ(SSGCurve(11), 80);
  EXPECT_EQ(SSGCurve(-3), 0);
  EXPECT_EQ(SSGCurve(16), 210);
  EXPECT_EQ(SSGCurve(1000), 210);
}

TEST(SoundTables, SampleAdditionWrapsAt16Bits) {
  int16_t s = 32000;
  AddSample(s, 1000);
  // 33000 - 65536 = -32536.
  EXPECT_EQ(s, -32536);
  s = -32000;
  AddSample(s, -1000);
  EXPECT_EQ(s, 32536);
}
