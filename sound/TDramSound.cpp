/*
 * Plays a drum note as a chain of effect records from the bank. KeyOn fixes the note's length and
 * first record; Render follows the chain, with CurRecord and Effect holding the place between
 * calls.
 */
#include "sound/TDramSound.h"

#include <algorithm>
#include <limits>

void TDramSound::Reset() {
  TSoundDevice::Reset();
  CurRecord = 0;
}

void TDramSound::KeyOn() {
  const int64_t samples = static_cast<int64_t>(Length) * SamplesPerTick;
  SamplesLeft = static_cast<int32_t>(std::clamp<int64_t>(samples, 0, std::numeric_limits<int32_t>::max()));
  CurRecord = 0;
  if (Note < 10 && Bank.FirstSound(Note) != 0) {
    CurRecord = Bank.FirstSound(Note);
    Effect.Start(Bank.Sound(CurRecord));
  }
}

int16_t* TDramSound::Render(int16_t* p, int16_t* end) {
  int16_t* noteEnd = end;
  if (SamplesLeft < end - p) noteEnd = p + std::max(SamplesLeft, 0);
  SamplesLeft -= static_cast<int32_t>(noteEnd - p);
  // A chain holds each record at most once, so it ends within this many records.
  for (int32_t guard = 0; CurRecord != 0 && p < noteEnd && guard <= kSoundRecords; ++guard) {
    p = Effect.Render(p, noteEnd);
    if (p < noteEnd) {
      CurRecord = Bank.Sound(CurRecord).Next;
      if (CurRecord != 0) Effect.Start(Bank.Sound(CurRecord));
    }
  }
  // The note's end is returned even if the chain ran out earlier, so a short drum still takes its
  // full time.
  return noteEnd;
}
