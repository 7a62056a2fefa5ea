#pragma once
// A stretch of an FM voice worked out but not yet rendered: where its samples go and everything
// the synthesis needs but operator 1's feedback, which runs on from the voice's stretch before.
#include <array>
#include <cstdint>

#include "sound/FMStretch.h"

struct TFMJob {
  int16_t* Out;
  int32_t Count;
  std::array<TFMRamp, 4> Ramps;
  int32_t Volume;
  uint8_t Algorithm;
  uint8_t Feedback;
  bool FreshFeedback;  // a new note: the feedback starts from 0
};
