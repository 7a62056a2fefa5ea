// Filled by a later change: until then characters draw as solid cells.
#include "screen/TFontDIB.h"

TFontDIB::TFontDIB(const std::string& fontName) : FFontName(fontName) {}
TFontDIB::~TFontDIB() = default;
void TFontDIB::InitGaiji() {}

void TFontDIB::DrawChar(TSurface& surface, int x, int y, std::string_view text, uint8_t colour) {
  if (text.empty()) return;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  const int w = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF)) ? 16 : 8;
  surface.FillRect(Bounds(x + 1, y + 2, w - 2, 12), colour);
}

void TFontDIB::DrawText(TSurface& surface, int x, int y, std::string_view text, uint8_t colour) {
  for (size_t p = 0; p < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[p]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF);
    if (c != 0x20) DrawChar(surface, x + 8 * static_cast<int>(p), y, text.substr(p), colour);
    p += lead ? 2 : 1;
  }
}
