/*
 * Runs the program without a window: Run or a driver fires timer events, and key presses update
 * the polled state before their handlers run.
 */
#include "platform/Application.h"

TApplication* Application = nullptr;

std::unique_ptr<TDisplay> THeadlessApplication::CreateDisplay() {
  auto d = std::make_unique<THeadlessDisplay>();
  d->FailToOpen = FailDisplay;
  FDisplay = d.get();
  return d;
}

std::shared_ptr<TAudioOutput> THeadlessApplication::CreateSoundDevice() {
  if (NoSoundDevice) return nullptr;
  auto d = std::make_shared<THeadlessAudioOutput>();
  d->Capture = CaptureSound;
  // Held weakly, so the device dies with its owner and FireTimer then skips the sound.
  FSound = d;
  return d;
}

void THeadlessApplication::MessageBox(const std::string& sjisText, const std::string&) {
  Messages.push_back(sjisText);
  if (OnMessageBox) OnMessageBox(sjisText);
}

void THeadlessApplication::FireTimer(int lagCount) {
  if (lagCount < 1) lagCount = 1;
  // Sound advances even while the timer is disabled, and before the handler looks at it.
  if (auto sound = FSound.lock()) sound->AdvanceMilliseconds(lagCount);
  if (Timer.Enabled && Timer.OnTimer && !FTerminated) Timer.OnTimer(lagCount);
}

void THeadlessApplication::Run() {
  for (long i = 0; i < MaxRunEvents && !FTerminated; ++i) FireTimer(Timer.Interval);
}

void THeadlessApplication::PressKey(TKeyCode key) {
  // Read before the state changes, or every press would count as a repeat.
  const bool repeat = FInput.KeyDown(key);
  FInput.SetKeyDown(key, true);
  if (key == vk::Shift) ShiftDown = true;
  if (Events.KeyDown) Events.KeyDown(key, ShiftDown, repeat);
}

void THeadlessApplication::ReleaseKey(TKeyCode key) {
  FInput.SetKeyDown(key, false);
  if (key == vk::Shift) ShiftDown = false;
  if (Events.KeyUp) Events.KeyUp(key, ShiftDown);
}
