/*
 * Renders a MIDI song into a caller's mix buffer through FluidSynth, or supplies a silent
 * substitute when built without it. Open checks the bytes, keeps a copy and makes a player; Play
 * starts it, and the song then moves forward as Render pulls samples. The synth and its sound font
 * are loaded on the first Available or Open and kept across songs, while a player lasts only until
 * the next Close, Open or Rewind.
 */
#include "platform/MidiSynth.h"

#include <cstdlib>
#include <mutex>

#include "platform/GamePath.h"

#ifdef MIRELO_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

// Walks the chunk list and accepts a file only if the chunks end exactly at its last byte and at
// least one is a track. A 6-byte header puts the first chunk at 14; a 4-byte track there ends at
// 14 + 8 + 4 = 26, so the file must be 26 bytes long.
bool LooksLikeMidiFile(const std::vector<uint8_t>& b) {
  auto u32 = [&](size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
  };
  if (b.size() < 14 || b[0] != 'M' || b[1] != 'T' || b[2] != 'h' || b[3] != 'd') return false;
  const uint32_t headerLength = u32(4);
  if (headerLength < 6 || headerLength > b.size() - 8) return false;
  size_t at = 8 + headerLength;
  int tracks = 0;
  while (at + 8 <= b.size()) {
    const uint32_t length = u32(at + 4);
    // At least 8 bytes remain here, so the subtraction cannot wrap below zero.
    if (length > b.size() - at - 8) return false;
    if (b[at] == 'M' && b[at + 1] == 'T' && b[at + 2] == 'r' && b[at + 3] == 'k') ++tracks;
    at += 8 + length;
  }
  return tracks > 0 && at == b.size();
}

#ifdef MIRELO_HAVE_FLUIDSYNTH

namespace {

std::string FindSoundFont() {
  // A path set here is final: if it is not a file, the system fonts are not tried.
  if (const char* env = std::getenv("MIRELO_SOUNDFONT"); env && *env) return IsFile(env) ? env : "";
  for (const char* p : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                        "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/soundfonts/default.sf2",
                        "/usr/share/sounds/sf2/TimGM6mb.sf2"})
    if (IsFile(p)) return p;
  return "";
}

void QuietLog(int, const char*, void*) {}

class TFluidSynth : public TMidiSynth {
 public:
  // The player uses the synth and the synth uses the settings, so they are deleted in that order.
  ~TFluidSynth() override {
    Close();
    if (FSynth) delete_fluid_synth(FSynth);
    if (FSettings) delete_fluid_settings(FSettings);
  }

  bool Available() override {
    // One attempt per object: later calls repeat its outcome without searching or loading again.
    if (FTried) return FSynth != nullptr;
    FTried = true;
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, QuietLog, nullptr);
    const std::string font = FindSoundFont();
    if (font.empty())
      return Fail("no General MIDI sound font (install fluid-soundfont-gm or set MIRELO_SOUNDFONT)");
    FSettings = new_fluid_settings();
    if (!FSettings) return Fail("FluidSynth could not start");
    fluid_settings_setnum(FSettings, "synth.sample-rate", 22050.0);
    // The player's clock is the number of samples rendered, not the system timer, so tempo follows
    // Render.
    fluid_settings_setstr(FSettings, "player.timing-source", "sample");
    fluid_settings_setint(FSettings, "synth.threadsafe-api", 1);
    FSynth = new_fluid_synth(FSettings);
    if (!FSynth) return Fail("FluidSynth could not start");
    if (fluid_synth_sfload(FSynth, font.c_str(), 1) == FLUID_FAILED) {
      delete_fluid_synth(FSynth);
      FSynth = nullptr;
      return Fail("the sound font " + font + " does not load");
    }
    return true;
  }
  std::string WhyNot() const override { return FWhy; }

  bool Open(const std::vector<uint8_t>& file) override {
    Close();
    if (!Available() || !LooksLikeMidiFile(file)) return false;
    FFile = file;
    return MakePlayer();
  }

  void Close() override {
    if (!FPlayer) return;
    fluid_player_stop(FPlayer);
    delete_fluid_player(FPlayer);
    FPlayer = nullptr;
    FPlaying = false;
    if (FSynth) fluid_synth_all_sounds_off(FSynth, -1);
  }

  bool Play() override {
    if (!FPlayer) return false;
    if (fluid_player_play(FPlayer) != FLUID_OK) return false;
    FPlaying = true;
    return true;
  }

  bool Pause() override {
    if (!FPlayer) return false;
    fluid_player_stop(FPlayer);
    fluid_synth_all_notes_off(FSynth, -1);
    FPlaying = false;
    return true;
  }

  // A player that reached the end of its file does not start again reliably: make a new one.
  bool Rewind() override {
    if (!FPlayer) return false;
    fluid_player_stop(FPlayer);
    delete_fluid_player(FPlayer);
    FPlayer = nullptr;
    fluid_synth_all_notes_off(FSynth, -1);
    return MakePlayer();
  }

  bool AtEnd() override {
    // FPlaying keeps a paused or not yet started song from counting as ended.
    return FPlayer && FPlaying && fluid_player_get_status(FPlayer) == FLUID_PLAYER_DONE;
  }

  void Render(int32_t* mix, int count) override {
    if (!FSynth || !FPlayer) return;
    FLeft.resize(count);
    FRight.resize(count);
    if (fluid_synth_write_float(FSynth, count, FLeft.data(), 0, 1, FRight.data(), 0, 1) != FLUID_OK) return;
    for (int i = 0; i < count; ++i) {
      // Stereo becomes mono by averaging: 0.5 and 0.3 give 0.4, or 13106 after scaling. Each
      // sample is clamped to the 16-bit range before it is added; the sum in mix is not.
      float s = (FLeft[i] + FRight[i]) * 0.5f * 32767.0f;
      if (s > 32767.0f) s = 32767.0f;
      if (s < -32768.0f) s = -32768.0f;
      mix[i] += static_cast<int32_t>(s);
    }
  }

 private:
  bool MakePlayer() {
    FPlaying = false;
    FPlayer = new_fluid_player(FSynth);
    if (!FPlayer) return false;
    if (fluid_player_add_mem(FPlayer, FFile.data(), FFile.size()) != FLUID_OK) {
      Close();
      return false;
    }
    return true;
  }
  bool Fail(const std::string& why) {
    FWhy = why;
    return false;
  }
  bool FTried = false;
  std::string FWhy;
  fluid_settings_t* FSettings = nullptr;
  fluid_synth_t* FSynth = nullptr;
  fluid_player_t* FPlayer = nullptr;
  bool FPlaying = false;
  std::vector<float> FLeft, FRight;
  // Kept so that Rewind can load the song into a fresh player.
  std::vector<uint8_t> FFile;
};

}  // namespace

std::unique_ptr<TMidiSynth> CreateMidiSynth() {
  return std::make_unique<TFluidSynth>();
}

#else

namespace {
// Refuses every request and leaves the mix untouched, so callers use one interface in both builds.
class TNoMidiSynth : public TMidiSynth {
 public:
  bool Available() override { return false; }
  std::string WhyNot() const override { return "built without FluidSynth"; }
  bool Open(const std::vector<uint8_t>&) override { return false; }
  void Close() override {}
  bool Play() override { return false; }
  bool Pause() override { return false; }
  bool Rewind() override { return false; }
  bool AtEnd() override { return false; }
  void Render(int32_t*, int) override {}
};
}  // namespace

std::unique_ptr<TMidiSynth> CreateMidiSynth() {
  return std::make_unique<TNoMidiSynth>();
}

#endif
