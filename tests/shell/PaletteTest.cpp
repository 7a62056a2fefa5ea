/*
 * Follows the form's palette effects frame by frame, along with screen shake and buffer clearing,
 * and then checks the table builders without a form. A test sets a base palette, starts an effect,
 * runs frames and compares the screen's colours with values that small helpers work out in the
 * same whole-number arithmetic. The game's colours are entries 32 to 47, and in 16-colour mode
 * other ranges are derived from them. Effects announce their end through a hook, and a counter
 * notes how often and in which frame it ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/FormFixture.h"
#include "shell/PaletteBuilders.h"

namespace {

// Whole-number division drops the remainder, so 85 becomes 42. The fourth byte is set to 0, which
// matters where whole entries are compared.
TRGBQuad Half(TRGBQuad e) {
  return TRGBQuad{static_cast<uint8_t>(e.Blue / 2), static_cast<uint8_t>(e.Green / 2),
                  static_cast<uint8_t>(e.Red / 2), 0};
}

// Blends from s at f = 0 to t at f = 512, the full length of a fade. Green 136 going to black
// gives 136 * 448 / 512 = 119 at f = 64. The fourth byte stays that of s.
TRGBQuad Mix(TRGBQuad s, TRGBQuad t, int f) {
  auto m = [f](int a, int b) { return static_cast<uint8_t>((a * (512 - f) + b * f) / 512); };
  return TRGBQuad{m(s.Blue, t.Blue), m(s.Green, t.Green), m(s.Red, t.Red), s.Reserved};
}

// Leaves the fourth byte out, for comparisons where only the visible colour counts.
bool SameColour(TRGBQuad a, TRGBQuad b) {
  return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

// A base palette whose entries all differ, with the chooser's game colours 32 (0, 85, 85) and 33 (0, 136, 0).
TPaletteTable Base() {
  TPaletteTable p;
  for (int i = 0; i < 256; ++i)
    p[i] = RGB(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7));
  p[32] = RGB(0, 85, 85);
  p[33] = RGB(0, 136, 0);
  return p;
}

// Fade and flash hooks pass a bool and the shake hook passes nothing, so there are two entry
// points and both end in the same count. Frame is noted only if Now points to a frame counter. The
// object must live as long as a hook may still call it.
struct TEndCounter {
  int Calls = 0;
  int Frame = -1;
  int* Now = nullptr;
  void End(bool) {
    ++Calls;
    if (Now) Frame = *Now;
  }
  void Notify() { End(true); }
};

class Palette : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Start();
    // Without the chooser's drawing and keys, the frames run nothing but the effect under test.
    Form->OnDraw.Clear();
    Form->OnKey.Clear();
  }
  const TPaletteTable& Screen() { return App.Display()->ScreenPalette(); }
  void CountedFrame() {
    // Counts before the frame runs, so a hook called inside it reads the number of that same
    // frame.
    ++Now;
    Frame();
  }
  int Now = 0;
};

// A fade runs from 0 to 512, so speed 64 needs eight ticks. Entry 17 is derived from entry 33
// after blending, so the value is mixed first and halved second.
TEST_F(Palette, FadeToBlackAtSpeed64TakesEightTicks) {
  const TPaletteTable base = Base();
  Form->SetPalette(base);
  TEndCounter end{0, -1, &Now};
  Form->OnFadeEnd = MakeHook<&TEndCounter::End>(&end);
  TPaletteTable black;
  MakeSolidPalette(TRGBQuad{}, black);
  Form->FadeTo(black, 64);
  EXPECT_TRUE(SameColour(Screen()[33], base[33]));  // nothing changes before the next frame
  for (int k = 1; k <= 8; ++k) {
    CountedFrame();
    EXPECT_EQ(Form->FadePosition, 64 * k);
    EXPECT_EQ(Screen()[33], Mix(base[33], TRGBQuad{}, 64 * k)) << "frame " << k;
    EXPECT_EQ(Screen()[17], Half(Mix(base[33], TRGBQuad{}, 64 * k))) << "frame " << k;
  }
  EXPECT_EQ(end.Calls, 1);
  EXPECT_EQ(end.Frame, 8);
  EXPECT_TRUE(SameColour(Screen()[40], TRGBQuad{}));
  EXPECT_EQ(Form->BasePalette, base);  // a fade leaves the base palette alone
  // More frames after the end must not call the hook again.
  for (int k = 0; k < 5; ++k) CountedFrame();
  EXPECT_EQ(end.Calls, 1);

  // A frame that runs two ticks moves the fade twice as far.
  Form->SetPalette(base);
  Form->FadeTo(black, 64);
  Form->DoFrame(2);
  EXPECT_EQ(Form->FadePosition, 128);
}

TEST_F(Palette, SpeedsThatWouldNeverArriveStillEnd) {
  Form->SetPalette(Base());
  TEndCounter end;
  Form->OnFadeEnd = MakeHook<&TEndCounter::End>(&end);
  TPaletteTable black{};
  // Speed 0 moves by one a tick, so the end comes on frame 512 and not before.
  Form->FadeTo(black, 0);
  for (int k = 0; k < 511; ++k) Frame();
  EXPECT_EQ(end.Calls, 0);
  Frame();
  EXPECT_EQ(end.Calls, 1);
  Form->OnFadeEnd = MakeHook<&TEndCounter::End>(&end);
  // A speed far beyond 512 ends on the first frame.
  Form->FadeTo(black, 100000);
  Frame();
  EXPECT_EQ(end.Calls, 2);
}

TEST_F(Palette, SetPaletteStopsAFadeButKeepsItsEndHook) {
  Form->SetPalette(Base());
  TEndCounter end;
  Form->OnFadeEnd = MakeHook<&TEndCounter::End>(&end);
  TPaletteTable black{};
  Form->FadeTo(black, 64);
  Frame();
  // The base colours are back on the screen at once, without a frame. The hook is not called for
  // the broken-off fade but stays set, so the next fade will call it.
  Form->SetPalette(Base());
  EXPECT_EQ(Form->FadePosition, 0);
  EXPECT_EQ(Form->FadeGoal, 0);
  EXPECT_TRUE(SameColour(Screen()[33], Base()[33]));
  for (int k = 0; k < 10; ++k) Frame();
  EXPECT_EQ(end.Calls, 0);
  EXPECT_TRUE(Form->OnFadeEnd.Assigned());
  Form->FadeTo(black, 512);
  Frame();
  EXPECT_EQ(end.Calls, 1);
}

// New game colours go into the base palette only, and the screen follows at the next SetPalette.
// Entries 31 and 48 on either side must stay as they were.
TEST_F(Palette, SetGameColoursWaitsForTheNextApply) {
  Form->SetPalette(Base());
  TRGBQuad colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = RGB(10, 20, static_cast<uint8_t>(i));
  Form->SetGameColours(colours);
  EXPECT_TRUE(SameColour(Screen()[35], Base()[35]));
  EXPECT_EQ(Form->BasePalette[35], RGB(10, 20, 3));
  EXPECT_EQ(Form->BasePalette[31], Base()[31]);
  EXPECT_EQ(Form->BasePalette[48], Base()[48]);
  // Source and target are the same table here, so SetPalette has to cope with being given its own
  // data.
  Form->SetPalette(Form->BasePalette);  // the form's own table passed back in
  EXPECT_TRUE(SameColour(Screen()[35], RGB(10, 20, 3)));
}

// Which entries fade, which are derived and which show the base palette, in both modes.
TEST_F(Palette, ModeTableOfWhichEntriesMove) {
  const struct {
    bool Full;
    bool Mouse;
    int Translucency;
  } cases[] = {
      {false, false, 0}, {false, true, 128}, {false, false, 200}, {true, false, 0}, {true, true, 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Full ? "full" : "16 colours") << (c.Mouse ? ", mouse" : "")
                                    << ", translucency " << c.Translucency);
    UseMouse = c.Mouse;
    WindowTranslucency = static_cast<uint8_t>(c.Translucency);
    Form->FullPalette = c.Full;
    const TPaletteTable base = Base();
    Form->SetPalette(base);
    TPaletteTable target;
    target.fill(RGB(200, 100, 50));
    Form->FadeTo(target, 64);
    // 256 is halfway, so entry 32 goes from (0, 85, 85) towards (200, 100, 50) and stands at (100,
    // 92, 67).
    Form->SetFadeLevel(256);
    const TPaletteTable& p = Screen();
    auto faded = [&](int i) { return Mix(base[i], target[i], 256); };
    for (int i = 0; i < 256; ++i) {
      TRGBQuad expected = base[i];
      // The order of these branches matters: entries 0 and 255 are black and white in both modes,
      // and 1 to 3 belong to the pointer when the mouse is on, even with the full palette. Only
      // then does the mode decide.
      if (i == 0) {
        expected = TRGBQuad{};
      } else if (i == 255) {
        expected = TRGBQuad{255, 255, 255, 0};
      } else if (i <= 3) {
        if (c.Mouse) expected = Form->MouseDIB.ColorTable[i];
      } else if (c.Full) {
        expected = faded(i);
      } else if ((i >= 12 && i <= 15) || (i >= 32 && i <= 47)) {
        // In 16-colour mode only these two ranges fade themselves. Entries outside all the ranges
        // named here keep the base palette.
        expected = faded(i);
      } else if (i >= 16 && i <= 31) {
        expected = Half(faded(i + 16));
      } else if (i >= 48 && i <= 63) {
        expected = base[i - 16];  // never faded
      } else if (i >= 96 && i <= 127 && c.Translucency > 0) {
        // Both rows of 16 use the same k: entry 97 and entry 113 come from colour 33, the second
        // at half brightness. Each is mixed with colour 32 after fading.
        const int k = (i - 96) % 16;
        expected = MixTranslucent(faded(32 + k), faded(32), c.Translucency);
        if (i >= 112) expected = Half(expected);
      }
      ASSERT_TRUE(SameColour(p[i], expected)) << "entry " << i;
    }
  }
}

TEST_F(Palette, TranslucentWindowMixes) {
  WindowTranslucency = 128;
  Form->SetPalette(Base());
  // Colour 32 mixed with itself stays the same. Entry 97 lies midway between (0, 136, 0) and (0,
  // 85, 85), rounded down to (0, 110, 42), and entries 112 and 113 are the halves of these two.
  EXPECT_TRUE(SameColour(Screen()[96], RGB(0, 85, 85)));
  EXPECT_TRUE(SameColour(Screen()[97], RGB(0, 110, 42)));
  EXPECT_TRUE(SameColour(Screen()[112], RGB(0, 42, 42)));
  EXPECT_TRUE(SameColour(Screen()[113], RGB(0, 55, 21)));
  WindowTranslucency = 0;
  Form->SetPalette(Base());
  for (int i = 96; i <= 127; ++i) EXPECT_TRUE(SameColour(Screen()[i], Base()[i])) << i;
}

TEST_F(Palette, FlashAlternatesAndEndsOnFrameTwiceTheCount) {
  const TPaletteTable base = Base();
  Form->SetPalette(base);
  TEndCounter end{0, -1, &Now};
  Form->OnFlashEnd = MakeHook<&TEndCounter::End>(&end);
  Form->StartFlash(RGB(255, 255, 255), 3);
  auto flashed = [](TRGBQuad c) {
    // Takes 160 parts of the flash colour and 96 of the old one out of 256. Green 136 under white
    // becomes (13056 + 40800) >> 8 = 210.
    auto f = [](int v) { return static_cast<uint8_t>((v * 96 + 255 * 160) >> 8); };
    return RGB(f(c.Red), f(c.Green), f(c.Blue));
  };
  const std::string expected = "FNFNFN";
  std::string seen;
  for (int k = 1; k <= 6; ++k) {
    CountedFrame();
    const bool flash = SameColour(Screen()[33], flashed(base[33]));
    const bool normal = SameColour(Screen()[33], base[33]);
    // A frame that matches neither colour becomes a question mark, so the string shows where the
    // pattern broke.
    seen += flash ? 'F' : normal ? 'N' : '?';
    EXPECT_TRUE(SameColour(Screen()[17], Half(Screen()[33]))) << k;
    EXPECT_TRUE(SameColour(Screen()[70], base[70])) << k;  // outside the game colours nothing flashes
    EXPECT_TRUE(SameColour(Screen()[49], base[33])) << k;  // nor does the unfaded copy
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(end.Calls, 1);
  EXPECT_EQ(end.Frame, 6);
  EXPECT_EQ(Form->BasePalette, base);  // restored at the end
  for (int k = 0; k < 4; ++k) CountedFrame();
  EXPECT_EQ(end.Calls, 1);
}

// The length is twice the count and has to fit a byte. 127 gives 254 frames, while 128 would give
// 256 and wrap to 0, so larger counts last 254 frames too.
TEST_F(Palette, FlashCountsThatWouldWrapStillEnd) {
  const struct {
    uint8_t Count;
    int Frames;
  } cases[] = {{1, 2}, {4, 8}, {127, 254}, {128, 254}, {200, 254}, {255, 254}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.Count});
    Form->SetPalette(Base());
    TEndCounter end;
    Form->OnFlashEnd = MakeHook<&TEndCounter::End>(&end);
    Form->StartFlash(RGB(255, 0, 0), c.Count);
    // Stops one frame short, to show that the hook does not come early.
    for (int k = 1; k < c.Frames; ++k) Frame();
    EXPECT_EQ(end.Calls, 0);
    Frame();
    EXPECT_EQ(end.Calls, 1);
    EXPECT_EQ(Form->FlashCount, 0);
    EXPECT_EQ(Form->BasePalette, Base());
  }
}

// A shake lasts one frame more than its count. The side depends on the frames left, so the offset
// before the final 0 is 8 for odd and even counts alike. A count of 0 ends on the first frame.
TEST_F(Palette, ShakeSequences) {
  const struct {
    uint8_t Count;
    std::vector<int> Offsets;  // ShakeX after each frame; the last frame ends the shake
  } cases[] = {
      {3, {8, -8, 8, 0}},
      {4, {-8, 8, -8, 8, 0}},
      {1, {8, 0}},
      {0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.Count});
    TEndCounter end{0, -1, &Now};
    // Frames are counted afresh for each case, so end.Frame can be compared with the length of the
    // list.
    Now = 0;
    Form->StartShake(c.Count, MakeHook<&TEndCounter::Notify>(&end));
    for (size_t k = 0; k < c.Offsets.size(); ++k) {
      CountedFrame();
      EXPECT_EQ(Form->ShakeX, c.Offsets[k]) << "frame " << k + 1;
      EXPECT_EQ(Form->ShakeY, 0);
    }
    EXPECT_EQ(end.Calls, 1);
    EXPECT_EQ(end.Frame, static_cast<int>(c.Offsets.size()));
    CountedFrame();
    EXPECT_EQ(end.Calls, 1);
  }
  // 255 would wrap count + 1 to 0: the shake must still end and call its hook.
  TEndCounter end;
  Form->StartShake(255, MakeHook<&TEndCounter::Notify>(&end));
  // Stops as soon as the hook is called. The limit only keeps a shake that never ends from hanging
  // the test.
  for (int k = 0; k < 255 && end.Calls == 0; ++k) Frame();
  EXPECT_EQ(end.Calls, 1);
  EXPECT_EQ(Form->ShakeX, 0);
}

// Each of the two flags is good for one frame. The picture is filled with 5 before each frame: the
// first two show 0, and the third keeps the 5 with the painter's pixel on top.
TEST_F(Palette, ClearBuffersClearsTheNextTwoFrames) {
  struct TPainter {
    TGameForm* Form;
    void Draw() { Form->DXDraw->Surface().SetPixel(3, 3, 9); }
  } painter{Form.get()};
  Picture().Fill(5);
  Form->ClearBuffers();
  EXPECT_EQ(Form->ClearFlags[0], 1);
  EXPECT_EQ(Form->ClearFlags[1], 1);
  Frame();
  EXPECT_EQ(App.Display()->Shown().GetPixel(0, 0), 0);
  Picture().Fill(5);
  Frame();
  EXPECT_EQ(App.Display()->Shown().GetPixel(0, 0), 0);
  Picture().Fill(5);
  Form->OnDraw = MakeHook<&TPainter::Draw>(&painter);
  Frame();
  EXPECT_EQ(App.Display()->Shown().GetPixel(0, 0), 5);
  EXPECT_EQ(App.Display()->Shown().GetPixel(3, 3), 9);
  // The painter is a local object, so the hook must let go of it before the test returns.
  Form->OnDraw.Clear();
}

// ---- The palette builders ----

TEST(PaletteBuilders, EffectTable) {
  // Effect 0 averages each channel with 255, taking 85 to 170, and effect 1 halves it to 42.
  // Effects 2, 3, 6 and 7 choose between the two for each channel, whereas 4 and 5 take green to
  // 162. Effect 8 makes grey from the mean, (0 + 85 + 85) / 3 = 56. Numbers without an effect,
  // such as 12, 239 and -1, change nothing.
  const struct {
    int Effect;
    TRGBQuad In;
    TRGBQuad Out;
  } cases[] = {
      {0, RGB(0, 85, 85), RGB(127, 170, 170)},
      {1, RGB(0, 85, 85), RGB(0, 42, 42)},
      {2, RGB(0, 85, 85), RGB(127, 42, 42)},
      {3, RGB(0, 85, 85), RGB(127, 170, 42)},
      {4, RGB(0, 85, 85), RGB(0, 162, 42)},
      {5, RGB(0, 85, 85), RGB(0, 162, 170)},
      {6, RGB(0, 85, 85), RGB(0, 42, 170)},
      {7, RGB(0, 85, 85), RGB(127, 42, 170)},
      {8, RGB(255, 0, 0), RGB(85, 85, 85)},
      {8, RGB(0, 85, 85), RGB(56, 56, 56)},
      {9, RGB(0, 85, 85), RGB(57, 67, 43)},
      {9, RGB(255, 255, 255), RGB(255, 255, 186)},
      {10, RGB(0, 85, 85), RGB(143, 109, 109)},
      {11, RGB(0, 85, 85), RGB(0, 37, 71)},
      {11, RGB(255, 255, 255), RGB(119, 111, 215)},
      {240, RGB(0, 85, 85), RGB(0, 0, 0)},
      {241, RGB(0, 85, 85), RGB(255, 255, 255)},
      {12, RGB(0, 85, 85), RGB(0, 85, 85)},
      {239, RGB(1, 2, 3), RGB(1, 2, 3)},
      {255, RGB(1, 2, 3), RGB(1, 2, 3)},
      {-1, RGB(1, 2, 3), RGB(1, 2, 3)},
  };
  for (const auto& c : cases) {
    TPaletteTable p;
    // The filler shows up any write outside entries 32 to 47.
    p.fill(RGB(9, 9, 9));
    for (int i = 32; i <= 47; ++i) p[i] = c.In;
    ApplyPaletteEffect(c.Effect, p);
    for (int i = 0; i < 256; ++i) {
      const TRGBQuad expected = i >= 32 && i <= 47 ? c.Out : RGB(9, 9, 9);
      ASSERT_TRUE(SameColour(p[i], expected))
          << "effect " << c.Effect << " entry " << i << ": " << int{p[i].Red} << "," << int{p[i].Green} << ","
          << int{p[i].Blue};
    }
  }
}

TEST(PaletteBuilders, SolidAndGameColourPalettes) {
  TPaletteTable p;
  p.fill(RGB(9, 9, 9));
  MakeSolidPalette(RGB(10, 20, 30), p);
  // A solid palette also overwrites the filler: all entries but the 16 game colours become zero.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(p[i], i >= 32 && i <= 47 ? RGB(10, 20, 30) : TRGBQuad{}) << i;
  TRGBQuad colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = RGB(static_cast<uint8_t>(i), 1, 2);
  // Copies exactly 16 colours, so the zeros at 31 and 48 must remain.
  SetColours32to47(colours, p);
  EXPECT_EQ(p[31], TRGBQuad{});
  EXPECT_EQ(p[32], RGB(0, 1, 2));
  EXPECT_EQ(p[47], RGB(15, 1, 2));
  EXPECT_EQ(p[48], TRGBQuad{});
}

}  // namespace
