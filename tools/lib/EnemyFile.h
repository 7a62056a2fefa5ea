/*
 * Maps enemy and group fields to byte offsets in one ByteImage. EnemyFile owns the image; Enemy
 * hands out a small EnemyRecord that holds a reference to it and a base offset, so its chained
 * setters change the file at once and nothing has to be stored back. Values too large for their
 * field throw in the ByteImage writers.
 */
#pragma once
// dat_rpg\enemy.dat: 256 enemy records of 80 bytes, then 256 enemy groups of 22 bytes.
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "tools/lib/ByteImage.h"

class EnemyRecord {
 public:
  EnemyRecord(ByteImage& image, std::size_t base) : FImage(image), FBase(base) {}

  EnemyRecord& Name(std::string_view text) { return Put(FImage.Text(FBase + 0, 17, text)); }
  EnemyRecord& Picture(unsigned n, bool large) {
    return Put(FImage.U8(FBase + 17, n).U8(FBase + 70, large ? 1 : 0));
  }
  EnemyRecord& Rewards(int64_t exp, int64_t gold) {
    return Put(FImage.I32(FBase + 18, exp).I32(FBase + 22, gold));
  }
  EnemyRecord& HP(int64_t hp) { return Put(FImage.I32(FBase + 26, hp)); }
  EnemyRecord& MP(int mp) { return Put(FImage.I16(FBase + 30, mp)); }
  EnemyRecord& Stats(int attack, int defense, int magic, int agility) {
    FImage.I16(FBase + 32, attack).I16(FBase + 34, defense).I16(FBase + 36, magic).I16(FBase + 38, agility);
    return *this;
  }
  // Resistance index 0..19, code 0 normal, 1 half, 2 immune, 3 double.
  EnemyRecord& Resistance(int index, unsigned code);
  EnemyRecord& EscapeRate(unsigned percent) { return Put(FImage.U8(FBase + 46, percent)); }
  EnemyRecord& Drop(unsigned percent, unsigned item) {
    return Put(FImage.U8(FBase + 47, percent).U8(FBase + 48, item));
  }
  EnemyRecord& Transform(int64_t threshold, unsigned into) {
    return Put(FImage.I32(FBase + 49, threshold).U8(FBase + 53, into));
  }
  EnemyRecord& Action(int slot, unsigned kind, unsigned value) {
    // Each slot is a kind byte and a value byte. Slots 0 to 7 fill bytes 54 to 69; slot 8 would
    // run into the large-picture flag at 70.
    return Put(FImage.U8(FBase + 54 + 2 * slot, kind).U8(FBase + 55 + 2 * slot, value));
  }

 private:
  // The argument does its writing before the call; Put only turns the ByteImage& of that chain
  // back into the record.
  EnemyRecord& Put(ByteImage&) { return *this; }
  // Not owned, so a record must not outlive the image.
  ByteImage& FImage;
  std::size_t FBase;
};

class EnemyFile {
 public:
  static constexpr std::size_t EnemySize = 80;
  static constexpr std::size_t GroupSize = 22;
  static constexpr std::size_t GroupsOffset = 256 * EnemySize;
  static constexpr std::size_t FileSize = GroupsOffset + 256 * GroupSize;

  EnemyFile();

  // n must be 0 to 255: record 256 would be the bytes of the first group.
  EnemyRecord Enemy(int n) { return EnemyRecord(FImage, static_cast<std::size_t>(n) * EnemySize); }
  // Up to five enemy numbers in screen order; the other places stay empty (255).
  EnemyFile& Group(int n, std::string_view name, std::initializer_list<unsigned> enemies);

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
