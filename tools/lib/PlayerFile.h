/*
 * Describes player.dat as an image with two kinds of writer. PlayerFile owns the bytes and sets
 * the data after the characters, while Character returns a CharacterRecord that writes into its
 * own 200-byte stretch of the same image. Changes are therefore visible through Image at once. A
 * CharacterRecord holds a reference and must not outlive its PlayerFile.
 */
#pragma once
// dat_rpg\player.dat: 12 character records of 200 bytes, then the start of the game. 3080 bytes.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "tools/lib/ByteImage.h"

class CharacterRecord {
 public:
  CharacterRecord(ByteImage& image, std::size_t base) : FImage(image), FBase(base) {}

  CharacterRecord& Sprite(int charaSet, unsigned index) {
    FImage.I16(FBase + 75, charaSet).U8(FBase + 77, index);
    return *this;
  }
  CharacterRecord& Name(std::string_view text) { return Put(FImage.Text(FBase + 80, 17, text)); }
  CharacterRecord& Levels(unsigned start, unsigned breakLevel, unsigned maxLevel) {
    return Put(FImage.U8(FBase + 101, start).U8(FBase + 102, breakLevel).U8(FBase + 103, maxLevel));
  }
  // Three single bytes at 104 to 106, directly behind the three level bytes.
  CharacterRecord& ExpCurve(unsigned a, unsigned b, unsigned c) {
    return Put(FImage.U8(FBase + 104, a).U8(FBase + 105, b).U8(FBase + 106, c));
  }
  // Stat k: 0 max HP, 1 max MP, 2 attack, 3 defense, 4 magic, 5 agility.
  CharacterRecord& Stat(int k, int base, int growth) {
    // Six 16-bit bases are followed by six 16-bit growths. Attack (k = 2) has its base at 111 and
    // its growth at 123; k = 6 would already put the base on the first growth.
    return Put(FImage.I16(FBase + 107 + 2 * k, base).I16(FBase + 119 + 2 * k, growth));
  }
  // The slot runs from 0 to 29. The level and the number of one slot lie 30 bytes apart, so slot 4
  // uses bytes 135 and 165.
  CharacterRecord& Spell(int slot, unsigned learnLevel, unsigned spell) {
    return Put(FImage.U8(FBase + 131 + slot, learnLevel).U8(FBase + 161 + slot, spell));
  }
  // Every spell slot empty (255), as the kit writes unused slots.
  CharacterRecord& NoSpells();

 private:
  // Lets a setter write and return the record in one expression; the image reference it receives
  // is not needed.
  CharacterRecord& Put(ByteImage&) { return *this; }
  ByteImage& FImage;
  std::size_t FBase;
};

class PlayerFile {
 public:
  static constexpr std::size_t RecordSize = 200;
  static constexpr std::size_t FileSize = 3080;

  PlayerFile();

  // c runs from 0 to 11. The twelve records take bytes 0 to 2399, and the data PlayerFile writes
  // itself lies beyond them.
  CharacterRecord Character(int c) {
    return CharacterRecord(FImage, static_cast<std::size_t>(c) * RecordSize);
  }

  PlayerFile& Start(int map, unsigned x, unsigned y);
  PlayerFile& Hidden(bool hidden);
  PlayerFile& Ship(int charaSet, unsigned index, int map, unsigned x, unsigned y, unsigned animMode);
  PlayerFile& Airship(int charaSet, unsigned index, int map, unsigned x, unsigned y, unsigned animMode);
  PlayerFile& Music(std::string_view ship, std::string_view airship, std::string_view battle,
                    std::string_view start);
  // The party size byte and the five member bytes as given (unused places 255).
  PlayerFile& Party(std::initializer_list<unsigned> members);
  PlayerFile& PartyBytes(unsigned size, std::array<unsigned, 5> members);
  PlayerFile& Gold(int64_t gold);

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
