#pragma once
// The rounded-square voice of channels 4 to 6, in the manner of an SSG, with a software envelope.
#include <cstdint>
#include <vector>

#include "sound/TSSGJob.h"
#include "sound/TSoundDevice.h"
#include "sound/TVoiceData.h"

class TSSGSound : public TSoundDevice {
 public:
  int16_t* Render(int16_t* p, int16_t* end) override;
  void KeyOn() override;
  void Reset() override;

  const TSSGEnvelope* Envelope = nullptr;  // none: a fixed level of 15
  int32_t EnvStep = 0;                     // samples per envelope step
  int32_t EnvCountdown = 0;
  int32_t EnvIndex = 0;  // index of the current level in the envelope's Data
  int16_t Amp = 0;
  bool EnvActive = false;
  uint32_t Phase = 0;
  // Deferred: the voice's runs are kept in PendingRuns instead of being rendered at once, so that
  // RenderPendingVoices can render them beside the FM voices; they point into the chunk.
  bool Deferred = false;
  std::vector<TSSGJob> PendingRuns;

 private:
  // The envelope level now in effect: 15 without an envelope (or with one of a single value), the
  // current level while it runs, its last level once it has ended.
  int32_t EnvelopeLevel() const;
  // A run of n samples from phase: rendered now, or kept when deferred; returns the phase after it.
  uint32_t Synth(int16_t* p, int32_t n, uint32_t phase, uint32_t step);
  void SetAmp() { Amp = static_cast<int16_t>(SSGCurve(VolumeLevel()) * EnvelopeLevel()); }
};
