/*
 * Drives the MIDI player with a fake synthesizer that counts calls and can be told to reach the
 * end, to be unavailable or to fail a pause. The first group tests the player alone: opening,
 * playing, stopping and what Poll does at the end of a file. The second puts the same fake into
 * the game's form and checks the choice between a MIDI file and the MML file of the same name. The
 * last tests use the real synthesizer, where there is one, and the check of the file structure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/AudioOutput.h"
#include "platform/GamePath.h"
#include "platform/MidiSynth.h"
#include "shell/FormFixture.h"
#include "shell/GameFolder.h"
#include "sound/TMMLMusic.h"
#include "sound/TMMLPlay2.h"
#include "sound/TMidiPlay.h"
#include "tools/lib/MidiFile.h"
#include "tools/lib/TempFolder.h"

namespace {

// Kept apart from the fake because the player owns the synthesizer. The test reads the counts here
// and sets the three flags to steer the next calls.
struct FakeLog {
  int Opens = 0, Plays = 0, Pauses = 0, Rewinds = 0, Closes = 0;
  bool End = false;
  bool Usable = true;
  bool PauseFails = false;
};

// Holds the log by reference, so the log has to outlive the player that owns this object. Open
// does the real structure check, which lets a malformed file fail as it should without any sound
// device.
class FakeSynth : public TMidiSynth {
 public:
  explicit FakeSynth(FakeLog& log) : L(log) {}
  bool Available() override { return L.Usable; }
  std::string WhyNot() const override { return "fake"; }
  bool Open(const std::vector<uint8_t>& f) override {
    ++L.Opens;
    return LooksLikeMidiFile(f);
  }
  void Close() override { ++L.Closes; }
  bool Play() override { return ++L.Plays, true; }
  bool Pause() override { return ++L.Pauses, !L.PauseFails; }
  bool Rewind() override {
    // Going back to the start takes the end mark away; otherwise a looping player would find the
    // end again on each Poll.
    L.End = false;
    return ++L.Rewinds, true;
  }
  bool AtEnd() override { return L.End; }
  void Render(int32_t*, int) override {}
  FakeLog& L;
};

class MidiPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder.Write("song.mid", MakeMidiFile({{0, 480, 60}}));
    Folder.Write("other.mid", MakeMidiFile({{0, 480, 64}}));
    Folder.Write("text.mid", "MThd but not really a MIDI file");
  }
  TTempFolder Folder;
  // Declared before Player, so it is built first and destroyed last, as the fake refers to it.
  FakeLog Log;
  std::shared_ptr<THeadlessAudioOutput> Output = std::make_shared<THeadlessAudioOutput>();
  TMidiPlay Player{Output, std::make_unique<FakeSynth>(Log)};
};

TEST_F(MidiPlay, NothingOpenPlaysNothingButStopsAndClosesFine) {
  EXPECT_FALSE(Player.Play(true));
  // Stopping and closing count as done when nothing is open, whereas playing and rewinding need a
  // file. The text file begins with the right four letters but has no valid chunks, so opening it
  // fails and DeviceID stays 0.
  EXPECT_TRUE(Player.Stop());
  EXPECT_TRUE(Player.Close());
  EXPECT_FALSE(Player.Rewind());
  EXPECT_FALSE(Player.Open(Folder.Path() + "/missing.mid"));
  EXPECT_FALSE(Player.Open(Folder.Path() + "/text.mid"));
  EXPECT_EQ(Player.DeviceID, 0u);
}

TEST_F(MidiPlay, PlayTwiceSendsOnceAndStopThenPlayResumes) {
  ASSERT_TRUE(Player.Open(Folder.Path() + "/song.mid"));
  EXPECT_NE(Player.DeviceID, 0u);
  EXPECT_TRUE(Player.Play(true));
  // A second Play while playing succeeds without reaching the synthesizer, so the count stays at
  // 1.
  EXPECT_TRUE(Player.Play(true));
  EXPECT_EQ(Log.Plays, 1);
  EXPECT_TRUE(Player.Stop());
  EXPECT_TRUE(Player.Play(true));
  EXPECT_EQ(Log.Rewinds, 0);  // from where it stopped
  EXPECT_EQ(Log.Plays, 2);
}

TEST_F(MidiPlay, EndOfFileLoopsOrStopsAtTheEnd) {
  ASSERT_TRUE(Player.Open(Folder.Path() + "/song.mid"));
  Player.Play(true);
  Player.Poll();
  EXPECT_EQ(Log.Rewinds, 0);
  Log.End = true;
  // At the end of a looping file, Poll rewinds and plays again, which makes one rewind and a
  // second play. Before the end it does nothing.
  Player.Poll();
  EXPECT_EQ(Log.Rewinds, 1);
  EXPECT_EQ(Log.Plays, 2);
  EXPECT_TRUE(Player.Playing);

  Player.Stop();
  Player.Play(false);
  Log.End = true;
  Player.Poll();
  EXPECT_FALSE(Player.Playing);
  EXPECT_NE(Player.DeviceID, 0u);  // open, stopped at the end
  EXPECT_EQ(Log.Rewinds, 1);
}

TEST_F(MidiPlay, AFailedStopDoesNotKeepLaterFilesFromOpening) {
  ASSERT_TRUE(Player.Open(Folder.Path() + "/song.mid"));
  Player.Play(true);
  Log.PauseFails = true;
  EXPECT_FALSE(Player.Stop());
  // Opening has to get past a pause that failed on the old file, or one failure would silence all
  // music after it.
  EXPECT_TRUE(Player.Open(Folder.Path() + "/other.mid"));
  EXPECT_EQ(Player.FileName, Folder.Path() + "/other.mid");
  Log.PauseFails = false;
  EXPECT_TRUE(Player.Play(true));
}

class MidiFront : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Folder.Write("dat_bgm/town.mid", MakeMidiFile({{0, 480, 60}}));
    Folder.Write("dat_bgm/town.mml", "t120 c");
    // Start has to come before the lines that use Form. The player is replaced last, with one that
    // shares the MML music's output but has the fake behind it.
    Start();
    GameFolder = Folder.Path();
    Form->BGMOn = 1;
    UseMIDI = 1;
    Form->MidiPlayer = std::make_unique<TMidiPlay>(Form->MMLMusic->Device, std::make_unique<FakeSynth>(Log));
  }
  FakeLog Log;
};

TEST_F(MidiFront, MidiFilePlaysOnTheNextFrameAndTheSameNameStartsAgain) {
  // The name has no extension, and both town.mid and town.mml exist, so the result shows which of
  // the two was preferred. Opening happens at once; playing is checked after the next frame.
  Form->PlayBGM("\\dat_bgm\\town", false);
  EXPECT_EQ(Form->MidiActive, 1);
  EXPECT_EQ(Form->BGMLoaded, 0);
  Frame();
  EXPECT_TRUE(Form->MidiPlayer->Playing);
  EXPECT_TRUE(Form->MidiPlayer->Loop);
  const int opens = Log.Opens;
  Form->PlayBGM("\\dat_bgm\\town", false);  // MIDI is never "loaded": it opens again from the start
  EXPECT_EQ(Log.Opens, opens + 1);
}

TEST_F(MidiFront, UnavailableMidiPlaysTheMMLFileInstead) {
  // Set before PlayBGM, since the choice between the two files is made in that call.
  Log.Usable = false;
  Form->PlayBGM("\\dat_bgm\\town", false);
  EXPECT_EQ(Form->MidiActive, 0);
  EXPECT_EQ(Form->BGMLoaded, 1);
  Frame();
  EXPECT_TRUE(Form->MMLMusic->IsPlaying());
}

TEST(MidiSynthesizer, RendersASmallFileAudiblyWhenASoundFontIsInstalled) {
  auto synth = CreateMidiSynth();
  if (!synth->Available()) GTEST_SKIP() << synth->WhyNot();
  TTempFolder t;
  t.Write("a.mid", MakeMidiFile({{0, 960, 60}, {0, 960, 64}, {0, 960, 67}}, 120, 0));
  auto output = std::make_shared<THeadlessAudioOutput>();
  output->Capture = true;
  TMidiPlay player(output, std::move(synth));
  ASSERT_TRUE(player.Open(t.Path() + "/a.mid"));
  ASSERT_TRUE(player.Play(false));
  output->AdvanceSamples(KSoundRate / 2);
  int peak = 0;
  for (int16_t s : output->Captured) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 200);
  // Played to its end (one second of notes), the file stops without looping.
  for (int i = 0; i < 40 && player.Playing; ++i) {
    output->AdvanceSamples(KSoundRate / 8);
    player.Poll();
  }
  EXPECT_FALSE(player.Playing);
}

TEST(MidiSynthesizer, ChunkStructureCheck) {
  const std::string good = MakeMidiFile({{0, 10, 60}});
  EXPECT_TRUE(LooksLikeMidiFile(std::vector<uint8_t>(good.begin(), good.end())));
  // Three bytes fewer leave the track chunk shorter than its stated length.
  std::string cut = good.substr(0, good.size() - 3);
  EXPECT_FALSE(LooksLikeMidiFile(std::vector<uint8_t>(cut.begin(), cut.end())));
  std::string huge = good;
  // The header chunk takes 14 bytes and the track's name 4 more, so its big-endian length fills
  // bytes 18 to 21. Raising the lowest byte to 127 claims more data than this one-note file has.
  huge[21] = '\x7F';  // a track length past the end
  EXPECT_FALSE(LooksLikeMidiFile(std::vector<uint8_t>(huge.begin(), huge.end())));
  EXPECT_FALSE(LooksLikeMidiFile({}));
}

}  // namespace
