#pragma once
// Filled by a later change: MIDI playback. Until then no MIDI file opens.
#include <cstdint>
#include <string>

class TMidiPlay {
 public:
  uint32_t DeviceID = 0;
  std::string FileName;
  bool Playing = false;
  bool Loop = false;
  bool Open(const std::string&) { return false; }
  bool Play(bool) { return DeviceID != 0; }
  bool Stop() { return true; }
  bool Rewind() { return DeviceID != 0; }
  bool Close() { return true; }
};
