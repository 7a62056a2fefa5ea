#pragma once
// An indexed drawing surface for the kit's 16-colour pictures: each pixel is a colour 0 to 15,
// or Clear for a pixel that the mask plane leaves out.
#include <cstdint>
#include <vector>

class Canvas {
 public:
  static constexpr uint8_t Clear = 0xFF;

  Canvas(int width, int height, uint8_t fill = Clear);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  uint8_t At(int x, int y) const;
  // Drawing outside the canvas is cut off, so shapes may overlap its edges.
  void Set(int x, int y, uint8_t colour);
  void FillRect(int x, int y, int w, int h, uint8_t colour);
  void FrameRect(int x, int y, int w, int h, uint8_t colour);
  void FillEllipse(int cx, int cy, int rx, int ry, uint8_t colour);
  void Line(int x0, int y0, int x1, int y1, uint8_t colour);
  // Copies another canvas; Clear pixels of the source leave the target as it is.
  void Draw(const Canvas& source, int x, int y);
  // Scatters a colour over a rectangle by a fixed hash, for grass, sand and stone.
  void Speckle(int x, int y, int w, int h, uint8_t colour, unsigned seed, unsigned densityOf16);
  // Text in the builder's own 5x7 capital font (A-Z, 0-9, space and a few signs), scaled.
  void Text(int x, int y, const char* text, uint8_t colour, int scale = 1);

 private:
  int FWidth;
  int FHeight;
  std::vector<uint8_t> FPixels;
};
