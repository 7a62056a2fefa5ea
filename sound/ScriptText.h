#pragma once
// Text handling shared by the MML compiler and the sound-effect reader: normalisation into
// upper-case lines without blanks, and the lenient number reader.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Upper-cases "a".."z", turns every CR and LF into a NUL (one line end each), drops blanks, tabs and
// other control bytes, and fills the rest of the length bytes with NULs. source and destination
// may be the same block. Returns destination + length.
char* NormalizeScript(const char* source, size_t length, char* destination);

// An optional "-" or "+", then decimal digits up to the first other byte; no digits give 0. The
// value wraps at 32 bits as it always has, so any digit string is read without fault.
int32_t ParseInt(std::string_view text);

// Up to N numbers read with ParseInt, each after the next ","; when no "," follows, the later
// numbers are 0.
template <size_t N>
std::array<int32_t, N> ParseNumbers(std::string_view text) {
  std::array<int32_t, N> values{};
  size_t pos = 0;
  for (int32_t& v : values) {
    v = ParseInt(text.substr(pos));
    const size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return values;
}

// Reads a text file of the game folder whole and normalises it (NormalizeScript), with a NUL
// after it; nothing when the file is missing, refused by the game-path resolver, larger than any
// script (16 MiB) or cannot be read whole.
std::optional<std::vector<char>> ReadScriptFile(const std::string& folder, std::string_view name);

// Calls line(text) for every NUL-terminated line of the normalised block, empty ones included;
// a last line without a NUL ends at the block's end.
template <typename F>
void ForEachLine(std::string_view block, F&& line) {
  size_t start = 0;
  while (start < block.size()) {
    size_t nul = block.find('\0', start);
    if (nul == std::string_view::npos) nul = block.size();
    line(block.substr(start, nul - start));
    start = nul + 1;
  }
}
