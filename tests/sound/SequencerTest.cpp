/*
 * Feeds song text to TMMLSong and follows how TMusicRenderer plays it. The first tests advance one
 * channel with StepChannel and read the note it leaves in the channel's device; the later ones
 * render whole chunks and look for sound and silence at computed sample positions. Loading a song
 * and resetting the channels belong together, as the channels must start over on the new text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "sound/TMusicRenderer.h"
#include "tests/sound/SoundTestUtil.h"

namespace {

class Sequencer : public ::testing::Test {
 protected:
  void Compile(const std::string& text) {
    // The song object is refilled in place, and the channels are reset afterwards so that they
    // begin at the new song's first line.
    song.LoadMMLFromMemory(text.data(), text.size());
    renderer.ResetChannels();
  }
  struct Step {
    uint8_t result;
    uint8_t note;
    uint16_t length;
    uint8_t gate;
  };
  // Advances channel c by one step and copies the note fields. A step that gives no note leaves
  // them as they were, so they may still describe the previous note.
  Step Next(int c) {
    const uint8_t r = renderer.StepChannel(c);
    const TSoundDevice& v = renderer.Device(c);
    return {r, v.Note, v.Length, v.Gate};
  }
  // Renders n chunks of the song into one buffer.
  std::vector<int16_t> Render(int chunks) {
    std::vector<int16_t> out(static_cast<size_t>(chunks) * kChunkSamples);
    for (int i = 0; i < chunks; ++i)
      renderer.RenderMusicChunk(out.data() + static_cast<size_t>(i) * kChunkSamples);
    return out;
  }
  TMMLSong song;
  TSoundBank sounds;
  // Built from song and sounds, and therefore declared after them.
  TMusicRenderer renderer{song, sounds};
};

}  // namespace

TEST_F(Sequencer, NotesTiesAndTheEndOfALine) {
  Compile("1:T120O4L8CD&DE\n");
  const struct {
    uint8_t result, note;
    uint16_t length;
    uint8_t gate;
  } expected[] = {{0, 36, 8, 7}, {0, 38, 16, 7}, {0, 40, 8, 7}, {3, 40, 8, 7}};
  // L8 is eight ticks. The tie joins the two Ds into one note of 16, and the last step returns 3
  // at the end of the line with E's fields still in place.
  for (const auto& e : expected) {
    const Step s = Next(1);
    EXPECT_EQ(s.result, e.result);
    EXPECT_EQ(s.note, e.note);
    EXPECT_EQ(s.length, e.length);
    EXPECT_EQ(s.gate, e.gate);
  }
  EXPECT_EQ(renderer.Device(1).SamplesPerTick, 626);
}

TEST_F(Sequencer, TieToAnotherNoteOrARest) {
  Compile("1:T120C8&E8\n2:T120C8&R8\n");
  Step s = Next(1);
  EXPECT_EQ(s.note, 36);
  // Tied to a different pitch, C stays a note of its own, but its gate rises from the usual 7 to
  // 8, leaving no gap before E.
  EXPECT_EQ(s.gate, 8);  // legato
  EXPECT_EQ(s.length, 8);
  s = Next(1);
  EXPECT_EQ(s.note, 40);
  EXPECT_EQ(s.length, 8);
  s = Next(2);
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(s.note, kRestNote);  // the rest replaces the pending C
  EXPECT_EQ(s.length, 8);
}

TEST_F(Sequencer, WithoutTempoTheNoteWaits) {
  Compile("1:CD\n");
  EXPECT_EQ(Next(1).result, kStepNoTempo);
  EXPECT_EQ(Next(1).result, kStepNoTempo);  // the note was not consumed
  // Marking the tempo as set is enough to let the waiting C through.
  renderer.Channels[1].TempoSet = true;
  const Step s = Next(1);
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(s.note, 36);
}

TEST_F(Sequencer, LoopsOctavesAndDrums) {
  Compile("1:T120{3C}D\n2:T120{C}\n3:T120{V10}\n4:T120O9C O0C O8>C <<C\nD:T120ABCDEFGE#\n");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Next(1).note, 36) << i;
  EXPECT_EQ(Next(1).note, 38);
  EXPECT_EQ(Next(1).result, kStepSync);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Next(2).note, 36) << i;  // for ever
  EXPECT_EQ(Next(3).result, kStepStuck);                          // an endless loop without a note
  // Octaves are held between 1 and 8: O9 plays as O8 (84), O0 as O1 (0), and > at O8 changes
  // nothing. The two < then go down to 60.
  for (uint8_t note : {84, 0, 84, 60}) EXPECT_EQ(Next(4).note, note);
  // In the drum line the letters A to G are the numbers 0 to 6, and a sharp adds one, so E# is 5.
  for (uint8_t drum : {0, 1, 2, 3, 4, 5, 6, 5}) EXPECT_EQ(Next(0).note, drum);
}

TEST_F(Sequencer, MacrosNestAtMost16Deep) {
  Compile("STR:$A$=C$A$\n1:T120$A$D\n");
  // The macro calls itself after each C. The call that would go deeper than 16 is passed over, and
  // the line goes on with D.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Next(1).note, 36) << i;
  EXPECT_EQ(Next(1).note, 38);
  EXPECT_EQ(Next(1).result, kStepSync);
}

TEST_F(Sequencer, EndlessLoopOfEmptyMacroCallsGivesUp) {
  Compile("STR:$E$=V10\n1:T120{0$E$}\n");
  // The loop has no end and its macro only sets a volume, so no step could ever yield a note; the
  // channel reports that it is stuck.
  EXPECT_EQ(Next(1).result, kStepStuck);
}

TEST_F(Sequencer, ChannelSettingsSurviveItsRestart) {
  Compile("1:T120C\n->O5\n");
  EXPECT_EQ(Next(1).note, 36);
  EXPECT_EQ(Next(1).result, kStepSync);
  EXPECT_EQ(Next(1).result, kStepSync);  // O5, end of line
  EXPECT_EQ(Next(1).note, 48);           // back at the start, still in octave 5
}

TEST_F(Sequencer, NoteLengthsAndTempoGiveSampleCounts) {
  Compile("4:T120O4A4R4\n");
  const std::vector<int16_t> out = Render(8);
  // A quarter at tempo 120 is 10016 samples, 7/8 of it sounding.
  EXPECT_NEAR(RisingCrossings(out, 0, 8764), 8764.0 * NoteStep(45) / 131072.0, 1.0);
  EXPECT_NE(PeakIn(out, 8700, 8764), 0);
  EXPECT_TRUE(AllZero(out, 8764, 20032));
  EXPECT_NE(PeakIn(out, 20032, 20100), 0);  // the line starts again
}

TEST_F(Sequencer, ChannelsWithoutTempoTakeTheSongTempo) {
  Compile("1:T150R\n4:C\n");
  Render(1);
  // Channel 1 holds nothing but a rest, yet its T150 counts for channel 4 within the first chunk.
  EXPECT_EQ(renderer.Device(4).SamplesPerTick, TempoSamplesPerTick(150));
}

TEST_F(Sequencer, LoopsRepeatTheRightNumberOfTimes) {
  Compile("4:T120{3A8R8}R1\n");
  const std::vector<int16_t> out = Render(30);
  // Three notes of 5008 samples every 10016, then a whole rest, then the line again.
  EXPECT_NE(PeakIn(out, 0, 100), 0);
  EXPECT_NE(PeakIn(out, 10016, 10100), 0);
  EXPECT_NE(PeakIn(out, 20032, 20100), 0);
  // The third note starts at 20032 and sounds for 7/8 of 5008, which is 4382 samples. The loop
  // ends at 30048, and the whole rest adds 64 * 626 = 40064.
  EXPECT_TRUE(AllZero(out, 20032 + 4382, 30048 + 40064));
  EXPECT_NE(PeakIn(out, 30048 + 40064, 30048 + 40064 + 100), 0);
}

TEST_F(Sequencer, SyncPointsHoldChannelsTogether) {
  // The drum channel has no effects and stays silent; its quarter notes hold channel 4 back.
  Compile("D:T120C4\n->C4\n4:T120A8\n->A8\n");
  const std::vector<int16_t> out = Render(6);
  // The eighth note sounds for 4382 of its 5008 samples; the channel then idles until the drums'
  // quarter note ends at 10016.
  EXPECT_NE(PeakIn(out, 4300, 4382), 0);
  EXPECT_TRUE(AllZero(out, 4382, 10016));  // waits for the drums' first line to end
  EXPECT_NE(PeakIn(out, 10016, 10100), 0);
}

TEST_F(Sequencer, SameSongRendersTheSameBytes) {
  Compile(
      "SOUND:@1\nLFO:0,0,0,5,6\nOP1:31,5,2,6,3,10,1,2,0,0\nOP2:28,4,1,7,2,0,0,1,0,0\n"
      "OP3:31,3,2,5,1,20,2,3,0,0\nOP4:25,6,2,8,4,4,3,1,0,0\nSSGENV:@1,1,15,13,11,9\n"
      "1:T132@1V13O4L8{2CDEFG&G4}P4>C<I20,2,1E\n4:@1O5U3,2,1L16{4CEGB}\n5:P3O3C2D2\nD:L8CDCDEFGA\n");
  const std::vector<int16_t> first = Render(24);
  // Anything a channel kept from the first 24 chunks would make the second rendering differ. The
  // peak check below rules out two silent buffers passing as equal.
  renderer.ResetChannels();
  EXPECT_EQ(Render(24), first);
  EXPECT_NE(PeakIn(first, 0, first.size()), 0);
}

TEST_F(Sequencer, SongsThatCanNeverSoundReturnQuickly) {
  // Covers lines without notes, an undefined macro, endless loops with no note in them and a macro
  // that calls itself. The last song calls that macro twice per pass of an endless loop, so work
  // has to be bounded across nested calls as well.
  for (const char* text : {"1:T120\n", "1:T120$NONE$\n", "STR:$E$=V1\n1:T120{0$E$}\n", "1:T120\n2:{0}\n4:\n",
                           "STR:$E$=V1$E$\n1:T120{0$E$$E$}\n"}) {
    Compile(text);
    const auto before = std::chrono::steady_clock::now();
    const std::vector<int16_t> out = Render(4);
    // Twenty seconds is a guard against a loop that hardly ends, not a measure of speed.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20)) << text;
    EXPECT_TRUE(AllZero(out, 0, out.size())) << text;
  }
}
