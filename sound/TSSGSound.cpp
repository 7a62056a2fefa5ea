#include "sound/TSSGSound.h"

#include <algorithm>
#include <array>

void TSSGSound::Reset() {
  TSoundDevice::Reset();
  Envelope = nullptr;
  PendingRuns.clear();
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

// The run block by block: first the wave's look-ups, then the products and sums, which the
// compiler vectorizes.
uint32_t RenderSSGRun(int16_t* p, int32_t n, uint32_t phase, uint32_t step, int32_t amp) {
  constexpr int32_t kBlock = 64;
  // Wave and amplitude (at most 210 * 15) both fit 16 bits, for the compiler's 16-bit products.
  std::array<int16_t, kBlock> wave;
  const int16_t a = static_cast<int16_t>(amp);
  for (int32_t done = 0; done < n;) {
    const int32_t m = std::min(kBlock, n - done);
    for (int32_t i = 0; i < m; ++i) {
      phase += step;
      wave[i] = static_cast<int16_t>(SSGWave(static_cast<uint16_t>(phase >> 1)));
    }
    for (int32_t i = 0; i < m; ++i) AddSample(p[done + i], wave[i] * a / 32768);
    done += m;
  }
  return phase;
}

uint32_t TSSGSound::Synth(int16_t* p, int32_t n, uint32_t phase, uint32_t step) {
  if (!Deferred) return RenderSSGRun(p, n, phase, step, Amp);
  PendingRuns.push_back({p, n, phase, step, Amp});
  return phase + static_cast<uint32_t>(n) * step;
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
      // The sample steps the phase before the controls act, and sounds at the volume after them.
      const uint32_t phase = Phase;
      const uint32_t step = static_cast<uint32_t>(Step);
      if (SampleControls() & kVolumeChanged) SetAmp();
      run = 1;
      Phase = Synth(p, run, phase, step);
    } else {
      run = std::min(run, quiet);
      if (EnvActive && EnvCountdown > 0) run = std::min(run, EnvCountdown);
      Phase = Synth(p, run, Phase, static_cast<uint32_t>(Step));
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
