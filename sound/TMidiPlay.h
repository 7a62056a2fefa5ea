#pragma once
// MIDI background music: one MIDI file at a time on the system's MIDI sequencer, played with
// looping. The end of the file is noticed by Poll, once a frame.
#include <cstdint>
#include <memory>
#include <string>

class TAudioOutput;
class TMidiSynth;

class TMidiPlay {
 public:
  TMidiPlay(std::shared_ptr<TAudioOutput> output, std::unique_ptr<TMidiSynth> synth);
  ~TMidiPlay();
  TMidiPlay(const TMidiPlay&) = delete;
  TMidiPlay& operator=(const TMidiPlay&) = delete;

  uint32_t DeviceID = 0;  // 0: nothing open
  std::string FileName;
  uint32_t LastCommand = 0;
  bool Playing = false;
  bool Loop = false;

  // Whether MIDI can play here at all (a sound output and a working synthesizer). The first
  // time it cannot, one line on standard error says why.
  bool Available();
  // Opens a MIDI file (a real path); False when it is missing or not a MIDI file.
  bool Open(const std::string& file);
  bool Play(bool loop);
  bool Stop();
  bool Rewind();
  bool Close();
  // The end-of-file notification: at the end of the file, loops when Loop is set.
  void Poll();

  static constexpr uint32_t KMciPlay = 0x806;

 private:
  std::shared_ptr<TAudioOutput> FOutput;
  std::unique_ptr<TMidiSynth> FSynth;
  uint32_t FNextID = 1;
  bool FReported = false;
};
