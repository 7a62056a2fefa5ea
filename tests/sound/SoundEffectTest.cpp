/*
 * Follows a sound effect from its text to its samples. TSoundBank turns the text into numbered
 * records, TSoundEffect renders one record, and TEffectPlayer and TDramSound go along chains of
 * records for effects and drums. A record advances its tone, volume and noise parameters once
 * every 367 samples, which is where most of the expected positions come from. Noise draws on a
 * process-wide sequence, so the fixture sets it before each test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "sound/NoiseSequence.h"
#include "sound/SoundTables.h"
#include "sound/TDramSound.h"
#include "sound/TEffectPlayer.h"
#include "sound/TSoundBank.h"
#include "sound/TSoundEffect.h"
#include "tests/sound/SoundTestUtil.h"

namespace {

class SoundEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    savedNoise = NoiseState();
    // A known start state makes noise repeatable whichever tests ran before.
    NoiseState() = TNoiseState{0, 1, 0};
  }
  void TearDown() override { NoiseState() = savedNoise; }
  // A failed load ends this helper but not the test that called it.
  void Load(const std::string& text) { ASSERT_TRUE(bank.LoadSoundFromMemory(text.data(), text.size())); }
  // Renders record n alone into a buffer of size samples filled with marker, which stays where
  // the record wrote nothing.
  int64_t RenderRecord(int32_t n, size_t size, int16_t marker = 0) {
    out.assign(size, marker);
    effect.Start(bank.Sound(n));
    // The result is the number of samples written. With a size shorter than the record, rendering
    // stops in the middle and the effect's fields show the state at that point.
    return effect.Render(out.data(), out.data() + size) - out.data();
  }
  TSoundBank bank;
  TSoundEffect effect;
  std::vector<int16_t> out;
  TNoiseState savedNoise;
};

// Effect 3 lasts 30 steps with a steady period of 100 and a steady volume of 15.
const char* const kTone3 =
    "SOUND:@3,30,1,1\n"
    "TONE1:100,0,30,1\n"
    "VOL1:15,0,30,1\n";

}  // namespace

TEST_F(SoundEffect, SquareToneAtThePeriodsPitch) {
  Load(kTone3);
  ASSERT_EQ(bank.FirstSound(3), 1);
  ASSERT_EQ(RenderRecord(1, 20000), 30 * 367);
  // The divisor is twice the period plus one: 743032 / 201 is 3696.7, cut to 3696.
  EXPECT_EQ(effect.ToneStep[0], 3696u);  // 743032 div 201
  // Level 15 is 210 on the curve, times 16. The wave swings by twice this amplitude, which gives
  // the 6720 below.
  EXPECT_EQ(effect.Amp[0], 3360);
  // A square of about 1243.5 Hz between -6720 and +6720, edges smoothed over five samples.
  EXPECT_NEAR(RisingCrossings(out, 0, 11010), 11010.0 * 3696 / 65536, 1.0);
  const int16_t first[] = {-6720, -6720, -6720, -6720, -6720, -6720, -6720, -6720,
                           -6456, -5066, -524,  4592,  6326,  6720,  6720,  6720};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], first[i]) << i;
  EXPECT_EQ(PeakIn(out, 0, 11010), 6720);
}

TEST_F(SoundEffect, RecordLastsLengthSteps) {
  Load("SOUND:@0,2,1,1\nTONE1:60,0,5,1\nVOL1:12,0,1,1\n");
  EXPECT_EQ(RenderRecord(1, 1000, 777), 734);
  EXPECT_NE(out[733], 777);
  for (size_t i = 734; i < out.size(); ++i) ASSERT_EQ(out[i], 777) << i;  // nothing written after
  // In chunks the record stops at the chunk's end and goes on in the next.
  out.assign(1000, 0);
  effect.Start(bank.Sound(1));
  // A returned pointer equal to the chunk's end means the chunk is full; one before it marks where
  // the record ended. Once the record is over, a further call writes nothing and returns its
  // start.
  EXPECT_EQ(effect.Render(out.data(), out.data() + 500), out.data() + 500);
  EXPECT_EQ(effect.Render(out.data() + 500, out.data() + 1000), out.data() + 734);
  EXPECT_EQ(effect.Render(out.data() + 734, out.data() + 1000), out.data() + 734);
}

TEST_F(SoundEffect, ToneSweepHoldsOrRepeats) {
  const struct {
    const char* tone;
    int32_t step;  // parameter steps done
    int32_t period;
  } cases[] = {
      {"TONE1:100,-50,10,1", 0, 100},  {"TONE1:100,-50,10,1", 1, 95},  {"TONE1:100,-50,10,1", 10, 50},
      {"TONE1:100,-50,10,1", 11, 50},  {"TONE1:100,-50,10,1", 25, 50}, {"TONE1:100,-50,10,0", 10, 50},
      {"TONE1:100,-50,10,0", 11, 100}, {"TONE1:100,-50,10,0", 12, 95}, {"TONE1:100,-50,10,0", 22, 100},
      {"TONE1:10,-30,2,1", 2, 0},  // negative periods become 0
  };
  // The period moves by sweep / steps, here -50 / 10 = -5 a step. With a last field of 1 it stays
  // at 50 after step 10; with 0, step 11 goes back to 100, so a round takes 11 steps.
  for (const auto& c : cases) {
    Load(std::string("SOUND:@1,40,1,1\n") + c.tone + "\nVOL1:15,0,1,1\n");
    // Rendering exactly 367 samples per step leaves the effect right after that step; for step 0
    // the buffer is empty and the start value is seen.
    RenderRecord(1, static_cast<size_t>(367 * c.step));
    // Periods are kept with 16 fraction bits, hence the factor 65536.
    EXPECT_EQ(effect.Period[0], c.period * 65536) << c.tone << " step " << c.step;
  }
}

TEST_F(SoundEffect, VolumeFadesStepByStepAndHolds) {
  Load("SOUND:@1,20,1,1\nTONE1:100,0,20,1\nVOL1:15,-15,15,1\n");
  // The volume falls by 15 / 15 = 1 level a step, reaches 0 at step 15 and stays there for the
  // remaining steps.
  for (int32_t k = 0; k <= 18; ++k) {
    RenderRecord(1, static_cast<size_t>(367 * k));
    const int32_t level = k <= 15 ? 15 - k : 0;
    EXPECT_EQ(effect.Amp[0], SSGCurve(level) * 16) << k;
    EXPECT_EQ(effect.VolLevel[0], level * 256) << k;
  }
  // The new level sounds from the sample on which its step falls.
  RenderRecord(1, 2000);
  EXPECT_EQ(PeakIn(out, 0, 366), 6720);
  // The first step falls on sample 366, the 367th one, so the first window ends just before it. A
  // level's peak is its curve value times 32, twice the amplitude.
  EXPECT_EQ(PeakIn(out, 366, 733), SSGCurve(14) * 32);
}

TEST_F(SoundEffect, VolumeBetweenCurveEntriesBlendsByTheLowBits) {
  // From level 4 up by 3/2 a step: 8.8 levels 4.0, 5.5 (low bits 0: no blend), ...
  Load("SOUND:@1,10,1,1\nTONE1:100,0,10,1\nVOL1:4,3,2,1\n");
  RenderRecord(1, 367);
  // A rise of 3/2 is 384 in 1/256 levels: 1024 + 384 = 1408, or level 5.5. Its low three bits are
  // 0, so the amplitude is that of level 5 alone.
  EXPECT_EQ(effect.VolLevel[0], 4 * 256 + 384);
  EXPECT_EQ(effect.Amp[0], SSGCurve(5) * 16);
  Load("SOUND:@1,10,1,1\nTONE1:100,0,10,1\nVOL1:15,1,3,1\n");  // 15 + 85/256: blends with the top
  RenderRecord(1, 367);
  EXPECT_EQ(effect.VolLevel[0], 15 * 256 + 85);
  // The low three bits of 85 are 5, so three eighths of level 15 mix with five eighths of the next
  // entry. Above 15 the curve holds 210, and the sum is again 3360.
  EXPECT_EQ(effect.Amp[0], ((8 - 5) * 210 + 5 * 210) * 2);
}

TEST_F(SoundEffect, NoiseAloneGivesPlusOrMinusTheAmplitude) {
  // The record has a volume but no TONE line, so the output is shaped by noise alone. The buffer
  // is longer than the 3670 samples, which lets the returned count prove where the record ends.
  Load("SOUND:@1,10,1,1\nVOL1:15,0,1,1\nNOISE:1,10,0,1,1\n");
  ASSERT_EQ(RenderRecord(1, 5000), 3670);
  int32_t high = 0;
  int32_t low = 0;
  for (int i = 0; i < 3670; ++i) {
    // Each comparison adds 1 or 0, counting the samples at either extreme.
    high += out[i] == 6720;
    low += out[i] == -6720;
  }
  EXPECT_GT(high, 100);
  EXPECT_GT(low, 100);
  EXPECT_EQ(PeakIn(out, 0, 3670), 6720);
  EXPECT_GT(RisingCrossings(out, 0, 3670), 40);
}

TEST_F(SoundEffect, NoiseFollowsTheSharedSequence) {
  Load("SOUND:@1,10,1,1\nVOL1:15,0,1,1\nNOISE:1,3,0,1,1\n");
  NoiseState() = TNoiseState{40, 3, 7};
  RenderRecord(1, 3670);
  const std::vector<int16_t> first = out;
  const TNoiseState after = NoiseState();
  // Goes back to the same state of the sequence; without this the second rendering would carry on
  // from where the first left it and sound different.
  NoiseState() = TNoiseState{40, 3, 7};
  RenderRecord(1, 3670);
  EXPECT_EQ(out, first);
  EXPECT_EQ(NoiseState().Position, after.Position);
  // Starting takes the first interval from the sequence.
  NoiseState() = TNoiseState{40, 3, 7};
  effect.Start(bank.Sound(1));
  EXPECT_EQ(effect.NoiseCounter, kNoiseIntervals[40]);
  // One interval was drawn: the position moved by the step, 40 + 3.
  EXPECT_EQ(NoiseState().Position, 43);
}

TEST_F(SoundEffect, EdgeStateStartsAfreshWithEachRecord) {
  Load(kTone3);
  RenderRecord(1, 367 * 30);
  const std::vector<int16_t> fresh = out;
  effect.Start(bank.Sound(1));
  out.assign(10, 0);
  effect.Render(out.data(), out.data() + 10);  // stops just after an edge
  // The output was left high in the middle of a wave. A new Start has to clear this, or the
  // smoothing of the first samples would begin from the old edge.
  ASSERT_EQ(effect.LastOut[0], 1);
  effect.Start(bank.Sound(1));
  out.assign(367 * 30, 0);
  effect.Render(out.data(), out.data() + out.size());
  EXPECT_EQ(out, fresh);
}

TEST_F(SoundEffect, PlaySoundFollowsATwoRecordChain) {
  Load(
      "SOUND:@5,2,1,1\nTONE1:100,0,2,1\nVOL1:15,0,1,1\n"
      "SOUND:3,1,1\nTONE2:40,0,3,1\nVOL2:10,0,1,1\n");
  ASSERT_EQ(bank.FirstSound(5), 1);
  ASSERT_EQ(bank.Sound(1).Next, 2);
  std::vector<int16_t> expected(kChunkSamples, 0);
  // Builds the expected chunk by hand, one record after the other: 2 * 367 = 734 samples, then 3 *
  // 367 = 1101, and silence up to the chunk's end.
  effect.Start(bank.Sound(1));
  ASSERT_EQ(effect.Render(expected.data(), expected.data() + 734), expected.data() + 734);
  effect.Start(bank.Sound(2));
  ASSERT_EQ(effect.Render(expected.data() + 734, expected.data() + kChunkSamples),
            expected.data() + 734 + 1101);

  // The player must begin with the sequence in the state the hand-made rendering began with.
  NoiseState() = TNoiseState{0, 1, 0};
  TEffectPlayer player(bank);
  ASSERT_TRUE(player.PlaySound(5));
  // The filler 123 would survive in the chunk if the player did not write silence behind the
  // chain's end.
  std::vector<int16_t> chunk(kChunkSamples, 123);
  player.RenderSoundChunk(chunk.data());
  EXPECT_EQ(chunk, expected);
  EXPECT_FALSE(player.SEGenerating);
  player.RenderSoundChunk(chunk.data());
  EXPECT_TRUE(AllZero(chunk, 0, chunk.size()));
}

TEST_F(SoundEffect, ChainLongerThanAChunkGoesOnInTheNext) {
  Load("SOUND:@2,5,1,1\nTONE1:100,0,5,1\nVOL1:15,0,1,1\nSOUND:5,1,1\nTONE1:50,0,5,1\nVOL1:15,0,1,1\n");
  TEffectPlayer player(bank);
  ASSERT_TRUE(player.PlaySound(2));
  std::vector<int16_t> chunk(kChunkSamples);
  player.RenderSoundChunk(chunk.data());
  EXPECT_TRUE(player.SEGenerating);
  // CurSound is a record number, not an effect number: the second record of effect 2 had already
  // begun in the first chunk.
  EXPECT_EQ(player.CurSound, 2);
  player.RenderSoundChunk(chunk.data());
  EXPECT_FALSE(player.SEGenerating);
  // 10 * 367 = 3670 samples in all: 914 of them in the second chunk.
  EXPECT_NE(chunk[913], 0);
  EXPECT_TRUE(AllZero(chunk, 914, chunk.size()));
}

TEST_F(SoundEffect, PlaySoundNumbering) {
  Load(
      "SOUND:@1,0,1,1\nSOUND:4,1,1\nTONE1:100,0,4,1\nVOL1:15,0,1,1\n"
      "SOUND:@2,0,1,1\n"
      "SOUND:@63,3,1,1\nTONE1:80,0,3,1\nVOL1:15,0,1,1\n");
  TEffectPlayer player(bank);
  // Records are numbered in file order across effects: effect 1 has records 1 and 2, effect 2 has
  // record 3 and effect 63 has record 4.
  EXPECT_TRUE(player.PlaySound(1));
  EXPECT_EQ(player.CurSound, 2);  // the record of length 0 is passed over
  EXPECT_FALSE(player.PlaySound(64));
  EXPECT_TRUE(player.SEGenerating);   // a number above 63 leaves the playing effect alone
  EXPECT_FALSE(player.PlaySound(2));  // only a record of length 0
  EXPECT_FALSE(player.SEGenerating);  // ... after the previous effect was stopped
  EXPECT_FALSE(player.PlaySound(0));  // no such effect
  EXPECT_TRUE(player.PlaySound(63));
  EXPECT_EQ(player.CurSound, 4);
  EXPECT_TRUE(player.StopSound());
  EXPECT_FALSE(player.SEGenerating);
}

TEST_F(SoundEffect, DrumsPlayEffectsAtHalfLevelAndAreCutByTheNextNote) {
  Load(kTone3);
  // This load replaces the one before it. The effect in kTone3 takes record 1, so drum 2's effect
  // is record 2, telling the two numberings apart.
  Load(std::string(kTone3) + "SOUND:@2,30,1,1\nTONE1:100,0,30,1\nVOL1:15,0,30,1\n");
  TDramSound drum(bank);
  drum.Reset();
  drum.Note = 2;    // the drum of the letter C
  drum.Length = 4;  // 2504 samples, shorter than the effect's 11010
  drum.KeyOn();
  EXPECT_EQ(drum.CurRecord, 2);
  std::vector<int16_t> s(3000, 0);
  EXPECT_EQ(drum.Render(s.data(), s.data() + s.size()), s.data() + 2504);
  EXPECT_EQ(PeakIn(s, 0, 2504), 3360);  // half of the effect's 6720
  // The effect's first sample is -6720, halved here.
  EXPECT_EQ(s[0], -3360);
  EXPECT_TRUE(AllZero(s, 2504, s.size()));
  // A rest cuts what still sounds.
  drum.Note = kRestNote;
  drum.KeyOn();
  s.assign(3000, 0);
  // The rest keeps the length of four ticks and fills them with silence.
  EXPECT_EQ(drum.Render(s.data(), s.data() + s.size()), s.data() + 2504);
  EXPECT_TRUE(AllZero(s, 0, s.size()));
}

TEST_F(SoundEffect, DrumsFollowChainsAndStaySilentWithoutAnEffect) {
  Load("SOUND:@6,2,1,1\nTONE1:100,0,2,1\nVOL1:15,0,1,1\nSOUND:2,1,1\nTONE1:50,0,2,1\nVOL1:15,0,1,1\n");
  TDramSound drum(bank);
  drum.Reset();
  drum.Note = 6;
  drum.Length = 8;  // 5008 samples
  drum.KeyOn();
  std::vector<int16_t> s(kChunkSamples, 0);
  EXPECT_EQ(drum.Render(s.data(), s.data() + s.size()), s.data() + kChunkSamples);
  // Two records of two steps each give 4 * 367 = 1468 samples, the last at index 1467.
  EXPECT_NE(s[1467], 0);
  EXPECT_TRUE(AllZero(s, 1468, s.size()));
  // The chain has run out, but the note has not: the next call still fills silence up to its
  // 5008th sample.
  EXPECT_EQ(drum.CurRecord, 0);
  EXPECT_EQ(drum.Render(s.data(), s.data() + s.size()), s.data() + (5008 - kChunkSamples));
  // Effect 6 is the only one loaded, so these notes find no record, and starting them also leaves
  // none behind from the drum before.
  for (uint8_t note : {0, 9, 10, 96, 255}) {
    drum.Note = note;
    drum.KeyOn();
    EXPECT_EQ(drum.CurRecord, 0) << int(note);
  }
}
