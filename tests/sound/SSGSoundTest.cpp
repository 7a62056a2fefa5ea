/*
 * Checks one TSSGSound voice sample by sample against a small model of its wave: a phase that
 * grows by the note's step, looked up in SSGWave and scaled by an amplitude. A test sets the
 * voice's fields, starts a note through KeyOn, renders it, and compares pitch, level or silence.
 * Times are counted in ticks, which are 626 samples long at the tempo of 120 used by nearly all of
 * these tests.
 */
#include <gtest/gtest.h>

#include "sound/SoundTables.h"
#include "sound/TSSGSound.h"
#include "tests/sound/SoundTestUtil.h"

namespace {

class SSGSound : public ::testing::Test {
 protected:
  void SetUp() override { voice.Reset(); }
  void Start(uint8_t note, uint16_t length, uint8_t gate = 8) { StartNote(voice, note, length, gate); }
  // The expected sample i of a note whose step and amplitude stay fixed.
  static int16_t Expected(int32_t step, int32_t amp, int32_t i) {
    // The phase is advanced before it is read, so sample 0 already sits one step into the wave.
    // Halving it and keeping 16 bits makes one wave 131072 phase units long; the unsigned product
    // may wrap without harm to those bits.
    const uint32_t phase = static_cast<uint32_t>(step) * static_cast<uint32_t>(i + 1);
    return static_cast<int16_t>(SSGWave(static_cast<uint16_t>(phase >> 1)) * amp / 32768);
  }
  TSSGSound voice;
  std::vector<int16_t> out;
};

}  // namespace

TEST_F(SSGSound, PitchFollowsTheNoteStep) {
  for (uint8_t note : {0, 12, 33, 45, 60, 95}) {
    Start(note, 64);  // a whole note at tempo 120: 40064 samples
    ASSERT_EQ(RenderNote(voice, out, 50000), 40064);
    // Samples times step gives the phase travelled, and 131072 of it is one cycle. The rising
    // crossings may differ from this by one, as the note can end inside a cycle.
    const double cycles = 40064.0 * NoteStep(note) / 131072.0;
    EXPECT_NEAR(RisingCrossings(out, 0, 40064), cycles, 1.0) << int(note);
  }
}

TEST_F(SSGSound, FirstSamplesAreExact) {
  Start(45, 16);
  RenderNote(voice, out, 64);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(out[i], Expected(NoteStep(45), 210 * 15, i)) << i;
  // The amplitude is 210 * 15 = 3150, and the division by 32768 cuts the result just below it.
  EXPECT_EQ(PeakIn(out, 0, 64), 3149);  // the loudest SSG sample
}

TEST_F(SSGSound, GateCutsTheSoundAndTheTailIsSilent) {
  const struct {
    uint8_t gate;
    // The gate counts eighths of the note: 7 gives 10016 * 7 / 8 = 8764 sounding samples.
    int32_t sounding;
  } cases[] = {{8, 10016}, {7, 8764}, {4, 5008}, {1, 1252}, {0, 0}};
  for (const auto& c : cases) {
    Start(45, 16, c.gate);  // a quarter note: 10016 samples
    ASSERT_EQ(RenderNote(voice, out, 12000), 10016) << int(c.gate);
    // Looks at the last 40 samples before the cut, because a single sample could be a zero of the
    // wave. Gate 0 is left out, as its window would begin before the buffer.
    if (c.sounding > 0) {
      EXPECT_NE(PeakIn(out, c.sounding - 40, c.sounding), 0);
    }
    EXPECT_TRUE(AllZero(out, c.sounding, out.size())) << int(c.gate);
  }
}

TEST_F(SSGSound, RestsAndSilentNotesOnlyTakeTheirTime) {
  // Notes from 96 up have no pitch, yet they must use up their eight ticks or later notes would
  // come early.
  for (uint8_t note : {96, 120, 255}) {
    Start(note, 8);
    EXPECT_EQ(RenderNote(voice, out, 6000), 8 * 626);
    EXPECT_TRUE(AllZero(out, 0, out.size()));
  }
}

TEST_F(SSGSound, ChunkedRenderingEqualsOnePiece) {
  // Envelope, volume LFO, pitch LFO and gate are all running, and their changes fall on ticks that
  // do not line up with the chunk ends. Any state lost between two Render calls shows up as a
  // difference.
  TSSGEnvelope env{{1, 15, 12, 9, 6, 3}};
  voice.Envelope = &env;
  voice.VolLFODepth = 2;
  voice.VolLFOHalf = 1;
  voice.VolLFODelay = 2;
  voice.PitchLFODepth = 40;
  voice.PitchLFOHalf = 3;
  voice.PitchLFODelay = 1;
  Start(50, 32, 7);
  std::vector<int16_t> whole;
  const int64_t n = RenderNote(voice, whole, 30000);
  voice.Envelope = &env;
  Start(50, 32, 7);
  EXPECT_EQ(RenderNote(voice, out, 30000, kChunkSamples), n);
  EXPECT_EQ(out, whole);
}

TEST_F(SSGSound, EnvelopeStepsAtItsTickLength) {
  TSSGEnvelope env{{2, 15, 8, 4}};  // two ticks a level: 1252 samples
  voice.Envelope = &env;
  Start(45, 16);
  RenderNote(voice, out, 10016);
  const int32_t step = NoteStep(45);
  for (int i = 0; i < 10016; ++i) {
    const int32_t level = i < 1252 ? 15 : (i < 2504 ? 8 : 4);  // the last level holds
    // The same index runs through all three levels, so a level change must not restart the phase.
    ASSERT_EQ(out[i], Expected(step, 210 * level, i)) << i;
  }
}

TEST_F(SSGSound, EnvelopeWithOneValuePlaysAtLevel15) {
  // The one value is the tick length, which leaves no levels to step through; the peak is that of
  // a note without an envelope.
  TSSGEnvelope env{{3}};
  voice.Envelope = &env;
  Start(45, 4);
  RenderNote(voice, out, 2504);
  EXPECT_EQ(PeakIn(out, 0, 2504), 3149);
}

TEST_F(SSGSound, VolumeLfoFlipsAfterItsDelayAndEveryHalfPeriod) {
  voice.Volume = 14;
  voice.VolLFODepth = 3;
  voice.VolLFOHalf = 2;
  voice.VolLFODelay = 1;
  Start(45, 16);
  RenderNote(voice, out, 10016);
  const int32_t step = NoteStep(45);
  for (int i = 0; i < 10016; ++i) {
    // 14 until the delay of one tick, then 15 (17 clamped) and 11 alternately every two ticks.
    int32_t volume = 14;
    // Sample 626 begins the first half period at 15; 1252 samples later, at 1878, the volume turns
    // to 14 - 3 = 11.
    if (i >= 626) volume = ((i - 626) / 1252) % 2 == 0 ? 15 : 11;
    ASSERT_EQ(out[i], Expected(step, SSGCurve(volume) * 15, i)) << i;
  }
}

TEST_F(SSGSound, VolumeLfoAfterTheEnvelopeEndedKeepsItsLastLevel) {
  TSSGEnvelope env{{1, 15, 10}};
  voice.Envelope = &env;
  voice.Volume = 12;
  voice.VolLFODepth = 1;
  voice.VolLFOHalf = 1;
  voice.VolLFODelay = 3;  // flips after the envelope has reached its last level
  Start(45, 8);
  RenderNote(voice, out, 5008);
  // The envelope has held 10 since tick 1. The flips at ticks 3 and 4 change the volume to 13 and
  // 11, and the held level must still be multiplied in.
  EXPECT_EQ(out[3 * 626 + 10], Expected(NoteStep(45), SSGCurve(13) * 10, 3 * 626 + 10));
  EXPECT_EQ(out[4 * 626 + 10], Expected(NoteStep(45), SSGCurve(11) * 10, 4 * 626 + 10));
}

TEST_F(SSGSound, PitchLfoAlternatesTheDetune) {
  voice.PitchLFODepth = 64;
  voice.PitchLFOHalf = 2;
  voice.PitchLFODelay = 1;
  Start(45, 16);
  std::vector<int16_t> buffer(2000);
  // A tick's change takes effect with the first sample after it. After 626 samples the step is
  // still plain, and one more brings the detune; 1 + 1251 samples then complete the half period,
  // and the next one flips the sign.
  voice.Render(buffer.data(), buffer.data() + 626);
  EXPECT_EQ(voice.Step, NoteStep(45));
  voice.Render(buffer.data(), buffer.data() + 1);
  EXPECT_EQ(voice.Step, DetunedStep(45, 64));
  voice.Render(buffer.data(), buffer.data() + 1251);
  EXPECT_EQ(voice.Step, DetunedStep(45, 64));
  voice.Render(buffer.data(), buffer.data() + 1);
  EXPECT_EQ(voice.Step, DetunedStep(45, -64));
}

TEST_F(SSGSound, PortamentoGlidesOneEqualPartATick) {
  voice.Note = 45;
  voice.PrevNote = 33;
  voice.Portamento = 4;
  voice.Length = 16;
  voice.Gate = 8;
  voice.KeyOn();
  const int32_t from = NoteStep(33);
  const int32_t to = NoteStep(45);
  std::vector<int16_t> buffer(700);
  for (int32_t k = 1; k <= 4; ++k) {
    // The first quarter of the glide is applied at the very first sample, so one sample is enough
    // for k = 1; each later part needs a whole tick.
    voice.Render(buffer.data(), buffer.data() + (k == 1 ? 1 : 626));
    EXPECT_EQ(voice.Step, ((4 - k) * from + k * to) / 4) << k;
  }
  EXPECT_EQ(voice.Portamento, 0);  // the glide is over
  EXPECT_EQ(voice.Step, to);
}

TEST_F(SSGSound, GlideAfterARestStartsAtItsTarget) {
  voice.Note = 45;
  // A rest has no pitch to glide from.
  voice.PrevNote = kRestNote;
  voice.Portamento = 4;
  voice.KeyOn();
  EXPECT_EQ(voice.Step, NoteStep(45));
  std::vector<int16_t> buffer(10);
  voice.Render(buffer.data(), buffer.data() + 1);
  EXPECT_EQ(voice.Step, NoteStep(45));
}

TEST_F(SSGSound, HugeLengthsAtTheSlowestTempoDoNotOverflow) {
  voice.SetTempo(1);
  Start(45, 65535, 8);
  // With 65535 ticks, a tick of 32769 samples is already enough to pass INT32_MAX, so the count is
  // held at that limit.
  EXPECT_EQ(voice.SamplesLeft, INT32_MAX);
  EXPECT_GT(voice.GateSamples, 0);
  EXPECT_LE(voice.GateSamples, voice.SamplesLeft);
  voice.Gate = 200;  // a gate above 8 still never outlasts the note
  voice.KeyOn();
  EXPECT_EQ(voice.GateSamples, voice.SamplesLeft);
}
