/*
 * Stores pictures as one byte per pixel with no padding between rows, so row y starts at y times
 * the width. Single-pixel access and FillRect check or clip their coordinates. The two copies
 * share CopyRows, which checks nothing: BltFast refuses rectangles that do not fit, while Draw
 * trims them first.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <cstring>

void TSurface::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) width = height = 0;
  FWidth = width;
  FHeight = height;
  // May move the storage, so pointers obtained earlier from Lock, Pixels or Row must not be used
  // afterwards.
  FPixels.assign(static_cast<size_t>(width) * height, 0);
}

uint8_t* TSurface::Lock() {
  if (Empty()) return nullptr;
  ++FLockCount;
  return FPixels.data();
}

void TSurface::Unlock() {
  // An Unlock without a matching Lock is ignored, so the count cannot fall below zero.
  if (FLockCount > 0) --FLockCount;
}

uint8_t TSurface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  return FPixels[static_cast<size_t>(y) * FWidth + x];
}

void TSurface::SetPixel(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  FPixels[static_cast<size_t>(y) * FWidth + x] = colour;
}

void TSurface::Fill(uint8_t colour) {
  std::fill(FPixels.begin(), FPixels.end(), colour);
}

void TSurface::FillRect(const TRect& rect, uint8_t colour) {
  const int l = std::max(rect.Left, 0), t = std::max(rect.Top, 0);
  const int r = std::min(rect.Right, FWidth), b = std::min(rect.Bottom, FHeight);
  // The length is forced to 0 when nothing is left across; a negative one would turn into a huge
  // unsigned size.
  for (int y = t; y < b; ++y) std::memset(Row(y) + l, colour, r > l ? r - l : 0);
}

namespace {

// Empty rectangles pass, reversed ones do not.
bool Inside(const TRect& r, int w, int h) {
  return r.Left >= 0 && r.Top >= 0 && r.Right <= w && r.Bottom <= h && r.Left <= r.Right && r.Top <= r.Bottom;
}

void CopyRows(TSurface& dest, int x, int y, const TSurface& source, const TRect& s, bool colorKey) {
  const int w = s.Width();
  if (w <= 0) return;
  for (int row = 0; row < s.Height(); ++row) {
    const uint8_t* from = source.Row(s.Top + row) + s.Left;
    uint8_t* to = dest.Row(y + row) + x;
    if (!colorKey) {
      // The spans may overlap when a surface is copied onto itself.
      std::memmove(to, from, w);
    } else {
      const uint8_t key = source.ColorKey;
      for (int i = 0; i < w; ++i)
        if (from[i] != key) to[i] = from[i];
    }
  }
}

}  // namespace

bool TSurface::BltFast(int x, int y, const TSurface& source, const TRect& sourceRect, bool colorKey) {
  if (!Inside(sourceRect, source.Width(), source.Height())) return false;
  if (!Inside(Bounds(x, y, sourceRect.Width(), sourceRect.Height()), FWidth, FHeight)) return false;
  CopyRows(*this, x, y, source, sourceRect, colorKey);
  return true;
}

void TSurface::Draw(int x, int y, const TSurface& source, const TRect& sourceRect, bool colorKey) {
  TRect s = sourceRect;
  // Clip the source rectangle to the source first, moving the destination with it.
  if (s.Left < 0) x -= s.Left, s.Left = 0;
  if (s.Top < 0) y -= s.Top, s.Top = 0;
  s.Right = std::min(s.Right, source.Width());
  s.Bottom = std::min(s.Bottom, source.Height());
  // Drawing at x = -3 skips the first three source columns and starts at column 0.
  if (x < 0) s.Left -= x, x = 0;
  if (y < 0) s.Top -= y, y = 0;
  // Comes after the left edge is final, because the room left depends on it: 100 wide with x = 95
  // leaves 5 columns.
  s.Right = std::min(s.Right, s.Left + (FWidth - x));
  s.Bottom = std::min(s.Bottom, s.Top + (FHeight - y));
  if (s.Width() <= 0 || s.Height() <= 0) return;
  CopyRows(*this, x, y, source, s, colorKey);
}
