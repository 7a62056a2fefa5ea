/*
 * Starts an effect and renders it chunk by chunk, following its chain of records; CurSound, Effect
 * and SEGenerating carry the position from one chunk to the next.
 */
#include "sound/TEffectPlayer.h"

#include <algorithm>

#include "sound/SoundTables.h"

bool TEffectPlayer::PlaySound(int32_t n) {
  if (n < 0 || n >= kSoundEffects) return false;
  StopSound();
  const uint8_t first = Bank.FirstPlayableSound(n);
  if (first == 0) return false;
  CurSound = first;
  Effect.Start(Bank.Sound(first));
  SEGenerating = true;
  return true;
}

bool TEffectPlayer::StopSound() {
  SEGenerating = false;
  return true;
}

void TEffectPlayer::RenderSoundChunk(int16_t* chunk) {
  std::fill(chunk, chunk + kChunkSamples, int16_t{0});
  int16_t* const end = chunk + kChunkSamples;
  int16_t* p = chunk;
  for (int32_t guard = 0; SEGenerating && guard <= kSoundRecords; ++guard) {
    p = Effect.Render(p, end);
    // A full chunk leaves before the chain advances, so the next call resumes the same record.
    if (p == end) break;
    CurSound = Bank.Sound(CurSound).Next;
    if (CurSound == 0) {
      SEGenerating = false;
    } else {
      Effect.Start(Bank.Sound(CurSound));
    }
  }
}
