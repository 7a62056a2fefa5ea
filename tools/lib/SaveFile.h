/*
 * Presents a saved game as one byte image with chained setters. SaveFile owns the image and writes
 * the game-wide data; Character returns a SaveCharacter, a reference plus an offset, for the
 * records at the front. Both write straight into the same bytes, so Image is current after every
 * call. The view must not be used once its SaveFile is gone.
 */
#pragma once
// saveN.dat: the fixed 8112-byte image of a saved game.
#include <array>
#include <cstddef>
#include <string_view>

#include "tools/lib/ByteImage.h"

// Facing codes of save files: 8 up, 6 right, 2 down, 4 left.
unsigned SaveFacingCode(unsigned direction);

class SaveCharacter {
 public:
  SaveCharacter(ByteImage& image, std::size_t base) : FImage(image), FBase(base) {}

  SaveCharacter& Level(unsigned v) { return Put(FImage.U8(FBase + 0, v)); }
  // The three flags are not adjacent: alive and poisoned are bytes 1 and 2, immobile is byte 7.
  SaveCharacter& Condition(bool alive, bool poisoned, bool immobile) {
    return Put(
        FImage.U8(FBase + 1, alive ? 1 : 0).U8(FBase + 2, poisoned ? 1 : 0).U8(FBase + 7, immobile ? 1 : 0));
  }
  // Two 32-bit values, stored next to each other at 8 and 12.
  SaveCharacter& Exp(int64_t exp, int64_t next) {
    return Put(FImage.I32(FBase + 8, exp).I32(FBase + 12, next));
  }
  // Current and maximum are written as given; a current value above the maximum is not reduced.
  SaveCharacter& HP(int hp, int maxHP) { return Put(FImage.I16(FBase + 16, hp).I16(FBase + 18, maxHP)); }
  SaveCharacter& MP(int mp, int maxMP) { return Put(FImage.I16(FBase + 20, mp).I16(FBase + 22, maxMP)); }
  SaveCharacter& Stats(std::array<int, 4> plain, std::array<int, 4> equipped);
  // Five item numbers at 40 to 44, with 255 for an empty place as the SaveFile constructor sets
  // them.
  SaveCharacter& Equipment(std::array<unsigned, 5> items);
  // Slot j: the spell number when learned, else 255.
  SaveCharacter& Spell(int slot, unsigned spell) { return Put(FImage.U8(FBase + 45 + slot, spell)); }
  // Sprite data starts at 75, right after the 30 spell slots at 45 to 74. This is why a spell slot
  // must stay below 30.
  SaveCharacter& Sprite(int charaSet, unsigned index) {
    return Put(FImage.I16(FBase + 75, charaSet).U8(FBase + 77, index));
  }

 private:
  // Discards the image reference once the write is done and returns the record, so setters can be
  // chained.
  SaveCharacter& Put(ByteImage&) { return *this; }
  ByteImage& FImage;
  std::size_t FBase;
};

class SaveFile {
 public:
  static constexpr std::size_t FileSize = 8112;

  SaveFile();

  // c runs from 0 to 11. Records are 80 bytes, so character 2 starts at 160, and the twelve end at
  // 960, where the riding flag lies.
  SaveCharacter Character(int c) { return SaveCharacter(FImage, 80 * static_cast<std::size_t>(c)); }

  SaveFile& RidingShip(bool riding);
  // floorCode: 0x00 upper floor, 0x20 lower floor, 0x60 bridge; facings as direction 1 to 4.
  SaveFile& Position(int map, unsigned x, unsigned y, unsigned floorCode, unsigned facing);
  // Takes a direction from 0 to 4, not a stored code; a larger number throws.
  SaveFile& LockedFacing(unsigned direction);
  SaveFile& EncounterSum(unsigned v);
  SaveFile& Hidden(bool hidden);
  SaveFile& Ship(int charaSet, unsigned index, int map, unsigned x, unsigned y);
  SaveFile& Airship(int charaSet, unsigned index, int map, unsigned x, unsigned y);
  // The effect in force, 255 for normal colours.
  SaveFile& ScreenEffect(unsigned effect);
  SaveFile& Music(std::string_view ship, std::string_view airship, std::string_view battle,
                  std::string_view current, std::string_view previous);
  // Here the members come first and all five must be given, unlike PlayerFile::Party, which counts
  // and pads them itself.
  SaveFile& Party(std::array<unsigned, 5> members, unsigned size);
  SaveFile& Gold(int64_t gold);
  // Sets the whole return point in one call, including the flag that forbids it.
  SaveFile& ReturnPoint(int map, unsigned x, unsigned y, std::string_view bgm, bool forbidden);
  // i runs from 0 to 31, and a number outside throws.
  SaveFile& TeleportPoint(int i, int map, unsigned x, unsigned y, std::string_view bgm);
  SaveFile& Teleports(unsigned count, bool forbidden);
  SaveFile& OrderEntryHidden(bool hidden);
  // i is the position in the list, 0 to 255, not the item number.
  SaveFile& InventoryPair(int i, unsigned item, unsigned count);
  SaveFile& Switch(int n, bool on);
  SaveFile& Variable(int n, unsigned value);
  SaveFile& CheckWord(unsigned word);
  // pageState: 0 no active page, 1 to 4 the page + 1, 9 erased.
  SaveFile& Event(int i, unsigned x, unsigned y, unsigned floorCode, unsigned facing, unsigned pageState);

  ByteImage& Image() { return FImage; }
  const ByteImage& Image() const { return FImage; }

 private:
  ByteImage FImage;
};
