#pragma once
// The text renderer: draws Shift-JIS text into 8-bit surfaces in one palette index, over what lies
// beneath. Characters go through a private 16 x 16 one-bit picture, from the system font or, for
// the lead bytes 0xEB and 0xEC, from the table of 256 gaiji glyphs.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FontRaster.h"
#include "platform/Surface.h"

class TFontDIB {
 public:
  static constexpr size_t GaijiTableSize = 8224;  // a 32-byte header and 256 glyphs of 32 bytes
  using TGaijiTable = std::array<uint8_t, GaijiTableSize>;

  // The renderer for the named font (Shift-JIS name).
  explicit TFontDIB(const std::string& fontName);
  // The renderer over a given glyph source (tests give a deterministic one).
  explicit TFontDIB(std::unique_ptr<TGlyphRaster> raster);
  ~TFontDIB();
  TFontDIB(const TFontDIB&) = delete;
  TFontDIB& operator=(const TFontDIB&) = delete;

  // Makes the table when there is none, clears it and installs the built-in glyphs: the selection
  // cursor, the scroll arrows, the wait marker and the two game icons.
  void InitGaiji();
  // Stores one glyph (16 rows of 2 bytes) at index 0..255; makes a zeroed table when there is none.
  void SetGaiji(uint8_t index, const uint8_t* glyph32);
  // Replaces the table with the game's gaiji file (a game file name such as "\dat_rpg\gaiji.dat",
  // found as TMyFile finds it); a file that does not open leaves the table as it was.
  bool LoadGaiji(const std::string& fileName);
  // The table, or null before any of the above made one.
  const TGaijiTable* GaijiTable() const { return FGaijiTable.get(); }

  // Draws the one character at the start of text with its cell's top left at (x, y).
  void DrawChar(TSurface& surface, int x, int y, std::string_view text, uint8_t colour);
  // Draws a string: the character at byte p goes to x + 8 p; blanks are passed over.
  void DrawText(TSurface& surface, int x, int y, std::string_view text, uint8_t colour);

  // The glyph number a gaiji code (lead 0xEB or 0xEC and its trail) draws.
  static uint8_t GaijiIndex(uint8_t lead, uint8_t trail);

  bool Inverse = false;  // draw the character's background instead of the character
  bool Slant = false;    // draw it slanted, 4 pixels wider

 private:
  void Rasterise(std::string_view text, int cellWidth);

  std::unique_ptr<TGlyphRaster> FRaster;
  std::unique_ptr<TGaijiTable> FGaijiTable;
  std::array<uint16_t, 16> FPicture{};  // bit 15 is the leftmost pixel
};
