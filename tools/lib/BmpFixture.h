#pragma once

// Writes Windows bitmap files byte by byte, for tests and fixture tools.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TBmpSpec {
  int Width = 0;
  int Height = 0;
  int Bits = 8;             // 1, 4, 8, or 24 (24 writes each pixel's colour-table entry as blue, green, red)
  bool TopDown = false;     // negative height in the header, rows stored top first
  bool CoreHeader = false;  // the 12-byte header with 3-byte colour entries
  // Colour table, entries of blue, green, red, reserved. Written as given (its size is the used count).
  std::vector<std::array<std::uint8_t, 4>> Colours;
  // Width x Height indexes, top row first.
  std::vector<std::uint8_t> Pixels;
};

std::vector<std::uint8_t> BuildBmp(const TBmpSpec& spec);
bool WriteBytesFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool WriteBmp(const std::string& path, const TBmpSpec& spec);
