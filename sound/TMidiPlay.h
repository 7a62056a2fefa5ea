#pragma once
// Filled by a later change: MIDI playback. Until then no MIDI file opens.
#include <string>

class TMidiPlay {
 public:
  bool Open(const std::string&) { return false; }
  void Play(bool) {}
  void Stop() {}
  void Close() {}
};
