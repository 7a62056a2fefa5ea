#pragma once
// The sequencer state of one music channel: what belongs to the text (octave, default length,
// gate, portamento, loops and macro calls); what shapes the sound lives in the channel's voice.
#include <array>
#include <cstdint>

struct TChannelData {
  static constexpr int32_t kStackDepth = 16;

  std::array<const uint8_t*, kStackDepth> MacroStack{};  // return positions of open macro calls
  std::array<const uint8_t*, kStackDepth> LoopStart{};   // just after each open loop's start
  std::array<uint8_t, kStackDepth> LoopCount{};          // remaining passes, 0 = endless
  int32_t MacroDepth = 0;
  int32_t LoopDepth = 0;  // may count past 16: deeper loops are counted, not recorded
  uint8_t DefaultLength = 16;
  uint8_t Octave = 4;
  uint8_t Gate = 7;
  int16_t Portamento = 0;
  bool Waiting = false;  // stands at a sync point
  bool TempoSet = false;
};
