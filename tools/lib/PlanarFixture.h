#pragma once

// Writes the kit's planar 16-colour pictures byte by byte, for tests and fixture tools.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TPlanarSpec {
  int Width = 0;  // a multiple of 8
  int Height = 0;
  bool Masked = false;
  // The 48 header bytes as 16 triples of red, green, blue, written as given (16-level files use 0..15).
  std::array<std::array<std::uint8_t, 3>, 16> Colours{};
  std::vector<std::uint8_t> Skip;  // bytes between the header and the first frame
  // Per frame, Width x Height pixels, top row first: 0..15 a colour, kPlanarClear a pixel whose mask bit is
  // 0.
  std::vector<std::vector<std::uint8_t>> Frames;
};

inline constexpr std::uint8_t kPlanarClear = 0xFF;

std::vector<std::uint8_t> BuildPlanar(const TPlanarSpec& spec);
bool WritePlanar(const std::string& path, const TPlanarSpec& spec);
