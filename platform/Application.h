#pragma once
// The application object: the message loop, the form's window-system events, the idle-loop timer
// and the modal message box. Two back ends: SDL for real use, headless for tests and tools.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Keys.h"

enum class TMouseButton { Left, Right, Middle };

// Events of the form's window, delivered on the main thread between timer events.
struct TFormEvents {
  std::function<void(TKeyCode key, bool shift, bool repeat)> KeyDown;
  std::function<void(TKeyCode key, bool shift)> KeyUp;
  std::function<void(TMouseButton button)> MouseDown;
  std::function<void(TMouseButton button)> MouseUp;
  std::function<void()> DblClick;
  std::function<void()> CloseRequest;  // the window system asks the form to close
};

// The idle-loop timer: OnTimer receives the whole intervals elapsed since the previous event, at least 1.
struct TTimer {
  bool Enabled = true;
  int Interval = 800;
  std::function<void(int lagCount)> OnTimer;
};

class TApplication {
 public:
  virtual ~TApplication() = default;

  std::string Title;
  TTimer Timer;
  TFormEvents Events;

  virtual std::unique_ptr<TDisplay> CreateDisplay() = 0;
  // The sound output; nothing when there is no sound device.
  virtual std::shared_ptr<TAudioOutput> CreateSoundDevice() = 0;
  TInputDevice& Input() { return FInput; }

  // A modal message box with the given Shift-JIS text.
  virtual void MessageBox(const std::string& sjisText, const std::string& sjisCaption) = 0;

  // Runs the message loop until Terminate.
  virtual void Run() = 0;
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }

 protected:
  TInputDevice FInput;
  bool FTerminated = false;
};

// The running application; set by the program body.
extern TApplication* Application;

struct TSdlOptions {
  bool Windowed = false;
  int WindowScale = 2;
};
std::unique_ptr<TApplication> CreateSdlApplication(const TSdlOptions& options);

// Without a screen: the driver fires the timer itself, and message boxes are recorded.
class THeadlessApplication : public TApplication {
 public:
  std::unique_ptr<TDisplay> CreateDisplay() override;
  std::shared_ptr<TAudioOutput> CreateSoundDevice() override;
  void MessageBox(const std::string& sjisText, const std::string& sjisCaption) override;
  void Run() override;  // fires the timer with 1 ms steps until terminated (bounded by MaxRunEvents)

  // Fires one timer event carrying lagCount when the timer is enabled; the sound device first
  // plays those milliseconds.
  void FireTimer(int lagCount);
  // Key events as the window system would deliver them; they also change the polled key state.
  void PressKey(TKeyCode key);
  void ReleaseKey(TKeyCode key);

  THeadlessDisplay* Display() const { return FDisplay; }
  std::shared_ptr<THeadlessAudioOutput> SoundDevice() const { return FSound.lock(); }
  bool NoSoundDevice = false;         // behave as a machine without sound output
  bool CaptureSound = false;          // keep every sample played
  std::vector<std::string> Messages;  // every message box text shown, Shift-JIS
  std::function<void(const std::string&)> OnMessageBox;
  bool FailDisplay = false;
  long MaxRunEvents = 100000;
  bool ShiftDown = false;

 private:
  THeadlessDisplay* FDisplay = nullptr;
  std::weak_ptr<THeadlessAudioOutput> FSound;
};
