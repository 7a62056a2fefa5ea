#pragma once
// The sound device and its looping buffers: 22,050 Hz 16-bit mono rings that the device plays at
// their play cursors, each at its own volume, mixed with saturation together with any extra
// sources (the MIDI synthesizer). The SDL device plays in real time on its own thread; the
// headless device advances with the simulated clock and can keep what it played.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

constexpr int KSoundRate = 22050;

class TAudioOutput;

class TAudioBuffer {
 public:
  TAudioBuffer(TAudioOutput& device, int bytes);
  int Size() const { return static_cast<int>(FData.size()); }

  // Locks bytes at offset for writing: one or two parts (the second when the range wraps).
  // Fails when offset or bytes lie outside the buffer. Unlock must follow a successful Lock.
  bool Lock(int offset, int bytes, uint8_t*& part1, int& size1, uint8_t*& part2, int& size2);
  void Unlock();

  bool Play(bool looping);
  bool Stop();
  bool Playing() const;
  int GetCurrentPosition() const;
  bool SetCurrentPosition(int position);
  // Volume in hundredths of a decibel, -10000 (silence) to 0 (full level).
  bool SetVolume(int volume);
  int GetVolume() const;

  // Test hooks: make the next locks fail.
  int FailLocks = 0;

  // Called by the device with its lock held: adds count samples at the cursor into mix.
  void MixInto(int32_t* mix, int count);

 private:
  TAudioOutput& FDevice;
  std::vector<uint8_t> FData;
  int FCursor = 0;  // bytes, even
  bool FPlaying = false;
  bool FLooping = false;
  int FVolume = 0;
  int32_t FGain = 65536;  // Q16 amplitude of FVolume
  bool FLocked = false;
};

class TAudioOutput {
 public:
  virtual ~TAudioOutput() = default;
  // Makes a looping buffer of the given size in bytes; nothing when that is impossible.
  std::shared_ptr<TAudioBuffer> CreateBuffer(int bytes);
  void ReleaseBuffer(const std::shared_ptr<TAudioBuffer>& buffer);

  // An extra source adds count samples to mix (on the device's thread, with the lock held).
  using TSource = std::function<void(int32_t* mix, int count)>;
  void SetSource(int slot, TSource source);

  // Mixes count samples of every playing buffer and source into out (saturating).
  void Render(int16_t* out, int count);

  std::recursive_mutex& Mutex() { return FMutex; }

 protected:
  std::recursive_mutex FMutex;
  std::vector<std::shared_ptr<TAudioBuffer>> FBuffers;
  std::vector<TSource> FSources;
  std::vector<int32_t> FMix;
};

// A device without sound hardware, advanced by the simulated clock.
class THeadlessAudioOutput : public TAudioOutput {
 public:
  // Plays the given milliseconds (fractions of a sample carry over to the next call).
  void AdvanceMilliseconds(int ms);
  void AdvanceSamples(int count);
  bool Capture = false;
  std::vector<int16_t> Captured;
  long long SamplesPlayed = 0;

 private:
  long long FRemainder = 0;   // ms x rate not yet turned into samples
  std::vector<int16_t> FOut;  // reused from frame to frame
};

// Opens the system's sound output through SDL; nothing when there is none.
std::unique_ptr<TAudioOutput> OpenSdlAudioOutput();

// Writes 16-bit mono samples as a WAV file, whole or not at all.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate = KSoundRate);
