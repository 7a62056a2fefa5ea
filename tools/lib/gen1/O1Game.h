#pragma once
// A whole first-generation game folder, small and plain, written file by file: the world, the
// characters, items, spells, enemies, events, map chips and patterns, palettes, character pictures
// and the title. Tests change its parts before writing it.
#include <array>
#include <filesystem>

#include "tools/lib/Canvas.h"
#include "tools/lib/gen1/O1EventFile.h"
#include "tools/lib/gen1/O1ItemFile.h"
#include "tools/lib/gen1/O1MapFile.h"
#include "tools/lib/gen1/O1Pictures.h"
#include "tools/lib/gen1/O1PlayerFile.h"

struct O1Game {
  O1Game();

  O1World World;
  O1PlayerFile Player;
  O1ItemFile Items;
  O1MagicFile Magic;
  std::array<O1EventFile, 16> Events;
  // 512 chips of 16 x 16 in 32 columns and 16 rows.
  Canvas Chips{512, 256, 0};
  O1PatternFile Patterns;
  Colours16 FieldColours{};
  // 64 pictures of 32 x 32, 8 a row: walking frames A and B.
  Canvas SheetA{256, 256, Canvas::Clear};
  Canvas SheetB{256, 256, Canvas::Clear};
  // chr00.dat: 2 frames across, 4 directions down.
  Canvas Sprite{64, 128, Canvas::Clear};
  Canvas Title{640, 400, 0};
  Colours16 TitleColours{};

  void Write(const std::filesystem::path& folder) const;
};
