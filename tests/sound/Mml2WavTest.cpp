/*
 * Runs the mml2wav program as a separate process and examines the WAV files it writes. RunTool
 * gives the exit status and ReadWav the samples; the tests then check length, pitch and the places
 * where sound has to start or stop. Each test writes its songs and effects into a temporary folder
 * of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/SoundTables.h"
#include "tests/sound/SoundTestUtil.h"
#include "tools/lib/TempFolder.h"

namespace {

// The arguments pass through the shell as written, so a path in them must not contain spaces.
// Messages are thrown away, and callers only tell zero from non-zero.
int RunTool(const std::string& arguments) {
  return std::system((std::string(MIRELO_MML2WAV_PATH) + " " + arguments + " >/dev/null 2>&1").c_str());
}

// The samples of a 22,050 Hz 16-bit mono WAV as the tool writes it (a 44-byte header).
std::vector<int16_t> ReadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0)
    return {};
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
  };
  // In the header, offset 24 holds the sample rate and offset 40 the size of the data in bytes.
  // Requiring that size to be the rest of the file shows that nothing follows the samples.
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(40), bytes.size() - 44);
  std::vector<int16_t> samples((bytes.size() - 44) / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + 2 * i]) |
                                      static_cast<uint8_t>(bytes[45 + 2 * i]) << 8);
  }
  return samples;
}

}  // namespace

TEST(Mml2Wav, RendersASongForTheGivenSecondsAtItsPitch) {
  TTempFolder folder;
  folder.Write("song.mml", "4:T120O4A4R4\r\n");
  ASSERT_EQ(RunTool("--seconds 2 " + folder.File("song.mml") + " " + folder.File("out.wav")), 0);
  const std::vector<int16_t> s = ReadWav(folder.File("out.wav"));
  ASSERT_EQ(s.size(), 44100u);
  // A at 440 Hz (the table's step 2615) for 7/8 of a quarter of 10016 samples, then silence.
  EXPECT_NEAR(RisingCrossings(s, 0, 8764), 8764.0 * 2615 / 131072.0, 1.0);
  EXPECT_TRUE(AllZero(s, 8764, 20032));
  // The note and the rest take 10016 samples each, so the song begins again at 20032.
  EXPECT_NE(PeakIn(s, 20032, 20100), 0);
}

TEST(Mml2Wav, DrumsTakeTheEffectsBesideTheSong) {
  TTempFolder folder;
  folder.Write("song.mml", "D:T120C4\n");
  folder.Write("SOUND.DAT", "SOUND:@2,20,1,1\nTONE1:100,0,20,1\nVOL1:15,0,1,1\n");
  folder.Write("other.dat", "SOUND:@2,5,1,1\nTONE1:50,0,5,1\nVOL1:15,0,1,1\n");
  // No effects file is named here, so the one in the song's folder is used. With --sound the named
  // file takes its place.
  ASSERT_EQ(RunTool("--seconds 1 " + folder.File("song.mml") + " " + folder.File("a.wav")), 0);
  const std::vector<int16_t> a = ReadWav(folder.File("a.wav"));
  // One step of an effect is 367 samples, so 20 steps last 7340, and the remainder of the quarter
  // note is silent.
  EXPECT_EQ(PeakIn(a, 0, 20 * 367), 3360);  // effect 2 at half level
  EXPECT_TRUE(AllZero(a, 20 * 367, 10016));
  ASSERT_EQ(RunTool("--seconds 1 --sound " + folder.File("other.dat") + " " + folder.File("song.mml") + " " +
                    folder.File("b.wav")),
            0);
  const std::vector<int16_t> b = ReadWav(folder.File("b.wav"));
  // The replacement lasts 5 steps, 1835 samples. Silence from there on shows that the 20-step
  // effect beside the song was not used.
  EXPECT_TRUE(AllZero(b, 5 * 367, 10016));
}

TEST(Mml2Wav, RendersOneEffectOfASoundFile) {
  TTempFolder folder;
  folder.Write("sound.dat", "SOUND:@3,30,1,1\nTONE1:100,0,30,1\nVOL1:15,0,30,1\n");
  ASSERT_EQ(RunTool("--effect 3 " + folder.File("sound.dat") + " " + folder.File("fx.wav")), 0);
  const std::vector<int16_t> s = ReadWav(folder.File("fx.wav"));
  ASSERT_EQ(s.size(), 4u * kChunkSamples);  // whole chunks until the effect has ended
  // An effect's tone wraps at 65536: step 3696 at 22050 Hz is about 1243.5 Hz, or some 621 periods
  // in the 30 steps of 367 samples.
  EXPECT_NEAR(RisingCrossings(s, 0, 11010), 11010.0 * 3696 / 65536, 1.0);
  EXPECT_TRUE(AllZero(s, 11010, s.size()));
  // The file defines effect 3 only, so asking for 4 has to fail.
  EXPECT_NE(RunTool("--effect 4 " + folder.File("sound.dat") + " " + folder.File("none.wav")), 0);
}

TEST(Mml2Wav, UsageAndBadArguments) {
  EXPECT_EQ(RunTool("--help"), 0);
  EXPECT_NE(RunTool(""), 0);
  EXPECT_NE(RunTool("--seconds -1 a.mml b.wav"), 0);
  EXPECT_NE(RunTool("--effect 64 a.dat b.wav"), 0);
  EXPECT_NE(RunTool("/nonexistent/song.mml /tmp/x.wav"), 0);
}
