#pragma once
// Mirelo's own small first-generation game: an island with a village, a shore and a ship, a few
// people and a sign. Every byte of it is made here.
#include <filesystem>

#include "tools/lib/gen1/O1Game.h"

// The demo as a game to write or to change further.
O1Game MakeO1DemoGame();
void WriteO1DemoGame(const std::filesystem::path& folder);
