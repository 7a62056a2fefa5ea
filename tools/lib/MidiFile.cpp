/*
 * Turns a list of notes into the bytes of a one-track MIDI file. Notes become separate on and off
 * events at absolute ticks, which are sorted and then written with the time since the event
 * before. The track is built completely first, because its byte length has to stand in front of
 * it.
 */
#include "tools/lib/MidiFile.h"

#include <algorithm>

namespace {

// Writes 7 bits a byte, highest group first, with the top bit set on all but the last. The groups
// are collected low end first and emitted backwards: 480 becomes 0x83 0x60.
void VarLen(std::string& s, uint32_t v) {
  char buf[5];
  int n = 0;
  buf[n++] = static_cast<char>(v & 0x7F);
  while (v >>= 7) buf[n++] = static_cast<char>(0x80 | (v & 0x7F));
  while (n) s += buf[--n];
}

void Be32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string MakeMidiFile(const std::vector<TMidiNote>& notes, int bpm, int program) {
  struct TEvent {
    int Tick;
    int Order;
    std::string Bytes;
  };
  std::vector<TEvent> events;
  // Raising the tempo to at least 1 avoids a division by zero. 120 beats a minute give 500000
  // microseconds, stored as 07 A1 20.
  const uint32_t usPerBeat = 60000000u / static_cast<uint32_t>(std::max(bpm, 1));
  events.push_back({0, 0,
                    std::string("\xFF\x51\x03", 3) + static_cast<char>(usPerBeat >> 16) +
                        static_cast<char>((usPerBeat >> 8) & 0xFF) + static_cast<char>(usPerBeat & 0xFF)});
  events.push_back({0, 1, std::string(1, '\xC0') + static_cast<char>(program & 0x7F)});
  int end = 0;
  for (const TMidiNote& n : notes) {
    const char ch = static_cast<char>(n.Channel & 0x0F);
    events.push_back({n.Start, 3,
                      std::string(1, static_cast<char>(0x90 | ch)) + static_cast<char>(n.Key & 0x7F) +
                          static_cast<char>(n.Velocity & 0x7F)});
    // Order 2 sorts the release before a note-on (3) at the same tick; otherwise a key repeated
    // without a gap would be struck and cut off at once.
    events.push_back({n.Start + n.Length, 2,
                      std::string(1, static_cast<char>(0x80 | ch)) + static_cast<char>(n.Key & 0x7F) + '\0'});
    end = std::max(end, n.Start + n.Length);
  }
  std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
    return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
  });
  std::string track;
  int at = 0;
  for (const TEvent& e : events) {
    VarLen(track, static_cast<uint32_t>(e.Tick - at));
    at = e.Tick;
    track += e.Bytes;
  }
  VarLen(track, static_cast<uint32_t>(end - at));
  // The explicit length keeps the closing zero byte, at which a plain C string would end.
  track += std::string("\xFF\x2F\x00", 3);
  std::string file = "MThd";
  Be32(file, 6);
  file += std::string("\x00\x00\x00\x01\x01\xE0", 6);  // format 0, one track, 480 ticks a beat
  file += "MTrk";
  Be32(file, static_cast<uint32_t>(track.size()));
  return file + track;
}
