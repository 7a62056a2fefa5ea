#pragma once
// The voice of one music channel: the note with its length, gate, tempo, detune, portamento and
// two LFOs. Voices add their samples into the chunk being rendered.
#include <cstdint>
#include <limits>

#include "sound/SoundTables.h"

class TSoundDevice {
 public:
  virtual ~TSoundDevice() = default;

  // Adds the note's samples from p up to end at most; returns end when the chunk is full, else the
  // position where the note (with its silent tail) ran out.
  virtual int16_t* Render(int16_t* p, int16_t* end) = 0;
  // Starts the note now held in Note, Length, Gate and the LFO and portamento fields.
  virtual void KeyOn();
  virtual void Reset();
  void SetTempo(uint8_t tempo);

  uint8_t Note = kRestNote;
  uint8_t PrevNote = kRestNote;
  uint8_t Gate = 7;  // eighths of the length that sound
  uint8_t Volume = 15;
  uint8_t VolLFODepth = 0;  // 0 = off
  int8_t VolLFOOffset = 0;
  uint8_t VolLFOHalf = 0;     // ticks
  uint8_t VolLFODelay = 0;    // ticks
  int16_t PitchLFODepth = 0;  // 1/256 semitone, 0 = off
  int16_t PitchLFOOffset = 0;
  uint8_t PitchLFOHalf = 0;
  uint8_t PitchLFODelay = 0;
  int16_t Detune = 0;      // 1/256 semitone
  int16_t Portamento = 0;  // glide length in ticks, 0 = none
  int16_t GlideIndex = 0;
  uint16_t GlideCountdown = 0;
  uint16_t PitchLFOCountdown = 0;
  uint16_t Length = 16;  // ticks
  int32_t SamplesPerTick = 626;
  int32_t SamplesLeft = 0;
  int32_t GateSamples = 0;
  int32_t VolLFOCountdown = 0;
  int32_t Step = 0;
  int32_t GlideFrom = 0;
  int32_t GlideTo = 0;

 protected:
  static constexpr uint32_t kStepChanged = 1;
  static constexpr uint32_t kVolumeChanged = 2;

  // Portamento, pitch LFO and volume LFO for one sample, in that order; reports what changed.
  uint32_t SampleControls() {
    uint32_t changed = 0;
    if (Portamento > 0) {
      if (GlideCountdown == 0) {
        GlideTick();
        changed |= kStepChanged;
      }
      --GlideCountdown;
    }
    if (PitchLFODepth != 0) {
      if (PitchLFOCountdown == 0) {
        PitchLFOFlip();
        changed |= kStepChanged;
      }
      --PitchLFOCountdown;
    }
    if (VolLFODepth != 0) {
      if (VolLFOCountdown == 0) {
        VolLFOFlip();
        changed |= kVolumeChanged;
      }
      VolLFOCountdown = static_cast<int32_t>(static_cast<uint32_t>(VolLFOCountdown) - 1u);
    }
    return changed;
  }

  // How many of the coming samples the controls only count down (no glide tick, no LFO flip).
  int32_t QuietSamples() const {
    int32_t quiet = std::numeric_limits<int32_t>::max();
    if (Portamento > 0) quiet = GlideCountdown;
    if (PitchLFODepth != 0 && PitchLFOCountdown < quiet) quiet = PitchLFOCountdown;
    // A volume countdown below 0 (a half period of 0 ticks) never reaches 0 again within a note.
    if (VolLFODepth != 0 && VolLFOCountdown >= 0 && VolLFOCountdown < quiet) quiet = VolLFOCountdown;
    return quiet;
  }

  // The controls of n quiet samples at once (n at most QuietSamples()).
  void SkipControls(int32_t n) {
    if (Portamento > 0) GlideCountdown = static_cast<uint16_t>(GlideCountdown - n);
    if (PitchLFODepth != 0) PitchLFOCountdown = static_cast<uint16_t>(PitchLFOCountdown - n);
    if (VolLFODepth != 0) {
      VolLFOCountdown =
          static_cast<int32_t>(static_cast<uint32_t>(VolLFOCountdown) - static_cast<uint32_t>(n));
    }
  }

  // The volume in effect, LFO included, 0..15.
  int32_t VolumeLevel() const {
    const int32_t v = Volume + VolLFOOffset;
    return v < 0 ? 0 : (v > 15 ? 15 : v);
  }

  // Moves the p..end range past the silent tail of the note; returns the new position.
  int16_t* SkipTail(int16_t* p, int16_t* end);

 private:
  void GlideTick();
  void PitchLFOFlip();
  void VolLFOFlip();
};
