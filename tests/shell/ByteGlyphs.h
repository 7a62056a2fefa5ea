#pragma once
// A font whose glyphs carry their own bytes, so that texts can be read back from a picture.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Surface.h"
#include "screen/TFontDIB.h"
#include "screen/TWindow.h"

// Every character draws a mark in the top-left pixel (and the top-right one when it is two bytes
// wide) and its bytes as the pixels of its second row, so a reader can tell which one it was.
class TByteGlyphRaster : public TGlyphRaster {
 public:
  void Render(std::string_view c, TGlyphBitmap& glyph) override {
    glyph = TGlyphBitmap{};
    const bool wide = c.size() == 2;
    glyph.Width = wide ? 16 : 8;
    glyph.Rows[0] = static_cast<uint16_t>(0x8000 | (wide ? 0x0001 : 0));
    glyph.Rows[1] =
        static_cast<uint16_t>((static_cast<uint8_t>(c[0]) << 8) | (wide ? static_cast<uint8_t>(c[1]) : 0));
  }
};

// The text at picture position (x, y) over the given number of cells, as drawn in the byte font:
// blanks where nothing was drawn, '?' for ink that is no character; trailing blanks go.
inline std::string PictureText(const TSurface& s, int x, int y, int cells) {
  auto ink = [&s](int px, int py) { return s.GetPixel(px, py) == TWindow::TextColour; };
  std::string text;
  for (int c = 0; c < cells;) {
    const int px = x + 8 * c;
    bool any = false;
    for (int r = 0; r < 16 && !any; ++r)
      for (int k = 0; k < 8 && !any; ++k) any = ink(px + k, y + r);
    if (!ink(px, y)) {
      text += any ? '?' : ' ';
      ++c;
      continue;
    }
    const bool wide = ink(px + 15, y);
    for (int b = 0; b < (wide ? 2 : 1); ++b) {
      int v = 0;
      for (int k = 0; k < 8; ++k) v = v << 1 | (ink(px + 8 * b + k, y + 1) ? 1 : 0);
      text += static_cast<char>(v);
    }
    c += wide ? 2 : 1;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
