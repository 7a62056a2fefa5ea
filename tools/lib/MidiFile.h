#pragma once
// Writes small standard MIDI files (format 0, one track) for tests and the demo game.
#include <cstdint>
#include <string>
#include <vector>

struct TMidiNote {
  int Start;   // in ticks
  int Length;  // in ticks
  int Key;     // 0..127
  int Velocity = 100;
  int Channel = 0;
};

// A format-0 file at 480 ticks a quarter note and the given tempo, with one program per channel 0.
std::string MakeMidiFile(const std::vector<TMidiNote>& notes, int beatsPerMinute = 120, int program = 0);
