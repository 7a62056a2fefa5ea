// Filled by a later change: the rendering half of the player (the compiled song, the sequencer,
// the voices and the effect generator). Until then songs and effects load as nothing and
// render as silence.
#include <algorithm>

#include "shell/GameFolder.h"
#include "sound/TMMLPlay2.h"

// A song that exists loads (and plays as silence); a missing one fails as it will later.
bool TMMLPlay2::LoadMMLFile(const std::string& name) {
  if (!GameFileExists(name)) return false;
  if (Playing) {
    Stop();
    Play();
  } else {
    Pending = true;
  }
  return true;
}
bool TMMLPlay2::LoadSoundFile(const std::string&) {
  return false;
}
bool TMMLPlay2::LoadMMLFromMemory(const char*, int) {
  return false;
}
bool TMMLPlay2::LoadSoundFromMemory(const char*, int) {
  return false;
}
void TMMLPlay2::ResetChannels() {}
void TMMLPlay2::RenderMusicChunk() {
  Chunk.fill(0);
}

void TMMLPlay2::RenderSoundChunk() {
  Chunk.fill(0);
  SEGenerating = false;
}

int TMMLPlay2::FirstSoundRecord(int) const {
  return 0;
}
void TMMLPlay2::StartSoundRecord(int) {}
