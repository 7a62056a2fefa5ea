#pragma once
// An 8-bit off-screen picture: the drawing surface of the display and every window, chip set
// and sprite sheet are of this kind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

class TSurface {
 public:
  TSurface() = default;
  TSurface(int width, int height) { SetSize(width, height); }

  // Re-makes the surface at the given size; the contents become colour 0. A negative size is empty.
  void SetSize(int width, int height);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Pitch() const { return FWidth; }
  int BitCount() const { return 8; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  TRect ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

  // Lock gives the pixel rows (row y at Lock() + y * Pitch()); null for an empty surface.
  uint8_t* Lock();
  void Unlock();
  bool Locked() const { return FLockCount > 0; }
  uint8_t* Pixels() { return FPixels.data(); }
  const uint8_t* Pixels() const { return FPixels.data(); }
  uint8_t* Row(int y) { return FPixels.data() + static_cast<size_t>(y) * FWidth; }
  const uint8_t* Row(int y) const { return FPixels.data() + static_cast<size_t>(y) * FWidth; }

  uint8_t GetPixel(int x, int y) const;         // 0 outside
  void SetPixel(int x, int y, uint8_t colour);  // ignored outside

  void Fill(uint8_t colour);
  void FillRect(const TRect& rect, uint8_t colour);  // clipped to the surface

  // Fast rectangle copy: fails, copying nothing, when the source rectangle does not lie inside the
  // source or the destination rectangle does not lie inside this surface. With colorKey, source
  // pixels equal to the source's ColorKey are left out.
  bool BltFast(int x, int y, const TSurface& source, const TRect& sourceRect, bool colorKey);

  // Clipping copy: draws the part of the source rectangle that falls on this surface.
  void Draw(int x, int y, const TSurface& source, const TRect& sourceRect, bool colorKey);

  uint8_t ColorKey = 0;

 private:
  int FWidth = 0;
  int FHeight = 0;
  int FLockCount = 0;
  std::vector<uint8_t> FPixels;
};
