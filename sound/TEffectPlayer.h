#pragma once
// The effect half of the mixing player, without its sound buffer: which record PlaySound(n)
// starts, and the effect chunks that follow the chain record by record.
#include <cstdint>

#include "sound/TSoundBank.h"
#include "sound/TSoundEffect.h"

class TEffectPlayer {
 public:
  explicit TEffectPlayer(const TSoundBank& bank) : Bank(bank) {}

  // Ends the effect that plays and starts effect n; False for n outside 0..63 (the playing effect
  // then goes on) or for an effect without a record of non-zero length.
  bool PlaySound(int32_t n);
  bool StopSound();
  // Clears the chunk (kChunkSamples samples) and renders the effect into it.
  void RenderSoundChunk(int16_t* chunk);

  uint8_t CurSound = 0;       // the record now being generated
  bool SEGenerating = false;  // records are left to render
  TSoundEffect Effect{0};

 private:
  const TSoundBank& Bank;
};
