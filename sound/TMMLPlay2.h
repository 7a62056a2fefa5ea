#pragma once
// The mixing player: renders music and sound effects in chunks of 1/8 second and keeps two looping
// sound buffers (music 4 s, effects 2 s) filled ahead of their play cursors.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioOutput.h"
#include "sound/TEffectPlayer.h"
#include "sound/TMMLSong.h"
#include "sound/TMusicRenderer.h"
#include "sound/TSoundBank.h"

constexpr int KChunkBytes = 5512;
constexpr int KChunkSamples = KChunkBytes / 2;
constexpr int KBGMBufferBytes = 176384;
constexpr int KSEBufferBytes = 88192;

class TMMLPlay2 {
 public:
  TMMLPlay2();
  ~TMMLPlay2();
  TMMLPlay2(const TMMLPlay2&) = delete;
  TMMLPlay2& operator=(const TMMLPlay2&) = delete;

  void SetDirectSound(std::shared_ptr<TAudioOutput> device);
  void RecreateBuffers();
  void SetBGMVolume(int v);
  void SetSoundVolume(int v);
  int GetBGMVolume() const;
  int GetSoundVolume() const;

  // Loading: by extension, ".mml" songs and ".dat" effect definitions; anything else fails. Names are game
  // paths
  // ("\dat_bgm\town.mml") found in the game folder.
  bool LoadFromFile(const std::string& name);
  bool LoadMMLFile(const std::string& name);
  bool LoadSoundFile(const std::string& name);
  bool LoadMMLFromMemory(const char* text, int length);
  bool LoadSoundFromMemory(const char* text, int length);

  bool Play();
  bool Stop();
  bool Continue();
  bool PlaySound(int n);
  bool StopSound();
  int Update(int min, int max);

  // State (public for the music component and for tests).
  std::shared_ptr<TAudioOutput> Device;
  bool Playing = false;
  bool Pending = true;
  bool Threaded = false;  // kept for the component's AutoStore; the player never starts a thread
  std::array<int16_t, KChunkSamples> Chunk{};
  std::shared_ptr<TAudioBuffer> BGMBuffer;
  std::shared_ptr<TAudioBuffer> SEBuffer;
  int32_t BGMWritePos = 0;
  int32_t BGMFree = 0;
  int32_t SEWritePos = 0;
  int32_t SEFree = 0;
  int32_t SEEndPos = -1;
  int32_t SELastCursor = 0;
  uint8_t BGMState = 2;
  uint8_t SEState = 2;
  bool SEActive = false;
  bool SEGenerating = false;
  int CurSound = 0;
  int SELockRetries = 8;  // a lock that keeps failing gives the chunk up after this many tries

  static int32_t FreeSpace(int32_t cursor, int32_t writePos, int32_t size) {
    return cursor >= writePos ? cursor - writePos : size - (writePos - cursor);
  }
  static bool EndReached(int32_t last, int32_t cursor, int32_t end) {
    return cursor >= last ? (last <= end && end <= cursor) : (end <= cursor || end >= last);
  }

  // The rendering half: the compiled song, the sequencer, the voices and the effect generator.
  TMMLSong Song;
  TSoundBank Sounds;
  TMusicRenderer Music{Song, Sounds};
  TEffectPlayer Effects{Sounds};
  void ResetChannels();
  void RenderMusicChunk();
  void RenderSoundChunk();
  // The first effect record with a length in the chain of effect n (0 when there is none).
  int FirstSoundRecord(int n) const;
  void StartSoundRecord(int record);

 private:
  void WriteMusicChunk();
  void WriteSoundChunk();
};
