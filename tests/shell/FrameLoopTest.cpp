#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/Encoding.h"
#include "shell/EInvalidGameData.h"
#include "shell/FormFixture.h"

namespace {

// Counts OnStep calls and remembers the simulated millisecond of each.
struct StepRecorder {
  std::vector<long> Times;
  long Now = 0;
  void Step() { Times.push_back(Now); }
};

class FrameLoop : public FormFixture {
 protected:
  // Fires 1 ms timer events until the clock reaches untilMs, recording ticks.
  void RunSteady(StepRecorder& r, long untilMs) {
    while (r.Now < untilMs) {
      ++r.Now;
      App.FireTimer(1);
    }
  }
};

TEST_F(FrameLoop, FirstEventStartsAndSecondSetsTheOneMillisecondInterval) {
  Form->FormCreate({Folder.Path()});
  EXPECT_EQ(App.Timer.Interval, 800);
  App.FireTimer(1);
  EXPECT_EQ(Form->FirstTickDone, 1);
  EXPECT_TRUE(Form->GameSelect != nullptr);  // an empty folder holds no game
  EXPECT_EQ(App.Timer.Interval, 800);
  App.FireTimer(1);
  EXPECT_EQ(App.Timer.Interval, 1);
  EXPECT_EQ(Form->FrameCount, 0);
}

TEST_F(FrameLoop, SteadyTimerGivesEighteenTicksAtFixedOffsetsEachHalfSecond) {
  Start();
  StepRecorder r;
  Form->OnStep = MakeHook<&StepRecorder::Step>(&r);
  RunSteady(r, 999);
  const long expected[18] = {0,   27,  55,  83,  111, 138, 166, 194, 222,
                             250, 277, 305, 333, 361, 388, 416, 444, 472};
  ASSERT_EQ(r.Times.size(), 36u);
  for (int k = 0; k < 18; ++k) {
    EXPECT_EQ(r.Times[k], expected[k] < 1 ? 1 : expected[k]) << "tick " << k;
    EXPECT_EQ(r.Times[18 + k], 500 + expected[k]) << "tick " << 18 + k;
  }
  EXPECT_EQ(App.Display()->FlipCount(), 36);
}

// A window closes with its last tick, before that tick's frame is counted: the frame at 472 ms
// counts in the next window. So one steady second reads 35, and 36 from then on.
TEST_F(FrameLoop, FrameRateCountsTheLastTwoFinishedHalfSeconds) {
  Start();
  StepRecorder r;
  RunSteady(r, 471);
  EXPECT_EQ(Form->FrameRate, 0);
  RunSteady(r, 472);
  EXPECT_EQ(Form->FrameRate, 17);
  RunSteady(r, 972);
  EXPECT_EQ(Form->FrameRate, 35);
  RunSteady(r, 1472);
  EXPECT_EQ(Form->FrameRate, 36);
  RunSteady(r, 3000);
  EXPECT_EQ(Form->FrameRate, 36);
}

TEST_F(FrameLoop, PauseGivesOneFrameWithoutCatchingUp) {
  Start();
  StepRecorder r;
  Form->OnStep = MakeHook<&StepRecorder::Step>(&r);
  RunSteady(r, 100);
  const size_t before = r.Times.size();
  const int flips = App.Display()->FlipCount();
  App.FireTimer(2000);
  EXPECT_EQ(r.Times.size(), before + 1);
  EXPECT_EQ(App.Display()->FlipCount(), flips + 1);
  // Afterwards the game goes on at normal speed: 18 ticks in the next half second.
  const size_t after = r.Times.size();
  for (int i = 0; i < 500; ++i) App.FireTimer(1);
  EXPECT_EQ(r.Times.size(), after + 18);
}

// A pause of any length, up to the largest count the timer can report, is one frame with one
// tick; the ticks then fall due where a steady clock would have put them.
TEST_F(FrameLoop, PausesOfAnyLengthGiveOneFrameAndKeepThePhase) {
  const struct {
    int Pause;
    int ToNextTick;  // follows from the elapsed time (10 ms into a half second, plus the pause)
  } cases[] = {{2000, 17}, {1000000, 17}, {2000000480, 10}, {INT_MAX, 9}};
  Start();
  StepRecorder r;
  Form->OnStep = MakeHook<&StepRecorder::Step>(&r);
  RunSteady(r, 1010);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pause);
    EXPECT_GT(Form->FrameRate, 0);
    const size_t before = r.Times.size();
    const int flips = App.Display()->FlipCount();
    Form->DXTimerTimer(c.Pause);  // straight to the form: the headless sound would render the pause
    EXPECT_EQ(r.Times.size(), before + 1);
    EXPECT_EQ(App.Display()->FlipCount(), flips + 1);
    EXPECT_EQ(Form->FrameRate, 0);
    EXPECT_EQ(Form->MillisecondsToNextTick(), c.ToNextTick);
    // Back to 10 ms into a half second, after a second of steady frames, for the next case.
    for (int ms = (500 - (10 + c.Pause % 500) % 500) % 500 + 1010; ms > 0; --ms) App.FireTimer(1);
  }
}

TEST_F(FrameLoop, FrameSkipRunsAtMostTwoTicksAFrame) {
  Start();
  StepRecorder r;
  Form->OnStep = MakeHook<&StepRecorder::Step>(&r);
  MaxTicksPerFrame = 2;
  App.FireTimer(100);  // four ticks due
  EXPECT_EQ(r.Times.size(), 2u);
  MaxTicksPerFrame = 1;
  App.FireTimer(100);
  EXPECT_EQ(r.Times.size(), 3u);
}

TEST_F(FrameLoop, CannotDrawMeansTheEventDoesNothing) {
  Start();
  StepRecorder r;
  Form->OnStep = MakeHook<&StepRecorder::Step>(&r);
  Form->DXDraw->Finalize();
  const int32_t lag = Form->LagSum;
  App.FireTimer(100);
  EXPECT_EQ(Form->LagSum, lag);
  EXPECT_TRUE(r.Times.empty());
}

struct FadeCounter {
  TGameForm* Form;
  int Calls = 0;
  int Again = 0;
  void End(bool) {
    ++Calls;
    if (Again > 0) {
      --Again;
      Form->OnFadeEnd = MakeHook<&FadeCounter::End>(this);
      TPaletteTable white;
      white.fill(TRGBQuad{255, 255, 255, 0});
      Form->FadeTo(white, 64);
    }
  }
};

TEST_F(FrameLoop, OneShotFadeEndIsClearedBeforeItsCallAndMayReinstallItself) {
  Start();
  FadeCounter c{Form.get()};
  c.Again = 1;
  Form->OnFadeEnd = MakeHook<&FadeCounter::End>(&c);
  TPaletteTable black{};
  Form->FadeTo(black, 512);
  Frame();  // a fade at speed 512 ends on the next frame
  EXPECT_EQ(c.Calls, 1);
  EXPECT_TRUE(Form->OnFadeEnd.Assigned());  // installed again by the handler
  Frames(7);
  EXPECT_EQ(c.Calls, 1);
  Frame();  // 512 / 64 = 8 frames
  EXPECT_EQ(c.Calls, 2);
  EXPECT_FALSE(Form->OnFadeEnd.Assigned());
  Frames(20);
  EXPECT_EQ(c.Calls, 2);
}

TEST_F(FrameLoop, AddDebugLineKeepsTheNewestFourForFiftyFourFrames) {
  Start();
  for (int i = 0; i < 5; ++i) Form->AddDebugLine("L" + std::to_string(i));
  EXPECT_EQ(Form->DebugLines[0].Text, "L4");
  EXPECT_EQ(Form->DebugLines[3].Text, "L1");
  EXPECT_EQ(Form->DebugLines[0].FramesLeft, 54);
  Frames(54);
  for (const TDebugLine& l : Form->DebugLines) EXPECT_EQ(l.FramesLeft, 0);
}

// Text drawn right-aligned to x 616: nothing of it left of 616 - 8n, something in its first cell.
void ExpectRightAligned(const TSurface& s, int y, int bytes) {
  const int left = 616 - 8 * bytes;
  bool inFirstCell = false;
  for (int row = y; row < y + 16; ++row)
    for (int x = 0; x < 640; ++x) {
      const uint8_t p = s.GetPixel(x, row);
      if (p == 255) {
        EXPECT_GE(x, left) << "row " << row;
        if (x < left + 16) inFirstCell = true;
      }
    }
  EXPECT_TRUE(inFirstCell) << "nothing drawn at y " << y;
}

TEST_F(FrameLoop, StatusLineAndDebugLogStandRightAlignedAboveEachOther) {
  UseMouse = 0;
  Start();
  const std::string cursor = "\xEB\x9F";  // a built-in glyph, drawn the same whatever the font
  Form->StatusText = cursor + cursor + cursor + cursor + cursor;  // 10 bytes: x 536
  Form->StatusTime = 2;
  Form->AddDebugLine(cursor + cursor);
  Form->AddDebugLine(cursor);
  Frame();
  const TSurface& shown = App.Display()->Shown();
  ExpectRightAligned(shown, 368, 10);
  ExpectRightAligned(shown, 352, 2);  // newest directly above the status line
  ExpectRightAligned(shown, 336, 4);
  EXPECT_EQ(Form->StatusTime, 1);
  Frame();
  EXPECT_EQ(Form->StatusTime, 0);
}

struct Thrower {
  void Step() { RaiseInvalidGameData(); }
};

TEST_F(FrameLoop, InvalidGameDataShowsItsMessageAndEndsTheProgram) {
  Start();
  Thrower t;
  Form->OnStep = MakeHook<&Thrower::Step>(&t);
  Frame();
  ASSERT_EQ(App.Messages.size(), 1u);
  EXPECT_EQ(SjisToUtf8(App.Messages[0]), U8(u8"ゲームデータが異常です"));
  EXPECT_TRUE(Form->Closed());
  EXPECT_TRUE(App.Terminated());
  EXPECT_FALSE(Form->DXDraw->Initialized());
  EXPECT_EQ(Form->GameSelect, nullptr);  // closing the display freed the screen object
}

TEST_F(FrameLoop, DisplayThatDidNotOpenIsReportedByTheFirstEvent) {
  App.FailDisplay = true;
  Form.reset();
  Form = std::make_unique<TGameForm>(App);
  Form->FormCreate({Folder.Path()});
  EXPECT_EQ(Form->DisplayReady, 0);
  App.FireTimer(800);
  ASSERT_EQ(App.Messages.size(), 1u);
  EXPECT_EQ(SjisToUtf8(App.Messages[0]), U8(u8"DirectX を初期化できませんでした。"));
  EXPECT_FALSE(App.Timer.Enabled);
  EXPECT_TRUE(App.Terminated());
}

TEST_F(FrameLoop, QuitGameFadesToBlackThenCloses) {
  Start();
  Form->QuitGame();
  EXPECT_FALSE(Form->OnDraw.Assigned());
  EXPECT_EQ(Form->FrameSurface, nullptr);
  Frames(5);  // 512 / 96: the sixth frame arrives
  EXPECT_FALSE(App.Terminated());
  Frame();
  EXPECT_TRUE(App.Terminated());
  // The fading colours (12 to 15, the game colours and their halves) are black; the pointer's
  // colours 1 to 3 never fade while the mouse is on, the copies of the game colours in 48 to 63
  // never fade, and the other entries show the base palette.
  const TPaletteTable& shown = App.Display()->ScreenPalette();
  for (int i = 0; i < 255; ++i) {
    TRGBQuad expected = Form->BasePalette[i];
    if (i == 0 || (i >= 12 && i <= 47)) expected = TRGBQuad{};
    if (i >= 48 && i <= 63) expected = Form->BasePalette[i - 16];
    if (UseMouse && i >= 1 && i <= 3) expected = Form->MouseDIB.ColorTable[i];
    EXPECT_EQ(shown[i], expected) << "entry " << i;
  }
}

TEST_F(FrameLoop, PointerIsShownButNotLeftOnTheDrawingSurface) {
  UseMouse = 1;
  Start();
  Form->OnDraw.Clear();
  Frames(2);  // the clear requests of the game start are done
  Form->PointerVisible = 1;
  Form->MouseX = 100;
  Form->MouseY = 50;
  Picture().Fill(7);
  Frame();
  const TSurface& shown = App.Display()->Shown();
  EXPECT_EQ(shown.GetPixel(100, 50), 1);  // the arrow's tip is outline, at the hotspot
  EXPECT_EQ(Picture().GetPixel(100, 50), 7);
  EXPECT_EQ(Form->PointerDrawX, 100);
}

TEST_F(FrameLoop, GlideLandsExactlyOnTheTarget) {
  UseMouse = 1;
  Start();
  Form->MouseX = 0;
  Form->MouseY = 0;
  Form->GlideTargetX = 300;
  Form->GlideTargetY = 17;
  Form->GlideSteps = 4;
  Frames(3);
  EXPECT_NE(Form->MouseX, 300);
  Frame();
  EXPECT_EQ(Form->MouseX, 300);
  EXPECT_EQ(Form->MouseY, 17);
}

}  // namespace
