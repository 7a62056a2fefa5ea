#pragma once
// Reads a game data file through the file record: the first size bytes of it, bytes missing from a
// shorter file being 0. A file that cannot be opened or read raises EInvalidGameData.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> ReadDataFile(const std::string& name, std::size_t size);
