#pragma once
// Filled by a later change: the music component. Until then it is a component without a sound
// device: every call does nothing.
#include <cstdint>
#include <string>

class TMMLMusic {
 public:
  int Volume = 0;
  int BGMVolume = 0;
  int SoundVolume = -300;
  bool AutoStore = false;
  bool LoadFromFile(const std::string&) { return false; }
  void LoadSoundData(const std::string&) {}
  void Play() {}
  void Stop() {}
  void PlaySound(uint8_t) {}
  void StopSound() {}
  void Update(int, int) {}
};
