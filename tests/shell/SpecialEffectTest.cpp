/*
 * Checks the seasonal overlay of the form by fixing the clock to chosen dates. One test goes
 * through the days around the greeting days and watches the overlay hook and palette entry 15; the
 * other places two snowflakes by hand, draws, and checks their pixels and speeds. TearDown
 * releases the clock, so the fixed date does not reach later tests.
 */
#include <gtest/gtest.h>

#include "platform/System.h"
#include "shell/FormFixture.h"
#include "shell/Random.h"
#include "shell/TSpecialEffect.h"

namespace {

class SpecialEffect : public FormFixture {
 protected:
  void TearDown() override {
    UnfixClock();
    FormFixture::TearDown();
  }
};

TEST_F(SpecialEffect, OnlyTheThreeGreetingDaysShowIt) {
  Start();
  struct Case {
    int Month, Day;
    uint8_t Kind;
  } cases[] = {{12, 23, 0}, {12, 24, 1}, {12, 25, 1}, {12, 26, 0}, {1, 1, 2}, {1, 2, 0}, {7, 1, 0}};
  for (const Case& c : cases) {
    FixClock(TDateTime{2024, c.Month, c.Day, 12, 0, 0, 0});
    Form->OnOverlay.Clear();
    const TRGBQuad before = Form->BasePalette[15];
    {
      TSpecialEffect e(*Form);
      e.Start();
      EXPECT_EQ(e.Kind, c.Kind) << c.Month << "/" << c.Day;
      EXPECT_EQ(Form->OnOverlay.Assigned(), c.Kind != 0);
      if (c.Kind)
        EXPECT_EQ(Form->BasePalette[15], RGB(247, 251, 255));
      else
        EXPECT_EQ(Form->BasePalette[15], before);
    }
    EXPECT_FALSE(Form->OnOverlay.Assigned());  // freeing it stops the overlay
  }
}

TEST_F(SpecialEffect, FarFlakesAreSinglePixelsAtHalfSpeed) {
  Start();
  FixClock(TDateTime{2024, 12, 24, 12, 0, 0, 0});
  TSpecialEffect e(*Form);
  e.Start();
  e.SnowCount = 256;
  RandSeed = 1;
  TSnowFlake& near = e.Flakes[0];
  TSnowFlake& far = e.Flakes[1];
  near = TSnowFlake{800, 800, -100, 300, 0, 0};
  far = TSnowFlake{1600, 800, -50, 150, 0, 1};
  Picture().Fill(0);
  e.DrawOverlay();
  // Positions are in eighths of a pixel, so an X of 800 is column 100.
  const int nx = near.X / 8, ny = near.Y / 8, fx = far.X / 8, fy = far.Y / 8;
  EXPECT_EQ(Picture().GetPixel(nx + 1, ny + 1), 15);
  EXPECT_EQ(Picture().GetPixel(fx, fy), 15);
  EXPECT_NE(Picture().GetPixel(fx + 1, fy + 1), 15);
  // Speeds are held within the halved limits for a far flake.
  for (int i = 0; i < 200; ++i) e.DrawOverlay();
  for (const TSnowFlake& f : e.Flakes) {
    if (f.Y < 0) continue;
    // The divisor is 1 for a near flake and 2 for a far one, whose limits become -96 to -12 for VX
    // and 112 to 176 for VY.
    const int d = f.Size + 1;
    EXPECT_LE(f.VX, -12);
    EXPECT_GE(f.VX, -(192 / d));
    EXPECT_LE(f.VY, 352 / d);
    EXPECT_GE(f.VY, 224 / d);
  }
}

}  // namespace
