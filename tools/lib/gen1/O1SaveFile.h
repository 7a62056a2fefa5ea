/*
 * Builds a saved game in memory at fixed offsets, through setters that chain. Character records
 * come first, then the position, money, party, flags, items and vehicles. The constructor puts
 * markers in the party and item slots, and later calls replace them. Flag adds to what is already
 * there, while the other setters overwrite.
 */
#pragma once
// savedata.N of a first-generation game: 270 bytes of the party and world state.
#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/lib/ByteImage.h"

class O1SaveFile {
 public:
  static constexpr std::size_t FileSize = 270;

  O1SaveFile() : FImage(FileSize) {
    Party({255, 255, 255, 255});
    // Fills the item numbers of all 50 entries with 128, the value Member also uses as its default
    // equipment; the counts at 207 are left alone.
    for (std::size_t i = 0; i < 50; ++i) FImage.U8(157 + i, 128);
  }

  O1SaveFile& Member(int c, unsigned level, unsigned status, int hp, int mp, int64_t exp,
                     std::array<unsigned, 5> equipment = {128, 128, 128, 128, 128}) {
    // Eight records of 15 bytes end at 120, where the player's position starts, so c must be 0 to
    // 7.
    const std::size_t at = static_cast<std::size_t>(c) * 15;
    FImage.U8(at, level).U8(at + 1, status).I16(at + 2, hp).I16(at + 4, mp).I32(at + 6, exp);
    for (std::size_t i = 0; i < 5; ++i) FImage.U8(at + 10 + i, equipment[i]);
    return *this;
  }
  O1SaveFile& Player(unsigned screen, unsigned cell) { return Put(FImage.U16(120, screen).U8(122, cell)); }
  O1SaveFile& Gold(int64_t gold) { return Put(FImage.I32(123, gold)); }
  O1SaveFile& BGM(unsigned n) { return Put(FImage.U8(127, n)); }
  O1SaveFile& Party(std::array<unsigned, 4> members) {
    for (std::size_t i = 0; i < 4; ++i) FImage.U8(128 + i, members[i]);
    return *this;
  }
  // Flag 8i + j is bit 7 - j of byte 132 + i.
  O1SaveFile& Flag(unsigned n) {
    // Reads the byte back so that flags set earlier survive: flag 10 ors 0x20 into byte 133. Flags
    // 0 to 199 fill bytes 132 to 156; 200 would reach the first item entry.
    return Put(FImage.U8(132 + n / 8, FImage.At(132 + n / 8) | (0x80u >> (n % 8))));
  }
  O1SaveFile& Item(int entry, unsigned item, unsigned count) {
    const std::size_t i = static_cast<std::size_t>(entry);
    // Numbers and counts are two parallel arrays of 50 bytes, so entry 3 uses bytes 160 and 210.
    return Put(FImage.U8(157 + i, item).U8(207 + i, count));
  }
  O1SaveFile& Ship(unsigned screen, unsigned cell) { return Put(FImage.U16(257, screen).U8(259, cell)); }
  O1SaveFile& Vehicle2(unsigned screen, unsigned cell) { return Put(FImage.U16(260, screen).U8(262, cell)); }
  O1SaveFile& Return(unsigned screen, unsigned cell) { return Put(FImage.U16(263, screen).U8(265, cell)); }
  // Tint codes as stored: 0 none, 1 tint 2, 2 tint 3, 3 tint 4, 4 tint 0, 5 tint 1, 6 none.
  O1SaveFile& Tints(unsigned tint, unsigned returnTint) {
    return Put(FImage.U8(267, tint).U8(268, returnTint));
  }
  O1SaveFile& ReturnBGM(unsigned n) { return Put(FImage.U8(269, n)); }

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  O1SaveFile& Put(ByteImage&) { return *this; }
  ByteImage FImage;
};
