/*
 * Feeds keys, joystick states, mouse events and mouse motion to the application and checks what
 * the form hands to its hooks. Buttons, clicks and motion are reported once a frame as pairs, with
 * button 4 to confirm and 5 to cancel, while function keys, Shift and Delete act at once without a
 * frame. The first fixture starts the form and detaches the chooser, and a recorder listens only
 * after Listen(). The second builds on it to read screen captures back from disk, with the clock
 * and both possible target folders under the test's control.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/Encoding.h"
#include "platform/GamePath.h"
#include "platform/System.h"
#include "shell/FormFixture.h"
#include "shell/Settings.h"
#include "shell/TGameSelect.h"
#include "tools/lib/TempFolder.h"

namespace {

using TCall = std::pair<int, int>;

// Keeps reports in the order of the calls. They are widened to int, so they compare with plain
// numbers and a failure prints digits instead of characters. The hooks hold a pointer to the
// recorder, so it must outlive their use.
struct InputRecorder {
  std::vector<TCall> Keys;
  std::vector<TCall> Mouse;
  std::vector<TCall> Moves;
  void Key(unsigned char button, unsigned char state) { Keys.emplace_back(button, state); }
  void Click(unsigned char button, unsigned char state) { Mouse.emplace_back(button, state); }
  void Move(short x, short y) { Moves.emplace_back(x, y); }
};

// Nothing listens after SetUp, so a test can press a button first and attach the recorder later.
class Input : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ProgramFolderOverride = Program.Path();
    Start();
    // The chooser listens to the keys; these tests listen themselves.
    Form->OnKey.Clear();
    Form->OnMouse.Clear();
    Form->OnMouseMove.Clear();
  }
  void TearDown() override {
    // The override is a global and names this test's temporary folder, so it must not reach the
    // next test.
    ProgramFolderOverride.clear();
    FormFixture::TearDown();
  }
  void Listen() {
    Form->OnKey = MakeHook<&InputRecorder::Key>(&Rec);
    Form->OnMouse = MakeHook<&InputRecorder::Click>(&Rec);
    Form->OnMouseMove = MakeHook<&InputRecorder::Move>(&Rec);
  }
  // Picks one button's states in order and drops the rest, so a test that must rule out other
  // buttons also has to check the total.
  std::vector<int> StatesOf(int button) const {
    std::vector<int> r;
    for (auto [b, s] : Rec.Keys)
      if (b == button) r.push_back(s);
    return r;
  }

  TTempFolder Program;
  InputRecorder Rec;
};

// State 0 is the press, 2 means held and 1 is a repeat. Forty frames hold repeats at 18, 27 and
// 36, and the next would come at 45.
TEST_F(Input, HeldConfirmRepeatsOnThe18thFrameAndEveryNinthAfter) {
  Listen();
  App.PressKey(vk::Letter('Z'));
  Frames(40);
  std::vector<int> expected = {0};
  for (int frame = 2; frame <= 40; ++frame)
    expected.push_back(frame == 18 || frame == 27 || frame == 36 ? 1 : 2);
  EXPECT_EQ(StatesOf(4), expected);
  EXPECT_EQ(Rec.Keys.size(), 40u);  // no other button reported
  App.ReleaseKey(vk::Letter('Z'));
  Frame();
  EXPECT_EQ(Form->KeyCounters[4], 0);
  // Return is another key for button 4. It reports 0 again because the frame after the release had
  // set the counter back.
  App.PressKey(vk::Return);
  Frame();
  EXPECT_EQ(Rec.Keys.back(), TCall(4, 0));
}

// Held buttons are counted even while no hook is set. A late listener therefore gets 2 and not 0,
// so a key still down from before is not taken for a new press.
TEST_F(Input, ButtonHeldBeforeTheListenerCameReportsHeld) {
  App.PressKey(vk::Escape);
  Frames(3);
  EXPECT_EQ(Form->KeyCounters[5], 1);
  Listen();
  Frames(2);
  EXPECT_EQ(StatesOf(5), (std::vector<int>{2, 2}));
}

// The three keys go down before a single frame runs. That frame makes one report of state 0 for
// each, by rising button number.
TEST_F(Input, SeveralButtonsInOneFrameAreReportedInButtonOrder) {
  Listen();
  App.PressKey(vk::Numpad(2));
  App.PressKey(vk::Letter('K'));
  App.PressKey(vk::Letter('X'));
  Frame();
  EXPECT_EQ(Rec.Keys, (std::vector<TCall>{{0, 0}, {1, 0}, {5, 0}}));
}

TEST_F(Input, PadSwapKeepsTheKeyboardAndExchangesTheJoystickButtons) {
  uint32_t buttons = 0;
  // The joystick is read through this function, which sees the local variable by reference, so
  // changing the variable is enough to press or release a button.
  App.Input().ReadJoystick = [&] { return TJoystickState{true, 0, 0, buttons}; };
  TSettings swapped;
  swapped.PadSwap = 1;
  ApplySettings(swapped);
  Listen();
  struct Case {
    TKeyCode Key;
    uint32_t Buttons;
    int Expected;
  } cases[] = {{vk::Letter('Z'), 0, 4}, {vk::Space, 0, 4}, {vk::Letter('X'), 0, 5},
               {vk::Numpad(0), 0, 5},   {0, 0b10, 4},      {0, 0b01, 5}};
  for (const Case& c : cases) {
    Rec.Keys.clear();
    // Key 0 marks a case that uses the joystick alone.
    if (c.Key) App.PressKey(c.Key);
    buttons = c.Buttons;
    Frame();
    EXPECT_EQ(Rec.Keys, (std::vector<TCall>{{c.Expected, 0}})) << c.Key << " " << c.Buttons;
    if (c.Key) App.ReleaseKey(c.Key);
    // The frame after the release clears the counters. Without it a case for the same button as
    // the one before would report 2 instead of 0.
    buttons = 0;
    Frame();
  }
  // The function refers to a local variable, so it has to go before the test body ends and
  // TearDown runs.
  App.Input().ReadJoystick = nullptr;
}

// Events gather between frames and one frame reports them all. The right button is up again by
// then, yet its click is not lost and only its held report is missing. The middle button reports
// nothing.
TEST_F(Input, PendingClicksAreReportedDoubleLeftRightThenHeld) {
  Listen();
  Form->DXDrawMouseDown(TMouseButton::Left);
  Form->DXDrawDblClick();
  Form->DXDrawMouseDown(TMouseButton::Right);
  Form->DXDrawMouseUp(TMouseButton::Right);
  Form->DXDrawMouseDown(TMouseButton::Middle);
  Frame();
  EXPECT_EQ(Rec.Mouse, (std::vector<TCall>{{0, 1}, {0, 0}, {1, 0}, {0, 2}}));
  EXPECT_EQ(Form->PointerVisible, 1);
}

// The first frame reports both the click and the held state, so eight frames give nine reports:
// one 0, six 2s for frames 1 to 6, and a 3 each for frames 7 and 8.
TEST_F(Input, LeftHeldReportsTwoForSixFramesThenThree) {
  Listen();
  Form->DXDrawMouseDown(TMouseButton::Left);
  Frames(8);
  EXPECT_EQ(Rec.Mouse,
            (std::vector<TCall>{{0, 0}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 3}, {0, 3}}));
  Form->DXDrawMouseUp(TMouseButton::Left);
  Rec.Mouse.clear();
  Frames(2);
  EXPECT_TRUE(Rec.Mouse.empty());
  EXPECT_EQ(Form->MouseButtons, 0);
}

TEST_F(Input, PointerStaysOnThePicture) {
  Listen();
  // Each step starts where the last one ended, from 320, 200. Moving by 380 would give 700 and
  // stops at 639, and going back by 2 gives 637, so the overshoot is not remembered. Adding
  // INT_MAX to 10 does not fit an int, so the sum must be limited without overflowing.
  const struct {
    int DX, DY, X, Y;
  } steps[] = {{380, 0, 639, 200},
               {-2, 0, 637, 200},
               {0, 700, 637, 399},
               {-5000, -5000, 0, 0},
               // The largest motion a poll can carry, either way, still stops at the edges.
               {10, 10, 10, 10},
               {INT_MAX, INT_MAX, 639, 399},
               {INT_MIN, INT_MIN, 0, 0}};
  for (auto s : steps) {
    App.Input().AddMouseMotion(s.DX, s.DY);
    Frame();
    EXPECT_EQ(Form->MouseX, s.X);
    EXPECT_EQ(Form->MouseY, s.Y);
    EXPECT_EQ(Rec.Moves.back(), TCall(s.X, s.Y));
  }
  EXPECT_EQ(Rec.Moves.size(), 7u);
}

TEST_F(Input, PointerHidesWhenIdleAndReappearsOnTheFourthFrameOfMovement) {
  EXPECT_EQ(Form->PointerVisible, 0);
  App.Input().AddMouseMotion(1, 0);
  Frame();
  EXPECT_EQ(Form->PointerVisible, 1);  // the first movement shows it
  EXPECT_EQ(Form->PointerIdle, 0);
  // The pointer outlasts 541 frames without movement and goes on the 542nd.
  Frames(541);
  EXPECT_EQ(Form->PointerVisible, 1);
  Frame();
  EXPECT_EQ(Form->PointerVisible, 0);
  // Once idleness has hidden the pointer, one nudge is not enough: it takes four frames of
  // movement in a row.
  for (int frame = 1; frame <= 4; ++frame) {
    App.Input().AddMouseMotion(1, 1);
    Frame();
    EXPECT_EQ(Form->PointerVisible, frame == 4 ? 1 : 0) << frame;
  }
  Frames(10);
  App.Input().AddMouseMotion(1, 1);  // after a short pause one frame is enough
  Frame();
  EXPECT_EQ(Form->PointerIdle, 0);
  EXPECT_EQ(Form->PointerVisible, 1);
}

TEST_F(Input, WithoutTheMouseSettingNothingMovesOrIsReported) {
  UseMouse = 0;
  Listen();
  // With the setting on, the motion and the click would both show the pointer and be reported on
  // the next frame.
  App.Input().AddMouseMotion(50, 50);
  Form->DXDrawMouseDown(TMouseButton::Left);
  Frames(2);
  EXPECT_EQ(Form->MouseX, 320);
  EXPECT_EQ(Form->PointerVisible, 0);
  EXPECT_TRUE(Rec.Mouse.empty());
  EXPECT_TRUE(Rec.Moves.empty());
  EXPECT_EQ(Form->MouseButtons, 0x0500);  // collected, never consumed
}

TEST_F(Input, GlideLandsExactlyOnItsTarget) {
  Form->GlideMouse(100, 350);
  // The number of steps grows with the distance, across plus down: from 320, 200 it is 370 / 128 +
  // 2 = 4. The loop below runs exactly that many frames.
  EXPECT_EQ(Form->GlideSteps, (220 + 150) / 128 + 2);
  int lastX = Form->MouseX;
  for (int i = 0; i < 4; ++i) {
    Frame();
    EXPECT_LT(Form->MouseX, lastX);
    lastX = Form->MouseX;
  }
  EXPECT_EQ(Form->MouseX, 100);
  EXPECT_EQ(Form->MouseY, 350);
  EXPECT_EQ(Form->GlideSteps, 0);
  Form->GlideMouse(-30000, 30000);  // far off the picture: still a glide, and onto its edge
  EXPECT_EQ(Form->GlideTargetX, 0);
  EXPECT_EQ(Form->GlideTargetY, 399);
  const int steps = Form->GlideSteps;
  // The target is limited to the picture before the steps are counted. The distance is then 149
  // and the glide takes 3 steps, where the raw target would take hundreds.
  EXPECT_EQ(steps, (100 + 49) / 128 + 2);
  Frames(steps);
  EXPECT_EQ(Form->MouseX, 0);
  EXPECT_EQ(Form->MouseY, 399);
}

TEST_F(Input, FunctionKeysToggleOnceAndShowTheirState) {
  std::vector<std::string> music;
  // Notes each request to play music, so the test can tell a restart from a mere change of the
  // flag.
  Form->Trace = [&](const std::string& kind, const std::string& text) {
    if (kind == "PlayBGM") music.push_back(text);
  };
  Form->CurrentBGM = "\\dat_bgm\\town";
  // The form's handler is called directly so that the test can set the repeat flag itself.
  Form->DXDrawKeyDown(vk::F(1), false, false);
  EXPECT_EQ(ShowFPS, 1);
  Form->DXDrawKeyDown(vk::F(1), false, true);  // the window system's key repeat
  EXPECT_EQ(ShowFPS, 1);
  Form->DXDrawKeyDown(vk::F(1), false, false);
  EXPECT_EQ(ShowFPS, 0);

  ASSERT_EQ(Form->BGMOn, 1);
  Form->DXDrawKeyDown(vk::F(2), false, false);
  EXPECT_EQ(Form->BGMOn, 0);
  EXPECT_EQ(Form->StatusText, SJ(u8"ＢＧＭ オフ"));
  EXPECT_EQ(Form->StatusTime, 72);
  Form->DXDrawKeyDown(vk::F(2), false, true);
  EXPECT_EQ(Form->BGMOn, 0);
  EXPECT_TRUE(music.empty());
  Form->DXDrawKeyDown(vk::F(2), false, false);
  EXPECT_EQ(Form->BGMOn, 1);
  EXPECT_EQ(Form->StatusText, SJ(u8"ＢＧＭ オン"));
  EXPECT_EQ(music, (std::vector<std::string>{"\\dat_bgm\\town restart"}));
  // With no current piece, switching the music off and on again must not ask for anything to be
  // played.
  Form->CurrentBGM.clear();
  Form->DXDrawKeyDown(vk::F(2), false, false);
  Form->DXDrawKeyDown(vk::F(2), false, false);
  EXPECT_EQ(music.size(), 1u);  // nothing to play again

  // Cleared so that the 72 below can only come from F3.
  Form->StatusTime = 0;
  Form->DXDrawKeyDown(vk::F(3), false, false);
  EXPECT_EQ(Form->SEOn, 0);
  EXPECT_EQ(Form->StatusText, SJ(u8"効果音 オフ"));
  EXPECT_EQ(Form->StatusTime, 72);
  Form->DXDrawKeyDown(vk::F(3), false, true);
  EXPECT_EQ(Form->SEOn, 0);
  Form->DXDrawKeyDown(vk::F(3), false, false);
  EXPECT_EQ(Form->SEOn, 1);
  EXPECT_EQ(Form->StatusText, SJ(u8"効果音 オン"));
}

// No frame runs between a key and its check, because these flags follow the key events and not the
// polling once a frame.
TEST_F(Input, ShiftFollowsItsKeyAndDeleteOnlyInDebugMode) {
  App.PressKey(vk::Shift);
  EXPECT_EQ(Form->ShiftHeld, 1);
  App.ReleaseKey(vk::Shift);
  EXPECT_EQ(Form->ShiftHeld, 0);

  App.PressKey(vk::Delete);
  EXPECT_EQ(Form->DebugSkip, 0);
  App.ReleaseKey(vk::Delete);
  for (uint8_t mode : {1, 2}) {
    DebugMode = mode;
    App.PressKey(vk::Delete);
    App.PressKey(vk::Delete);  // repeated while held
    EXPECT_EQ(Form->DebugSkip, 1);
    // Frames do not use the flag up: it stays as long as the key is down.
    Frames(3);
    EXPECT_EQ(Form->DebugSkip, 1);
    DebugMode = 0;  // the key's release clears it whatever the mode
    App.ReleaseKey(vk::Delete);
    EXPECT_EQ(Form->DebugSkip, 0);
  }
}

// A capture file read back: header fields and the whole picture.
struct Bmp {
  std::string Bytes;
  // Joins four bytes, lowest first in the file, by starting at the highest. A position past the
  // end throws, so a short file cannot pass unnoticed.
  uint32_t U32(size_t at) const {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(Bytes.at(at + i));
    return v;
  }
  uint16_t U16(size_t at) const {
    return static_cast<uint16_t>(static_cast<unsigned char>(Bytes.at(at)) |
                                 static_cast<unsigned char>(Bytes.at(at + 1)) << 8);
  }
  uint8_t At(size_t at) const { return static_cast<uint8_t>(Bytes.at(at)); }
};

// A file that cannot be opened gives empty Bytes, which the size check in ExpectPicture then
// reports.
Bmp ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bmp{std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
}

class Capture : public Input {
 protected:
  void SetUp() override {
    Input::SetUp();
    // The chooser's windows and its fade-in are no part of the pictures captured here.
    Form->GameSelect.reset();
    // Jumps to the end of the fade in one step, so that no later frame changes the palette set by
    // Paint.
    Form->SetFadeLevel(Form->FadeGoal);
    // The fixed time decides the file name, 20240105_093007.
    FixClock(TDateTime{2024, 1, 5, 9, 30, 7, 0});
    // An unset variable and an empty one are treated alike here: TearDown unsets it in both cases.
    SavedData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", (Data.Path() + "/share").c_str(), 1);
  }
  void TearDown() override {
    UnfixClock();
    if (SavedData.empty())
      unsetenv("XDG_DATA_HOME");
    else
      setenv("XDG_DATA_HOME", SavedData.c_str(), 1);
    Input::TearDown();
  }
  // A picture with a different value in every row and column, and a palette being faded.
  void Paint() {
    // Values wrap at 256, but neighbours differ by 3 across and 7 down, so a picture shifted by
    // one row or column does not match.
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x) Picture().SetPixel(x, y, static_cast<uint8_t>(x * 3 + y * 7));
    for (int i = 0; i < 256; ++i) Form->DXDraw->ColorTable[i] = RGB(i, 255 - i, i / 2);
    Form->DXDraw->UpdatePalette();
    Form->DXDraw->ColorTable[5] = RGB(1, 2, 3);  // not yet handed to the screen: not captured
  }
  void ExpectPicture(const Bmp& bmp) {
    // File header, info header, 256 colours of four bytes and the pixels. Rows of 640 bytes need
    // no padding, as 640 is a multiple of 4.
    ASSERT_EQ(bmp.Bytes.size(), 14u + 40 + 1024 + 640 * 400);
    EXPECT_EQ(bmp.Bytes.substr(0, 2), "BM");
    EXPECT_EQ(bmp.U32(10), 14u + 40 + 1024);
    EXPECT_EQ(bmp.U32(18), 640u);
    EXPECT_EQ(bmp.U32(22), 400u);
    EXPECT_EQ(bmp.U16(28), 8);
    EXPECT_EQ(bmp.U32(30), 0u);  // uncompressed
    for (int i = 0; i < 256; ++i) {
      // Colours are stored blue, green, red. Entry 5 must read 2, 250, 5, its value from before
      // Paint changed it again.
      EXPECT_EQ(bmp.At(54 + 4 * i), i / 2) << i;
      EXPECT_EQ(bmp.At(54 + 4 * i + 1), 255 - i) << i;
      EXPECT_EQ(bmp.At(54 + 4 * i + 2), i) << i;
    }
    // Counts the mismatches to give one failure instead of up to 256000. Rows run from the bottom
    // up, so the pixel at 0, 0 lies at 1078 + 399 * 640.
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x)
        if (bmp.At(1078 + static_cast<size_t>(399 - y) * 640 + x) != static_cast<uint8_t>(x * 3 + y * 7))
          ++wrong;
    EXPECT_EQ(wrong, 0);
  }
  TTempFolder Data;
  std::string SavedData;
};

TEST_F(Capture, F8WritesTheShownPictureBesideTheProgramNamedByTheLocalTime) {
  Frames(2);  // the clear requests of the start are done
  Paint();
  App.PressKey(vk::F(8));
  const std::string file = Program.Path() + "/snapshot/20240105_093007.bmp";
  ExpectPicture(ReadFile(file));
  EXPECT_EQ(Form->StatusText, "Capture!");
  EXPECT_EQ(Form->StatusTime, 56);
  // The clock stands still, so another capture would get the same name. Removing the file lets its
  // absence prove that the repeated key wrote nothing.
  std::remove(file.c_str());
  App.PressKey(vk::F(8));  // held: the window system repeats the key
  EXPECT_FALSE(IsFile(file));
  App.ReleaseKey(vk::F(8));
  // A frame draws the pointer over the picture; the capture between frames is without it.
  Form->OnDraw.Clear();
  Form->StatusTime = 0;  // the status line would be drawn into the picture too
  Form->PointerVisible = 1;
  Frame();
  int pointerPixels = 0;
  for (int y = 200; y < 216; ++y)
    for (int x = 320; x < 336; ++x)
      if (App.Display()->Shown().GetPixel(x, y) != Picture().GetPixel(x, y)) ++pointerPixels;
  EXPECT_GT(pointerPixels, 0);  // the screen showed the pointer
  App.PressKey(vk::F(8));
  ExpectPicture(ReadFile(file));
}

TEST_F(Capture, UnwritableProgramFolderFallsBackToTheUsersDataFolder) {
  Program.Write("plain-file", "x");
  ProgramFolderOverride = Program.Path() + "/plain-file";  // no folder can be made inside a file
  Paint();
  App.PressKey(vk::F(8));
  EXPECT_EQ(Form->StatusText, "Capture!");
  ExpectPicture(ReadFile(Data.Path() + "/share/mirelo/snapshot/20240105_093007.bmp"));
}

// Both places to write lie inside a plain file, so neither folder can be made.
TEST_F(Capture, NowhereToWriteReportsFailureAndLeavesNoFile) {
  Program.Write("plain-file", "x");
  ProgramFolderOverride = Program.Path() + "/plain-file";
  setenv("XDG_DATA_HOME", (Program.Path() + "/plain-file").c_str(), 1);
  Paint();
  App.PressKey(vk::F(8));
  EXPECT_EQ(Form->StatusText, "Capture Failed.");
  EXPECT_EQ(Form->StatusTime, 56);

  // The program folder is writable again, which leaves the missing surface as the only reason to
  // fail.
  ProgramFolderOverride = Program.Path();
  Form->FormClose();  // no drawing surface to capture
  Form->CaptureScreen(Program.Path() + "/closed.bmp");
  EXPECT_EQ(Form->StatusText, "Capture Failed.");
  EXPECT_FALSE(IsFile(Program.Path() + "/closed.bmp"));
}

}  // namespace
