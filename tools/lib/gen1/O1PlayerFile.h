/*
 * Fills a new-game file in memory through chained setters, each writing at a fixed offset.
 * Character setters count from the start of record c, and the others write into the block after
 * the eight records. The setters are independent, so order matters only when the same field is set
 * twice.
 */
#pragma once
// player.dat of a first-generation game: 8 character records of 56 bytes, then the 22-byte start
// block. 470 bytes.
#include <array>
#include <cstddef>
#include <string_view>

#include "tools/lib/ByteImage.h"

class O1PlayerFile {
 public:
  static constexpr std::size_t RecordSize = 56;
  static constexpr std::size_t FileSize = 470;

  O1PlayerFile() : FImage(FileSize) {}

  // The argument is evaluated first, so the bytes are already written when Put returns this object
  // for chaining.
  O1PlayerFile& Name(int c, std::string_view name) { return Put(FImage.Text(At(c), 17, name)); }
  O1PlayerFile& StartLevel(int c, unsigned level) { return Put(FImage.U8(At(c) + 17, level)); }
  // Growth per level of attack and defence, agility, max HP, max MP and luck.
  O1PlayerFile& Growth(int c, unsigned attack, unsigned agility, unsigned hp, unsigned mp, unsigned luck) {
    FImage.U8(At(c) + 18, attack).U8(At(c) + 19, agility).U8(At(c) + 20, hp).U8(At(c) + 21, mp);
    return Put(FImage.U8(At(c) + 22, luck));
  }
  O1PlayerFile& Picture(int c, unsigned n) { return Put(FImage.U8(At(c) + 23, n)); }
  // One byte per spell fills the record from 24 to 55, so spell must be 0 to 31; 32 would land on
  // the next character's name.
  O1PlayerFile& LearnLevel(int c, int spell, unsigned level) {
    return Put(FImage.U8(At(c) + 24 + static_cast<std::size_t>(spell), level));
  }

  // The start block begins at 8 * 56 = 448.
  O1PlayerFile& Start(unsigned screen, unsigned cell) { return Put(FImage.U16(448, screen).U8(450, cell)); }
  O1PlayerFile& Gold(unsigned gold) { return Put(FImage.U16(451, gold)); }
  O1PlayerFile& StartBGM(unsigned n) { return Put(FImage.U8(453, n)); }
  O1PlayerFile& Party(std::array<unsigned, 4> members) {
    for (std::size_t i = 0; i < 4; ++i) FImage.U8(454 + i, members[i]);
    return *this;
  }
  O1PlayerFile& Ship(unsigned screen, unsigned cell, unsigned picture) {
    return Put(FImage.U16(458, screen).U8(460, cell).U8(461, picture));
  }
  O1PlayerFile& Vehicle2(unsigned screen, unsigned cell, unsigned picture) {
    return Put(FImage.U16(462, screen).U8(464, cell).U8(465, picture));
  }
  O1PlayerFile& ShipBGM(unsigned n) { return Put(FImage.U8(468, n)); }

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  static std::size_t At(int c) { return static_cast<std::size_t>(c) * RecordSize; }
  // Ignores its argument, and serves only to turn a ByteImage chain back into an O1PlayerFile one.
  O1PlayerFile& Put(ByteImage&) { return *this; }
  ByteImage FImage;
};
