#pragma once
// A game folder with maps, chip sets and chara sets written by the builder, and a map state to
// load them into.
#include <string>

#include "gen2/TMapState.h"
#include "tests/gen2/GameFolderFixture.h"
#include "tools/lib/Canvas.h"
#include "tools/lib/ChipSetFile.h"
#include "tools/lib/MapFile.h"
#include "tools/lib/PlanarPicture.h"

class MapFixture : public GameFolderFixture {
 public:
  void SetUp() override {
    GameFolderFixture::SetUp();
    State.PrepareSurfaces();
  }

  void WriteMap(int n, const MapFile& map) const {
    Writer().Write("dat_map\\map" + Digits3(n) + ".dat", map.Build());
  }
  void WriteMapBytes(int n, const ByteImage& image) const {
    Writer().Write("dat_map\\map" + Digits3(n) + ".dat", image);
  }
  void WriteChipAttributes(int n, const ChipSetFile& set) const {
    Writer().Write("dat_mcp\\mcp" + Digits3(n) + ".dat", set.Image());
  }
  // A chip picture of 256 chips: part p of chip k (k below 4) has colour 4k + p, every other chip
  // the colour (chip + tint) mod 16; colour c reads back as palette entry 32 + c.
  void WriteChipPicture(int n, int tint = 0) const {
    Canvas sheet(512, 512, 0);
    for (int chip = 0; chip < 256; ++chip)
      sheet.FillRect(chip % 16 * 32, chip / 16 * 32, 32, 32, static_cast<uint8_t>((chip + tint) % 16));
    for (int k = 0; k < 4; ++k)
      for (int p = 0; p < 4; ++p)
        sheet.FillRect(k * 32 + p % 2 * 16, p / 2 * 16, 16, 16, static_cast<uint8_t>(4 * k + p));
    Writer().Write("ecd_mcp\\mcp" + Digits3(n) + ".ecd", EncodePlanar(sheet, {32, 32, true}, Colours(n)));
  }
  void WriteChipSet(int n, const ChipSetFile& set = ChipSetFile()) const {
    WriteChipAttributes(n, set);
    WriteChipPicture(n);
  }
  // A chara sheet of 8 x 8 cells: cell (c, r) shows colour (c + tint) mod 16 in its top half and
  // (r + tint) mod 16 in its bottom half, and a clear pixel at its top-left corner.
  void WriteCharaSet(int n, int tint = 0) const {
    Canvas sheet(256, 256);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        sheet.FillRect(c * 32, r * 32, 32, 16, static_cast<uint8_t>((c + tint) % 16));
        sheet.FillRect(c * 32, r * 32 + 16, 32, 16, static_cast<uint8_t>((r + tint) % 16));
        sheet.Set(c * 32, r * 32, Canvas::Clear);
      }
    Writer().Write("ecd_chr\\chr" + Digits3(n) + ".ecd", EncodePlanar(sheet, {32, 32, true}, Colours(n)));
  }
  void Remove(const std::string& name) const { std::filesystem::remove(Writer().PathOf(name)); }

  // The header colours of chip set or sheet n: colour i is (i, n mod 16, 15 - i).
  static Colours16 Colours(int n) {
    Colours16 colours{};
    for (int i = 0; i < 16; ++i)
      colours[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(n % 16),
                                              static_cast<uint8_t>(15 - i)};
    return colours;
  }

  // A map of the given size on chip set 0 with chara sets 0 to 3, whose files all exist.
  MapFile PlainMap(int size) const {
    MapFile map(size, 5);
    map.ChipSet(0).CharaSets(0, 1, 2, 3);
    return map;
  }
  void WriteSheets() const {
    WriteChipSet(0);
    for (int n = 0; n < 4; ++n) WriteCharaSet(n);
  }

  TMapState State;
  TPlayerData Player;
};
