#include "sound/TMusicRenderer.h"

#include <algorithm>
#include <limits>

#include "sound/FMLanes.h"

namespace {

// Drum numbers of the note letters on channel 0: C, C#, D, D#, E, F, F#, G, G#, A, A#, B.
constexpr uint8_t kDrumOfNote[12] = {2, 2, 3, 3, 4, 5, 5, 6, 6, 0, 0, 1};

// Notes in a row that take no time at all (possible only through tied lengths that wrap to 0)
// before the channel is taken as stuck.
constexpr int32_t kMaxEmptyNotes = 1 << 16;

}  // namespace

TMusicRenderer::TMusicRenderer(const TMMLSong& song, const TSoundBank& sounds) : Song(song), Drum(sounds) {
  Devices = {&Drum, &FM[0], &FM[1], &FM[2], &SSG[0], &SSG[1], &SSG[2]};
  // The FM and SSG voices keep their stretches and runs until the chunk is complete and are then
  // rendered together. The lists are kept from chunk to chunk: no allocation while playing.
  for (TFMSound& v : FM) {
    v.Deferred = true;
    v.PendingJobs.reserve(256);
  }
  for (TSSGSound& v : SSG) {
    v.Deferred = true;
    v.PendingRuns.reserve(256);
  }
  ResetChannels();
}

void TMusicRenderer::ResetChannels() {
  for (int32_t c = 0; c < kMusicChannels; ++c) {
    Devices[c]->Reset();
    Channels[c] = TChannelData{};
    ChannelPos[c] = Song.ChannelStart[c] ? Song.ChannelStart[c]->data() : nullptr;
  }
  SongTempo = 120;
}

bool TMusicRenderer::Sounding() const {
  return std::any_of(ChannelPos.begin(), ChannelPos.end(), [](const uint8_t* p) { return p != nullptr; });
}

uint8_t TMusicRenderer::StepChannel(int32_t c) {
  TChannelData& ch = Channels[c];
  TSoundDevice& voice = *Devices[c];
  const uint8_t* p = ChannelPos[c];
  const uint8_t* sentinel = nullptr;
  bool tied = false;
  uint8_t result = kStepNote;
  for (int32_t budget = kMaxOpcodesPerStep;; --budget) {
    if (p == nullptr || p == sentinel || budget <= 0) {
      result = kStepStuck;
      break;
    }
    const uint8_t* const at = p;
    const uint8_t op = *p;
    if (!ch.TempoSet && op <= kOpRestW) {
      result = kStepNoTempo;
      break;
    }
    // A tied note plays before the end of a buffer, a loop end or a sync point is acted on.
    if (tied && (op == kOpEnd || op == kOpLoopEnd || op == kOpSync)) break;
    const uint8_t* const arg = p + 1;
    if (op != kOpEnd) p += 1 + OpcodeArguments(op);
    bool stop = false;
    if (op < kOpRest) {
      const uint8_t note = c == 0 ? kDrumOfNote[op] : static_cast<uint8_t>((ch.Octave - 1) * 12 + op);
      if (tied && note != voice.Note) {
        p = at;  // the tie ends here; this note comes with the next call
        break;
      }
      voice.PrevNote = voice.Note;
      voice.Note = note;
      voice.Portamento = ch.Portamento;
      const uint16_t length = arg[0] != 0 ? arg[0] : ch.DefaultLength;
      voice.Length = tied ? static_cast<uint16_t>(voice.Length + length) : length;
      if (*p == kOpTie) {
        tied = true;
        voice.Gate = 8;
        continue;
      }
      voice.Gate = ch.Gate;
      break;
    }
    switch (op) {
      case kOpRest:
      case kOpRestW:
        voice.Note = kRestNote;
        voice.Length = arg[0] != 0 ? arg[0] : ch.DefaultLength;
        stop = true;
        break;
      case kOpOctave:
        ch.Octave = static_cast<uint8_t>(std::clamp<int32_t>(arg[0], 1, 8));
        break;
      case kOpDefaultLength:
        if (arg[0] > 0) ch.DefaultLength = arg[0];
        break;
      case kOpGate:
        ch.Gate = std::min<uint8_t>(arg[0], 8);
        break;
      case kOpVolume:
        voice.Volume = std::min<uint8_t>(arg[0], 15);
        break;
      case kOpVoice:
        if (c >= 1 && c <= 3) FM[c - 1].Voice = arg[0] < kVoiceCount ? &Song.Voices[arg[0]] : nullptr;
        if (c >= 4) {
          SSG[c - 4].Envelope = (arg[0] >= 1 && arg[0] <= kEnvelopeCount) ? &Song.Envelopes[arg[0]] : nullptr;
        }
        break;
      case kOpTempo:
        voice.SetTempo(arg[0]);
        SongTempo = arg[0];
        ch.TempoSet = true;
        break;
      case kOpDetune:
        voice.Detune = static_cast<int16_t>(static_cast<uint16_t>(arg[0] | (arg[1] << 8)));
        break;
      case kOpPortamento:
        voice.PitchLFODepth = 0;
        ch.Portamento = arg[0];
        break;
      case kOpVolumeLFO:
        voice.PitchLFODepth = 0;
        voice.VolLFODepth = arg[0];
        voice.VolLFOHalf = arg[1];
        voice.VolLFODelay = arg[2];
        break;
      case kOpPitchLFO:
        voice.VolLFODepth = 0;
        voice.Portamento = 0;
        ch.Portamento = 0;
        voice.PitchLFODepth = static_cast<int16_t>(arg[0] >> 1);
        voice.PitchLFOHalf = arg[1];
        voice.PitchLFODelay = arg[2];
        break;
      case kOpVolumeLFOOff:
        voice.VolLFODepth = 0;
        break;
      case kOpPitchLFOOff:
        voice.PitchLFODepth = 0;
        break;
      case kOpOctaveUp:
        if (ch.Octave < 8) ++ch.Octave;
        break;
      case kOpOctaveDown:
        if (ch.Octave > 1) --ch.Octave;
        break;
      case kOpLoopStart:
        if (ch.LoopDepth < TChannelData::kStackDepth) {
          ch.LoopStart[ch.LoopDepth] = p;
          ch.LoopCount[ch.LoopDepth] = arg[0];
        }
        if (ch.LoopDepth < std::numeric_limits<int32_t>::max()) ++ch.LoopDepth;
        break;
      case kOpLoopEnd: {
        const uint8_t d = static_cast<uint8_t>(ch.LoopDepth - 1);
        if (d >= TChannelData::kStackDepth) break;  // no open loop, or one too deep to be recorded
        if (ch.LoopCount[d] == 1) {
          ch.LoopDepth = d;
        } else {
          p = ch.LoopStart[d];
        }
        if (ch.LoopCount[d] > 0) {
          --ch.LoopCount[d];
        } else {
          sentinel = at;  // an endless loop that comes back here without a note cannot sound
        }
        break;
      }
      case kOpMacro: {
        const std::optional<std::vector<uint8_t>>& macro = Song.Macros[arg[0]];
        if (!macro || ch.MacroDepth >= TChannelData::kStackDepth) break;
        ch.MacroStack[ch.MacroDepth++] = p;
        p = macro->data();
        break;
      }
      case kOpSync:
        result = kStepSync;
        stop = true;
        break;
      case kOpEnd:
        if (ch.MacroDepth == 0) {
          p = Song.ChannelStart[c]->data();  // the channel starts again, keeping its settings
        } else {
          p = ch.MacroStack[--ch.MacroDepth];
          // A return from a macro does not arm the sentinel: unwinding nested calls passes the
          // same end byte again and again and is progress, not a spin (an endless loop of empty
          // macro calls is still caught at its loop end).
          break;
        }
        sentinel = at;
        break;
      default:  // kOpTie, and opcodes no compile makes
        break;
    }
    if (stop) break;
  }
  ChannelPos[c] = p;
  return result;
}

void TMusicRenderer::RenderMusicChunk(int16_t* chunk) {
  std::fill(chunk, chunk + kChunkSamples, int16_t{0});
  int16_t* const end = chunk + kChunkSamples;
  int16_t* start = chunk;
  int16_t* furthest = chunk;
  bool tempoNeeded = false;
  std::array<bool, kMusicChannels> run{};
  for (int32_t c = 0; c < kMusicChannels; ++c) run[c] = ChannelPos[c] != nullptr;
  bool again = Sounding();
  int32_t idlePasses = 0;
  while (again) {
    for (int32_t c = 0; c < kMusicChannels; ++c) {
      if (!run[c] || Channels[c].Waiting) continue;
      TSoundDevice& voice = *Devices[c];
      bool arrived = false;
      int16_t* p = start;
      for (int32_t empty = 0;;) {
        int16_t* const q = voice.Render(p, end);
        if (q == end) break;
        empty = q == p ? empty + 1 : 0;
        p = q;
        const uint8_t r = empty > kMaxEmptyNotes ? static_cast<uint8_t>(kStepStuck) : StepChannel(c);
        if (r == kStepNote) {
          voice.KeyOn();
          continue;
        }
        if (r == kStepSync) {
          arrived = true;
          Channels[c].Waiting = true;
          furthest = std::max(furthest, p);
        } else if (r == kStepNoTempo) {
          tempoNeeded = true;
        } else {
          ChannelPos[c] = nullptr;
          run[c] = false;
        }
        break;
      }
      again = again && arrived;
    }
    if (tempoNeeded) {
      // Channels that have no tempo yet take the song's and run again from the same place.
      for (int32_t c = 0; c < kMusicChannels; ++c) {
        if (!Channels[c].TempoSet) {
          Devices[c]->SetTempo(SongTempo);
          Channels[c].TempoSet = true;
        } else {
          run[c] = false;
        }
      }
      again = true;
      tempoNeeded = false;
    } else if (again) {
      // Every channel that ran stands at a sync point: all go on from the latest arrival.
      idlePasses = furthest == start ? idlePasses + 1 : 0;
      if (idlePasses > kMaxIdlePasses) {
        // The channels meet again and again without a sample between: the song can never sound.
        ChannelPos.fill(nullptr);
        break;
      }
      for (int32_t c = 0; c < kMusicChannels; ++c) {
        Channels[c].Waiting = false;
        run[c] = ChannelPos[c] != nullptr;
      }
      start = furthest;
    }
  }
  const std::array<TFMSound*, 3> fm = {&FM[0], &FM[1], &FM[2]};
  const std::array<TSSGSound*, 3> ssg = {&SSG[0], &SSG[1], &SSG[2]};
  RenderPendingVoices(fm, ssg);
}
