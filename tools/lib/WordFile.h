/*
 * Holds a whole term file in memory as a fixed-size image that is filled one term at a time.
 */
#pragma once
// dat_rpg\word.dat: the game's 80 terms in fields of fixed widths, 1938 bytes.
#include <cstddef>
#include <string_view>

#include "tools/lib/ByteImage.h"

class WordFile {
 public:
  // Must equal the sum of all the runs: 66 + 54 + 77 + 63 + 924 + 754.
  static constexpr std::size_t FileSize = 1938;
  static constexpr int TermCount = 80;

  WordFile() : FImage(FileSize) {}

  static std::size_t OffsetOf(int term);
  static std::size_t WidthOf(int term);

  WordFile& Term(int term, std::string_view text);
  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
