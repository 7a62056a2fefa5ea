// The frame loop: 36 ticks a second from the timer's elapsed milliseconds, one frame per timer
// event with a tick due, and the fixed order of a frame.
#include <algorithm>
#include <cstdlib>

#include "engine/TOrvane.h"
#include "platform/Encoding.h"
#include "screen/TFontDIB.h"
#include "shell/EInvalidGameData.h"
#include "shell/Random.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"
#include "shell/TGameSelect.h"
#include "sound/TMMLMusic.h"
#include "sound/TMidiPlay.h"

void TGameForm::DXTimerTimer(int lagCount) {
  // Windows removed during this event are freed when it ends, however it ends.
  struct TReleaseWindows {
    TGameForm* Form;
    ~TReleaseWindows() { Form->ReleaseRemovedWindows(); }
  } releaseWindows{this};
  try {
    if (!FirstTickDone) {
      FirstTickDone = 1;
      FirstTick();
      return;
    }
    if (!DisplayCanDraw()) return;
    if (DXTimer.Interval != 1) {
      DXTimer.Interval = 1;
      return;
    }
    // After a pause of any length the loop below only has to pass three whole half-seconds: the
    // frame counts are 0 by then and the phase is what counts. Dropping the further half-seconds
    // keeps the sum from overflowing and the loop short.
    int32_t lag = std::max(lagCount, 1);
    if (lag > 2000) lag = 1500 + lag % 500;
    LagSum += lag;
    int ticks = 0;
    while (LagSum >= NextDue) {
      ++ticks;
      ++TickIndex;
      if (TickIndex >= 18) {
        TickIndex = 0;
        LagSum -= 500;
        PrevWindowFrames = LastWindowFrames;
        LastWindowFrames = FrameCount;
        FrameRate = FrameCount + PrevWindowFrames;
        FrameCount = 0;
      }
      NextDue = TickIndex * 1000 / 36;
    }
    ticks = std::min<int>(ticks, std::max<int>(MaxTicksPerFrame, 1));
    if (ticks > 0) {
      ++FrameCount;
      DXInput.Poll();
      ProcessInput();
      DoFrame(ticks);
    } else if (NextDue - LagSum > 9 && (BGMOn || SEOn) && MMLMusic) {
      MMLMusic->Update(1, 1);
    }
  } catch (const EInvalidGameData& e) {
    HandleInvalidGameData(e.Message());
  }
}

void TGameForm::HandleInvalidGameData(const std::string& message) {
  if (DXDraw) DXDraw->Finalize();
  TraceEvent("MessageBox", message);
  App.MessageBox(message, Caption);
  Close();
}

int TGameForm::MillisecondsToNextTick() const {
  if (!FirstTickDone || DXTimer.Interval != 1) return std::max(DXTimer.Interval, 1);
  return std::max(NextDue - LagSum, 1);
}

void TGameForm::FirstTick() {
  if (!DisplayReady || !DXDraw || !DXDraw->Initialized()) {
    DXTimer.Enabled = false;
    const std::string& text = SJ(u8"DirectX を初期化できませんでした。");
    TraceEvent("MessageBox", text);
    App.MessageBox(text, Caption);
    Close();
    return;
  }
  Randomize();
  if (StartGame()) return;
  if (FontDIB) FontDIB->InitGaiji();
  GameSelect = std::make_unique<TGameSelect>(*this);
  GameSelect->Start();
}

void TGameForm::DrawOverlayText(int x, int y, const std::string& text) {
  if (!FontDIB || !DXDraw) return;
  TSurface& s = DXDraw->Surface();
  FontDIB->DrawText(s, x + 1, y + 1, text, 0);
  FontDIB->DrawText(s, x, y, text, 255);
}

void TGameForm::DoFrame(int ticks) {
  for (int i = 0; i < ticks; ++i) {
    TNotifyHook step = OnStep;  // a step may install another for the next one
    step();
  }
  if (ShakeCount > 0) ShakeStep();
  if (ClearFlags[BufferParity]) {
    if (DXDraw) DXDraw->Surface().Fill(0);
    ClearFlags[BufferParity] = 0;
  }
  {
    TNotifyHook draw = OnDraw;
    draw();
  }
  for (int i = 0; i < ticks; ++i) UpdateWindows();
  DrawWindows();
  {
    TNotifyHook overlay = OnOverlay;
    overlay();
  }
  if (ShowFPS) DrawOverlayText(16, 8, "FPS:" + std::to_string(FrameRate));
  if (StatusTime > 0) {
    const int n = static_cast<int>(StatusText.size());
    DrawOverlayText(616 - 8 * n, 368, StatusText);
    --StatusTime;
  }
  for (int j = 3; j >= 0; --j) {
    TDebugLine& line = DebugLines[j];
    if (line.FramesLeft > 0) {
      const int n = static_cast<int>(line.Text.size());
      DrawOverlayText(616 - 8 * n, 352 - 16 * j, line.Text);
      --line.FramesLeft;
    }
  }
  if (UseMouse && DXDraw) {
    if (GlideSteps > 0) {
      MouseX = static_cast<int16_t>(((GlideSteps - 1) * MouseX + GlideTargetX) / GlideSteps);
      MouseY = static_cast<int16_t>(((GlideSteps - 1) * MouseY + GlideTargetY) / GlideSteps);
      --GlideSteps;
    }
    if (PointerVisible && PointerSurface) {
      if (!PointerBackground) PointerBackground = std::make_unique<TSurface>(16, 16);
      const uint8_t shape = PointerShape < 6 ? PointerShape : 0;
      PointerDrawX = static_cast<int16_t>(MouseX - PointerHotspots[shape].X);
      PointerDrawY = static_cast<int16_t>(MouseY - PointerHotspots[shape].Y);
      PointerBackground->Fill(0);
      PointerBackground->Draw(0, 0, DXDraw->Surface(), Bounds(PointerDrawX, PointerDrawY, 16, 16), false);
      TSurface& s = DXDraw->Surface();
      // The pointer is clipped by PointerClip, which is the whole picture.
      s.Draw(PointerDrawX, PointerDrawY, *PointerSurface, Bounds(0, 16 * shape, 16, 16), true);
    }
  }
  if (DXDraw) DXDraw->Flip();
  BufferParity = 1 - BufferParity;
  if (UseMouse && PointerVisible && PointerBackground && DXDraw) {
    // Only the part that lay on the picture was saved; put back exactly that part.
    const int l = std::max<int>(PointerDrawX, 0), t = std::max<int>(PointerDrawY, 0);
    const int r = std::min<int>(PointerDrawX + 16, 640), b = std::min<int>(PointerDrawY + 16, 400);
    if (r > l && b > t)
      DXDraw->Surface().Draw(l, t, *PointerBackground,
                             TRect{l - PointerDrawX, t - PointerDrawY, r - PointerDrawX, b - PointerDrawY},
                             false);
  }
  if (FadePosition != FadeGoal) {
    const int32_t step = ticks * FadeSpeed;
    int32_t next = FadePosition < FadeGoal ? std::min(FadePosition + step, FadeGoal)
                                           : std::max(FadePosition - step, FadeGoal);
    SetFadeLevel(next);
    if (FadePosition == FadeGoal && OnFadeEnd.Assigned()) CallOneShot(OnFadeEnd, true);
  }
  if (FlashCount > 0) {
    --FlashCount;
    FlashStep();
    if (FlashCount == 0 && OnFlashEnd.Assigned()) CallOneShot(OnFlashEnd, true);
  }
  if (MusicStartPending) {
    MusicStartPending = 0;
    if (MidiActive) {
      if (MidiPlayer) MidiPlayer->Play(true);
    } else if (MMLMusic) {
      MMLMusic->Play();
    }
  }
  if ((BGMOn || SEOn) && MMLMusic) MMLMusic->Update(1, 3);
  // The MIDI player learns of the end of its file here, once a frame.
  if (MidiPlayer) MidiPlayer->Poll();
}

void TGameForm::AddDebugLine(const std::string& text) {
  for (int j = 3; j > 0; --j) DebugLines[j] = DebugLines[j - 1];
  DebugLines[0] = TDebugLine{text, 54};
  TraceEvent("Debug", text);
}

void TGameForm::QuitGame() {
  Engine.reset();
  FrameSurface.reset();
  FreeWindows();
  OnStep.Clear();
  OnDraw.Clear();
  OnFadeEnd = MakeHook<&TGameForm::QuitFaded>(this);
  TPaletteTable black{};
  FadeTo(black, 96);
}

void TGameForm::QuitFaded(bool) {
  if (MMLMusic) MMLMusic->StopSound();
  if (DisplayCanDraw()) {
    DXDraw->Surface().Fill(0);
    DXDraw->Flip();
  }
  Close();
}
