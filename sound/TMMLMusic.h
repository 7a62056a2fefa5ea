#pragma once
// The music component: opens the sound device, owns the mixing player, combines the master
// volume with the music and effect volumes, and forwards the shell's calls. Without a sound device
// there is no player: every call reports failure and the game runs silent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TMMLPlay2;
class TAudioOutput;

class TMMLMusic {
 public:
  TMMLMusic();
  ~TMMLMusic();
  TMMLMusic(const TMMLMusic&) = delete;
  TMMLMusic& operator=(const TMMLMusic&) = delete;

  std::unique_ptr<TMMLPlay2> Player;
  std::function<void()> OnInitialize;
  std::function<void()> OnFinalize;
  std::shared_ptr<TAudioOutput> Device;
  bool PrimaryBuffer = false;  // the device's own output stands for it

  // Opens the device and the player. The device is taken from the factory (the application's).
  bool Initialize(const std::function<std::shared_ptr<TAudioOutput>()>& openDevice);
  // Called once the stored values are applied: initialises with the application's sound device.
  void Loaded();
  bool IsPlaying() const;

  int GetVolume() const { return FVolume; }
  int GetBGMVolume() const { return FBGMVolume; }
  int GetSoundVolume() const { return FSoundVolume; }
  bool GetAutoStore() const { return FAutoStore; }
  void SetVolume(int v);
  void SetBGMVolume(int v);
  void SetSoundVolume(int v);
  void SetAutoStore(bool v);
  // The volume handed to the player for a part: (part + 10000) x (Volume + 10000) div 10000 - 10000.
  static int32_t Effective(int32_t part, int32_t master);

  bool LoadFromFile(const std::string& name);
  bool Play();
  bool Stop();
  bool PlaySound(uint8_t n);
  bool StopSound();
  bool Update(int min, int max);

 private:
  int32_t FVolume = 0;
  int32_t FBGMVolume = 0;
  int32_t FSoundVolume = -300;
  bool FAutoStore = false;
};
