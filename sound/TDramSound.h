#pragma once
// The drum voice of music channel 0: drum numbers 0..9 play the sound effects of the same numbers
// at half level, cut by the next note.
#include <cstdint>

#include "sound/TSoundBank.h"
#include "sound/TSoundDevice.h"
#include "sound/TSoundEffect.h"

class TDramSound : public TSoundDevice {
 public:
  explicit TDramSound(const TSoundBank& bank) : Bank(bank) {}

  int16_t* Render(int16_t* p, int16_t* end) override;
  void KeyOn() override;
  void Reset() override;

  TSoundEffect Effect{1};
  uint8_t CurRecord = 0;  // the record now playing, 0 none

 private:
  const TSoundBank& Bank;
};
