// One frame of the player at its worst: the refill of one Update(1, 3) writes three music chunks
// and three effect chunks. Reported as the share of a 1/36 s frame it takes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/AudioOutput.h"
#include "sound/TMMLPlay2.h"

namespace {

// Six voices and the drums, every one of them busy.
const char* const KSong =
    "SOUND:@0\nLFO:3,4,20,6,5\nOP1:31,8,2,6,3,30,0,1,3,0\nOP2:31,10,3,7,4,2,0,1,3,0\n"
    "OP3:31,8,2,6,3,32,0,3,3,0\nOP4:31,12,4,7,5,6,0,1,3,0\n"
    "SSGENV:@1,2,15,13,11,10,9,8\n"
    "1:T150@0V13O4L16CDEFGAB>C<BAGFEDC\n2:T150@0V13O3L16EGB>D<BGEGB>D<BGEG\n"
    "3:T150@0V13O5L16C<GEG>C<GEG>C<GEG>C<GE\n4:T150@1V12O4L16CEGCEGCEGCEGCEGC\n"
    "5:T150@1V12O5L16DFADFADFADFADFAD\n6:T150@1V12O3L16GB>D<GB>D<GB>D<GB>D<G\n"
    "D:T150V12L16ACBCACBCACBCACBC\n";
const char* const KSounds =
    "SOUND:@0,6,1,1\nTONE1:300,700,6,1\nVOL1:15,-15,6,1\nSOUND:@1,7,1,1\nNOISE:1,6,4,7,1\nVOL1:14,-14,7,1\n"
    "SOUND:@2,3,1,1\nNOISE:1,1,0,3,1\nVOL1:9,-9,3,1\nSOUND:@11,200,1,1\nTONE1:300,100,200,1\nNOISE:1,6,4,200,"
    "1\n"
    "VOL1:15,0,200,1\n";

void BM_PlayerWorstFrame(benchmark::State& state) {
  TMMLPlay2 player;
  player.LoadSoundFromMemory(KSounds, static_cast<int>(std::strlen(KSounds)));
  player.LoadMMLFromMemory(KSong, static_cast<int>(std::strlen(KSong)));
  player.ResetChannels();
  player.StartSoundRecord(player.FirstSoundRecord(11));
  player.CurSound = player.FirstSoundRecord(11);
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      player.RenderMusicChunk();
      benchmark::DoNotOptimize(player.Chunk.data());
    }
    for (int i = 0; i < 3; ++i) {
      player.SEGenerating = true;
      player.RenderSoundChunk();
      benchmark::DoNotOptimize(player.Chunk.data());
    }
  }
  // CPU seconds per frame of 1/36 s: 0.03 means the worst refill takes 3% of a frame.
  state.counters["share_of_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 36.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayerWorstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
