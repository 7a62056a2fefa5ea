#pragma once
// Plays a compiled song: the sequencer steps each channel's bytecode, the channel's voice renders
// its notes, and the channels meet at their sync points. Renders chunks of 1/8 s.
#include <array>
#include <cstdint>
#include <memory>

#include "sound/TChannelData.h"
#include "sound/TDramSound.h"
#include "sound/TFMSound.h"
#include "sound/TMMLSong.h"
#include "sound/TSSGSound.h"
#include "sound/TSoundBank.h"

// What StepChannel found.
enum : uint8_t {
  kStepNote = 0,     // a note or rest is ready in the voice
  kStepSync = 3,     // the channel reached a sync point
  kStepNoTempo = 4,  // a note or rest, but the channel has no tempo yet (not consumed)
  kStepStuck = 5,    // the channel cannot make progress
};

class TMusicRenderer {
 public:
  // The song and the drums' effects must outlive the renderer.
  TMusicRenderer(const TMMLSong& song, const TSoundBank& sounds);

  // Every voice and channel back to its start; the song tempo 120.
  void ResetChannels();
  // Interprets channel c's bytecode until its next note or rest is ready, or until it must wait.
  uint8_t StepChannel(int32_t c);
  // Clears the chunk (kChunkSamples samples) and renders the song into it.
  void RenderMusicChunk(int16_t* chunk);
  // Whether some channel still has a position (the song has not fallen silent for good).
  bool Sounding() const;

  TSoundDevice& Device(int32_t c) { return *Devices[c]; }

  std::array<const uint8_t*, kMusicChannels> ChannelPos{};  // nullptr: the channel has ended
  std::array<TChannelData, kMusicChannels> Channels{};
  uint8_t SongTempo = 120;

  // A call of StepChannel that meets this many opcodes without a note, rest or sync point gives
  // up (an endless loop of empty macro calls).
  static constexpr int32_t kMaxOpcodesPerStep = 1 << 20;
  // Barrier releases in a row that let no channel advance: the song can never sound, and its
  // channels are switched off.
  static constexpr int32_t kMaxIdlePasses = 4096;

 private:
  const TMMLSong& Song;
  TDramSound Drum;
  std::array<TFMSound, 3> FM;
  std::array<TSSGSound, 3> SSG;
  std::array<TSoundDevice*, kMusicChannels> Devices{};
};
