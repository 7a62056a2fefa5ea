/*
 * Writes item records into a byte image by chained setters. ItemFile owns the image; Item returns
 * an ItemRecord, a light view made of an image reference and a base offset, so a setter changes
 * the file bytes at once and no commit step follows. A record must not outlive the ItemFile it
 * came from. The equipment and usable-item setters share the same bytes, so one record should get
 * calls from one group, matching its kind.
 */
#pragma once
// dat_rpg\item.dat: 256 item records of 40 bytes. Bytes 23 on depend on the kind: kinds 1 to 5
// are equipment, every other kind a usable item.
#include <cstddef>
#include <string_view>

#include "tools/lib/ByteImage.h"

class ItemRecord {
 public:
  ItemRecord(ByteImage& image, std::size_t base) : FImage(image), FBase(base) {}

  ItemRecord& Name(std::string_view text) { return Put(FImage.Text(FBase + 0, 17, text)); }
  ItemRecord& Kind(unsigned v) { return Put(FImage.U8(FBase + 17, v)); }
  ItemRecord& Price(int64_t v) { return Put(FImage.I32(FBase + 18, v)); }
  // The file stores whether the item may NOT be thrown away.
  ItemRecord& Droppable(bool may) { return Put(FImage.U8(FBase + 22, may ? 0 : 1)); }
  // Writes the stored byte as given, without the inversion Droppable does: 0 here means the item
  // may be thrown away.
  ItemRecord& DroppableByte(unsigned raw) { return Put(FImage.U8(FBase + 22, raw)); }

  // Equipment layout.
  ItemRecord& EquipMask(unsigned v) { return Put(FImage.U16(FBase + 23, v)); }
  ItemRecord& Elements(unsigned v) { return Put(FImage.U8(FBase + 25, v)); }
  ItemRecord& Bonuses(int attack, int defense, int magic, int agility) {
    // Four 16-bit values fill bytes 26 to 33, so the hit rate follows at 34.
    FImage.I16(FBase + 26, attack).I16(FBase + 28, defense).I16(FBase + 30, magic).I16(FBase + 32, agility);
    return *this;
  }
  ItemRecord& HitRate(unsigned v) { return Put(FImage.U8(FBase + 34, v)); }
  ItemRecord& StatusHit(unsigned bits, unsigned chance) {
    return Put(FImage.U8(FBase + 35, bits).U8(FBase + 36, chance));
  }

  // Usable-item layout.
  ItemRecord& UseUp(unsigned v) { return Put(FImage.U8(FBase + 23, v)); }
  ItemRecord& SpellNumber(unsigned v) { return Put(FImage.U8(FBase + 24, v)); }
  // Bytes 25 to 28 overlap the equipment's elements, attack and first defense byte; whichever
  // setter runs last wins.
  ItemRecord& Gains(int hp, int mp) { return Put(FImage.I16(FBase + 25, hp).I16(FBase + 27, mp)); }
  ItemRecord& Cures(unsigned v) { return Put(FImage.U8(FBase + 29, v)); }
  ItemRecord& SwitchNumber(unsigned v) { return Put(FImage.U16(FBase + 30, v)); }

 private:
  // The argument exists to be evaluated: the write happens before the call, and the record then
  // returns itself for chaining.
  ItemRecord& Put(ByteImage&) { return *this; }
  ByteImage& FImage;
  std::size_t FBase;
};

class ItemFile {
 public:
  static constexpr std::size_t RecordSize = 40;
  static constexpr std::size_t FileSize = 256 * RecordSize;

  ItemFile() : FImage(FileSize) {}

  // n runs from 0 to 255; item 3 starts at byte 120.
  ItemRecord Item(int n) { return ItemRecord(FImage, static_cast<std::size_t>(n) * RecordSize); }
  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
