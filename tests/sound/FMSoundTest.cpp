/*
 * Plays single notes on an FM voice and checks the samples, the operators' levels and the rates
 * derived from the voice data against worked numbers. A test fills the data, points the voice at
 * it, starts a note and then lets RenderNote collect samples up to a given limit. The order
 * matters: rates are set when the note starts, so the data has to be complete by then. Without
 * voice data the note is a plain sine. The later tests compare whole renders with each other, to
 * show that neither earlier notes nor the size of the pieces changes the sound.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sound/SoundTables.h"
#include "sound/TFMSound.h"
#include "tests/sound/SoundTestUtil.h"

namespace {

// An operator that never sounds: attack rate 0 keeps it at level 0.
const TOperatorData kMute = Op(0, 0, 0, 15, 0, 127);

// The voice holds a pointer to data, not the test's own copy of it, so a test may change data
// between notes but has to start a new note before it looks at the rates.
class FMSound : public ::testing::Test {
 protected:
  void SetUp() override { voice.Reset(); }
  // Gate counts eighths of the length, so the default 8 sounds for the whole note. At the tempo
  // that Reset leaves, one unit of length is 626 samples: 64 units give 40064.
  void Start(uint8_t note, uint16_t length, uint8_t gate = 8) { StartNote(voice, note, length, gate); }
  TFMSound voice;
  TVoiceData data;
  std::vector<int16_t> out;
};

}  // namespace

TEST_F(FMSound, PlainSineWithoutAVoice) {
  Start(45, 64);
  ASSERT_EQ(RenderNote(voice, out, 41000), 40064);
  // (32764 * 15) sar 9 on the positive side; the arithmetic shift rounds the negative side down.
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 959);
  EXPECT_EQ(*std::min_element(out.begin(), out.end()), -960);
  // The phase wraps every 131072 units, so samples times step over 131072 is the number of periods
  // to expect.
  EXPECT_NEAR(RisingCrossings(out, 0, 40064), 40064.0 * NoteStep(45) / 131072.0, 1.0);
  for (int i = 0; i < 64; ++i) {
    // The phase moves before the sample is taken, so sample 0 already stands one step into the
    // wave; hence i + 1. Halving the phase brings it to the 16 bits that SineWave takes.
    const uint32_t phase = static_cast<uint32_t>(NoteStep(45)) * static_cast<uint32_t>(i + 1);
    EXPECT_EQ(out[i], (15 * ((SineWave(static_cast<uint16_t>(phase >> 1)) / 4) * 4)) >> 9) << i;
  }
}

TEST_F(FMSound, PlainSineStopsAtTheGateEnd) {
  Start(45, 16, 4);  // gate: 5008 of 10016 samples
  ASSERT_EQ(RenderNote(voice, out, 12000), 10016);
  EXPECT_NE(PeakIn(out, 4900, 5008), 0);
  EXPECT_TRUE(AllZero(out, 5008, out.size()));
  EXPECT_TRUE(voice.Finished);
}

TEST_F(FMSound, OperatorRatesFromTheVoice) {
  // Op takes the attack, decay, sustain and release rates, then the sustain level, TL and key
  // scaling. No sample is rendered here: the checked values exist as soon as the note has started.
  data.Algorithm = 7;
  data.Ops = {Op(31, 0, 0, 0, 0, 0), Op(31, 4, 3, 5, 2, 8), Op(30, 5, 0, 15, 3, 0), Op(31, 0, 0, 0, 0, 0, 3)};
  voice.Voice = &data;
  Start(45, 16);
  const TFMOperator& a = voice.Ops[0];
  EXPECT_EQ(a.Peak, 1 << 26);
  EXPECT_EQ(a.AttackInc, 12464128);  // (3043 shl 15) shr 3
  EXPECT_EQ(a.DecayDec, 3043 >> 6);  // decay rate 0: slow, whatever the level
  EXPECT_EQ(a.SustainDec, 0);        // sustain rate 0: the level holds
  EXPECT_EQ(a.ReleaseDec, (67108864 / 66150) >> 2);
  // TL 8 halves the peak and the rates.
  const TFMOperator& b = voice.Ops[1];
  EXPECT_EQ(b.Peak, 1 << 25);
  EXPECT_EQ(b.AttackInc, 12464128 / 2);
  EXPECT_EQ(b.DecayDec, ((3043u << 2) >> 4));
  EXPECT_EQ(b.SustainLevel, (1 << 26) >> 1 >> 1);
  EXPECT_EQ(b.SustainDec, static_cast<int32_t>((3ull * 67108864 / 22050) >> 9));
  EXPECT_EQ(b.ReleaseDec, ((67108864 / 66150) << 5) >> 3);
  // Even attack rates and odd decay rates take the extra half step (x 362/256).
  const TFMOperator& c = voice.Ops[2];
  EXPECT_EQ(c.AttackInc, static_cast<int32_t>((((3043u << 14) >> 3) >> 8) * 362));
  EXPECT_EQ(c.DecayDec, static_cast<int32_t>((((3043u << 2) >> 3) * 362) >> 8));
  // Sustain level 3 is one halving and one factor of 181/256, about 0.707. The shift by 8 is split
  // in two so that the product stays within 32 bits: 2097152 x 181 fits, while 33554432 x 181
  // would not.
  EXPECT_EQ(c.SustainLevel, ((((1 << 26) >> 1) >> 4) * 181) >> 4);
  // Key scaling 3 on A (440 Hz): factor (440 shr 2) + 180 = 290.
  EXPECT_EQ(voice.Ops[3].AttackInc, (12464128 >> 8) * 290);
  EXPECT_EQ(voice.Ops[3].DecayDec, (47 * 290) >> 8);
}

TEST_F(FMSound, AttackReachesThePeakOnTheSixthSample) {
  data.Algorithm = 7;
  data.Ops = {Op(31, 10, 0, 0, 4, 0), kMute, kMute, kMute};
  voice.Voice = &data;
  Start(45, 16);
  int16_t s[8] = {};
  // Each call renders one sample. Five steps of 12464128 make 62320640, still below the peak of
  // 67108864; the sixth would pass it, so the level is cut to the peak and the decay begins one
  // sample later.
  for (int i = 1; i <= 5; ++i) {
    voice.Render(s, s + 1);
    EXPECT_EQ(voice.Ops[0].State, kOpAttack) << i;
    EXPECT_EQ(voice.Ops[0].Level, 12464128 * i);
  }
  voice.Render(s, s + 1);
  EXPECT_EQ(voice.Ops[0].State, kOpDecay);
  EXPECT_EQ(voice.Ops[0].Level, 1 << 26);
  voice.Render(s, s + 1);
  EXPECT_EQ(voice.Ops[0].Level, (1 << 26) - voice.Ops[0].DecayDec);
}

TEST_F(FMSound, ConnectionAlgorithms) {
  const TOperatorData loud = Op(31, 0, 0, 0, 0, 0);
  auto render = [&](uint8_t algorithm, std::array<TOperatorData, 4> ops) {
    data.Algorithm = algorithm;
    data.Ops = ops;
    // Reset clears what the last algorithm left behind, and Start comes last because it works out
    // the rates from the new operators.
    voice.Reset();
    voice.Voice = &data;
    Start(45, 4);
    std::vector<int16_t> s;
    RenderNote(voice, s, 2504);
    return s;
  };
  const std::vector<int16_t> one = render(7, {loud, kMute, kMute, kMute});
  const std::vector<int16_t> four = render(7, {loud, loud, loud, loud});
  for (size_t i = 0; i < one.size(); ++i) EXPECT_NEAR(four[i], 4 * one[i], 4) << i;  // four carriers sum
  // Algorithm 0 is the chain 1 -> 2 -> 3 -> 4: operator 1 alone is never heard, operator 4 alone
  // sounds as a carrier would.
  EXPECT_TRUE(AllZero(render(0, {loud, kMute, kMute, kMute}), 0, 2504));
  EXPECT_EQ(render(0, {kMute, kMute, kMute, loud}), one);
  // A modulator changes the carrier's wave but not its period.
  const std::vector<int16_t> modulated = render(0, {kMute, kMute, Op(31, 0, 0, 0, 0, 40), loud});
  EXPECT_NE(modulated, one);
  EXPECT_NEAR(RisingCrossings(modulated, 0, 2504), RisingCrossings(one, 0, 2504), 2);
}

TEST_F(FMSound, ReleaseAfterTheGateEndsTheNoteEarly) {
  data.Algorithm = 7;
  data.Ops = {Op(31, 0, 0, 15, 0, 0), kMute, kMute, kMute};
  voice.Voice = &data;
  Start(45, 16, 4);
  // The gate closes at 5008, half of 10016. Nine samples of release end near 5017, so the check
  // for silence from 5020 leaves a small margin, and the samples still run to the note's full
  // length.
  ASSERT_EQ(RenderNote(voice, out, 12000), 10016);
  // Release rate 15: (1014 shl 15) shr 2 a sample, from the peak to nothing in nine samples.
  EXPECT_NE(PeakIn(out, 5008, 5014), 0);
  EXPECT_TRUE(AllZero(out, 5020, out.size()));
  EXPECT_TRUE(voice.Finished);
  EXPECT_EQ(voice.Ops[0].State, kOpOff);
}

TEST_F(FMSound, SustainWithoutReleaseHoldsToTheNotesEnd) {
  data.Algorithm = 7;
  data.Ops = {Op(31, 12, 0, 0, 6, 0), kMute, kMute, kMute};
  voice.Voice = &data;
  Start(45, 8, 8);
  // The note lasts 5008 samples, so stopping at 4500 leaves it sounding and the sustain state can
  // still be read.
  ASSERT_EQ(RenderNote(voice, out, 4500), 4500);
  EXPECT_EQ(voice.Ops[0].State, kOpSustain);
  EXPECT_NEAR(PeakIn(out, 4000, 4500), (32767 * (voice.Ops[0].SustainLevel >> 10) >> 14) * 15 >> 9, 2);
}

TEST_F(FMSound, FeedbackAndPhaseStartAfreshWithEachNote) {
  data.Algorithm = 6;
  data.Feedback = 7;
  data.Ops = {Op(31, 2, 1, 8, 1, 4), Op(28, 3, 2, 6, 2, 0), Op(31, 1, 0, 9, 0, 10), Op(25, 4, 3, 7, 3, 2)};
  voice.Voice = &data;
  Start(57, 8);
  std::vector<int16_t> fresh;
  RenderNote(voice, fresh, 6000);

  // This voice plays a different note first, so it has a history when note 57 starts. Equality
  // with the fresh render from the first sample on means KeyOn has to clear the feedback and the
  // phases.
  TFMSound other;
  other.Reset();
  other.Voice = &data;
  other.Note = 30;
  other.Length = 3;
  other.Gate = 5;
  other.KeyOn();
  RenderNote(other, out, 3000);  // leaves feedback and phases somewhere mid-note
  other.Note = 57;
  other.Length = 8;
  other.Gate = 8;
  other.KeyOn();
  RenderNote(other, out, 6000);
  EXPECT_EQ(out, fresh);
}

TEST_F(FMSound, LowestNoteStaysInsideTheTables) {
  for (int16_t detune : {0, -1, -255, -32768, 255, 32767}) {
    voice.Reset();
    voice.Detune = detune;
    Start(0, 2);
    RenderNote(voice, out, 1300);
    // Detuning downwards from the lowest note has no lower table entry to reach, so the step stays
    // that of note 0. For the positive values the note only has to render.
    if (detune <= 0) {
      EXPECT_EQ(voice.Ops[0].OpStep, static_cast<uint32_t>(NoteStep(0))) << detune;
    }
  }
}

TEST_F(FMSound, ChunkedRenderingEqualsOnePieceDuringGlidesAndLfos) {
  data.Algorithm = 4;
  data.Feedback = 3;
  data.Ops = {Op(31, 5, 2, 7, 2, 6), Op(31, 3, 1, 6, 3, 0), Op(29, 5, 2, 7, 1, 12), Op(31, 2, 1, 6, 2, 0)};
  // A piece of 1 << 30 is longer than the note, so it renders in one go and serves as the
  // reference. Glide and LFO state has to carry over each cut; 777 puts the cuts at other places
  // than the player's chunk size does.
  auto play = [&](size_t piece) {
    voice.Reset();
    voice.Voice = &data;
    voice.SetTempo(150);
    voice.VolLFODepth = 2;
    voice.VolLFOHalf = 3;
    voice.VolLFODelay = 1;
    voice.PrevNote = 40;
    voice.Portamento = 12;
    Start(52, 24, 7);
    std::vector<int16_t> s;
    RenderNote(voice, s, 20000, piece);
    return s;
  };
  EXPECT_EQ(play(kChunkSamples), play(1u << 30));
  EXPECT_EQ(play(777), play(1u << 30));
}
