#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/FakeGlyphRaster.h"
#include "screen/SurfaceText.h"
#include "screen/TFontDIB.h"
#include "screen/TWindow.h"
#include "shell/FormFixture.h"
#include "shell/Settings.h"

namespace {

constexpr uint8_t kBackdrop = 40;  // 0x28, a game colour under the windows

class Window : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Start();
    ASSERT_TRUE(Form->FrameSurface);
    Form->FontDIB = std::make_unique<TFontDIB>(std::make_unique<TFakeGlyphRaster>());
    Form->FontDIB->InitGaiji();
  }
  // A window made and added the way the engines do it.
  TWindow* Open(int w, int h, int x, int y) {
    auto* win = new TWindow(*Form, w, h);
    win->X = x;
    win->Y = y;
    return Form->AddWindow(win);
  }
  const TSurface& Pattern() const { return *Form->FrameSurface; }
  // Whether the 8 x 8 cell of the window holds the frame tile at pixel (tx, ty) of the pattern.
  bool CellIsTile(const TWindow& w, int cx, int cy, int tx, int ty) const {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (w.Surface.GetPixel(cx * 8 + x, cy * 8 + y) != Pattern().GetPixel(tx + x, ty + y)) return false;
    return true;
  }
  // Draws the windows over the backdrop and compares the whole picture with what each pixel must
  // be: for every window in order, its pixel through the given rule where it covers the screen.
  void ExpectDrawn(const std::vector<const TWindow*>& windows, bool translucent) {
    TSurface& screen = Picture();
    screen.Fill(kBackdrop);
    Form->DrawWindows();
    TSurface expected(screen.Width(), screen.Height());
    expected.Fill(kBackdrop);
    for (const TWindow* w : windows) {
      if (!w->Visible) continue;
      for (int y = 0; y < w->PixelHeight; ++y)
        for (int x = 0; x < w->PixelWidth; ++x) {
          const int sx = w->X + Form->ShakeX + x, sy = w->Y + Form->ShakeY + y;
          if (sx < 0 || sy < 0 || sx >= screen.Width() || sy >= screen.Height()) continue;
          const uint8_t p = w->Surface.GetPixel(x, y);
          if (p == 0) continue;
          const uint8_t under = expected.GetPixel(sx, sy);
          expected.SetPixel(sx, sy, translucent && p == 32 ? static_cast<uint8_t>(under | 0x60) : p);
        }
    }
    int wrong = 0;
    for (int y = 0; y < screen.Height() && wrong < 5; ++y)
      for (int x = 0; x < screen.Width() && wrong < 5; ++x)
        if (screen.GetPixel(x, y) != expected.GetPixel(x, y)) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(screen.GetPixel(x, y)) << ", not "
                        << int(expected.GetPixel(x, y));
          ++wrong;
        }
  }
};

TEST_F(Window, CellsTakeCornerEdgeAndInsideTilesOfTheFramePattern) {
  struct TSize {
    int W, H;
  };
  for (TSize s : {TSize{4, 3}, TSize{1, 3}, TSize{3, 1}, TSize{1, 1}, TSize{2, 2}, TSize{10, 6}}) {
    TWindow w(*Form, s.W, s.H);
    EXPECT_EQ(w.PixelWidth, s.W * 8);
    EXPECT_EQ(w.PixelHeight, s.H * 8);
    for (int cy = 0; cy < s.H; ++cy)
      for (int cx = 0; cx < s.W; ++cx) {
        // One cell wide (or high): the left (top) tiles win.
        const int tx = cx == 0 ? 0 : (cx == s.W - 1 ? 16 : 8);
        const int ty = cy == 0 ? 0 : (cy == s.H - 1 ? 16 : 8);
        EXPECT_TRUE(CellIsTile(w, cx, cy, tx, ty)) << s.W << "x" << s.H << " cell " << cx << "," << cy;
      }
  }
  // A few pixels of a 4 x 3 window against the pattern's colours: transparent corner, outline,
  // inner band, background.
  TWindow w(*Form, 4, 3);
  EXPECT_EQ(w.Surface.GetPixel(0, 0), 0);
  EXPECT_EQ(w.Surface.GetPixel(3, 0), 46);
  EXPECT_EQ(w.Surface.GetPixel(1, 9), 47);
  EXPECT_EQ(w.Surface.GetPixel(12, 12), 32);
  EXPECT_EQ(w.Surface.GetPixel(28, 12), 47);
  EXPECT_EQ(w.Surface.GetPixel(31, 23), 0);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.X, 0);
  EXPECT_EQ(w.Y, 0);
}

TEST_F(Window, OpaqueWindowsAreCopiedWithColourZeroLeftOutAndCutAtTheEdges) {
  struct TPos {
    int X, Y;
  };
  for (TPos p : {TPos{100, 50}, TPos{-4, -4}, TPos{624, 392}, TPos{636, 396}, TPos{-40, 10}, TPos{0, 400}}) {
    SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
    TWindow* w = Open(4, 3, p.X, p.Y);
    ExpectDrawn({w}, false);
    Form->RemoveWindow(w);
  }
}

TEST_F(Window, TranslucentWindowsTintWhatLiesBeneath) {
  TranslucentWindows = 1;
  struct TPos {
    int X, Y;
  };
  for (TPos p : {TPos{100, 50}, TPos{-4, -4}, TPos{624, 392}, TPos{-12, 390}}) {
    SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
    TWindow* w = Open(4, 3, p.X, p.Y);
    ASSERT_TRUE(w->Translucent);
    ExpectDrawn({w}, true);
    Form->RemoveWindow(w);
  }
  // The three cases of the rule, as pixels: background 32 over 0x28 gives 0x68, the transparent
  // corner leaves 0x28, the outline 46 covers.
  TWindow* w = Open(4, 3, 200, 100);
  Picture().Fill(kBackdrop);
  Form->DrawWindows();
  EXPECT_EQ(Picture().GetPixel(212, 112), 0x68);
  EXPECT_EQ(Picture().GetPixel(200, 100), kBackdrop);
  EXPECT_EQ(Picture().GetPixel(203, 100), 46);
  // The flag is taken when the window is made and kept.
  TranslucentWindows = 0;
  EXPECT_TRUE(w->Translucent);
  EXPECT_FALSE(TWindow(*Form, 2, 2).Translucent);
}

TEST_F(Window, ShakeMovesTheWindowsAndHiddenWindowsAreNotDrawn) {
  TWindow* w = Open(4, 3, 100, 40);
  for (int shake : {8, -8, 0}) {
    Form->ShakeX = static_cast<int16_t>(shake);
    ExpectDrawn({w}, false);
    EXPECT_EQ(Picture().GetPixel(100 + shake + 3, 40), 46);
  }
  w->Visible = false;
  ExpectDrawn({}, false);
}

TEST_F(Window, LaterWindowsLieOnTopAndRemovedOnesAreNotDrawn) {
  TWindow* a = Open(6, 4, 10, 10);
  TWindow* b = Open(6, 4, 30, 20);
  EXPECT_EQ(Form->AddWindow(b), b);  // adding again changes nothing
  ASSERT_EQ(Form->WindowList, (std::vector<TWindow*>{a, b}));
  b->Surface.FillRect(TRect{0, 0, 48, 32}, 33);
  ExpectDrawn({a, b}, false);
  EXPECT_EQ(Picture().GetPixel(40, 30), 33);  // where they overlap, B
  Form->RemoveWindow(a);
  EXPECT_TRUE(a->Removed());
  EXPECT_EQ(Form->WindowList, (std::vector<TWindow*>{b}));
  ExpectDrawn({b}, false);
}

TEST_F(Window, WriteMovesTheCursorByBytesAndDrawsInTheTextColour) {
  TWindow w(*Form, 6, 4);
  w.TextOut(1, 1,
            "\x82\xA0"
            "A");
  EXPECT_EQ(w.CursorX, 4);
  EXPECT_EQ(w.CursorY, 1);
  // The fake glyphs are an "L": column 0 and the bottom row of each cell.
  EXPECT_EQ(w.Surface.GetPixel(8, 8), TWindow::TextColour);
  EXPECT_EQ(w.Surface.GetPixel(23, 23), TWindow::TextColour);
  EXPECT_EQ(w.Surface.GetPixel(24, 8), TWindow::TextColour);
  EXPECT_EQ(w.Surface.GetPixel(9, 8), 32);  // ink only: the background stays
  const TSurface before = w.Surface;
  w.Write(" ");
  EXPECT_EQ(w.CursorX, 5);
  w.Write("AB");  // cells at 5 and 6: the second leaves the 48-pixel picture and is not drawn
  EXPECT_EQ(w.CursorX, 7);
  EXPECT_EQ(w.Surface.GetPixel(40, 8), TWindow::TextColour);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) {
      const bool inkOfA = (x == 40 && y >= 8 && y < 24) || (y == 23 && x >= 40 && x < 48);
      ASSERT_EQ(w.Surface.GetPixel(x, y), inkOfA ? TWindow::TextColour : before.GetPixel(x, y))
          << x << "," << y;
    }
  // Frame tiles erase text.
  w.ClearRect(TRect{0, 0, 6, 4});
  EXPECT_TRUE(CellIsTile(w, 1, 1, 8, 8));
  EXPECT_TRUE(CellIsTile(w, 5, 1, 16, 8));
}

TEST_F(Window, ResizeKeepsTheInteriorCutToTheSmallerSize) {
  TWindow w(*Form, 20, 10);
  for (int y = 8; y < 72; ++y)
    for (int x = 8; x < 152; ++x) w.Surface.SetPixel(x, y, static_cast<uint8_t>(100 + (x + y) % 50));
  w.CursorX = 3;
  w.X = 77;
  w.Resize(10, 5);
  EXPECT_EQ(w.Surface.Width(), 80);
  EXPECT_EQ(w.Surface.Height(), 40);
  EXPECT_EQ(w.CursorX, 3);
  EXPECT_EQ(w.X, 77);
  for (int y = 8; y < 32; ++y)
    for (int x = 8; x < 72; ++x) ASSERT_EQ(w.Surface.GetPixel(x, y), 100 + (x + y) % 50) << x << "," << y;
  for (int cx = 0; cx < 10; ++cx) EXPECT_TRUE(CellIsTile(w, cx, 4, cx == 0 ? 0 : (cx == 9 ? 16 : 8), 16));

  w.Resize(20, 10);
  for (int y = 8; y < 32; ++y)
    for (int x = 8; x < 72; ++x) ASSERT_EQ(w.Surface.GetPixel(x, y), 100 + (x + y) % 50);
  EXPECT_TRUE(CellIsTile(w, 9, 1, 8, 8));  // beyond the kept 64 x 24: frame tiles again
  EXPECT_TRUE(CellIsTile(w, 5, 4, 8, 8));
  EXPECT_TRUE(CellIsTile(w, 19, 9, 16, 16));
}

TEST_F(Window, OddSizesGiveSmallOrEmptyPictures) {
  TWindow none(*Form, -3, 0);
  EXPECT_EQ(none.Width, 0);
  EXPECT_TRUE(none.Surface.Empty());
  none.TextOut(0, 0, "A");
  none.Draw();
  TWindow huge(*Form, 1 << 30, 2);
  EXPECT_EQ(huge.Width, TWindow::MaxCells);
  EXPECT_EQ(huge.Surface.Width(), TWindow::MaxCells * 8);
  huge.TextOut(INT32_MAX, INT32_MAX, "AB");  // nothing drawn, nothing overflows
}

// A window that records what happens to it and calls a handler from its Update, as message and
// selection windows do.
struct TProbe : TWindow {
  struct TLog {
    std::vector<std::string> Events;
    int Destroyed = 0;
  };
  TProbe(TGameForm& form, TLog& log, std::string name)
      : TWindow(form, 2, 2), Log(log), Name(std::move(name)) {}
  ~TProbe() override { ++Log.Destroyed; }
  void Update() override {
    Log.Events.push_back("update " + Name);
    if (OnUpdate) OnUpdate();
    // Work after the handler returned: legal only while the memory lives.
    ++Updates;
    if (Removed()) Log.Events.push_back("removed " + Name);
  }
  void Closing() override {
    Log.Events.push_back("closing " + Name);
    if (NameBox) Form.RemoveWindow(NameBox);
  }
  TLog& Log;
  std::string Name;
  std::function<void()> OnUpdate;
  TWindow* NameBox = nullptr;
  int Updates = 0;
};

class WindowLifetime : public Window {
 protected:
  TProbe* Add(const std::string& name) {
    return static_cast<TProbe*>(Form->AddWindow(new TProbe(*Form, Log, name)));
  }
  TProbe::TLog Log;
};

TEST_F(WindowLifetime, AWindowRemovedFromItsOwnHandlerLivesUntilTheTimerEventEnds) {
  TProbe* a = Add("A");
  TProbe* b = Add("B");
  TProbe* c = nullptr;
  a->OnUpdate = [&] {
    Form->RemoveWindow(a);
    c = Add("C");
    EXPECT_EQ(Log.Destroyed, 0);
  };
  Frame();
  // B still had its Update in that tick; C, added during the pass, has its first one next tick.
  EXPECT_EQ(Log.Events, (std::vector<std::string>{"update A", "closing A", "removed A", "update B"}));
  EXPECT_EQ(Log.Destroyed, 1);
  EXPECT_EQ(Form->WindowList, (std::vector<TWindow*>{b, c}));
  EXPECT_TRUE(Form->RemovedWindows.empty());
  Log.Events.clear();
  Frame();
  EXPECT_EQ(Log.Events, (std::vector<std::string>{"update B", "update C"}));
}

TEST_F(WindowLifetime, AWindowRemovedEarlierInThePassGetsNoUpdate) {
  TProbe* a = Add("A");
  TProbe* b = Add("B");
  Add("C");
  a->OnUpdate = [&] { Form->RemoveWindow(b); };
  Frame();
  EXPECT_EQ(Log.Events, (std::vector<std::string>{"update A", "closing B", "update C"}));
  EXPECT_EQ(Log.Destroyed, 1);
}

TEST_F(WindowLifetime, TheWholeListFreedFromAHandler) {
  TProbe* a = Add("A");
  Add("B");
  a->OnUpdate = [&] { Form->QuitGame(); };
  Frame();
  EXPECT_EQ(Log.Events, (std::vector<std::string>{"update A", "closing A", "closing B", "removed A"}));
  EXPECT_TRUE(Form->WindowList.empty());
  EXPECT_EQ(Log.Destroyed, 2);
}

TEST_F(WindowLifetime, ClosingMayRemoveTheWindowsItOwns) {
  TProbe* name = Add("name");
  TProbe* message = Add("message");
  TProbe* other = Add("other");
  message->NameBox = name;
  message->OnUpdate = [&] { Form->RemoveWindow(message); };
  name->OnUpdate = [] {};
  Frame();
  EXPECT_EQ(Log.Events, (std::vector<std::string>{"update name", "update message", "closing message",
                                                  "closing name", "removed message", "update other"}));
  EXPECT_EQ(Form->WindowList, (std::vector<TWindow*>{other}));
  EXPECT_EQ(Log.Destroyed, 2);
}

TEST_F(WindowLifetime, RemovingAWindowThatIsNotInTheListLeavesItAlone) {
  TProbe loose(*Form, Log, "loose");
  Form->RemoveWindow(&loose);
  Form->RemoveWindow(nullptr);
  EXPECT_FALSE(loose.Removed());
  EXPECT_TRUE(Log.Events.empty());
  Frame();
  EXPECT_EQ(Log.Destroyed, 0);

  // Removed twice within one event: the second call finds nothing and frees nothing twice.
  TProbe* a = Add("A");
  a->OnUpdate = [&] {
    Form->RemoveWindow(a);
    Form->RemoveWindow(a);
  };
  Frame();
  EXPECT_EQ(Log.Destroyed, 1);
}

TEST_F(WindowLifetime, WindowsStillOpenAreFreedWithTheForm) {
  Add("A");
  Add("B");
  Form.reset();
  EXPECT_EQ(Log.Destroyed, 2);
}

}  // namespace
