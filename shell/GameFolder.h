#pragma once
// The folder of the game being played. Every game file is named relative to it, Windows-style
// ("\dat_rpg\player.dat"), and found through the game-path resolver.
#include <optional>
#include <string>
#include <string_view>

extern std::string GameFolder;

// The real path of a game file, or nothing when it is missing or its name is refused.
std::optional<std::string> ResolveInGameFolder(std::string_view name);
bool GameFileExists(std::string_view name);
