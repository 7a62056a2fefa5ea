/*
 * Mixes buffers and extra sources into one stream. Render holds the device's mutex while it clears
 * a 32-bit mix, lets each buffer add from its cursor and each source add its part, then narrows
 * the sums to 16 bits. Buffers use that same mutex, so writing, cursor moves and mixing exclude
 * one another; it is recursive, so a thread that has a buffer locked can still call its other
 * methods. The headless device turns milliseconds into sample counts for Render.
 */
#include "platform/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/BmpWriter.h"

// An odd size is rounded down to whole samples, 5 bytes to 4, so MixInto can read two bytes at any
// even cursor.
TAudioBuffer::TAudioBuffer(TAudioOutput& device, int bytes) : FDevice(device), FData(bytes & ~1, 0) {}

bool TAudioBuffer::Lock(int offset, int bytes, uint8_t*& part1, int& size1, uint8_t*& part2, int& size2) {
  part1 = part2 = nullptr;
  size1 = size2 = 0;
  if (FailLocks > 0) {
    --FailLocks;
    return false;
  }
  if (offset < 0 || bytes <= 0 || offset >= Size() || bytes > Size()) return false;
  // Stays held after the return, until Unlock on the same thread, so nothing is mixed from
  // half-written data.
  FDevice.Mutex().lock();
  FLocked = true;
  part1 = FData.data() + offset;
  // With 100 bytes, offset 80 and a request for 50, part1 gets the last 20 and part2 the first 30.
  size1 = std::min(bytes, Size() - offset);
  if (size1 < bytes) {
    part2 = FData.data();
    size2 = bytes - size1;
  }
  return true;
}

void TAudioBuffer::Unlock() {
  if (!FLocked) return;
  FLocked = false;
  FDevice.Mutex().unlock();
}

bool TAudioBuffer::Play(bool looping) {
  std::lock_guard<std::recursive_mutex> g(FDevice.Mutex());
  FPlaying = true;
  FLooping = looping;
  return true;
}

bool TAudioBuffer::Stop() {
  std::lock_guard<std::recursive_mutex> g(FDevice.Mutex());
  FPlaying = false;
  return true;
}

bool TAudioBuffer::Playing() const {
  std::lock_guard<std::recursive_mutex> g(FDevice.Mutex());
  return FPlaying;
}

int TAudioBuffer::GetCurrentPosition() const {
  std::lock_guard<std::recursive_mutex> g(FDevice.Mutex());
  return FCursor;
}

bool TAudioBuffer::SetCurrentPosition(int position) {
  if (position < 0 || position >= Size()) return false;
  std::lock_guard<std::recursive_mutex> g(FDevice.Mutex());
  // An odd cursor would pair the halves of two different samples.
  FCursor = position & ~1;
  return true;
}

bool TAudioBuffer::SetVolume(int volume) {
  volume = std::clamp(volume, -10000, 0);
  std::lock_guard<std::recursive_mutex> g(FDevice.Mutex());
  FVolume = volume;
  // The divisor is 20 dB times 100: volume -2000 gives a tenth of the amplitude, 6554 of 65536.
  FGain = volume <= -10000 ? 0 : static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
  return true;
}

int TAudioBuffer::GetVolume() const {
  std::lock_guard<std::recursive_mutex> g(FDevice.Mutex());
  return FVolume;
}

void TAudioBuffer::MixInto(int32_t* mix, int count) {
  if (!FPlaying || Size() < 2) return;
  for (int i = 0; i < count; ++i) {
    const int16_t s = static_cast<int16_t>(FData[FCursor] | (FData[FCursor + 1] << 8));
    mix[i] += static_cast<int32_t>((static_cast<int64_t>(s) * FGain) >> 16);
    FCursor += 2;
    if (FCursor >= Size()) {
      FCursor = 0;
      // A one-shot buffer stops with its cursor back at 0, so the next Play starts from the
      // beginning.
      if (!FLooping) {
        FPlaying = false;
        return;
      }
    }
  }
}

std::shared_ptr<TAudioBuffer> TAudioOutput::CreateBuffer(int bytes) {
  if (bytes < 2) return nullptr;
  auto b = std::make_shared<TAudioBuffer>(*this, bytes);
  std::lock_guard<std::recursive_mutex> g(FMutex);
  FBuffers.push_back(b);
  return b;
}

void TAudioOutput::ReleaseBuffer(const std::shared_ptr<TAudioBuffer>& buffer) {
  std::lock_guard<std::recursive_mutex> g(FMutex);
  FBuffers.erase(std::remove(FBuffers.begin(), FBuffers.end(), buffer), FBuffers.end());
}

void TAudioOutput::SetSource(int slot, TSource source) {
  std::lock_guard<std::recursive_mutex> g(FMutex);
  if (slot < 0 || slot > 15) return;
  if (static_cast<int>(FSources.size()) <= slot) FSources.resize(slot + 1);
  FSources[slot] = std::move(source);
}

void TAudioOutput::Render(int16_t* out, int count) {
  std::lock_guard<std::recursive_mutex> g(FMutex);
  FMix.assign(count, 0);
  for (auto& b : FBuffers) b->MixInto(FMix.data(), count);
  for (auto& s : FSources)
    if (s) s(FMix.data(), count);
  // Clamped only after everything is summed, so opposite peaks cancel before they can saturate.
  for (int i = 0; i < count; ++i) out[i] = static_cast<int16_t>(std::clamp<int32_t>(FMix[i], -32768, 32767));
}

void THeadlessAudioOutput::AdvanceMilliseconds(int ms) {
  if (ms <= 0) return;
  FRemainder += static_cast<long long>(ms) * KSoundRate;
  // One millisecond is 22.05 samples: 22 are played and 50 stays behind, so every twentieth 1 ms
  // call plays 23.
  const long long samples = FRemainder / 1000;
  FRemainder %= 1000;
  AdvanceSamples(static_cast<int>(samples));
}

void THeadlessAudioOutput::AdvanceSamples(int count) {
  if (count <= 0) return;
  FOut.resize(count);
  Render(FOut.data(), count);
  SamplesPlayed += count;
  if (Capture) Captured.insert(Captured.end(), FOut.begin(), FOut.end());
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::string b;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&](uint32_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
  };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  b += "RIFF";
  // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's head.
  put32(36 + data);
  b += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  b += "data";
  put32(data);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return WriteFileAtomically(path, b.data(), b.size());
}
