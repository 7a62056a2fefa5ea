#include "sound/TSSGSound.h"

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
  if (Note < kSilentNote) {
    int32_t rendered = 0;
    while (GateSamples > 0 && p < end) {
      Phase += static_cast<uint32_t>(Step);
      if (SampleControls() & kVolumeChanged) SetAmp();
      AddSample(*p, SSGWave(static_cast<uint16_t>(Phase >> 1)) * Amp / 32768);
      ++p;
      --GateSamples;
      ++rendered;
      if (EnvActive) {
        EnvCountdown = static_cast<int32_t>(static_cast<uint32_t>(EnvCountdown) - 1u);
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
    SamplesLeft -= rendered;
    if (GateSamples > 0) return p;
  } else {
    GateSamples = 0;
  }
  return SkipTail(p, end);
}
