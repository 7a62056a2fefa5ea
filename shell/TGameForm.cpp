/*
 * Builds the player's form, connects it to the application's events and takes it down again. The
 * constructor creates the parts and binds the callbacks; FormCreate then reads the settings and
 * starts the display, whose initialise event creates the surfaces and font and whose restore event
 * fills the surfaces. Shutdown comes through Close or the destructor, with FClosed and FDestroyed
 * guarding against repeated steps.
 */
#include "shell/TGameForm.h"

#include "engine/TOrvane.h"
#include "platform/Encoding.h"
#include "platform/MidiSynth.h"
#include "screen/TFontDIB.h"
#include "screen/TWindow.h"
#include "shell/Settings.h"
#include "shell/TGameSelect.h"
#include "sound/TMMLMusic.h"
#include "sound/TMidiPlay.h"

TGameForm* GameForm = nullptr;

TGameForm::TGameForm(TApplication& application)
    : App(application), DXTimer(application.Timer), DXInput(application.Input()) {
  GameForm = this;
  PatDIB = MakePatternDIB();
  MouseDIB = MakeMouseDIB();
  MMLMusic = std::make_unique<TMMLMusic>();
  MMLMusic->Loaded();
  Caption = "Mirelo";
  FontName = SJ(u8"ＭＳ 明朝");
  DXDraw = App.CreateDisplay();
  DXDraw->OnInitialize = [this] { DXDrawInitialize(); };
  DXDraw->OnFinalize = [this] { DXDrawFinalize(); };
  DXDraw->OnRestoreSurface = [this] { DXDrawRestoreSurface(); };
  DXInput.KeyAssign = DefaultKeyAssign();
  DXTimer.Enabled = true;
  DXTimer.Interval = 800;
  DXTimer.OnTimer = [this](int lag) { DXTimerTimer(lag); };
  App.Events.KeyDown = [this](TKeyCode k, bool shift, bool repeat) { DXDrawKeyDown(k, shift, repeat); };
  App.Events.KeyUp = [this](TKeyCode k, bool shift) { DXDrawKeyUp(k, shift); };
  App.Events.MouseDown = [this](TMouseButton b) { DXDrawMouseDown(b); };
  App.Events.MouseUp = [this](TMouseButton b) { DXDrawMouseUp(b); };
  App.Events.DblClick = [this] { DXDrawDblClick(); };
  App.Events.CloseRequest = [this] { Close(); };
}

TGameForm::~TGameForm() {
  if (!FClosed) FormClose();
  FormDestroy();
  FreeWindows();
  ReleaseRemovedWindows();
  // These handlers capture the form's pointer while App is only a reference, so they are detached
  // before the form is gone.
  App.Timer.OnTimer = nullptr;
  App.Events = TFormEvents{};
  if (GameForm == this) GameForm = nullptr;
}

void TGameForm::FormCreate(const std::vector<std::string>& arguments) {
  if (DXDraw) DXDraw->HideSystemCursor();
  FirstTickDone = 0;
  ParseCommandLine(arguments);
  // Settings are read before the display starts, since DXDrawInitialize builds the font from
  // FontName and DXDrawRestoreSurface checks UseMouse.
  LoadSettings();
  if (DXInput.UseDirectInput != (UseDirectInput != 0)) DXInput.UseDirectInput = UseDirectInput != 0;
  try {
    DisplayReady = DXDraw->Initialize() ? 1 : 0;
  } catch (...) {
    // An exception counts as a failed start: DisplayReady is 0 and the rest of the form is still
    // set up.
    DisplayReady = 0;
  }
  MidiPlayer = std::make_unique<TMidiPlay>(MMLMusic ? MMLMusic->Device : nullptr, CreateMidiSynth());
  MouseX = 320;
  MouseY = 200;
  PointerVisible = 0;
  PointerIdle = 4;
  PointerClip = TRect{0, 0, 640, 400};
}

void TGameForm::DXDrawInitialize() {
  DXDraw->HideSystemCursor();
  FrameSurface = std::make_unique<TSurface>();
  PointerSurface = std::make_unique<TSurface>();
  FontDIB = std::make_unique<TFontDIB>(FontName);
  // The built-in glyphs (cursor, arrows, wait marker) are there from the start, so a game started
  // without a gaiji file of its own still shows them.
  FontDIB->InitGaiji();
}

void TGameForm::DXDrawRestoreSurface() {
  MakeFrameSurface();
  if (UseMouse) MakePointerSurface();
  RestoreWindows();
}

void TGameForm::DXDrawFinalize() {
  Engine.reset();
  FrameSurface.reset();
  PointerSurface.reset();
  // The chooser's destructor passes its windows to RemoveWindow, so it has to run before
  // FreeWindows.
  GameSelect.reset();
  FreeWindows();
  FontDIB.reset();
}

void TGameForm::MakeFrameSurface() {
  if (!FrameSurface) return;
  FrameSurface->SetSize(24, 24);
  // The pattern bytes are palette indexes, so a surface of any other depth is left unfilled.
  if (FrameSurface->BitCount() != 8) return;
  uint8_t* p = FrameSurface->Lock();
  if (p) {
    for (int y = 0; y < 24 && y < PatDIB.Height; ++y)
      for (int x = 0; x < 24 && x < PatDIB.Width; ++x) p[y * FrameSurface->Pitch() + x] = PatDIB.Row(y)[x];
  }
  FrameSurface->Unlock();
}

void TGameForm::MakePointerSurface() {
  if (!PointerSurface) return;
  PointerSurface->SetSize(16, 96);
  if (PointerSurface->BitCount() != 8) return;
  uint8_t* p = PointerSurface->Lock();
  if (p) {
    for (int y = 0; y < 96 && y < MouseDIB.Height; ++y) {
      const uint8_t* row = MouseDIB.Row(y);
      // Pointer rows pack two pixels in a byte, the left one in the high half: 0x5A gives index 5
      // at x = 0 and 10 at x = 1.
      for (int x = 0; x < 16; ++x)
        p[y * PointerSurface->Pitch() + x] = (x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F);
    }
  }
  PointerSurface->Unlock();
}

bool TGameForm::DisplayCanDraw() const {
  return DXDraw && DXDraw->CanDraw() && !DXDraw->Surface().Empty();
}

void TGameForm::FormClose() {
  if (DXDraw) DXDraw->Finalize();
}

void TGameForm::FormDestroy() {
  if (FDestroyed) return;
  FDestroyed = true;
  MidiPlayer.reset();
}

void TGameForm::Close() {
  if (FClosed) return;
  // Set before the shutdown steps, so a repeated close request returns at once and the destructor
  // does not call FormClose again.
  FClosed = true;
  FormClose();
  TraceEvent("End", "");
  App.Terminate();
}
