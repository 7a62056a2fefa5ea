// FM voices rendered together after the chunk must give the same samples as voices rendered one
// by one as they go: same algorithm or not, with and without feedback, with notes starting
// mid-chunk, voice data changing between notes, envelopes changing state and voices falling
// silent; so must SSG voices rendered beside them, with their envelopes and LFOs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/FMLanes.h"
#include "sound/TFMSound.h"
#include "sound/TSSGSound.h"
#include "tests/sound/SoundTestUtil.h"

namespace {

struct TVoicePlan {
  uint8_t Algorithm;
  uint8_t Feedback;
  // Every other note switches to this algorithm (the same value: no switch).
  uint8_t SwitchTo;
};

struct TLanesCase {
  const char* Name;
  std::vector<TVoicePlan> Voices;
  int32_t SSGVoices = 3;
};

TVoiceData MakeVoice(uint8_t algorithm, uint8_t feedback) {
  TVoiceData data;
  data.Algorithm = algorithm;
  data.Feedback = feedback;
  // Short and long envelopes, so that operators change state and carriers stop within a chunk.
  data.Ops = {Op(31, 8, 4, 15, 3, 3, 1, 1), Op(26, 10, 2, 6, 5, 12, 0, 3), Op(20, 4, 7, 10, 2, 22, 2, 0),
              Op(29, 14, 3, 5, 6, 0, 3, 7)};
  return data;
}

// Notes of different lengths and gates, with a rest and a note past the range.
constexpr std::array<std::array<uint8_t, 3>, 7> kNotes = {
    {{45, 7, 8}, {57, 3, 5}, {255, 2, 8}, {33, 11, 6}, {70, 1, 8}, {40, 5, 3}, {96, 4, 8}}};

class TPlayer {
 public:
  TPlayer(const TVoicePlan& plan, int32_t index, bool deferred)
      : Plan(plan),
        First(MakeVoice(plan.Algorithm, plan.Feedback)),
        Second(MakeVoice(plan.SwitchTo, plan.Feedback)),
        Next(static_cast<size_t>(index) * 2) {
    Voice.Reset();
    Voice.Deferred = deferred;
    Voice.SetTempo(static_cast<uint8_t>(140 + 13 * index));
    Voice.Volume = static_cast<uint8_t>(12 + index);
    Voice.VolLFODepth = 2;
    Voice.VolLFOHalf = static_cast<uint8_t>(1 + index);
    Voice.PitchLFODepth = static_cast<int16_t>(20 + 9 * index);
    Voice.PitchLFOHalf = 1;
    KeyOn();
  }

  void KeyOn() {
    const std::array<uint8_t, 3>& n = kNotes[Next % kNotes.size()];
    Voice.Voice = (Next % 2 == 0) ? &First : &Second;
    ++Next;
    Voice.PrevNote = Voice.Note;
    StartNote(Voice, n[0], n[1], n[2]);
  }

  void Render(int16_t* p, int16_t* end) {
    while ((p = Voice.Render(p, end)) < end) KeyOn();
  }

  TVoicePlan Plan;
  TVoiceData First;
  TVoiceData Second;
  size_t Next;
  TFMSound Voice;
};

// An SSG voice with an envelope, both LFOs, a glide and notes of different lengths, so that its
// runs are cut often and some are a single sample.
class TSSGPlayer {
 public:
  TSSGPlayer(int32_t index, bool deferred) : Next(static_cast<size_t>(index) * 3) {
    Envelope.Data = {static_cast<uint8_t>(1 + index), 15, 11, 7, 12, 9, 14};
    Voice.Reset();
    Voice.Deferred = deferred;
    Voice.Envelope = &Envelope;
    Voice.SetTempo(static_cast<uint8_t>(150 + 11 * index));
    Voice.Volume = static_cast<uint8_t>(11 + index);
    Voice.VolLFODepth = 3;
    Voice.VolLFOHalf = static_cast<uint8_t>(1 + index);
    Voice.PitchLFODepth = static_cast<int16_t>(40 + 7 * index);
    Voice.PitchLFOHalf = 1;
    Voice.Portamento = static_cast<int16_t>(index == 1 ? 2 : 0);
    KeyOn();
  }

  void KeyOn() {
    const std::array<uint8_t, 3>& n = kNotes[Next++ % kNotes.size()];
    Voice.PrevNote = Voice.Note;
    StartNote(Voice, n[0], n[1], n[2]);
  }

  void Render(int16_t* p, int16_t* end) {
    while ((p = Voice.Render(p, end)) < end) KeyOn();
  }

  TSSGEnvelope Envelope;
  size_t Next;
  TSSGSound Voice;
};

std::vector<int16_t> Play(const TLanesCase& c, bool deferred, int32_t chunks) {
  std::vector<std::unique_ptr<TPlayer>> players;
  std::vector<TFMSound*> voices;
  for (size_t i = 0; i < c.Voices.size(); ++i) {
    players.push_back(std::make_unique<TPlayer>(c.Voices[i], static_cast<int32_t>(i), deferred));
    voices.push_back(&players.back()->Voice);
  }
  std::vector<std::unique_ptr<TSSGPlayer>> ssgPlayers;
  std::vector<TSSGSound*> ssg;
  for (int32_t i = 0; i < c.SSGVoices; ++i) {
    ssgPlayers.push_back(std::make_unique<TSSGPlayer>(i, deferred));
    ssg.push_back(&ssgPlayers.back()->Voice);
  }
  std::vector<int16_t> out(static_cast<size_t>(chunks) * kChunkSamples, 0);
  for (int32_t k = 0; k < chunks; ++k) {
    int16_t* const chunk = out.data() + static_cast<size_t>(k) * kChunkSamples;
    for (auto& p : players) p->Render(chunk, chunk + kChunkSamples);
    for (auto& p : ssgPlayers) p->Render(chunk, chunk + kChunkSamples);
    if (deferred) RenderPendingVoices(voices, ssg);
    for (TFMSound* v : voices) EXPECT_TRUE(v->PendingJobs.empty());
    for (TSSGSound* v : ssg) EXPECT_TRUE(v->PendingRuns.empty());
  }
  return out;
}

class FMLanes : public ::testing::TestWithParam<TLanesCase> {};

}  // namespace

TEST_P(FMLanes, RenderTheSameSamplesAsVoicesOneByOne) {
  const TLanesCase& c = GetParam();
  const std::vector<int16_t> expected = Play(c, false, 24);
  const std::vector<int16_t> together = Play(c, true, 24);
  ASSERT_EQ(together.size(), expected.size());
  size_t differing = 0;
  size_t first = together.size();
  for (size_t i = 0; i < together.size(); ++i) {
    if (together[i] != expected[i]) {
      ++differing;
      first = std::min(first, i);
    }
  }
  EXPECT_EQ(differing, 0u) << "first difference at sample " << first;
  // The voices did sound.
  EXPECT_GT(PeakIn(expected, 0, expected.size()), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, FMLanes,
    ::testing::Values(TLanesCase{"ThreeOfOneAlgorithm", {{7, 6, 7}, {7, 3, 7}, {7, 0, 7}}},
                      TLanesCase{"ThreeChainedWithFeedback", {{0, 7, 0}, {0, 5, 0}, {0, 1, 0}}},
                      TLanesCase{"TwoOfOneAndOneApart", {{4, 2, 4}, {6, 6, 6}, {4, 0, 4}}},
                      TLanesCase{"ThreeApart", {{1, 4, 1}, {2, 3, 2}, {5, 7, 5}}},
                      TLanesCase{"OneSwitchingVoiceData", {{3, 6, 3}, {3, 2, 5}, {3, 4, 3}}},
                      TLanesCase{"AllSwitching", {{7, 7, 0}, {0, 7, 7}, {6, 1, 2}}},
                      TLanesCase{"OneVoice", {{5, 5, 5}}},
                      TLanesCase{"MoreSSGThanFM", {{0, 6, 0}, {7, 6, 7}}, 3},
                      TLanesCase{"FMAlone", {{1, 3, 1}, {4, 5, 4}}, 0}),
    [](const ::testing::TestParamInfo<TLanesCase>& info) { return std::string(info.param.Name); });
