// The synthesizer's heaviest load: three FM voices with four sounding carriers, feedback and both
// LFOs, three SSG voices with envelopes and both LFOs, the drum voice and the effect generator
// both playing two tones with noise. Reports seconds of audio rendered per second of CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "sound/FMLanes.h"
#include "sound/SoundTables.h"
#include "sound/TDramSound.h"
#include "sound/TEffectPlayer.h"
#include "sound/TFMSound.h"
#include "sound/TSSGSound.h"
#include "sound/TSoundBank.h"

namespace {

TOperatorData Operator(uint8_t ar, uint8_t dr, uint8_t sl, uint8_t tl, uint8_t ml) {
  TOperatorData op;
  op.AR = ar;
  op.DR = dr;
  op.SR = 0;  // no sustain decay: the operators keep sounding
  op.RR = 4;
  op.SL = sl;
  op.TL = tl;
  op.KS = 1;
  op.ML = ml;
  return op;
}

class HeaviestMix {
 public:
  // The three FM voices' connection algorithms: the same voice data on every channel, or each
  // channel its own.
  explicit HeaviestMix(std::array<uint8_t, 3> algorithms = {7, 7, 7}) : drum(bank), effects(bank) {
    // Both tones and the noise, every parameter sweeping and repeating, for the longest length.
    const std::string text =
        "SOUND:@0,32767,1,1\nTONE1:200,-150,40,0\nTONE2:90,60,25,0\nVOL1:15,-12,30,0\nVOL2:12,-10,20,0\n"
        "NOISE:3,20,-12,30,0\n";
    bank.LoadSoundFromMemory(text.data(), text.size());
    for (int c = 0; c < 3; ++c) {
      voices[c].Algorithm = algorithms[c];
      voices[c].Feedback = 6;
      voices[c].Ops = {Operator(31, 3, 4, 0, 1), Operator(28, 4, 5, 4, 2), Operator(31, 2, 3, 8, 3),
                       Operator(30, 5, 6, 2, 4)};
    }
    envelope.Data = {1, 15, 14, 13, 12, 11, 10, 11, 12, 13, 14, 15, 14, 13, 12};
    for (int c = 0; c < 3; ++c) {
      fm[c].Reset();
      fm[c].Voice = &voices[c];
      fm[c].Deferred = true;  // rendered together, as the music renderer does
      Setup(fm[c], static_cast<uint8_t>(30 + 7 * c));
      ssg[c].Reset();
      ssg[c].Deferred = true;
      ssg[c].Envelope = &envelope;
      Setup(ssg[c], static_cast<uint8_t>(50 + 5 * c));
    }
    drum.Reset();
    drum.Note = 0;
    drum.Length = 60000;
    drum.KeyOn();
    effects.PlaySound(0);
  }

  // Not inlined, so that callgrind can count the instructions of the chunks alone
  // (bench/callgrind-mix.sh).
  [[gnu::noinline]] void RenderChunk() {
    std::fill(chunk.begin(), chunk.end(), int16_t{0});
    int16_t* const end = chunk.data() + chunk.size();
    TSoundDevice* voices[] = {&drum, &fm[0], &fm[1], &fm[2], &ssg[0], &ssg[1], &ssg[2]};
    for (TSoundDevice* v : voices) {
      for (int16_t* p = chunk.data(); (p = v->Render(p, end)) < end;) v->KeyOn();
    }
    const std::array<TFMSound*, 3> deferredFM = {&fm[0], &fm[1], &fm[2]};
    const std::array<TSSGSound*, 3> deferredSSG = {&ssg[0], &ssg[1], &ssg[2]};
    RenderPendingVoices(deferredFM, deferredSSG);
    // The effect generator renders into its own chunk, as the player's second buffer does.
    effects.RenderSoundChunk(effectChunk.data());
    if (!effects.SEGenerating) effects.PlaySound(0);
  }

  int16_t Checksum() const { return static_cast<int16_t>(chunk[100] ^ effectChunk[200]); }

 private:
  static void Setup(TSoundDevice& v, uint8_t note) {
    v.Note = note;
    v.Length = 64;  // whole notes, gate 8: the voices never fall silent
    v.Gate = 8;
    v.Volume = 13;
    v.VolLFODepth = 2;
    v.VolLFOHalf = 3;
    v.VolLFODelay = 1;
    v.PitchLFODepth = 30;
    v.PitchLFOHalf = 2;
    v.PitchLFODelay = 1;
    v.KeyOn();
  }

  TSoundBank bank;
  std::array<TVoiceData, 3> voices;
  TSSGEnvelope envelope;
  std::array<TFMSound, 3> fm;
  std::array<TSSGSound, 3> ssg;
  TDramSound drum;
  TEffectPlayer effects;
  std::array<int16_t, kChunkSamples> chunk{};
  std::array<int16_t, kChunkSamples> effectChunk{};
};

void BM_HeaviestMix(benchmark::State& state) {
  auto mix = std::make_unique<HeaviestMix>(std::array<uint8_t, 3>{static_cast<uint8_t>(state.range(0)),
                                                                  static_cast<uint8_t>(state.range(1)),
                                                                  static_cast<uint8_t>(state.range(2))});
  int64_t chunks = 0;
  // Each chunk is timed too: on a shared machine whose speed drifts with the load of others, the
  // fast end of the chunks' times is what the code itself costs.
  std::vector<double> chunkSeconds;
  chunkSeconds.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    mix->RenderChunk();
    benchmark::DoNotOptimize(mix->Checksum());
    if (chunkSeconds.size() < chunkSeconds.capacity()) {
      chunkSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    ++chunks;
  }
  const double audioSeconds = static_cast<double>(chunks) * kChunkSamples / kSampleRate;
  // A rate counter divides by the CPU time: seconds of audio per second of CPU (real time = 1).
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
  state.counters["samples"] = benchmark::Counter(static_cast<double>(chunks) * kChunkSamples);
  if (!chunkSeconds.empty()) {
    // The tenth percentile of the chunks' times, and the rate it stands for.
    auto tenth = chunkSeconds.begin() + static_cast<std::ptrdiff_t>(chunkSeconds.size() / 10);
    std::nth_element(chunkSeconds.begin(), tenth, chunkSeconds.end());
    state.counters["p10_chunk_us"] = *tenth * 1e6;
    state.counters["p10_x_realtime"] = (static_cast<double>(kChunkSamples) / kSampleRate) / *tenth;
  }
}
// The same voice on all three FM channels (7 7 7); three chains of modulation (0 0 0); three
// different voices, each rendered on its own (0 4 7).
BENCHMARK(BM_HeaviestMix)->Args({7, 7, 7})->Args({0, 0, 0})->Args({0, 4, 7})->Unit(benchmark::kMicrosecond);
// A fixed number of chunks, for counting instructions under callgrind.
BENCHMARK(BM_HeaviestMix)
    ->Name("BM_HeaviestMixFixed")
    ->Args({7, 7, 7})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// One voice of each kind alone, to see where the mix spends its time (FM: algorithm, feedback).
template <typename Voice>
void RenderVoice(benchmark::State& state, Voice& v) {
  std::array<int16_t, kChunkSamples> chunk{};
  int64_t chunks = 0;
  for (auto _ : state) {
    int16_t* const end = chunk.data() + chunk.size();
    for (int16_t* p = chunk.data(); (p = v.Render(p, end)) < end;) v.KeyOn();
    benchmark::DoNotOptimize(chunk[7]);
    ++chunks;
  }
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(
      static_cast<double>(chunks) * kChunkSamples / kSampleRate, benchmark::Counter::kIsRate);
}

void BM_FMVoice(benchmark::State& state) {
  TVoiceData data;
  data.Algorithm = static_cast<uint8_t>(state.range(0));
  data.Feedback = static_cast<uint8_t>(state.range(1));
  data.Ops = {Operator(31, 3, 4, 0, 1), Operator(28, 4, 5, 4, 2), Operator(31, 2, 3, 8, 3),
              Operator(30, 5, 6, 2, 4)};
  TFMSound v;
  v.Reset();
  v.Voice = &data;
  v.Note = 45;
  v.Length = 64;
  v.Gate = 8;
  v.KeyOn();
  RenderVoice(state, v);
}
BENCHMARK(BM_FMVoice)->Args({0, 6})->Args({7, 6})->Args({7, 0})->Unit(benchmark::kMicrosecond);

void BM_SSGVoiceWithEnvelope(benchmark::State& state) {
  TSSGEnvelope envelope{{1, 15, 14, 13, 12, 11, 10, 11, 12, 13, 14, 15}};
  TSSGSound v;
  v.Reset();
  v.Envelope = &envelope;
  v.Note = 50;
  v.Length = 64;
  v.Gate = 8;
  v.VolLFODepth = 2;
  v.VolLFOHalf = 3;
  v.KeyOn();
  RenderVoice(state, v);
}
BENCHMARK(BM_SSGVoiceWithEnvelope)->Unit(benchmark::kMicrosecond);

void BM_EffectWithNoise(benchmark::State& state) {
  TSoundBank bank;
  const std::string text =
      "SOUND:@0,32767,1,1\nTONE1:200,-150,40,0\nTONE2:90,60,25,0\nVOL1:15\nVOL2:12\nNOISE:3,20,-12,30,0\n";
  bank.LoadSoundFromMemory(text.data(), text.size());
  TEffectPlayer effects(bank);
  effects.PlaySound(0);
  std::array<int16_t, kChunkSamples> chunk{};
  int64_t chunks = 0;
  for (auto _ : state) {
    effects.RenderSoundChunk(chunk.data());
    if (!effects.SEGenerating) effects.PlaySound(0);
    benchmark::DoNotOptimize(chunk[7]);
    ++chunks;
  }
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(
      static_cast<double>(chunks) * kChunkSamples / kSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EffectWithNoise)->Unit(benchmark::kMicrosecond);

}  // namespace
