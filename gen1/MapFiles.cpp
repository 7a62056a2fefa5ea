/*
 * Fills the world map from sixteen block files set four by four, each holding 64 screens in rows
 * of eight. The map is zeroed first, so a block whose file does not exist stays zero.
 */
#include "gen1/DataFiles.h"
#include "gen2/ReadDataFile.h"
#include "screen/Helpers.h"
#include "shell/GameFolder.h"

namespace {
constexpr int KBlockScreens = 8;
constexpr std::size_t KMapFileSize = 64 * KScreenCells;
}  // namespace

void LoadMaps(TO1World& world) {
  world.fill(0);
  for (int nn = 0; nn < 16; ++nn) {
    const std::string name = "\\map" + TwoDigits(nn) + ".dat";
    if (!GameFileExists(name)) continue;
    const std::vector<uint8_t> b = ReadDataFile(name, KMapFileSize);
    const int blockRow = nn / 4, blockColumn = nn % 4;
    for (int s = 0; s < 64; ++s) {
      // For file 6, blockRow is 1 and blockColumn 2; its screen 10 then starts at row 96 +
      // KScreenHeight and column 320 + 2 * KScreenWidth.
      const int top = blockRow * 96 + (s / KBlockScreens) * KScreenHeight;
      const int left = blockColumn * 160 + (s % KBlockScreens) * KScreenWidth;
      for (int r = 0; r < KScreenHeight; ++r)
        for (int c = 0; c < KScreenWidth; ++c)
          world[static_cast<std::size_t>(top + r) * KWorldWidth + left + c] =
              b[static_cast<std::size_t>(s * KScreenCells + r * KScreenWidth + c)];
    }
  }
}
