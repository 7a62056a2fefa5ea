#pragma once
// The glyph source of the text renderer: one Shift-JIS character drawn, bold, into a 16 x 16
// one-bit picture. Behind it are FreeType and fontconfig; nothing outside the platform layer sees them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A 16 x 16 one-bit picture: bit 15 of Rows[r] is the leftmost pixel of row r, a 1 bit is ink.
struct TGlyphBitmap {
  std::array<uint16_t, 16> Rows{};
  int Width = 0;    // the character's advance as the font measures it
  int Height = 16;  // the font's line height
};

class TGlyphRaster {
 public:
  virtual ~TGlyphRaster() = default;
  // Draws the character (one byte, or a lead byte and its trail) with its box's top left at the
  // picture's top left and returns its measured size. Characters the font lacks leave no ink.
  virtual void Render(std::string_view sjisChar, TGlyphBitmap& glyph) = 0;
  // The fonts behind the source, for logs and tests; "none" when it draws no ink at all.
  virtual std::string Description() const { return "none"; }
};

// The glyph source for a font name given in Shift-JIS. The kit's usual names ("ＭＳ 明朝",
// "MS Mincho", the Gothic ones and their spellings) map to a 16-dot Japanese font; another name
// is used when a font family of exactly that name is installed. Otherwise, and for the usual names
// when their fonts are missing: Shinonome 16-dot bitmaps, IPA Mincho, any Japanese font, in that
// order. When none is found the source draws no ink and says so once on stderr.
std::unique_ptr<TGlyphRaster> CreateFontRaster(const std::string& sjisFontName);
