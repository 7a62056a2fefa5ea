/*
 * Drives the music component from the outside in: TMMLMusic on its own, the TMMLPlay2 player
 * beneath it, and the headless sound device that takes the player's output. The device's play
 * cursor is moved by hand with AdvanceSamples, so buffer refills and underruns happen at exact
 * sample counts instead of in real time. The closing tests run the component inside a whole game
 * form, once with a device and once without.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/AudioOutput.h"
#include "sound/TMMLMusic.h"
#include "sound/TMMLPlay2.h"

namespace {

std::shared_ptr<TAudioOutput> NoDevice() {
  return nullptr;
}

TEST(MusicComponent, WithoutASoundDeviceEveryCallFailsAndDoesNothing) {
  TMMLMusic m;
  EXPECT_FALSE(m.Initialize(NoDevice));
  EXPECT_EQ(m.Player, nullptr);
  EXPECT_FALSE(m.LoadFromFile("\\a.mml"));
  EXPECT_FALSE(m.Play());
  EXPECT_FALSE(m.PlaySound(0));
  EXPECT_FALSE(m.StopSound());
  EXPECT_FALSE(m.Update(1, 3));
  // Stop is asked again up to 512 times and must fail each time; the bound ends the loop, since
  // without a device it would not end by itself.
  int calls = 0;
  while (calls < 512 && !m.Stop()) ++calls;
  EXPECT_EQ(calls, 512);
  EXPECT_FALSE(m.IsPlaying());
}

TEST(MusicComponent, VolumesClampAndCombineWithTheMaster) {
  // The expected values fit volumes counted up from -10000 and multiplied as shares of 10000. For
  // -300 and -1000 that is 9700 * 9000 / 10000 = 8730, hence -1270; a part or master at -10000
  // gives -10000 whatever the other is.
  struct Case {
    int Part, Master, Effective;
  } cases[] = {
      {-300, 0, -300}, {-300, -1000, -1270}, {-5000, -5000, -7500}, {0, -10000, -10000}, {-10000, 0, -10000}};
  for (const Case& c : cases) EXPECT_EQ(TMMLMusic::Effective(c.Part, c.Master), c.Effective);

  TMMLMusic m;
  m.SetBGMVolume(500);
  m.SetSoundVolume(-20000);
  EXPECT_EQ(m.GetBGMVolume(), 0);
  EXPECT_EQ(m.GetSoundVolume(), -10000);

  auto device = std::make_shared<THeadlessAudioOutput>();
  TMMLMusic n;
  ASSERT_TRUE(n.Initialize([&] { return device; }));
  // Right after opening both buffers play at full level whatever the stored volumes are.
  EXPECT_EQ(n.GetSoundVolume(), -300);
  EXPECT_EQ(n.Player->GetSoundVolume(), 0);
  // Setting the master passes both combined volumes on to the player: the effects' -300 becomes
  // -1270, and the music's 0 becomes the master's own -1000.
  n.SetVolume(-1000);
  EXPECT_EQ(n.Player->GetSoundVolume(), -1270);
  EXPECT_EQ(n.Player->GetBGMVolume(), -1000);
  EXPECT_TRUE(n.Update(1, 3));
}

// Gives each test a fresh player on its own device. Player is declared after Device, so it is
// destroyed first.
class MixingPlayer : public ::testing::Test {
 protected:
  void SetUp() override { Player.SetDirectSound(Device); }
  std::shared_ptr<THeadlessAudioOutput> Device = std::make_shared<THeadlessAudioOutput>();
  TMMLPlay2 Player;
};

TEST_F(MixingPlayer, PlayQueuesSixChunksAndRefusesASecondPlay) {
  EXPECT_TRUE(Player.Stop());  // nothing to stop
  EXPECT_TRUE(Player.Play());
  EXPECT_EQ(Player.BGMWritePos, 6 * KChunkBytes);
  EXPECT_TRUE(Player.BGMBuffer->Playing());
  // The refused call must also leave the write position alone, otherwise six more chunks would
  // have been queued over the playing ones.
  EXPECT_FALSE(Player.Play());
  EXPECT_EQ(Player.BGMWritePos, 6 * KChunkBytes);
  EXPECT_TRUE(Player.Stop());
  EXPECT_FALSE(Player.BGMBuffer->Playing());
}

TEST_F(MixingPlayer, RefillWritesMoreChunksTheMoreIsFree) {
  struct Case {
    int32_t LastFree;
    int Chunks;
  } cases[] = {{100000, 3}, {50000, 2}, {10000, 1}};
  for (const Case& c : cases) {
    // Stop and Play put each case back to six freshly queued chunks, so one case's refill does not
    // shift the next.
    Player.Stop();
    Player.Play();
    // The cursor stays behind what was written, and every pass finds room for a chunk.
    Device->AdvanceSamples(4 * KChunkSamples);
    // Overwrites the remembered free space, which decides how many chunks Update writes within the
    // limits of 1 and 3 passed to it.
    Player.BGMFree = c.LastFree;
    EXPECT_EQ(Player.Update(1, 3), c.Chunks) << c.LastFree;
  }
}

TEST_F(MixingPlayer, UnderrunStopsTheBufferAndTheNextMeasurementStartsItAgain) {
  Player.Play();
  // The cursor runs past everything written: the free space collapses.
  Device->AdvanceSamples(6 * KChunkSamples + 100);
  EXPECT_EQ(Player.Update(1, 1), 1);
  EXPECT_FALSE(Player.BGMBuffer->Playing());
  // The device has not moved since the last call; this second Update alone brings the stopped
  // buffer back.
  Player.Update(1, 1);
  EXPECT_TRUE(Player.BGMBuffer->Playing());
}

TEST(MixingPlayerRules, FreeSpaceAndTheEffectEndAcrossTheWrap) {
  // Free space is the first position minus the second, wrapped at the size: 50 - 100 gives 950.
  // Equal positions count as no space, not as a whole empty buffer.
  EXPECT_EQ(TMMLPlay2::FreeSpace(100, 50, 1000), 50);
  EXPECT_EQ(TMMLPlay2::FreeSpace(50, 100, 1000), 950);
  EXPECT_EQ(TMMLPlay2::FreeSpace(0, 0, 1000), 0);
  // The arguments are the earlier cursor, the present cursor and the effect's end. Moving from 100
  // to 200 passes an end at 150 but not one at 250.
  EXPECT_TRUE(TMMLPlay2::EndReached(100, 200, 150));
  EXPECT_FALSE(TMMLPlay2::EndReached(100, 200, 250));
  // The end lies just before the buffer's end and the cursor wraps past it between two checks.
  EXPECT_TRUE(TMMLPlay2::EndReached(88000, 100, 88190));
  EXPECT_TRUE(TMMLPlay2::EndReached(88000, 100, 50));
  EXPECT_FALSE(TMMLPlay2::EndReached(88000, 100, 5000));
}

TEST_F(MixingPlayer, EffectNumbersAboveSixtyThreeOrWithoutRecordsDoNotPlay) {
  EXPECT_FALSE(Player.PlaySound(64));
  // No effects were loaded here, so number 3 is in range but has no record.
  EXPECT_FALSE(Player.PlaySound(3));
  EXPECT_TRUE(Player.StopSound());
  EXPECT_FALSE(Player.SEActive);
}

TEST(SoundDevice, MixesPlayingBuffersAtTheirVolumesWithSaturation) {
  THeadlessAudioOutput d;
  d.Capture = true;
  // Eight bytes hold four 16-bit samples, so one pass through a buffer is four AdvanceSamples
  // steps.
  auto a = d.CreateBuffer(8), b = d.CreateBuffer(8);
  uint8_t *p1, *p2;
  int n1, n2;
  ASSERT_TRUE(a->Lock(6, 4, p1, n1, p2, n2));  // wraps: two parts
  EXPECT_EQ(n1, 2);
  EXPECT_EQ(n2, 2);
  a->Unlock();
  const int16_t big[4] = {30000, 30000, 100, -100};
  ASSERT_TRUE(a->Lock(0, 8, p1, n1, p2, n2));
  std::memcpy(p1, big, 8);
  a->Unlock();
  ASSERT_TRUE(b->Lock(0, 8, p1, n1, p2, n2));
  std::memcpy(p1, big, 8);
  b->Unlock();
  a->Play(true);
  b->Play(false);
  b->SetVolume(-2000);  // a tenth of the amplitude
  d.AdvanceSamples(1);
  // The new volume holds for the samples still to be mixed. Sample 2 therefore becomes 100 + 100 =
  // 200, where the quieter setting would have given 110.
  b->SetVolume(0);
  d.AdvanceSamples(7);
  ASSERT_EQ(d.Captured.size(), 8u);
  EXPECT_EQ(d.Captured[0], 32767);  // 30000 + 3000 saturates
  EXPECT_EQ(d.Captured[3], -200);
  EXPECT_EQ(d.Captured[1], 32767);  // saturated
  EXPECT_EQ(d.Captured[2], 200);
  EXPECT_EQ(d.Captured[4], 30000);  // b has ended (not looping), a loops
  // Eight samples are exactly two passes of the four-sample loop, which brings the cursor back to
  // the start.
  EXPECT_EQ(a->GetCurrentPosition(), 0);
  EXPECT_FALSE(b->Playing());
  // Offset 8 equals the buffer's size and is already outside it. The lock after it has a valid
  // range and fails because of FailLocks.
  EXPECT_FALSE(a->Lock(8, 2, p1, n1, p2, n2));
  a->FailLocks = 1;
  EXPECT_FALSE(a->Lock(0, 2, p1, n1, p2, n2));
}

}  // namespace

#include "platform/Encoding.h"
#include "shell/FormFixture.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

class MusicInTheForm : public FormFixture {};

TEST_F(MusicInTheForm, VolumesOfTheSettingsFileReachThePlayerWhateverTheStartOrder) {
  // The component opens its device when the form is made, before the settings are read.
  Folder.Write("Mirelo.ini", SJ(u8"ＢＧＭの音量:128\r\n効果音の音量:64\r\n"));
  ASSERT_NE(Form->MMLMusic->Player, nullptr);
  Start();
  const int bgm = Form->MMLMusic->GetBGMVolume(), se = Form->MMLMusic->GetSoundVolume();
  // The settings 128 and 64 turn into attenuations below 0, the smaller setting giving the lower
  // volume.
  EXPECT_LT(bgm, 0);
  EXPECT_LT(se, bgm);
  EXPECT_EQ(Form->MMLMusic->Player->GetBGMVolume(), TMMLMusic::Effective(bgm, Form->MMLMusic->GetVolume()));
  EXPECT_EQ(Form->MMLMusic->Player->GetSoundVolume(), TMMLMusic::Effective(se, Form->MMLMusic->GetVolume()));
}

TEST(MusicWithoutDevice, ThePlayerStartsAndRunsSilent) {
  TTempFolder t;
  WriteDemoGame(t.Path());
  THeadlessApplication app;
  app.NoSoundDevice = true;
  // The global pointer has to be set before the form is made. The inner block destroys the form
  // before the pointer is cleared again.
  Application = &app;
  {
    TGameForm form(app);
    form.FormCreate({t.Path()});
    EXPECT_EQ(form.MMLMusic->Player, nullptr);
    // Runs 120 timer ticks and holds Return down for two ticks twice, at 40 and at 70, so the game
    // gets past points that wait for a key.
    for (int i = 0; i < 120 && !app.Terminated(); ++i) {
      if (i == 40) app.PressKey(vk::Return);
      if (i == 42) app.ReleaseKey(vk::Return);
      if (i == 70) app.PressKey(vk::Return);
      if (i == 72) app.ReleaseKey(vk::Return);
      app.FireTimer(form.MillisecondsToNextTick());
    }
    EXPECT_FALSE(app.Terminated());
    EXPECT_TRUE(app.Messages.empty());
    EXPECT_NE(form.Engine, nullptr);
    EXPECT_FALSE(form.MMLMusic->IsPlaying());
  }
  Application = nullptr;
}

}  // namespace
