#include "sound/TSSGSound.h"

#include <algorithm>

void TSSGSound::Reset() {
  TSoundDevice::Reset();
  Envelope = nullptr;
}

int32_t TSSGSound::EnvelopeLevel() const {
  if (Envelope == nullptr || Envelope->Count() <= 1) return 15;
  const int32_t last = Envelope->Count() - 1;
  return Envelope->Data[EnvActive && EnvIndex < last ? EnvIndex : last];
}

void TSSGSound::KeyOn() {
  TSoundDevice::KeyOn();
  EnvActive = false;
  if (Envelope != nullptr && Envelope->Count() > 1) {
    EnvStep = static_cast<int32_t>(Envelope->Data[0]) * SamplesPerTick;
    EnvCountdown = EnvStep;
    EnvIndex = 1;
    EnvActive = true;
  }
  SetAmp();
  Phase = 0;
}

int16_t* TSSGSound::Render(int16_t* p, int16_t* end) {
  if (Note >= kSilentNote) {
    GateSamples = 0;
    return SkipTail(p, end);
  }
  // The note is rendered in runs between control events (a glide tick, an LFO flip, an envelope
  // step), so that the samples of a run need nothing but the wave.
  while (GateSamples > 0 && p < end) {
    int32_t run = static_cast<int32_t>(std::min<int64_t>(GateSamples, end - p));
    const int32_t quiet = QuietSamples();
    if (quiet == 0) {
      Phase += static_cast<uint32_t>(Step);
      if (SampleControls() & kVolumeChanged) SetAmp();
      AddSample(*p, SSGWave(static_cast<uint16_t>(Phase >> 1)) * Amp / 32768);
      run = 1;
    } else {
      run = std::min(run, quiet);
      if (EnvActive && EnvCountdown > 0) run = std::min(run, EnvCountdown);
      uint32_t phase = Phase;
      const uint32_t step = static_cast<uint32_t>(Step);
      const int32_t amp = Amp;
      for (int32_t i = 0; i < run; ++i) {
        phase += step;
        AddSample(p[i], SSGWave(static_cast<uint16_t>(phase >> 1)) * amp / 32768);
      }
      Phase = phase;
      SkipControls(run);
    }
    p += run;
    GateSamples -= run;
    SamplesLeft -= run;
    if (EnvActive) {
      EnvCountdown = static_cast<int32_t>(static_cast<uint32_t>(EnvCountdown) - static_cast<uint32_t>(run));
      if (EnvCountdown == 0) {
        ++EnvIndex;
        if (Envelope != nullptr && EnvIndex < Envelope->Count()) {
          SetAmp();
          EnvCountdown = EnvStep;
        } else {
          EnvActive = false;  // the last level holds
        }
      }
    }
  }
  if (GateSamples > 0) return p;
  return SkipTail(p, end);
}
