// The SDL sound output: one device at 22,050 Hz mono whose callback mixes the buffers.
#include <SDL.h>

#include <cstdio>

#include "platform/AudioOutput.h"

namespace {

class TSdlAudioOutput : public TAudioOutput {
 public:
  // On success the callback is already running when this returns, because SDL opens devices paused
  // and the last step starts this one.
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = KSoundRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &TSdlAudioOutput::Callback;
    want.userdata = this;
    // Allowing no changes (the final 0) makes SDL convert to the hardware's format, so the
    // callback always gets 16-bit mono at KSoundRate.
    FId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (FId == 0) {
      std::fprintf(stderr, "mirelo: no sound device: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(FId, 0);
    return true;
  }
  ~TSdlAudioOutput() override {
    // Stops the callback, which reaches this object through userdata, before the object is gone.
    if (FId) SDL_CloseAudioDevice(FId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  // SDL counts bytes: 2048 bytes are 1024 samples.
  static void Callback(void* self, Uint8* stream, int len) {
    static_cast<TSdlAudioOutput*>(self)->Render(reinterpret_cast<int16_t*>(stream), len / 2);
  }
  SDL_AudioDeviceID FId = 0;
};

}  // namespace

std::unique_ptr<TAudioOutput> OpenSdlAudioOutput() {
  auto d = std::make_unique<TSdlAudioOutput>();
  if (!d->Open()) return nullptr;
  return d;
}
