#pragma once
// Reads a game data file through the game-path resolver: at most limit bytes from its start.
// A file that cannot be found or opened raises EInvalidGameData.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

std::vector<uint8_t> ReadDataFile(std::string_view name, std::size_t limit);
