/*
 * Sets up the device and player, then guards every forwarded call against a missing player. The
 * unscaled volumes are kept here, so a change of the master volume can recompute both parts.
 */
#include "sound/TMMLMusic.h"

#include <algorithm>

#include "platform/Application.h"
#include "sound/TMMLPlay2.h"

TMMLMusic::TMMLMusic() = default;

TMMLMusic::~TMMLMusic() {
  // OnFinalize runs while player and device still exist; the player goes before the device.
  if (OnFinalize) OnFinalize();
  Player.reset();
  PrimaryBuffer = false;
  Device.reset();
}

bool TMMLMusic::Initialize(const std::function<std::shared_ptr<TAudioOutput>()>& openDevice) {
  bool result = true;
  if (!Device) {
    try {
      Device = openDevice ? openDevice() : nullptr;
    } catch (...) {
      // A factory that throws counts as having no device, so Initialize returns false instead of
      // passing the exception on.
      Device.reset();
    }
  }
  result = Device != nullptr;
  if (result && !PrimaryBuffer) PrimaryBuffer = true;
  if (result && !Player) {
    Player = std::make_unique<TMMLPlay2>();
    Player->Threaded = FAutoStore;
    Player->SetDirectSound(Device);
    // The player's volume setters act on its buffers, so they must follow SetDirectSound, which
    // creates them.
    Player->SetBGMVolume(0);
    Player->SetSoundVolume(0);
  }
  if (result && OnInitialize) OnInitialize();
  return result;
}

void TMMLMusic::Loaded() {
  Initialize([] { return Application ? Application->CreateSoundDevice() : nullptr; });
}

bool TMMLMusic::IsPlaying() const {
  return Player && Player->Playing;
}

int32_t TMMLMusic::Effective(int32_t part, int32_t master) {
  // Part -300 with master -1000 gives 9700 * 9000 / 10000 - 10000 = -1270. With both in -10000..0
  // the product is at most 100000000 and fits 32 bits.
  return (part + 10000) * (master + 10000) / 10000 - 10000;
}

void TMMLMusic::SetVolume(int v) {
  FVolume = std::clamp(v, -10000, 0);
  if (Player) {
    Player->SetBGMVolume(Effective(FBGMVolume, FVolume));
    Player->SetSoundVolume(Effective(FSoundVolume, FVolume));
  }
}

void TMMLMusic::SetBGMVolume(int v) {
  FBGMVolume = std::clamp(v, -10000, 0);
  if (Player) Player->SetBGMVolume(Effective(FBGMVolume, FVolume));
}

void TMMLMusic::SetSoundVolume(int v) {
  FSoundVolume = std::clamp(v, -10000, 0);
  if (Player) Player->SetSoundVolume(Effective(FSoundVolume, FVolume));
}

void TMMLMusic::SetAutoStore(bool v) {
  FAutoStore = v;
  // A playing tune keeps its mode; the new value is then only remembered.
  if (Player && !IsPlaying()) Player->Threaded = v;
}

bool TMMLMusic::LoadFromFile(const std::string& name) {
  return Player && Player->LoadFromFile(name);
}
bool TMMLMusic::Play() {
  return Player && Player->Play();
}
bool TMMLMusic::Stop() {
  return Player && Player->Stop();
}
bool TMMLMusic::PlaySound(uint8_t n) {
  return Player && Player->PlaySound(n);
}
bool TMMLMusic::StopSound() {
  return Player && Player->StopSound();
}

bool TMMLMusic::Update(int min, int max) {
  if (!Player) return false;
  Player->Update(min, max);
  return true;
}
