/*
 * Loads character pictures made of 32 x 32 cells with colour 0 as the transparent key. Each file
 * is read into a temporary surface and copied to the caller's only on success.
 */
#include "gen1/DataFiles.h"
#include "screen/Helpers.h"

namespace {
constexpr int KCell = 32;
}  // namespace

void LoadCharacterSheets(TSurface& sheetA, TSurface& sheetB) {
  static const char* const names[2] = {"\\chr-a.dat", "\\chr-b.dat"};
  TSurface* sheets[2] = {&sheetA, &sheetB};
  for (int i = 0; i < 2; ++i) {
    TSurface& sheet = *sheets[i];
    sheet.SetSize(8 * KCell, 8 * KCell);
    sheet.ColorKey = 0;
    TSurface read;
    if (LoadPlanarCells(read, KCell, KCell, 8, 8, names[i], true, 0))
      sheet.BltFast(0, 0, read, read.ClientRect(), false);
  }
}

bool LoadCharaSprite(TSurface& sprite, uint8_t n) {
  TSurface read;
  if (!LoadPlanarCells(read, KCell, KCell, 2, 4, "\\chr" + TwoDigits(n) + ".dat", true, 0)) return false;
  // Reached only after a successful read, and a sprite already 64 x 128 keeps its size.
  if (sprite.Width() != 2 * KCell || sprite.Height() != 4 * KCell) sprite.SetSize(2 * KCell, 4 * KCell);
  sprite.ColorKey = 0;
  sprite.BltFast(0, 0, read, read.ClientRect(), false);
  return true;
}
