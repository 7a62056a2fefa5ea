#pragma once
// A deterministic glyph source: every character has a known shape, so renderer tests can check
// exact pixels without an installed font.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FontRaster.h"

class TFakeGlyphRaster : public TGlyphRaster {
 public:
  // By default a single byte draws an "L" 8 pixels wide: column 0 of every row and all of row 15;
  // a double-byte character the same 16 wide. Blanks (20, 81 40) have no ink.
  void Render(std::string_view c, TGlyphBitmap& glyph) override {
    Calls.emplace_back(c);
    glyph = TGlyphBitmap{};
    auto it = Shapes.find(std::string(c));
    if (it != Shapes.end()) {
      glyph = it->second;
      return;
    }
    const bool wide = c.size() == 2;
    glyph.Width = wide ? 16 : 8;
    if (c == " " || c == "\x81\x40") return;
    for (int r = 0; r < 16; ++r) glyph.Rows[r] = 0x8000;
    glyph.Rows[15] = wide ? 0xFFFF : 0xFF00;
  }
  std::string Description() const override { return "fake"; }

  std::map<std::string, TGlyphBitmap> Shapes;
  std::vector<std::string> Calls;
};
