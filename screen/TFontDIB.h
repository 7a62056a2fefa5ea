#pragma once
// Filled by a later change: the text renderer. Draws Shift-JIS text into 8-bit surfaces.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Surface.h"

class TFontDIB {
 public:
  explicit TFontDIB(const std::string& fontName);
  ~TFontDIB();
  void InitGaiji();
  void DrawChar(TSurface& surface, int x, int y, std::string_view text, uint8_t colour);
  void DrawText(TSurface& surface, int x, int y, std::string_view text, uint8_t colour);
  bool Inverse = false;
  bool Slant = false;

 private:
  std::string FFontName;
};
