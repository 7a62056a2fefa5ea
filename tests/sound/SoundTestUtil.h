#pragma once
// Helpers of the sound tests: render a voice's note into a buffer and measure what came out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sound/TSoundDevice.h"
#include "sound/TVoiceData.h"

// An FM operator with the given rates, levels, key scaling and multiple.
inline TOperatorData Op(uint8_t ar, uint8_t dr, uint8_t sr, uint8_t rr, uint8_t sl, uint8_t tl,
                        uint8_t ks = 0, uint8_t ml = 1) {
  TOperatorData op;
  op.AR = ar;
  op.DR = dr;
  op.SR = sr;
  op.RR = rr;
  op.SL = sl;
  op.TL = tl;
  op.KS = ks;
  op.ML = ml;
  return op;
}

// Starts a note on a voice: note, length in ticks and gate in eighths.
inline void StartNote(TSoundDevice& voice, uint8_t note, uint16_t length, uint8_t gate = 8) {
  voice.Note = note;
  voice.Length = length;
  voice.Gate = gate;
  voice.KeyOn();
}

// Renders the current note from its start into a buffer of size samples, in pieces of at most
// piece samples (as the player's chunks cut it); returns how many samples the note took.
inline int64_t RenderNote(TSoundDevice& voice, std::vector<int16_t>& out, size_t size,
                          size_t piece = 1u << 30) {
  out.assign(size, 0);
  int16_t* p = out.data();
  int16_t* const end = out.data() + out.size();
  while (p < end) {
    int16_t* const pieceEnd = static_cast<size_t>(end - p) > piece ? p + piece : end;
    int16_t* const q = voice.Render(p, pieceEnd);
    if (q < pieceEnd) return q - out.data();
    p = q;
  }
  return static_cast<int64_t>(out.size());
}

// Rising zero crossings (a negative sample followed by one at or above zero) in [from, to).
inline int32_t RisingCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  to = std::min(to, s.size());
  int32_t n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
  return n;
}

inline int32_t PeakIn(const std::vector<int16_t>& s, size_t from, size_t to) {
  to = std::min(to, s.size());
  int32_t peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int32_t>(s[i])));
  return peak;
}

inline bool AllZero(const std::vector<int16_t>& s, size_t from, size_t to) {
  if (to > s.size()) return false;  // a range past the end is a mistake of the test
  for (size_t i = from; i < to; ++i)
    if (s[i] != 0) return false;
  return true;
}
