#include "screen/TFontDIB.h"

#include <algorithm>

#include "screen/ShiftJIS.h"
#include "screen/TMyFile.h"

namespace {

// The built-in glyphs: rows as 16-bit numbers, the first byte high, leftmost pixel the top bit.
struct TBuiltinGlyph {
  uint8_t Index;
  std::array<uint16_t, 16> Rows;
};

constexpr TBuiltinGlyph kBuiltinGlyphs[] = {
    // EB 9F: the selection cursor, a triangle pointing right.
    {33,
     {0x0000, 0x2000, 0x3800, 0x3E00, 0x3F80, 0x3FE0, 0x3FF8, 0x3FFE, 0x3FF8, 0x3FE0, 0x3F80, 0x3E00, 0x3800,
      0x2000, 0x0000, 0x0000}},
    // EB B4 and EB B5: the scroll arrows, left and right.
    {54, {0, 0, 0, 0, 0x0100, 0x0700, 0x1F00, 0x7F00, 0x1F00, 0x0700, 0x0100, 0, 0, 0, 0, 0}},
    {55, {0, 0, 0, 0, 0x8000, 0xE000, 0xF800, 0xFE00, 0xF800, 0xE000, 0x8000, 0, 0, 0, 0, 0}},
    // EB B7: the wait marker, a triangle pointing down.
    {57, {0, 0, 0x3FFE, 0x1FFC, 0x0FF8, 0x07F0, 0x03E0, 0x01C0, 0x0080, 0, 0, 0, 0, 0, 0, 0}},
    // EB B8 and EB B9: the game chooser's icons, a rounded box with a light diamond and the
    // generation's digit.
    {58,
     {0x3FFC, 0x7FFE, 0xFFFF, 0xFFFF, 0xF7C7, 0xE3C7, 0xC1C7, 0x80C7, 0xC1C7, 0xE3C7, 0xF7C7, 0xFFC7, 0xFF01,
      0xFFFF, 0x7FFE, 0x3FFC}},
    {59,
     {0x3FFC, 0x7FFE, 0xFFFF, 0xFFC3, 0xF781, 0xE3DD, 0xC1F1, 0x80E3, 0xC1C7, 0xE38F, 0xF71F, 0xFE01, 0xFE01,
      0xFFFF, 0x7FFE, 0x3FFC}},
};

constexpr size_t kGlyphOffset = 32;
constexpr size_t kGlyphBytes = 32;

}  // namespace

TFontDIB::TFontDIB(const std::string& fontName) : FRaster(CreateFontRaster(fontName)) {}

TFontDIB::TFontDIB(std::unique_ptr<TGlyphRaster> raster) : FRaster(std::move(raster)) {}

TFontDIB::~TFontDIB() = default;

void TFontDIB::InitGaiji() {
  if (!FGaijiTable) FGaijiTable = std::make_unique<TGaijiTable>();
  FGaijiTable->fill(0);
  for (const TBuiltinGlyph& g : kBuiltinGlyphs) {
    uint8_t* dest = FGaijiTable->data() + kGlyphOffset + kGlyphBytes * g.Index;
    for (int r = 0; r < 16; ++r) {
      dest[2 * r] = static_cast<uint8_t>(g.Rows[r] >> 8);
      dest[2 * r + 1] = static_cast<uint8_t>(g.Rows[r] & 0xFF);
    }
  }
}

void TFontDIB::SetGaiji(uint8_t index, const uint8_t* glyph32) {
  if (!FGaijiTable) FGaijiTable = std::make_unique<TGaijiTable>();  // value-initialised: zero
  if (!glyph32) return;
  std::copy(glyph32, glyph32 + kGlyphBytes, FGaijiTable->data() + kGlyphOffset + kGlyphBytes * index);
}

bool TFontDIB::LoadGaiji(const std::string& fileName) {
  TMyFile file;
  if (!MyFileOpen(file, fileName, 0)) return false;
  // A short file fills only the start of the table; the rest stays empty.
  auto table = std::make_unique<TGaijiTable>();
  int32_t done = 0;
  while (done < static_cast<int32_t>(table->size())) {
    const int32_t n = MyFileRead(file, table->data() + done, static_cast<int32_t>(table->size()) - done);
    if (n <= 0) break;
    done += n;
  }
  MyFileClose(file);
  FGaijiTable = std::move(table);
  return true;
}

uint8_t TFontDIB::GaijiIndex(uint8_t lead, uint8_t trail) {
  return static_cast<uint8_t>(lead == 0xEB ? trail - 0x7E : trail + 0x61);
}

void TFontDIB::Rasterise(std::string_view text, int cellWidth) {
  FPicture.fill(0);
  const uint8_t lead = static_cast<uint8_t>(text[0]);
  if (lead == 0xEB || lead == 0xEC) {
    // A lead byte at the end of the text pairs with the terminating zero.
    const uint8_t trail = text.size() >= 2 ? static_cast<uint8_t>(text[1]) : 0;
    if (!FGaijiTable) return;
    const uint8_t* glyph = FGaijiTable->data() + kGlyphOffset + kGlyphBytes * GaijiIndex(lead, trail);
    for (int r = 0; r < 16; ++r) {
      const uint16_t row = static_cast<uint16_t>((glyph[2 * r] << 8) | glyph[2 * r + 1]);
      // Gaiji are emboldened: a pixel is ink when it or its right neighbour is.
      FPicture[r] = static_cast<uint16_t>(row | (row << 1));
    }
    return;
  }
  if (!FRaster) return;
  TGlyphBitmap glyph;
  FRaster->Render(text.substr(0, IsSJISLeadByte(lead) && text.size() >= 2 ? 2 : 1), glyph);
  // Centred in the cell as the canvas draws it; a character not smaller than its cell starts at 0.
  const int ox = glyph.Width < cellWidth ? (cellWidth - glyph.Width) / 2 : 0;
  const int oy = glyph.Height < 16 ? (16 - glyph.Height) / 2 : 0;
  for (int r = 0; r + oy < 16; ++r) FPicture[r + oy] = static_cast<uint16_t>(glyph.Rows[r] >> ox);
}

void TFontDIB::DrawChar(TSurface& surface, int x, int y, std::string_view text, uint8_t colour) {
  if (surface.BitCount() != 8 || text.empty()) return;
  int cellWidth = IsSJISLeadByte(static_cast<uint8_t>(text[0])) ? 16 : 8;
  Rasterise(text, cellWidth);
  if (Slant) cellWidth += 4;
  // The cell must lie within the surface, as the lock of its rectangle demands.
  if (x < 0 || y < 0 || x > surface.Width() - cellWidth || y > surface.Height() - 16) return;
  uint8_t* pixels = surface.Lock();
  if (!pixels) return;
  const int pitch = surface.Pitch();
  const int width = surface.Width();
  for (int r = 0; r < 16; ++r) {
    uint16_t bits = FPicture[r];
    if (Inverse) bits = static_cast<uint16_t>(~bits);
    if (bits == 0) continue;
    const int shift = Slant ? r / 4 : 0;
    uint8_t* row = pixels + static_cast<ptrdiff_t>(y + r) * pitch;
    const int columns = cellWidth < 16 ? cellWidth : 16;
    for (int c = 0; c < columns; ++c) {
      if (!(bits & (0x8000u >> c))) continue;
      // A slanted row may reach past the cell; nothing is written beyond the surface's edge.
      const int px = x + c + shift;
      if (px < width) row[px] = colour;
    }
  }
  surface.Unlock();
}

void TFontDIB::DrawText(TSurface& surface, int x, int y, std::string_view text, uint8_t colour) {
  for (size_t p = 0; p < text.size();) {
    const uint8_t c = static_cast<uint8_t>(text[p]);
    const long long wide = x + 8LL * static_cast<long long>(p);
    if (wide > surface.Width()) break;  // this and every later character would leave the surface
    const int px = static_cast<int>(wide);
    if (IsSJISLeadByte(c)) {
      DrawChar(surface, px, y, text.substr(p, 2), colour);
      p += 2;
    } else {
      if (c != 0x20) DrawChar(surface, px, y, text.substr(p, 1), colour);
      p += 1;
    }
  }
}
