#include "sound/TSoundDevice.h"

#include <algorithm>
#include <limits>

void TSoundDevice::Reset() {
  Note = kRestNote;
  PrevNote = kRestNote;
  Gate = 7;
  Volume = 15;
  VolLFODepth = 0;
  PitchLFODepth = 0;
  Detune = 0;
  Portamento = 0;
  Length = 16;
  SamplesLeft = 0;
  GateSamples = 0;
  SetTempo(120);
}

void TSoundDevice::SetTempo(uint8_t tempo) {
  SamplesPerTick = TempoSamplesPerTick(tempo);
}

void TSoundDevice::KeyOn() {
  // Long tied notes at slow tempos exceed 32 bits of samples; such a note lasts as long as the
  // counter can hold (over a day) instead of wrapping to a negative length.
  const int64_t samples = static_cast<int64_t>(Length) * SamplesPerTick;
  SamplesLeft = static_cast<int32_t>(std::clamp<int64_t>(samples, 0, std::numeric_limits<int32_t>::max()));
  GateSamples = 0;
  if (Note < kSilentNote) {
    const int64_t gate = static_cast<int64_t>(Gate) * SamplesLeft / 8;
    GateSamples = static_cast<int32_t>(std::min<int64_t>(gate, SamplesLeft));
  }
  GlideCountdown = 0;
  GlideIndex = 1;
  VolLFOOffset = 0;
  PitchLFOOffset = 0;
  if (VolLFODepth != 0) VolLFOCountdown = static_cast<int32_t>(VolLFODelay) * SamplesPerTick;
  if (PitchLFODepth != 0) {
    PitchLFOCountdown =
        static_cast<uint16_t>(static_cast<uint32_t>(PitchLFODelay) * static_cast<uint32_t>(SamplesPerTick));
  }
  if (Note >= kSilentNote) {
    Step = 0;
  } else if (Portamento > 0) {
    GlideTo = DetunedStep(Note, Detune);
    // After a rest (or before any note) there is no previous pitch: the glide starts at its
    // target instead of sweeping up from silence.
    GlideFrom = PrevNote < kSilentNote ? DetunedStep(PrevNote, Detune) : GlideTo;
    Step = GlideFrom;
  } else {
    Step = DetunedStep(Note, Detune);
  }
}

int16_t* TSoundDevice::SkipTail(int16_t* p, int16_t* end) {
  const int64_t room = end - p;
  if (SamplesLeft <= room) {
    if (SamplesLeft > 0) p += SamplesLeft;
    SamplesLeft = 0;
    return p;
  }
  SamplesLeft -= static_cast<int32_t>(room);
  return end;
}

void TSoundDevice::GlideTick() {
  const int64_t from = GlideFrom;
  const int64_t to = GlideTo;
  const int64_t step = ((Portamento - GlideIndex) * from + GlideIndex * to) / Portamento;
  Step = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(step)));
  if (GlideIndex >= Portamento) {
    Portamento = 0;
  } else {
    ++GlideIndex;
  }
  GlideCountdown = static_cast<uint16_t>(SamplesPerTick);
}

void TSoundDevice::PitchLFOFlip() {
  PitchLFOCountdown =
      static_cast<uint16_t>(static_cast<uint32_t>(PitchLFOHalf) * static_cast<uint32_t>(SamplesPerTick));
  PitchLFOOffset =
      PitchLFOOffset == 0 ? PitchLFODepth : static_cast<int16_t>(-static_cast<int32_t>(PitchLFOOffset));
  Step = DetunedStep(Note, static_cast<int16_t>(Detune + PitchLFOOffset));
}

void TSoundDevice::VolLFOFlip() {
  VolLFOCountdown = static_cast<int32_t>(VolLFOHalf) * SamplesPerTick;
  VolLFOOffset = VolLFOOffset == 0 ? static_cast<int8_t>(VolLFODepth)
                                   : static_cast<int8_t>(-static_cast<int32_t>(VolLFOOffset));
}
