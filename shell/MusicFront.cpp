// The shell's door to music: BGM by name, sound effects by number, choosing between the MIDI
// player and the MML music component.
#include "platform/GamePath.h"
#include "shell/GameFolder.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"
#include "sound/TMMLMusic.h"
#include "sound/TMidiPlay.h"

namespace {

// The steps of PlayBGM share the name being opened and whether it starts at the next frame.
struct TBGMRequest {
  std::string Name;
  bool Start = false;
};

void OpenBGM(TGameForm& f, TBGMRequest& r) {
  if (UseMIDI) {
    std::string midi;
    if (GameFileExists(r.Name + ".midi"))
      midi = r.Name + ".midi";
    else if (GameFileExists(r.Name + ".mid"))
      midi = r.Name + ".mid";
    // Where MIDI cannot play, or the file does not open, the MML file of the same name plays
    // instead, as it would with the MIDI setting off.
    if (!midi.empty() && f.MidiPlayer && f.MidiPlayer->Available()) {
      auto path = ResolveInGameFolder(midi);
      if (f.MMLMusic) f.MMLMusic->Stop();
      if (path && f.MidiPlayer->Open(*path)) {
        r.Start = true;
        f.BGMLoaded = 0;
        f.MidiActive = 1;
        return;
      }
    }
  }
  const bool ok = f.MMLMusic && f.MMLMusic->LoadFromFile(r.Name + ".mml");
  f.BGMLoaded = ok ? 1 : 0;
  r.Start = ok;
  f.MidiActive = 0;
}

}  // namespace

void TGameForm::PlayBGM(const std::string& name, bool restart) {
  TraceEvent("PlayBGM", name + (restart ? " restart" : ""));
  if (BGMOn) {
    TBGMRequest r{name, false};
    if (name == "(OFF)" || name.empty()) {
      StopBGM();
      BGMLoaded = 0;
    } else if (name != CurrentBGM) {
      StopBGM();
      OpenBGM(*this, r);
    } else if (BGMLoaded) {
      if (restart) {
        StopBGM();
        r.Start = true;
      }
    } else {
      OpenBGM(*this, r);
    }
    MusicStartPending = r.Start ? 1 : 0;
  } else if (name != CurrentBGM) {
    BGMLoaded = 0;
  }
  CurrentBGM = name;
}

void TGameForm::StopBGM() {
  if (MidiActive) {
    if (MidiPlayer) MidiPlayer->Stop();
    return;
  }
  if (!MMLMusic) return;
  for (int i = 0; i < 512; ++i)
    if (MMLMusic->Stop()) break;
}

void TGameForm::PlaySE(uint8_t number) {
  TraceEvent("PlaySE", std::to_string(number));
  if (!SEOn || number >= 255) return;
  if (MMLMusic) {
    MMLMusic->PlaySound(number);
    MMLMusic->Update(0, 2);
  }
}
