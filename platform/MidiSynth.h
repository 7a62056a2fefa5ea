#pragma once
// The system's MIDI sequencer: a standard MIDI file played by a General MIDI synthesizer whose
// samples are mixed into the sound output. Here that is FluidSynth with a sound font.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMidiSynth {
 public:
  virtual ~TMidiSynth() = default;
  // Whether the synthesizer can play at all; WhyNot says why not.
  virtual bool Available() = 0;
  virtual std::string WhyNot() const = 0;
  // Opens the bytes of a MIDI file, replacing any open one. False for a file that is not one.
  virtual bool Open(const std::vector<uint8_t>& file) = 0;
  virtual void Close() = 0;
  virtual bool Play() = 0;   // from the current position
  virtual bool Pause() = 0;  // keeps the position
  virtual bool Rewind() = 0;
  // True once playback has reached the end of the file.
  virtual bool AtEnd() = 0;
  // Adds count mono samples at 22,050 Hz into mix (called with the sound output's lock held).
  virtual void Render(int32_t* mix, int count) = 0;
};

// FluidSynth with the first sound font found: MIRELO_SOUNDFONT, then Debian's General MIDI fonts.
std::unique_ptr<TMidiSynth> CreateMidiSynth();

// Checks that bytes have the chunk structure of a standard MIDI file (a header chunk of at least
// 6 bytes, then chunks that all lie inside the file, at least one track).
bool LooksLikeMidiFile(const std::vector<uint8_t>& bytes);
