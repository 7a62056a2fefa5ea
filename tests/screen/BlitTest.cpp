/*
 * Checks the two drawing routines of the screen by comparing target pixels with a value worked out
 * in the test. DrawClipped copies the part of a source rectangle that falls inside a clip
 * rectangle and returns whether it copied something. DrawTranslucent treats source colour 32 as
 * glass that tints what lies below and copies other colours, leaving out 0 when keyed. Edge cases
 * reach to INT_MIN and INT_MAX, where plain int sums would overflow.
 */
#include <gtest/gtest.h>

#include <climits>

#include "screen/Blit.h"

namespace {

// A 32 x 32 source whose pixel (x, y) is 1 + x + 8 * (y % 4), never 0; column 5 is 0 (the colour key).
TSurface Source() {
  TSurface s(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) s.SetPixel(x, y, static_cast<uint8_t>(x == 5 ? 0 : 1 + x + 8 * (y % 4)));
  return s;
}

// One call of DrawClipped: the source rectangle, the target position of its top-left corner before
// clipping, and the expected return value.
struct TClipCase {
  const char* What;
  TRect Rect;
  int X, Y;
  bool Ok;
};

TEST(BlitTest, DrawClippedCutsAtEveryEdgeOfTheClip) {
  const TRect clip{16, 16, 48, 48};
  // Right and bottom edges are exclusive. At x = 47 one column is left inside the clip, at 48
  // none; at x = -16 the 32 columns end at 15, just before it. The part of the source at (10, 40)
  // keeps its columns 10 and 11 and rows 8 to 15.
  const TClipCase cases[] = {
      {"inside", {0, 0, 32, 32}, 16, 16, true},
      {"left", {0, 0, 32, 32}, 8, 16, true},
      {"right", {0, 0, 32, 32}, 30, 16, true},
      {"top", {0, 0, 32, 32}, 16, 4, true},
      {"bottom", {0, 0, 32, 32}, 16, 40, true},
      {"top left", {0, 0, 32, 32}, 0, 0, true},
      {"bottom right", {0, 0, 32, 32}, 47, 47, true},
      {"part of the source", {4, 8, 12, 20}, 10, 40, true},
      {"wholly right", {0, 0, 32, 32}, 48, 16, false},
      {"wholly left", {0, 0, 32, 32}, -16, 16, false},
      {"wholly above", {0, 0, 32, 32}, 16, -16, false},
      {"wholly below", {0, 0, 32, 32}, 16, 48, false},
      {"empty", {3, 3, 3, 10}, 20, 20, false},
      {"inverted", {10, 0, 2, 8}, 20, 20, false},
      {"far away", {0, 0, 32, 32}, INT_MIN, INT_MAX, false},
  };
  const TSurface src = Source();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TSurface dest(64, 64);
    // Source values go no higher than 56, so 0xEE marks a pixel that was not written.
    dest.Fill(0xEE);
    EXPECT_EQ(DrawClipped(src, dest, c.Rect, c.X, c.Y, clip, false), c.Ok);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Widened first because x - INT_MIN does not fit in an int; this counts on long being the
        // wider type.
        const long ox = static_cast<long>(x) - c.X, oy = static_cast<long>(y) - c.Y;
        // An empty or inverted rectangle has a width of 0 or less, so no pixel passes and the
        // whole target must keep its fill.
        const bool inRect = ox >= 0 && ox < c.Rect.Width() && oy >= 0 && oy < c.Rect.Height();
        const bool inClip = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
        const int expected = inRect && inClip ? src.GetPixel(c.Rect.Left + static_cast<int>(ox),
                                                             c.Rect.Top + static_cast<int>(oy))
                                              : 0xEE;
        ASSERT_EQ(dest.GetPixel(x, y), expected) << x << "," << y;
      }
  }
}

TEST(BlitTest, DrawClippedLeftEdgeTakesTheRightColumns) {
  // A 32 x 32 rectangle at x = 8 with clip left 16: its columns 8..31 land at x = 16.
  const TSurface src = Source();
  TSurface dest(64, 32);
  ASSERT_TRUE(DrawClipped(src, dest, TRect{0, 0, 32, 32}, 8, 0, TRect{16, 0, 64, 32}, false));
  EXPECT_EQ(dest.GetPixel(16, 0), src.GetPixel(8, 0));
  // Source column 31 lands at 8 + 31 = 39, so 40 is the first column past the rectangle.
  EXPECT_EQ(dest.GetPixel(39, 3), src.GetPixel(31, 3));
  EXPECT_EQ(dest.GetPixel(15, 0), 0);
  EXPECT_EQ(dest.GetPixel(40, 0), 0);
}

TEST(BlitTest, DrawClippedColourKeyAndSurfaceBounds) {
  TSurface src = Source();
  src.ColorKey = 0;
  TSurface dest(32, 32);
  dest.Fill(0xEE);
  ASSERT_TRUE(DrawClipped(src, dest, TRect{0, 0, 32, 32}, 0, 0, TRect{0, 0, 32, 32}, true));
  EXPECT_EQ(dest.GetPixel(5, 7), 0xEE);  // keyed out
  EXPECT_EQ(dest.GetPixel(6, 7), src.GetPixel(6, 7));
  // The key set on the source counts only when the last argument asks for it; without it column 5
  // is copied as 0.
  ASSERT_TRUE(DrawClipped(src, dest, TRect{0, 0, 32, 32}, 0, 0, TRect{0, 0, 32, 32}, false));
  EXPECT_EQ(dest.GetPixel(5, 7), 0);

  // The clip is the caller's: a rectangle that still reaches outside a surface copies nothing.
  TSurface small(16, 16);
  small.Fill(3);
  EXPECT_FALSE(DrawClipped(src, small, TRect{0, 0, 32, 32}, 0, 0, TRect{0, 0, 640, 400}, false));
  EXPECT_EQ(small.GetPixel(0, 0), 3);
  // Here the source is too small: the clip leaves 16 columns, 20 to 35, but the source ends at 31.
  EXPECT_FALSE(DrawClipped(src, small, TRect{20, 20, 40, 40}, 0, 0, TRect{0, 0, 16, 16}, false));
  EXPECT_EQ(small.GetPixel(0, 0), 3);
}

// One pixel's mix: the colour on the screen, the colour drawn over it, whether 0 is left out, and
// the colour that must result.
struct TMixCase {
  uint8_t Under;
  uint8_t Source;
  bool Keyed;
  uint8_t Result;
};

TEST(BlitTest, DrawTranslucentMixes) {
  // Glass sets the bits 0x60 in the colour below: 40 is 0x28 and becomes 0x68, which is 104.
  const TMixCase cases[] = {
      {40, 32, false, 104},                           // a game colour becomes its mix 96..111
      {40, 32, true, 104},  {0x14, 32, false, 0x74},  // a half colour becomes 112..127
      {40, 0, true, 40},                              // keyed: colour 0 leaves the screen
      {40, 0, false, 0},    {40, 47, false, 47},     {40, 47, true, 47}, {200, 33, false, 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.Under} << " under " << int{c.Source}
                                    << (c.Keyed ? " keyed" : ""));
    // Both paths: a group of 4 equal pixels and a single pixel among others.
    TSurface src(8, 1);
    for (int x = 0; x < 4; ++x) src.SetPixel(x, 0, c.Source);
    src.SetPixel(4, 0, c.Source);
    src.SetPixel(5, 0, 47);
    src.SetPixel(6, 0, 32);
    src.SetPixel(7, 0, 0);
    TSurface dest(8, 1);
    dest.Fill(c.Under);
    DrawTranslucent(0, 0, dest, src, TRect{0, 0, 8, 1}, c.Keyed);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dest.GetPixel(x, 0), c.Result) << x;
    EXPECT_EQ(dest.GetPixel(5, 0), 47);
    // Pixel 6 is glass in every case, so it must mix even between neighbours that are copied or
    // left out. Over 200 this gives 232.
    EXPECT_EQ(dest.GetPixel(6, 0), c.Under | 0x60);
    EXPECT_EQ(dest.GetPixel(7, 0), c.Keyed ? c.Under : 0);
  }
}

TEST(BlitTest, DrawTranslucentDrawsWholeGroupsOfFourAndOnlyOnTheSurfaces) {
  TSurface src(16, 4);
  src.Fill(47);
  TSurface dest(32, 8);
  dest.Fill(1);
  // The width is rounded down to a multiple of four, so source columns 8 and 9 are dropped and
  // target columns 10 and 11 keep their 1.
  DrawTranslucent(2, 1, dest, src, TRect{0, 0, 10, 2}, false);  // width 10: 8 columns drawn
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool drawn = x >= 2 && x < 10 && y >= 1 && y < 3;
      ASSERT_EQ(dest.GetPixel(x, y), drawn ? 47 : 1) << x << "," << y;
    }

  // Partly off the screen (a window shaken to the left edge): the visible part is drawn.
  dest.Fill(1);
  // A single glass pixel marks the spot: moved by (-8, -1) it must come out at (0, 0), which shows
  // that the cut skips source pixels and does not shift the picture.
  src.SetPixel(8, 1, 32);
  DrawTranslucent(-8, -1, dest, src, TRect{0, 0, 16, 4}, false);
  EXPECT_EQ(dest.GetPixel(0, 0), 1 | 0x60);  // source pixel (8, 1)
  EXPECT_EQ(dest.GetPixel(1, 0), 47);
  EXPECT_EQ(dest.GetPixel(7, 2), 47);
  EXPECT_EQ(dest.GetPixel(8, 0), 1);
  EXPECT_EQ(dest.GetPixel(0, 3), 1);

  // Rectangles reaching outside the source, and ones wholly off the screen, draw what exists.
  dest.Fill(1);
  // Of columns 12 to 23 the source has only 12 to 15, which land at 0 to 3.
  DrawTranslucent(0, 0, dest, src, TRect{12, 0, 24, 4}, false);
  EXPECT_EQ(dest.GetPixel(3, 0), 47);
  EXPECT_EQ(dest.GetPixel(4, 0), 1);
  dest.Fill(1);
  DrawTranslucent(40, 0, dest, src, TRect{0, 0, 16, 4}, false);
  DrawTranslucent(INT_MIN, INT_MAX, dest, src, TRect{0, 0, 16, 4}, false);
  // The rectangle begins so far to the left and above that the real source pixels would land far
  // beyond the right and bottom edges, so nothing shows. Its width does not fit in an int either.
  DrawTranslucent(0, 0, dest, src, TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(dest.GetPixel(x, y), 1) << x << "," << y;
}

}  // namespace
