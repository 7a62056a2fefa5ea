#include "gen1/DataFiles.h"
#include "screen/TMyFile.h"
#include "shell/EInvalidGameData.h"

namespace {
constexpr int KChip = 16;
constexpr int KPattern = 32;
constexpr uint8_t KPatternKey = 32;  // the colour of chip value 0
}  // namespace

void LoadMapPatterns(TSurface& patternSurface) {
  TSurface chips;
  if (!LoadPlanarCells(chips, KChip, KChip, 32, 16, "\\mapchip.dat", false, 0)) RaiseInvalidGameData();
  patternSurface.SetSize(16 * KPattern, 16 * KPattern);
  patternSurface.ColorKey = KPatternKey;
  TMyFile file;
  if (!MyFileOpen(file, "\\mappatn.dat", 0)) return;
  uint8_t codes[2048] = {};
  const int32_t read = MyFileRead(file, codes, sizeof codes);
  MyFileClose(file);
  if (read < 0) return;
  static constexpr int quarterX[4] = {0, KChip, 0, KChip}, quarterY[4] = {0, 0, KChip, KChip};
  for (int p = 0; p < 256; ++p)
    for (int q = 0; q < 4; ++q) {
      const int at = (p * 4 + q) * 2;
      // Bits 9 to 15 of a chip code are no part of it, so every code names one of the 512 chips.
      const int code = (codes[at] | codes[at + 1] << 8) & 0x1FF;
      const int left = (code & 0x1F) * KChip, top = (code >> 5) * KChip;
      patternSurface.BltFast((p % 16) * KPattern + quarterX[q], (p / 16) * KPattern + quarterY[q], chips,
                             TRect{left, top, left + KChip, top + KChip}, false);
    }
}
