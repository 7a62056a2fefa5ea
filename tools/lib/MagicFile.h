/*
 * Writes spell records into a byte image by chained setters. MagicFile owns the image, and Spell
 * returns a SpellRecord by value that refers to it, so what a temporary record writes stays in the
 * file. The offsets passed to the image are the record's base plus the field's place within its 80
 * bytes. A record must not be used after its MagicFile is gone.
 */
#pragma once
// dat_rpg\magic.dat: 256 spell records of 80 bytes.
#include <cstddef>
#include <string_view>

#include "tools/lib/ByteImage.h"

// Writes the fields of one spell record straight into the file image.
class SpellRecord {
 public:
  SpellRecord(ByteImage& image, std::size_t base) : FImage(image), FBase(base) {}

  SpellRecord& Name(std::string_view text) { return Put(FImage.Text(FBase + 0, 17, text)); }
  SpellRecord& Kind(unsigned v) { return Put(FImage.U8(FBase + 17, v)); }
  SpellRecord& SwitchNumber(unsigned v) { return Put(FImage.U16(FBase + 18, v)); }
  // Three separate bytes at 20 to 22, stored in argument order; what they mean together is left to
  // the caller.
  SpellRecord& Effect(unsigned b0, unsigned b1, unsigned b2) {
    FImage.U8(FBase + 20, b0).U8(FBase + 21, b1).U8(FBase + 22, b2);
    return *this;
  }
  SpellRecord& Power(unsigned v) { return Put(FImage.U16(FBase + 23, v)); }
  SpellRecord& Factors(unsigned f1, unsigned f2) { return Put(FImage.U8(FBase + 25, f1).U8(FBase + 26, f2)); }
  SpellRecord& Variance(unsigned v) { return Put(FImage.U8(FBase + 27, v)); }
  SpellRecord& HitRate(unsigned v) { return Put(FImage.U8(FBase + 28, v)); }
  SpellRecord& Cost(unsigned v) { return Put(FImage.U8(FBase + 29, v)); }
  SpellRecord& Flash(unsigned v) { return Put(FImage.U8(FBase + 30, v)); }
  // Components are levels 0 to 15 in a well-formed file.
  SpellRecord& FlashColour(unsigned red, unsigned green, unsigned blue) {
    // The levels are passed on as given, with no scaling from 0..255 to the 0..15 range.
    return Put(FImage.U8(FBase + 31, red).U8(FBase + 32, green).U8(FBase + 33, blue));
  }
  SpellRecord& MessageKind(unsigned v) { return Put(FImage.U8(FBase + 34, v)); }
  // Byte 35 is followed by the message at 41, so bytes 36 to 40 have no setter here. The message's
  // 39 bytes end exactly at the record's 80.
  SpellRecord& Sound(unsigned v) { return Put(FImage.U8(FBase + 35, v)); }
  // The field is 39 bytes; the engine keeps at most 38 of them.
  SpellRecord& Message(std::string_view text) { return Put(FImage.Text(FBase + 41, 39, text)); }

 private:
  // Ignores its argument on purpose: evaluating it has already done the write, and returning the
  // record keeps the chain going.
  SpellRecord& Put(ByteImage&) { return *this; }
  ByteImage& FImage;
  std::size_t FBase;
};

class MagicFile {
 public:
  static constexpr std::size_t RecordSize = 80;
  static constexpr std::size_t FileSize = 256 * RecordSize;

  MagicFile() : FImage(FileSize) {}

  // n runs from 0 to 255; spell 2 starts at byte 160.
  SpellRecord Spell(int n) { return SpellRecord(FImage, static_cast<std::size_t>(n) * RecordSize); }
  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
