/*
 * Tests the way from sound file text to records. NormalizeScript cleans the text, ParseInt reads
 * its numbers, and TSoundBank stores records that SoundMap and the Next fields link into one chain
 * per effect. Well-formed files are checked field by field. Damaged ones are loaded and then
 * played through the effect player and the drums, because a bad value may do harm only when it is
 * used.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sound/NoiseSequence.h"
#include "sound/ScriptText.h"
#include "sound/TDramSound.h"
#include "sound/TEffectPlayer.h"
#include "sound/TSoundBank.h"
#include "tools/lib/TempFolder.h"

namespace {

class SoundFile : public ::testing::Test {
 protected:
  // Playing effects draws from the process-wide noise sequence, so it is saved here for later
  // tests.
  void SetUp() override { savedNoise = NoiseState(); }
  void TearDown() override { NoiseState() = savedNoise; }
  void Load(const std::string& text) { ASSERT_TRUE(bank.LoadSoundFromMemory(text.data(), text.size())); }
  // Plays every effect and every drum for a while: whatever the file held, nothing may fault.
  void PlayEverything() {
    std::vector<int16_t> chunk(kChunkSamples);
    TEffectPlayer player(bank);
    // Goes one number past either end of 0 to 63; numbers that are refused or have no effect are
    // skipped.
    for (int32_t n = -1; n <= 64; ++n) {
      if (!player.PlaySound(n)) continue;
      // Three chunks are enough to enter each kind of step, while a huge length would take far too
      // long to play out.
      for (int i = 0; i < 3; ++i) player.RenderSoundChunk(chunk.data());
    }
    TDramSound drum(bank);
    drum.Reset();
    for (uint8_t note = 0; note < 12; ++note) {
      drum.Note = note;
      drum.Length = 8;
      drum.KeyOn();
      drum.Render(chunk.data(), chunk.data() + chunk.size());
    }
  }
  TSoundBank bank;
  TNoiseState savedNoise;
};

}  // namespace

TEST(ScriptText, NormalizeMakesUpperCaseLinesWithoutBlanks) {
  const std::string in = "Sound : @3, 30\r\n\ttone1:1 0 0\x01,2\n;x";
  std::string buffer = in;
  // Source and target are the same buffer, which works because the text can only shrink. The
  // returned end still lies at the original size.
  char* end = NormalizeScript(buffer.data(), buffer.size(), buffer.data());
  EXPECT_EQ(end, buffer.data() + in.size());
  // Blanks and control characters vanish, while CR and LF each become a zero, so a CR LF pair
  // leaves two. The explicit length keeps the zeros inside the string; 28 also takes in the
  // literal's closing zero.
  const std::string expected = std::string("SOUND:@3,30\0\0TONE1:100,2\0;X", 28);
  EXPECT_EQ(buffer.substr(0, expected.size()), expected);
  // Seven of the 34 input characters were dropped, and the space they free at the end must be
  // zeros rather than old text.
  EXPECT_EQ(buffer.find_first_not_of('\0', expected.size()), std::string::npos);
}

TEST(ScriptText, ParseIntIsLenient) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"123", 123},
               {"-45,6", -45},
               {"+7", 7},
               {"", 0},
               {"X12", 0},
               {"-", 0},
               {"12A3", 12},
               {"2147483647", 2147483647},
               {"4294967296", 0},
               {"2147483648", INT32_MIN},
               {"99999999999999999999999", -159383553}};
  // Reading stops at the first character that is not a digit, and text without a leading number
  // gives 0. Values too large keep their low 32 bits: 4294967296 becomes 0 and 2147483648 becomes
  // INT32_MIN.
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST_F(SoundFile, RecordsChainsAndMultipliers) {
  Load(
      "; a comment\n"
      "SOUND:@3,30,2,3\n"
      "TONE1:100,-50,10,1\n"
      "TONE2:7,8,9\n"
      "VOL1:15,-15,5,0\n"
      "NOISE:3,31,-4,6,1\n"
      "SOUND:@3,12\n"
      "SOUND:10,1,1\n"
      "no colon here\n"
      "OTHER:1,2,3\n"
      "SOUND:@0,4,0,0\n"
      "VOL2:9,1,4\n"
      "TONE1:5,0,4\n");
  // SoundMap holds the number of an effect's first record. Records count from 1, as 0 means none,
  // both here and in Next.
  EXPECT_EQ(bank.SoundMap[3], 1);
  EXPECT_EQ(bank.SoundMap[0], 4);
  // The second "@3" line does not replace the effect but adds to its chain.
  EXPECT_EQ(bank.Sound(1).Next, 2);
  EXPECT_EQ(bank.Sound(2).Next, 3);  // without "@": the chain of the current effect
  EXPECT_EQ(bank.Sound(3).Next, 0);
  const TSoundData& r = bank.Sound(1);
  EXPECT_EQ(r.Length, 30);
  EXPECT_EQ(r.Tone[0].Start, 100);
  EXPECT_EQ(r.Tone[0].Sweep, -50);
  // The last two numbers of a SOUND line multiply the step counts that follow: 10 * 2 here, and 5
  // * 3 for the volume.
  EXPECT_EQ(r.Tone[0].Steps, 20);  // tmul 2
  // The file's field means "do not repeat", so its 1 is stored as 0.
  EXPECT_EQ(r.Tone[0].Repeat, 0);
  EXPECT_EQ(r.Tone[1].Steps, 18);
  EXPECT_EQ(r.Tone[1].Repeat, 1);  // norepeat missing: 0, so the sweep repeats
  EXPECT_EQ(r.Vol[0].Steps, 15);   // vmul 3
  EXPECT_EQ(r.Vol[0].Repeat, 1);
  EXPECT_EQ(r.NoiseMix, 3);
  EXPECT_EQ(r.NoiseStart, 31);
  EXPECT_EQ(r.NoiseSweep, -4);
  EXPECT_EQ(r.NoiseSteps, 12);
  EXPECT_EQ(r.NoiseRepeat, 0);
  EXPECT_EQ(bank.Sound(2).Length, 12);
  const TSoundData& z = bank.Sound(4);
  EXPECT_EQ(z.Vol[1].Steps, 0);   // vmul 0 stays 0
  EXPECT_EQ(z.Tone[0].Steps, 4);  // tmul 0 counts as 1
  // Lines with no colon or an unknown word took no record, which leaves the fifth one unused.
  EXPECT_EQ(bank.Sound(5).Length, 0);
}

TEST_F(SoundFile, ReloadingReplacesEverything) {
  Load("SOUND:@5,3\nTONE1:1,2,3\n");
  Load("SOUND:@6,4\n");
  EXPECT_EQ(bank.SoundMap[5], 0);
  EXPECT_EQ(bank.SoundMap[6], 1);
  EXPECT_EQ(bank.Sound(1).Length, 4);
  // Record 1 is used again by the new file, and the tone of its former owner must be gone.
  EXPECT_EQ(bank.Sound(1).Tone[0].Start, 0);
}

TEST_F(SoundFile, LinesWithoutAPlaceAreIgnored) {
  Load(
      "TONE1:1,2,3\n"  // before any SOUND line
      "SOUND:9,1,1\n"  // no effect number yet
      "TONE1:4,5,6\n"
      "SOUND:@64,7,1,1\n"  // no such effect
      "TONE1:8,9,10\n"
      "SOUND:11\n"  // still no current effect
      "SOUND:@-1,12\n"
      "SOUND:@7,13,1,1\n"
      "TONE1:14,15,16\n"
      "SOUND:@99,17\n"
      "VOL1:15,0,0\n");  // belongs to the dropped record, not to effect 7's
  // Getting record 1 shows that none of the dropped SOUND lines before it used one up.
  EXPECT_EQ(bank.SoundMap[7], 1);
  const TSoundData& r = bank.Sound(1);
  EXPECT_EQ(r.Length, 13);
  EXPECT_EQ(r.Tone[0].Start, 14);
  EXPECT_EQ(r.Vol[0].Start, 0);
  EXPECT_EQ(r.Next, 0);
  EXPECT_EQ(bank.Sound(2).Length, 0);
  for (int n = 0; n < 64; ++n) {
    if (n != 7) {
      EXPECT_EQ(bank.SoundMap[n], 0) << n;
    }
  }
}

TEST_F(SoundFile, NoMoreThan128Records) {
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += "SOUND:@" + std::to_string(i % 70) + "," + std::to_string(i + 1) + ",1,1\nTONE1:50,1,2\n";
  Load(text);
  int32_t records = 0;
  for (int n = 0; n < 64; ++n) {
    // Walks each effect's chain to its 0. The lines n and n + 70 name the same effect, so a chain
    // here has two records.
    for (uint8_t r = bank.SoundMap[n]; r != 0; r = bank.Sound(r).Next) {
      ASSERT_LE(r, 128);
      ++records;
    }
  }
  EXPECT_EQ(records, 128);
  // Lines 64..69 name no effect and take no record: the 128th record is line 133's.
  EXPECT_EQ(bank.Sound(128).Length, 134);
  PlayEverything();
}

TEST_F(SoundFile, HugeNumbersAndMissingFieldsLoadSafely) {
  const std::string huge = "99999999999999999999999";
  Load("SOUND:@1," + huge + "," + huge + "," + huge + "\n" + "TONE1:" + huge + ",-" + huge + "," + huge +
       "," + huge +
       "\n"
       "TONE2:-32768,32767,-32768\n"
       "VOL1:" +
       huge + "," + huge + "," + huge +
       "\n"
       "VOL2:-5,-32768,7\n"
       "NOISE:" +
       huge + "," + huge + ",-" + huge + "," + huge +
       "\n"
       "SOUND:@2\n"
       "TONE1:\n"
       "VOL1:,,,\n"
       "NOISE:\n"
       "SOUND:@\n"
       "SOUND:@@@3,2,-2147483648,2147483647\n"
       "TONE1:32767,-32768,32767\n"
       "VOL1:99,32767,1\n"
       "SOUND:@4,5,1,1\n"
       "VOL1:15,100,1\n"  // a sweep to level 115: the curve holds its top value
       "NOISE:255,255,-128,1,0\n" +
       std::string(300, 'K') + ":1\n");
  EXPECT_EQ(bank.SoundMap[1], 1);
  // The bare "@" comes after effects 1 and 2 and so takes record 3.
  EXPECT_EQ(bank.SoundMap[0], 3);  // "@" alone is effect 0
  PlayEverything();
}

TEST_F(SoundFile, RandomBytesLoadSafely) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 20; ++round) {
    std::string text;
    const char* pieces[] = {
        "SOUND:@", "TONE1:", "TONE2:", "VOL1:", "VOL2:", "NOISE:", ",", "-", "\n", "9999999", "\r\n", ";"};
    for (int i = 0; i < 400; ++i) {
      // About a third of the pieces are raw bytes. The others are keywords or separators followed
      // by a number from -99 to 99, so that many lines get past the keyword check and reach the
      // field parsing.
      if (random() % 3 == 0) {
        text += static_cast<char>(random() % 256);
      } else {
        text += pieces[random() % std::size(pieces)];
        text += std::to_string(static_cast<int32_t>(random()) % 100);
      }
    }
    Load(text);
    PlayEverything();
  }
}

TEST_F(SoundFile, LoadsThroughTheGameFolder) {
  TTempFolder folder;
  folder.Write("SOUND.DAT", "sound:@2,3,1,1\r\ntone1:100,0,3,1\r\nvol1:15,0,1,1\r\n");
  ASSERT_TRUE(bank.LoadSoundFile(folder.Path(), "\\sound.dat"));  // names match whatever their case
  EXPECT_EQ(bank.SoundMap[2], 1);
  EXPECT_EQ(bank.Sound(1).Tone[0].Start, 100);
  EXPECT_FALSE(bank.LoadSoundFile(folder.Path(), "\\missing.dat"));
  // A name that leads out of the game folder fails as well.
  EXPECT_FALSE(bank.LoadSoundFile(folder.Path(), "\\..\\sound.dat"));
  EXPECT_EQ(bank.SoundMap[2], 1);  // a failed load keeps the effects
  folder.Write("EMPTY.DAT", "");
  // An empty file is a successful load, unlike a missing one, and therefore clears the effects.
  EXPECT_TRUE(bank.LoadSoundFile(folder.Path(), "\\empty.dat"));
  EXPECT_EQ(bank.SoundMap[2], 0);
}
