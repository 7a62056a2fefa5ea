// The rendering half of the player: loading songs and effects, and the chunks the voices and the
// effect generator render.
#include "shell/GameFolder.h"
#include "sound/ScriptText.h"
#include "sound/TMMLPlay2.h"

namespace {

// Compiles while the music plays: the song stops, and the new one starts at once from its
// beginning; otherwise it waits for Play.
template <typename Compile>
bool CompileSong(TMMLPlay2& player, Compile&& compile) {
  const bool wasPlaying = player.Playing;
  if (wasPlaying) player.Stop();
  compile();
  player.Music.ResetChannels();  // the positions point into the new song from now on
  if (wasPlaying) {
    player.Play();
  } else {
    player.Pending = true;
  }
  return true;
}

}  // namespace

bool TMMLPlay2::LoadMMLFile(const std::string& name) {
  const std::optional<std::vector<char>> text = ReadScriptFile(GameFolder, name);
  if (!text) return false;  // the current song stays
  return CompileSong(*this, [&] { Song.ParseMML(text->data(), text->size() - 1); });
}

bool TMMLPlay2::LoadMMLFromMemory(const char* text, int length) {
  if (text == nullptr || length < 0) return false;
  return CompileSong(*this, [&] { Song.LoadMMLFromMemory(text, static_cast<size_t>(length)); });
}

bool TMMLPlay2::LoadSoundFile(const std::string& name) {
  return Sounds.LoadSoundFile(GameFolder, name);
}

bool TMMLPlay2::LoadSoundFromMemory(const char* text, int length) {
  if (text == nullptr || length < 0) return false;
  return Sounds.LoadSoundFromMemory(text, static_cast<size_t>(length));
}

void TMMLPlay2::ResetChannels() {
  Music.ResetChannels();
}

void TMMLPlay2::RenderMusicChunk() {
  Music.RenderMusicChunk(Chunk.data());
}

void TMMLPlay2::RenderSoundChunk() {
  Effects.CurSound = static_cast<uint8_t>(CurSound);
  Effects.SEGenerating = SEGenerating;
  Effects.RenderSoundChunk(Chunk.data());
  CurSound = Effects.CurSound;
  SEGenerating = Effects.SEGenerating;
}

int TMMLPlay2::FirstSoundRecord(int n) const {
  return Sounds.FirstPlayableSound(n);
}

void TMMLPlay2::StartSoundRecord(int record) {
  Effects.Effect.Start(Sounds.Sound(record));
}
