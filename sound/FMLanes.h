#pragma once
// Renders the stretches that deferred FM voices have kept for the chunk. Each voice's samples
// wait on operator 1's feedback from the sample before, a chain through a table look-up; voices
// whose operators are all carriers are therefore rendered in one loop, side by side, so that their
// chains overlap.
#include <span>

#include "sound/TFMSound.h"

// Renders and clears the pending stretches of the voices, whose samples are added in place.
void RenderPendingFM(std::span<TFMSound* const> voices);
