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
  int Compression = 0;      // 0 none, 1 RLE8 (8 bits), 2 RLE4 (4 bits); coded bottom row first
  // Colour table, entries of blue, green, red, reserved. Written as given (its size is the used count).
  std::vector<std::array<std::uint8_t, 4>> Colours;
  // Width x Height indexes, top row first.
  std::vector<std::uint8_t> Pixels;
  // When not empty, written as the pixel data instead of coding Pixels (hand-made run-length codes).
  std::vector<std::uint8_t> Coded;
};

// The run-length code of the pixels (runs for repeats, absolute blocks otherwise, end of line after
// each row, end of bitmap at the end).
std::vector<std::uint8_t> EncodeBmpRle(const TBmpSpec& spec);
std::vector<std::uint8_t> BuildBmp(const TBmpSpec& spec);
bool WriteBytesFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool WriteBmp(const std::string& path, const TBmpSpec& spec);
