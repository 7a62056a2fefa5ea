/*
 * Streams music and one sound effect through two device buffers used as rings. Play and PlaySound
 * rewind a buffer, fill four chunks and start it; Update must then be called regularly to write
 * further chunks ahead of the play cursor and to stop an effect that has been heard to its end.
 * Both streams are copied out of the same Chunk, so each render must be written before the next
 * one.
 */
#include "sound/TMMLPlay2.h"

#include <algorithm>
#include <cstring>

TMMLPlay2::TMMLPlay2() = default;

TMMLPlay2::~TMMLPlay2() {
  BGMState = SEState = 0;
  if (Device) {
    if (BGMBuffer) Device->ReleaseBuffer(BGMBuffer);
    if (SEBuffer) Device->ReleaseBuffer(SEBuffer);
  }
}

void TMMLPlay2::SetDirectSound(std::shared_ptr<TAudioOutput> device) {
  Device = std::move(device);
  RecreateBuffers();
}

void TMMLPlay2::RecreateBuffers() {
  if (!Device) return;
  if (BGMBuffer) Device->ReleaseBuffer(BGMBuffer);
  BGMBuffer = Device->CreateBuffer(KBGMBufferBytes);
  if (SEBuffer) Device->ReleaseBuffer(SEBuffer);
  SEBuffer = Device->CreateBuffer(KSEBufferBytes);
}

void TMMLPlay2::SetBGMVolume(int v) {
  if (BGMBuffer) BGMBuffer->SetVolume(std::clamp(v, -10000, 0));
}

void TMMLPlay2::SetSoundVolume(int v) {
  if (SEBuffer) SEBuffer->SetVolume(std::clamp(v, -10000, 0));
}

int TMMLPlay2::GetBGMVolume() const {
  return BGMBuffer ? BGMBuffer->GetVolume() : 0;
}
int TMMLPlay2::GetSoundVolume() const {
  return SEBuffer ? SEBuffer->GetVolume() : 0;
}

bool TMMLPlay2::LoadFromFile(const std::string& name) {
  std::string ext;
  const size_t dot = name.find_last_of('.');
  const size_t sep = name.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: "songs.old/title" has no extension.
  if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) ext = name.substr(dot);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (ext == ".MML") return LoadMMLFile(name);
  if (ext == ".DAT") return LoadSoundFile(name);
  return false;
}

void TMMLPlay2::WriteMusicChunk() {
  if (!BGMBuffer) return;
  uint8_t *p1, *p2;
  int n1, n2;
  if (!BGMBuffer->Lock(BGMWritePos, KChunkBytes, p1, n1, p2, n2)) return;  // the chunk is dropped
  const uint8_t* src = reinterpret_cast<const uint8_t*>(Chunk.data());
  std::memcpy(p1, src, n1);
  // A lock that runs over the end of the ring comes in two parts, the second at the buffer's
  // start.
  if (p2) std::memcpy(p2, src + n1, n2);
  BGMBuffer->Unlock();
  BGMWritePos += KChunkBytes;
  if (BGMWritePos >= KBGMBufferBytes) BGMWritePos -= KBGMBufferBytes;
}

void TMMLPlay2::WriteSoundChunk() {
  if (!SEBuffer) return;
  const uint8_t* src = reinterpret_cast<const uint8_t*>(Chunk.data());
  int remaining = KChunkBytes;
  int failures = 0;
  // Only the first locked part is filled; a chunk that crosses the ring's end takes another pass
  // from position 0. Failed locks are counted over the whole chunk, and too many drop the rest of
  // it.
  while (remaining > 0) {
    uint8_t *p1, *p2;
    int n1, n2;
    if (!SEBuffer->Lock(SEWritePos, remaining, p1, n1, p2, n2)) {
      if (++failures > SELockRetries) break;
      continue;
    }
    std::memcpy(p1, src + (KChunkBytes - remaining), n1);
    SEBuffer->Unlock();
    remaining -= n1;
    SEWritePos += n1;
    if (SEWritePos >= KSEBufferBytes) SEWritePos = 0;
  }
  // Marks where the effect's sound ends, once, after the first chunk written with nothing left to
  // generate. Later chunks must not move it, as Update waits for the cursor to reach it.
  if (!SEGenerating && SEEndPos == -1) SEEndPos = SEWritePos;
}

int TMMLPlay2::Update(int min, int max) {
  int written = 0;
  if (Playing && BGMBuffer) {
    // The more space the last pass found, the more chunks are allowed: with min 1 and max 4 the
    // middle case gives 3.
    const int n = BGMFree > 88192 ? max : BGMFree > 44096 ? (min + max + 1) / 2 : min;
    bool wrote = true;
    for (int i = 0; i < n && wrote; ++i) {
      wrote = false;
      const int32_t free = FreeSpace(BGMBuffer->GetCurrentPosition(), BGMWritePos, KBGMBufferBytes);
      // Playback makes free space grow and a written chunk takes only its own size away, so a fall
      // of more than half the ring means the cursor has overtaken the write position.
      const bool underrun = BGMFree - free > KBGMBufferBytes / 2;
      BGMFree = free;
      if (BGMState == 0) {
        if (underrun)
          BGMBuffer->Stop();
        else if (!BGMBuffer->Playing())
          BGMBuffer->Play(true);
      }
      // Space must exceed a chunk, not just equal it, or the write position would land on the
      // cursor.
      if (underrun || free > KChunkBytes) {
        RenderMusicChunk();
        WriteMusicChunk();
        ++written;
        wrote = true;
      }
    }
  }
  if (SEActive && SEBuffer) {
    const int n = SEFree > 29397 ? max : SEFree > 22048 ? (min + max) / 2 : min;
    bool wrote = true;
    for (int i = 0; i < n && wrote; ++i) {
      wrote = false;
      const int32_t cursor = SEBuffer->GetCurrentPosition();
      if (SEEndPos >= 0 && EndReached(SELastCursor, cursor, SEEndPos)) {
        if (SEBuffer->Stop()) {
          SEActive = false;
          break;
        }
      }
      // Updated only after the end test, which needs the stretch the cursor has covered since the
      // previous pass.
      SELastCursor = cursor;
      const int32_t free = FreeSpace(cursor, SEWritePos, KSEBufferBytes);
      const bool underrun = SEFree - free > KSEBufferBytes / 2;
      SEFree = free;
      if (underrun || free > KChunkBytes) {
        RenderSoundChunk();
        WriteSoundChunk();
        ++written;
        wrote = true;
      }
    }
  }
  return written;
}

bool TMMLPlay2::Play() {
  if (Playing) return false;
  ResetChannels();
  if (BGMBuffer) BGMBuffer->SetCurrentPosition(0);
  BGMWritePos = 0;
  // Starting from 0 keeps Update's first pass from taking the free space it finds for an underrun.
  BGMFree = 0;
  for (int i = 0; i < 4; ++i) {
    RenderMusicChunk();
    WriteMusicChunk();
  }
  if (BGMBuffer) BGMBuffer->Play(true);
  Playing = true;
  BGMState = 0;
  // Playing must already be set, or Update would skip the music. With 2 and 2 the limit is two
  // chunks whatever the free space.
  Update(2, 2);
  Pending = false;
  return true;
}

// Write position and channels stay as they are, so that Continue can resume from here.
bool TMMLPlay2::Stop() {
  if (Playing) {
    BGMState = 2;
    if (BGMBuffer) BGMBuffer->Stop();
    Playing = false;
  }
  return true;
}

bool TMMLPlay2::Continue() {
  if (Pending) return Play();
  if (Playing) return false;
  if (BGMBuffer) BGMBuffer->Play(true);
  Playing = true;
  BGMState = 0;
  Update(2, 2);
  return true;
}

bool TMMLPlay2::PlaySound(int n) {
  if (n < 0 || n > 63) return false;
  // The old effect is stopped before the look-up, so an effect number without a record still
  // silences it.
  StopSound();
  const int record = FirstSoundRecord(n);
  if (record == 0) return false;
  if (SEBuffer) SEBuffer->SetCurrentPosition(0);
  SEWritePos = 0;
  SEFree = 0;
  CurSound = record;
  StartSoundRecord(record);
  SEGenerating = true;
  // Reset before the first chunks are written, since a short effect can already end within them.
  SEEndPos = -1;
  for (int i = 0; i < 4; ++i) {
    RenderSoundChunk();
    WriteSoundChunk();
  }
  SEActive = true;
  SEState = 0;
  SELastCursor = 0;
  if (SEBuffer) SEBuffer->Play(true);
  return true;
}

bool TMMLPlay2::StopSound() {
  if (SEActive) {
    SEState = 2;
    if (SEBuffer) SEBuffer->Stop();
    SEActive = false;
    SEGenerating = false;
  }
  return true;
}
