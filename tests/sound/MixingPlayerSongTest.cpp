/*
 * Checks that music streamed through the player's buffer reaches the output unchanged. A headless
 * device captures what would be heard, while Offline renders the same song straight from the mixer
 * as the reference. Both start at the song's first sample, so the two can be compared index by
 * index, with an effect or a volume change as the only difference allowed. A further test runs the
 * game itself and finds its music in the recorded WAV, and the last one checks how file names
 * select the kind of data to load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/AudioOutput.h"
#include "platform/GamePath.h"
#include "shell/FormFixture.h"
#include "shell/GameFolder.h"
#include "sound/TMMLPlay2.h"
#include "tools/lib/TempFolder.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

const char* const KSong =
    "1:T120V12O4L8CDEFGAB>C<BAGFEDC\n"
    "2:T120V12O3L4CEGECEGE\n"
    "4:T120V12O5L16CEGCEGCEGCEGCEGCEGCEGCEG\n";

const char* const KEffects = "SOUND:@1,20,1,1\nTONE1:300,100,20,1\nVOL1:15,0,20,1\n";

// The music the player would render from its start, without any sound output.
std::vector<int16_t> Offline(const char* song, int chunks) {
  // This player gets no output device. ResetChannels puts the song at its start, and each chunk is
  // copied out before the next call renders into the same place.
  TMMLPlay2 p;
  p.LoadMMLFromMemory(song, static_cast<int>(std::strlen(song)));
  p.ResetChannels();
  std::vector<int16_t> out;
  for (int i = 0; i < chunks; ++i) {
    p.RenderMusicChunk();
    out.insert(out.end(), p.Chunk.begin(), p.Chunk.end());
  }
  return out;
}

class MixingPlayerSong : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capturing is switched on before anything plays, so index 0 of the capture is the first
    // sample of the song.
    Output->Capture = true;
    Player.SetDirectSound(Output);
    ASSERT_TRUE(Player.LoadMMLFromMemory(KSong, static_cast<int>(std::strlen(KSong))));
  }
  // Frames of the loop: 28 ms of playing, then the frame's refill.
  void RunFrames(int n) {
    // The order is that of the game loop: the device uses up queued sound first, then Update fills
    // the space that became free. If the refill fell behind, the capture would no longer match the
    // reference.
    for (int i = 0; i < n; ++i) {
      Output->AdvanceMilliseconds(28);
      Player.Update(1, 3);
    }
  }
  std::shared_ptr<THeadlessAudioOutput> Output = std::make_shared<THeadlessAudioOutput>();
  TMMLPlay2 Player;
};

TEST_F(MixingPlayerSong, WhatTheDevicePlaysIsTheOfflineRender) {
  ASSERT_TRUE(Player.Play());
  // 108 frames of 28 ms are 3.024 seconds, which is why the capture may be compared with a minimum
  // just under three seconds.
  RunFrames(36 * 3);  // three seconds, paced a frame at a time
  const std::vector<int16_t> reference = Offline(KSong, 40);
  ASSERT_GE(Output->Captured.size(), static_cast<size_t>(3 * KSoundRate - 100));
  ASSERT_LE(Output->Captured.size(), reference.size());
  EXPECT_TRUE(std::equal(Output->Captured.begin(), Output->Captured.end(), reference.begin()));
  EXPECT_NE(*std::max_element(Output->Captured.begin(), Output->Captured.end()), 0);
  // Never more than four seconds are queued, and never fewer than the refill keeps ahead.
  const int32_t queued = KBGMBufferBytes - Player.BGMFree;
  EXPECT_GT(queued, KChunkBytes);
  EXPECT_LE(queued, KBGMBufferBytes);
}

TEST_F(MixingPlayerSong, AnEffectMixesOverTheMusicAndStopSoundEndsIt) {
  ASSERT_TRUE(Player.LoadSoundFromMemory(KEffects, static_cast<int>(std::strlen(KEffects))));
  Player.Play();
  RunFrames(18);
  const size_t start = Output->Captured.size();
  ASSERT_TRUE(Player.PlaySound(1));
  RunFrames(18);
  const std::vector<int16_t> music = Offline(KSong, 20);
  int differing = 0;
  // The music keeps its position while the effect sounds, so the same index in the reference holds
  // the music alone and a difference can only come from the effect.
  for (size_t i = start; i < Output->Captured.size(); ++i) differing += Output->Captured[i] != music[i];
  EXPECT_GT(differing, 1000);  // the effect is heard over the music
  Player.StopSound();
  const size_t stopped = Output->Captured.size();
  RunFrames(9);
  // After StopSound each sample has to equal the music again, without a tail of the effect and
  // without a shift in time.
  for (size_t i = stopped; i < Output->Captured.size(); ++i) ASSERT_EQ(Output->Captured[i], music[i]) << i;
}

TEST_F(MixingPlayerSong, TheMusicVolumeScalesWhatIsPlayed) {
  // The volume is in hundredths of a decibel: -2000 is -20 dB, and 10 to the power of -20/20 is
  // 0.1. It is set before Play so that it applies from the first sample.
  Player.SetBGMVolume(-2000);  // a tenth of the amplitude
  Player.Play();
  RunFrames(36);
  const std::vector<int16_t> reference = Offline(KSong, 10);
  for (size_t i = 0; i < Output->Captured.size(); i += 97)
    EXPECT_NEAR(Output->Captured[i], reference[i] / 10.0, 1.0) << i;
}

TEST_F(MixingPlayerSong, CompiledWhileStoppedThenContinuedStartsFromTheBeginning) {
  // A song loaded while nothing plays waits as pending. Continue then has no old position to
  // resume from and begins at the first sample.
  EXPECT_TRUE(Player.Pending);
  EXPECT_TRUE(Player.Continue());
  EXPECT_TRUE(Player.Playing);
  EXPECT_FALSE(Player.Continue());  // already playing
  RunFrames(18);
  const std::vector<int16_t> reference = Offline(KSong, 10);
  EXPECT_TRUE(std::equal(Output->Captured.begin(), Output->Captured.end(), reference.begin()));
}

std::vector<int16_t> ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> s;
  // A file shorter than the 44-byte header gives no samples, which the callers' size checks then
  // report.
  if (b.size() < 44) return s;
  // Samples are stored low byte first. The casts to uint8_t stop a byte of 0x80 or more from being
  // sign-extended and spoiling the other half. A single byte left at the end is ignored.
  for (size_t i = 44; i + 1 < b.size(); i += 2)
    s.push_back(static_cast<int16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8)));
  return s;
}

TEST(MixingPlayerDriver, TheStartBGMOfANewGamePlaysAsMml2wavRendersIt) {
  TTempFolder t;
  WriteDemoGame(t.Path());
  // Each line gives a frame, a key and its direction. The two key presses take the game through
  // its menu into a new game, whose music is then looked for.
  t.Write("in.txt", "40 Return down\n42 Return up\n70 Return down\n72 Return up\n");
  // 36 frames make one second, so 288 frames last eight seconds, as long as the reference rendered
  // below.
  const int frames = 36 * 8;
  const std::string wav = t.File("game.wav"), ref = t.File("ref.wav");
  const std::string play = std::string(MIRELO_PLAY_PATH) + " --frames " + std::to_string(frames) +
                           " --input " + t.File("in.txt") + " --wav " + wav + " " + t.Path();
  ASSERT_EQ(std::system(play.c_str()), 0);
  auto song = ResolveGamePath(t.Path(), "\\dat_bgm\\VILLAGE.mml");
  auto sounds = ResolveGamePath(t.Path(), "\\sound.dat");
  ASSERT_TRUE(song && sounds);
  const std::string render =
      std::string(MIRELO_MML2WAV_PATH) + " --seconds 8 --sound " + *sounds + " " + *song + " " + ref;
  ASSERT_EQ(std::system(render.c_str()), 0);
  const std::vector<int16_t> game = ReadWav(wav), reference = ReadWav(ref);
  // The WAV lasts as long as the frames did (each frame is one 1/36 s tick).
  EXPECT_NEAR(game.size(), frames / 36.0 * KSoundRate, 28 * KSoundRate / 1000 + 1);  // within one frame
  // The song starts on the frame after it was asked for; find where, then compare a stretch well
  // after the menu's choice sound has ended.
  const size_t songStart = [&] {
    for (size_t s = 0; s + KSoundRate < game.size(); ++s)
      if (std::equal(reference.begin() + 2 * KSoundRate, reference.begin() + 2 * KSoundRate + 64,
                     game.begin() + s + 2 * KSoundRate))
        return s;
    return game.size();
  }();
  ASSERT_LT(songStart, game.size()) << "the song was not found in what was played";
  // The compared stretch runs from two to four seconds into the song, on both sides. The check
  // before the comparison makes sure that the game's recording is long enough to hold it.
  const size_t from = songStart + 2 * KSoundRate, length = 2 * KSoundRate;
  ASSERT_LE(from + length, game.size());
  EXPECT_TRUE(
      std::equal(game.begin() + from, game.begin() + from + length, reference.begin() + 2 * KSoundRate));
}

}  // namespace

namespace {

TEST(MixingPlayerLoading, TheExtensionChoosesSongOrEffectsAndAnyOtherFails) {
  TTempFolder t;
  t.Write("song.MmL", "1:T120V12O4L4C\n");
  t.Write("song.txt", "1:T120V12O4L4C\n");
  t.Write("sound.dat", "SOUND:@1,20,1,1\nTONE1:300,100,20,1\nVOL1:15,0,20,1\n");
  // GameFolder is global and shared with other tests in the same program, so the old value is put
  // back at the end.
  const std::string saved = GameFolder;
  GameFolder = t.Path();
  TMMLPlay2 p;
  // The case of the extension does not matter. The text file has the same contents as the song and
  // still fails, so it is the name that decides and not the data.
  EXPECT_TRUE(p.LoadFromFile("\\song.MmL"));
  EXPECT_FALSE(p.LoadFromFile("\\song.txt"));
  EXPECT_FALSE(p.LoadFromFile("\\song"));
  EXPECT_TRUE(p.LoadFromFile("\\SOUND.DAT"));
  EXPECT_NE(p.FirstSoundRecord(1), 0);
  GameFolder = saved;
}

}  // namespace
