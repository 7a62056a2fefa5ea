#pragma once
// The one form of the player: it owns the display, the timer, the input, the music component, the
// window list and the running screen object, and drives them all from one frame loop.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/Surface.h"
#include "platform/Types.h"
#include "shell/Hooks.h"

class TFontDIB;
class TWindow;
class TGameSelect;
class TOrvane;
class TMMLMusic;
class TMidiPlay;

// A device-independent picture with its colour table: the frame pattern and the pointer shapes.
struct TDXDIB {
  int Width = 0;
  int Height = 0;
  int BitCount = 8;
  std::vector<uint8_t> Bits;  // rows top to bottom, (Width * BitCount + 7) / 8 bytes each
  TPaletteTable ColorTable{};
  int RowBytes() const { return (Width * BitCount + 7) / 8; }
  const uint8_t* Row(int y) const { return Bits.data() + static_cast<size_t>(y) * RowBytes(); }
};

// The frame pattern and base palette, and the six pointer shapes, as the form is built with them.
TDXDIB MakePatternDIB();
TDXDIB MakeMouseDIB();
// The hotspot of each pointer shape: the pixel that lies on the pointer position.
struct TPoint16 {
  int16_t X, Y;
};
extern const TPoint16 PointerHotspots[6];

struct TDebugLine {
  std::string Text;
  int32_t FramesLeft = 0;
};

// Where the form writes what happens, for the headless driver's log (message boxes, status and
// debug lines, music requests, the end of the program).
using TTraceSink = std::function<void(const std::string& kind, const std::string& sjisText)>;

class TGameForm {
 public:
  explicit TGameForm(TApplication& application);
  ~TGameForm();
  TGameForm(const TGameForm&) = delete;
  TGameForm& operator=(const TGameForm&) = delete;

  // Components.
  TApplication& App;
  std::unique_ptr<TDisplay> DXDraw;
  TTimer& DXTimer;
  TInputDevice& DXInput;
  TDXDIB PatDIB;
  std::unique_ptr<TMMLMusic> MMLMusic;
  TDXDIB MouseDIB;
  std::string FontName;
  std::string Caption;

  // Fields, in the order the form keeps them.
  TPaletteTable FadeSource{};
  TPaletteTable FadeTarget{};
  TPaletteTable FlashPalette{};
  TPaletteTable SavedPalette{};
  std::array<uint8_t, 6> KeyCounters{};
  uint8_t LeftHoldFrames = 0;
  std::vector<TWindow*> WindowList;      // owned; drawn in order
  std::vector<TWindow*> RemovedWindows;  // removed, freed when the timer event ends
  uint8_t FirstTickDone = 0;
  int32_t LagSum = 0;
  int32_t FrameCount = 0;
  int32_t TickIndex = 0;
  int32_t NextDue = 0;
  uint8_t FlashCount = 0;
  uint8_t ShakeCount = 0;
  uint8_t BufferParity = 0;
  std::array<uint8_t, 2> ClearFlags{};
  uint8_t MusicStartPending = 0;
  uint8_t DisplayReady = 0;
  std::unique_ptr<TMidiPlay> MidiPlayer;
  std::unique_ptr<TSurface> FrameSurface;
  std::unique_ptr<TFontDIB> FontDIB;
  std::unique_ptr<TGameSelect> GameSelect;
  std::unique_ptr<TOrvane> Engine;
  int32_t FadePosition = 0;
  int32_t FadeSpeed = 0;
  int32_t FadeGoal = 0;
  TPaletteTable BasePalette{};
  uint8_t FullPalette = 0;
  int16_t ShakeX = 0;
  int16_t ShakeY = 0;
  int32_t FrameRate = 0;
  int32_t LastWindowFrames = 0;
  int32_t PrevWindowFrames = 0;
  std::string StatusText;
  int32_t StatusTime = 0;
  std::array<TDebugLine, 4> DebugLines{};
  uint8_t BGMOn = 0;
  uint8_t BGMLoaded = 0;
  uint8_t SEOn = 0;
  uint8_t ShiftHeld = 0;
  uint8_t DebugSkip = 0;
  std::string CurrentBGM;
  uint8_t MidiActive = 0;
  TEndHook OnFadeEnd;
  TEndHook OnFlashEnd;
  TKeyHook OnKey;
  TMouseHook OnMouse;
  TMouseMoveHook OnMouseMove;
  TNotifyHook OnStep;
  TNotifyHook OnShakeEnd;
  TNotifyHook OnDraw;
  TNotifyHook OnOverlay;
  std::unique_ptr<TSurface> PointerSurface;
  std::unique_ptr<TSurface> PointerBackground;
  uint16_t MouseButtons = 0;
  int16_t MouseX = 0;
  int16_t MouseY = 0;
  int16_t PointerDrawX = 0;
  int16_t PointerDrawY = 0;
  int16_t PointerIdle = 0;
  int16_t GlideTargetX = 0;
  int16_t GlideTargetY = 0;
  uint8_t GlideSteps = 0;
  uint8_t PointerShape = 0;
  uint8_t PointerVisible = 0;
  TRect PointerClip{};

  // Creation and end of the form.
  void FormCreate(const std::vector<std::string>& arguments);
  void FormClose();
  void FormDestroy();
  // Closes the form, which ends the program.
  void Close();
  bool Closed() const { return FClosed; }

  // Display events.
  void DXDrawInitialize();
  void DXDrawFinalize();
  void DXDrawRestoreSurface();
  void MakeFrameSurface();
  void MakePointerSurface();
  bool DisplayCanDraw() const;

  // The frame loop.
  void DXTimerTimer(int lagCount);
  void FirstTick();
  void DoFrame(int ticks);
  void AddDebugLine(const std::string& text);
  void QuitGame();
  void QuitFaded(bool);
  // Milliseconds until the next tick falls due (at least 1): what a simulated clock waits.
  int MillisecondsToNextTick() const;

  // Input, function keys and screen capture.
  void ProcessInput();
  void GlideMouse(int16_t x, int16_t y);
  void DXDrawKeyDown(TKeyCode key, bool shift, bool repeat);
  void DXDrawKeyUp(TKeyCode key, bool shift);
  void DXDrawMouseDown(TMouseButton button);
  void DXDrawMouseUp(TMouseButton button);
  void DXDrawDblClick();
  void CaptureScreen(const std::string& fileName);

  // Palette services.
  void ApplyPalette();
  void SetPalette(const TPaletteTable& palette);
  void SetGameColours(const TRGBQuad* colours16);
  void SetFadeLevel(int32_t position);
  void FadeTo(const TPaletteTable& palette, int32_t speed);
  void StartFlash(TRGBQuad colour, uint8_t count);
  void FlashStep();
  void StartShake(uint8_t count, TNotifyHook callback);
  void ShakeStep();
  void ClearBuffers();
  void DeriveWindowColours(TPaletteTable& palette) const;
  // The palette now on the screen, and handing one to the display.
  const TPaletteTable& ShownPalette() const;
  void ShowPalette(const TPaletteTable& palette);

  // The window list.
  TWindow* AddWindow(TWindow* window);
  void RemoveWindow(TWindow* window);
  void UpdateWindows();
  void DrawWindows();
  void FreeWindows();
  void RestoreWindows();
  // Frees the windows removed since the last call; the timer event calls it when it ends.
  void ReleaseRemovedWindows();

  // Game launch and the music front.
  bool StartGame();
  void GameSelected(bool);
  void PrepareGameStart();
  void ShowFirstGenerationNotice();
  void StartFirstGeneration();
  void PlayBGM(const std::string& name, bool restart);
  void StopBGM();
  void PlaySE(uint8_t number);

  // Where the form reports what it shows and plays (for logs); may be empty.
  TTraceSink Trace;
  void TraceEvent(const std::string& kind, const std::string& sjisText) const {
    if (Trace) Trace(kind, sjisText);
  }

 private:
  void HandleInvalidGameData(const std::string& message);
  void DrawOverlayText(int x, int y, const std::string& text);
  bool FClosed = false;
  bool FDestroyed = false;
};

// The form; set while it exists.
extern TGameForm* GameForm;

// The keys bound to each input state when the form is made.
TInputDevice::TKeyAssign DefaultKeyAssign();

// Reads the program's arguments into GameFolder.
void ParseCommandLine(const std::vector<std::string>& arguments);

// The program body: single instance, the form, the message loop. Returns the exit status.
int ProgramMain(TApplication& application, const std::vector<std::string>& arguments);
