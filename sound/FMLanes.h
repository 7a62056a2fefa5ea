#pragma once
// Renders the stretches and runs that deferred FM and SSG voices have kept for the chunk. Each FM
// voice's samples wait on operator 1's feedback from the sample before, a chain through a table
// look-up; voices whose operators are all carriers are therefore rendered in one loop, side by
// side, so that their chains overlap, and an FM voice rendered on its own has an SSG voice's
// samples worked beside it while it waits.
#include <span>

#include "sound/TFMSound.h"
#include "sound/TSSGSound.h"

// Renders and clears the pending stretches and runs of the voices, whose samples are added in
// place.
void RenderPendingVoices(std::span<TFMSound* const> fm, std::span<TSSGSound* const> ssg = {});
