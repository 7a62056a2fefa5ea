// Long renders of every voice kind pinned by a fingerprint of their samples: the synthesizer's
// inner loops may be rewritten for speed, but not one sample may change. Each case plays a
// sequence of notes (or effects) through chunk boundaries, LFO flips, glides, envelope stages,
// edges under noise and the wrap-arounds of the phase and noise counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/NoiseSequence.h"
#include "sound/SoundTables.h"
#include "sound/TDramSound.h"
#include "sound/TEffectPlayer.h"
#include "sound/TFMSound.h"
#include "sound/TSSGSound.h"
#include "sound/TSoundBank.h"
#include "sound/TSoundEffect.h"
#include "tests/sound/SoundTestUtil.h"

namespace {

// FNV-1a over the samples' bytes.
uint64_t Fingerprint(const std::vector<int16_t>& s) {
  uint64_t h = 14695981039346656037ull;
  for (const int16_t v : s) {
    const uint16_t u = static_cast<uint16_t>(v);
    for (const uint8_t b : {static_cast<uint8_t>(u & 0xFF), static_cast<uint8_t>(u >> 8)}) {
      h ^= b;
      h *= 1099511628211ull;
    }
  }
  return h;
}

struct TNoteSpec {
  uint8_t Note;
  uint16_t Length;
  uint8_t Gate;
};

// A phrase that crosses chunk ends, holds long notes, rests, plays a silent note and reaches both
// ends of the note range.
const std::vector<TNoteSpec> kPhrase = {
    {45, 24, 8}, {52, 8, 6}, {255, 4, 8}, {0, 12, 7},  {95, 6, 5},  {30, 40, 8},
    {60, 3, 2},  {96, 5, 8}, {38, 16, 4}, {71, 20, 7}, {12, 10, 8},
};

// Plays the phrase on a voice in chunks of kChunkSamples, as the player does, with LFOs, detune
// and portamento set by the caller; the voice starts the next note each time one runs out.
std::vector<int16_t> PlayPhrase(TSoundDevice& v, int32_t chunks) {
  std::vector<int16_t> out(static_cast<size_t>(chunks) * kChunkSamples, 0);
  size_t next = 0;
  auto keyOn = [&] {
    const TNoteSpec& n = kPhrase[next++ % kPhrase.size()];
    v.PrevNote = v.Note;
    v.Note = n.Note;
    v.Length = n.Length;
    v.Gate = n.Gate;
    v.KeyOn();
  };
  keyOn();
  for (int32_t c = 0; c < chunks; ++c) {
    int16_t* p = out.data() + static_cast<size_t>(c) * kChunkSamples;
    int16_t* const end = p + kChunkSamples;
    while ((p = v.Render(p, end)) < end) keyOn();
  }
  return out;
}

void SetControls(TSoundDevice& v, int32_t variant) {
  v.SetTempo(static_cast<uint8_t>(variant % 2 == 0 ? 150 : 97));
  v.Volume = static_cast<uint8_t>(11 + variant % 5);
  v.VolLFODepth = static_cast<uint8_t>(variant % 3 == 0 ? 0 : 3);
  v.VolLFOHalf = 2;
  v.VolLFODelay = static_cast<uint8_t>(variant % 2);
  v.PitchLFODepth = static_cast<int16_t>(variant % 4 == 1 ? 0 : 40 - 17 * (variant % 3));
  v.PitchLFOHalf = 1;
  v.PitchLFODelay = 2;
  v.Detune = static_cast<int16_t>(variant % 3 == 2 ? -60 : 25);
  v.Portamento = static_cast<int16_t>(variant % 2 == 1 ? 5 : 0);
}

struct TFMCase {
  uint8_t Algorithm;
  uint8_t Feedback;
  uint64_t Expected;
};

class SynthesisFingerprintFM : public ::testing::TestWithParam<TFMCase> {};

}  // namespace

TEST_P(SynthesisFingerprintFM, EveryAlgorithmRendersTheSameSamples) {
  const TFMCase& c = GetParam();
  TVoiceData data;
  data.Algorithm = c.Algorithm;
  data.Feedback = c.Feedback;
  // Fast and slow attacks, every state of the envelope, multiples 0 (a half) to 15, key scaling.
  data.Ops = {Op(31, 6, 3, 7, 3, 2, 1, 1), Op(24, 9, 0, 5, 5, 9, 3, 0), Op(18, 3, 6, 9, 2, 20, 0, 7),
              Op(29, 12, 2, 4, 7, 0, 2, 15)};
  TFMSound v;
  v.Reset();
  v.Voice = &data;
  SetControls(v, c.Algorithm + c.Feedback);
  EXPECT_EQ(Fingerprint(PlayPhrase(v, 40)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Algorithms, SynthesisFingerprintFM,
    ::testing::Values(TFMCase{0, 0, 14617993604715355929uLL}, TFMCase{0, 7, 779330189119585294uLL},
                      TFMCase{1, 3, 3945340968612838771uLL}, TFMCase{2, 5, 9742387857076781528uLL},
                      TFMCase{3, 0, 2812308206823405629uLL}, TFMCase{4, 6, 6038795774009595521uLL},
                      TFMCase{5, 1, 17176933849378311654uLL}, TFMCase{6, 4, 6545580857207929097uLL},
                      TFMCase{7, 0, 8567336151084047722uLL}, TFMCase{7, 7, 14796502814616765375uLL},
                      TFMCase{3, 2, 15182886714926322120uLL}));

TEST(SynthesisFingerprint, PlainSineWithoutAVoice) {
  TFMSound v;
  v.Reset();
  SetControls(v, 1);
  EXPECT_EQ(Fingerprint(PlayPhrase(v, 30)), 11901450925457069077uLL);
}

TEST(SynthesisFingerprint, SSGVoicesWithAndWithoutEnvelope) {
  const TSSGEnvelope envelope{{1, 15, 12, 9, 13, 15, 4, 0, 7, 11}};
  const TSSGEnvelope single{{3}};
  const TSSGEnvelope* const envelopes[] = {nullptr, &envelope, &single};
  const uint64_t expected[] = {7164338385112012771uLL, 8905478569037891688uLL, 7164338385112012771uLL};
  for (int e = 0; e < 3; ++e) {
    std::vector<int16_t> all;
    for (int variant = 0; variant < 4; ++variant) {
      TSSGSound v;
      v.Reset();
      v.Envelope = envelopes[e];
      SetControls(v, variant);
      const std::vector<int16_t> s = PlayPhrase(v, 20);
      all.insert(all.end(), s.begin(), s.end());
    }
    EXPECT_EQ(Fingerprint(all), expected[e]) << e;
  }
}

namespace {

// Effects that reach the corners of the generator: tones off and on, periods that step past half
// a cycle per sample, fast and slow noise (its bits 16..23 wrapping), the noise mixed into either
// tone or both, sweeps that hold, repeat or wrap, volumes between curve entries, chains.
const char* const kEffects =
    "SOUND:@0,400,1,1\nTONE1:200,-150,40,0\nTONE2:90,60,25,0\nVOL1:15,-12,30,0\nVOL2:12,-10,20,0\n"
    "NOISE:3,20,-12,30,0\n"
    "SOUND:@1,300,1,1\nTONE1:3,40,50,0\nTONE2:0,0,20,1\nVOL1:14,-9,13,1\nVOL2:9,6,7,0\nNOISE:1,0,0,1,1\n"
    "SOUND:200,1,1\nTONE2:12,-11,9,0\nVOL2:15,-15,30,1\nNOISE:2,31,-31,5,0\n"
    "SOUND:@2,250,2,1\nVOL1:15\nVOL2:10\nNOISE:3,1,60,40,0\n"
    "SOUND:@3,350,1,3\nTONE1:700,-690,60,0\nTONE2:40,2000,80,1\nVOL1:7,8,9,0\nVOL2:13,-13,26,0\n"
    "SOUND:@4,180,1,1\nTONE1:25,5,12,0\nVOL1:15,-3,10,0\nNOISE:1,127,-128,3,0\n"
    "SOUND:@5,60,1,1\nVOL1:8\nTONE2:150,0,10,1\nVOL2:15\n";

class SynthesisFingerprintEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    savedNoise = NoiseState();
    NoiseState() = TNoiseState{17, 3, 250};
    ASSERT_TRUE(bank.LoadSoundFromMemory(kEffects, std::char_traits<char>::length(kEffects)));
  }
  void TearDown() override { NoiseState() = savedNoise; }
  TSoundBank bank;
  TNoiseState savedNoise;
};

}  // namespace

TEST_F(SynthesisFingerprintEffects, EffectPlayerPlaysEveryEffect) {
  TEffectPlayer player(bank);
  std::vector<int16_t> out;
  std::vector<int16_t> chunk(kChunkSamples);
  int32_t effect = 0;
  for (int32_t c = 0; c < 60; ++c) {
    if (!player.SEGenerating) player.PlaySound(effect++ % 6);
    player.RenderSoundChunk(chunk.data());
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  EXPECT_EQ(Fingerprint(out), 10871875769085389418uLL);
}

TEST_F(SynthesisFingerprintEffects, DrumsPlayEveryEffectAtHalfLevel) {
  TDramSound drum(bank);
  drum.Reset();
  std::vector<int16_t> out(40 * static_cast<size_t>(kChunkSamples), 0);
  const uint8_t notes[] = {0, 1, 2, 3, 4, 5, 0, 9, 2, 1};
  size_t next = 0;
  auto keyOn = [&] {
    drum.Note = notes[next % 10];
    drum.Length = static_cast<uint16_t>(40 + 37 * (next % 4));
    ++next;
    drum.KeyOn();
  };
  keyOn();
  for (int32_t c = 0; c < 40; ++c) {
    int16_t* p = out.data() + static_cast<size_t>(c) * kChunkSamples;
    int16_t* const end = p + kChunkSamples;
    while ((p = drum.Render(p, end)) < end) keyOn();
  }
  EXPECT_EQ(Fingerprint(out), 14244821148996946882uLL);
}

TEST_F(SynthesisFingerprintEffects, RecordsRenderedInOddPiecesMatchTheWhole) {
  // Pieces of every length cut the runs anywhere; the whole render is pinned as well.
  const uint64_t expected[] = {7095302533947515285uLL, 5669239770038372539uLL,  4063523084235917757uLL,
                               5077625081423945534uLL, 12847902597493772392uLL, 11809604034698011460uLL};
  for (int32_t n = 1; n <= 6; ++n) {
    TSoundEffect whole;
    TSoundEffect pieces;
    NoiseState() = TNoiseState{99, 5, 3};
    whole.Start(bank.Sound(n));
    std::vector<int16_t> a(120000, 0);
    whole.Render(a.data(), a.data() + a.size());
    NoiseState() = TNoiseState{99, 5, 3};
    pieces.Start(bank.Sound(n));
    std::vector<int16_t> b(a.size(), 0);
    int16_t* p = b.data();
    for (int32_t k = 1; p < b.data() + b.size(); k = k % 97 + 1) {
      int16_t* const end = std::min(p + k, b.data() + b.size());
      int16_t* const q = pieces.Render(p, end);
      if (q < end) break;
      p = q;
    }
    EXPECT_EQ(a, b) << n;
    EXPECT_EQ(Fingerprint(a), expected[n - 1]) << n;
  }
}
