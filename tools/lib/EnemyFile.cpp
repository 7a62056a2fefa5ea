/*
 * Sets up an empty enemy file and fills in the packed and variable parts of its records, the 2-bit
 * resistance codes and the group lists.
 */
#include "tools/lib/EnemyFile.h"

#include <stdexcept>

EnemyRecord& EnemyRecord::Resistance(int index, unsigned code) {
  if (index < 0 || index >= 20 || code > 3) throw std::out_of_range("resistance code");
  const std::size_t at = FBase + 40 + static_cast<std::size_t>(index / 4);
  // Four codes share a byte, the first in the top bits: index 5 is byte 41 of the record, shift 4.
  // The other three are kept.
  const int shift = 6 - 2 * (index % 4);
  const unsigned old = FImage.At(at);
  FImage.U8(at, (old & ~(3u << shift)) | (code << shift));
  return *this;
}

EnemyFile::EnemyFile() : FImage(FileSize) {
  for (int n = 0; n < 256; ++n) {
    Enemy(n).Transform(0, 255);
    // Zero is a valid enemy number, so empty places need 255.
    FImage.Fill(GroupsOffset + static_cast<std::size_t>(n) * GroupSize + 17, 5, 255);
  }
}

EnemyFile& EnemyFile::Group(int n, std::string_view name, std::initializer_list<unsigned> enemies) {
  if (enemies.size() > 5) throw std::length_error("a group has at most 5 enemies");
  const std::size_t base = GroupsOffset + static_cast<std::size_t>(n) * GroupSize;
  FImage.Text(base, 17, name);
  std::size_t i = 0;
  for (unsigned e : enemies) FImage.U8(base + 17 + i++, e);
  for (; i < 5; ++i) FImage.U8(base + 17 + i, 255);
  return *this;
}
