/*
 * Writes a saved game into a fixed-size image at absolute positions. The constructor marks
 * equipment and spell slots empty, then the setters fill in what the caller needs, independently
 * of one another. Numbered entries such as switches, variables and events are range-checked before
 * their position is computed, because a wrong number could land in the neighbouring table. Facings
 * pass through SaveFacingCode, so callers use directions and not the stored codes.
 */
#include "tools/lib/SaveFile.h"

#include <stdexcept>

// Looks up the stored code: direction 1 (up) gives 8 and 3 (down) gives 2. Direction 0 is accepted
// and stays 0.
unsigned SaveFacingCode(unsigned direction) {
  static constexpr unsigned Codes[5] = {0, 8, 6, 2, 4};
  if (direction > 4) throw std::out_of_range("direction");
  return Codes[direction];
}

// Keeps two runs of four 16-bit values, plain at 24 and equipped at 32. Index 1 goes to bytes 26
// and 34.
SaveCharacter& SaveCharacter::Stats(std::array<int, 4> plain, std::array<int, 4> equipped) {
  for (std::size_t k = 0; k < 4; ++k)
    FImage.I16(FBase + 24 + 2 * k, plain[k]).I16(FBase + 32 + 2 * k, equipped[k]);
  return *this;
}

SaveCharacter& SaveCharacter::Equipment(std::array<unsigned, 5> items) {
  for (std::size_t s = 0; s < 5; ++s) FImage.U8(FBase + 40 + s, items[s]);
  return *this;
}

SaveFile::SaveFile() : FImage(FileSize) {
  for (int c = 0; c < 12; ++c) {
    // 255 means empty here, as 0 would be an ordinary item or spell number. The temporary records
    // write into FImage, so the values stay.
    Character(c).Equipment({255, 255, 255, 255, 255});
    for (int j = 0; j < 30; ++j) Character(c).Spell(j, 255);
  }
}

SaveFile& SaveFile::RidingShip(bool riding) {
  FImage.U8(960, riding ? 8 : 0);
  return *this;
}

SaveFile& SaveFile::Position(int map, unsigned x, unsigned y, unsigned floorCode, unsigned facing) {
  FImage.I16(961, map).U8(965, x).U8(966, y).U8(967, floorCode).U8(968, SaveFacingCode(facing));
  return *this;
}

SaveFile& SaveFile::LockedFacing(unsigned direction) {
  FImage.U8(975, SaveFacingCode(direction));
  return *this;
}

SaveFile& SaveFile::EncounterSum(unsigned v) {
  FImage.U8(981, v);
  return *this;
}

SaveFile& SaveFile::Hidden(bool hidden) {
  FImage.U8(983, hidden ? 1 : 0);
  return *this;
}

SaveFile& SaveFile::Ship(int charaSet, unsigned index, int map, unsigned x, unsigned y) {
  FImage.I16(984, charaSet).U8(986, index).I16(987, map).U8(989, x).U8(990, y);
  return *this;
}

SaveFile& SaveFile::Airship(int charaSet, unsigned index, int map, unsigned x, unsigned y) {
  FImage.I16(991, charaSet).U8(993, index).I16(994, map).U8(996, x).U8(997, y);
  return *this;
}

SaveFile& SaveFile::ScreenEffect(unsigned effect) {
  // Stored one higher and cut to a byte: effect 3 becomes 4, and 255 for normal colours wraps to
  // 0.
  FImage.U8(998, (effect + 1) & 0xFF);
  return *this;
}

SaveFile& SaveFile::Music(std::string_view ship, std::string_view airship, std::string_view battle,
                          std::string_view current, std::string_view previous) {
  // The five names lie back to back in 9-byte fields, ending at 1053 just before the party size.
  FImage.Text(1009, 9, ship)
      .Text(1018, 9, airship)
      .Text(1027, 9, battle)
      .Text(1036, 9, current)
      .Text(1045, 9, previous);
  return *this;
}

SaveFile& SaveFile::Party(std::array<unsigned, 5> members, unsigned size) {
  // The size is written as given; it is not derived from the members, and unused places are the
  // caller's to fill.
  FImage.U8(1054, size);
  for (std::size_t i = 0; i < 5; ++i) FImage.U8(1055 + i, members[i]);
  return *this;
}

SaveFile& SaveFile::Gold(int64_t gold) {
  FImage.I32(1060, gold);
  return *this;
}

SaveFile& SaveFile::ReturnPoint(int map, unsigned x, unsigned y, std::string_view bgm, bool forbidden) {
  FImage.U8(1070, forbidden ? 1 : 0).I16(1073, map).U8(1075, x).U8(1076, y).Text(1077, 9, bgm);
  return *this;
}

SaveFile& SaveFile::TeleportPoint(int i, int map, unsigned x, unsigned y, std::string_view bgm) {
  if (i < 0 || i >= 32) throw std::out_of_range("teleport point");
  // Each point has 16 bytes, so point 2 starts at 1122. The map, position and music name use the
  // first 13 of them.
  const std::size_t base = 1090 + 16 * static_cast<std::size_t>(i);
  FImage.I16(base, map).U8(base + 2, x).U8(base + 3, y).Text(base + 4, 9, bgm);
  return *this;
}

SaveFile& SaveFile::Teleports(unsigned count, bool forbidden) {
  // The count is not tied to TeleportPoint: adding points does not raise it, so it has to be set
  // separately.
  FImage.U8(1086, forbidden ? 1 : 0).U8(1089, count);
  return *this;
}

SaveFile& SaveFile::OrderEntryHidden(bool hidden) {
  FImage.U8(1605, hidden ? 1 : 0);
  return *this;
}

SaveFile& SaveFile::InventoryPair(int i, unsigned item, unsigned count) {
  if (i < 0 || i >= 256) throw std::out_of_range("inventory pair");
  // Item and count alternate byte by byte: pair 5 is at 1650 and 1651.
  FImage.U8(1640 + 2 * static_cast<std::size_t>(i), item).U8(1641 + 2 * static_cast<std::size_t>(i), count);
  return *this;
}

SaveFile& SaveFile::Switch(int n, bool on) {
  if (n < 0 || n >= 1000) throw std::out_of_range("switch");
  // A switch takes a whole byte. The 1000 of them end at 3159, right before the variables.
  FImage.U8(2160 + static_cast<std::size_t>(n), on ? 1 : 0);
  return *this;
}

SaveFile& SaveFile::Variable(int n, unsigned value) {
  if (n < 0 || n >= 100) throw std::out_of_range("variable");
  // Variables are 16 bits wide: number 10 is at 3180, and the last one ends where the check word
  // begins.
  FImage.U16(3160 + 2 * static_cast<std::size_t>(n), value);
  return *this;
}

SaveFile& SaveFile::CheckWord(unsigned word) {
  FImage.U16(3360, word);
  return *this;
}

SaveFile& SaveFile::Event(int i, unsigned x, unsigned y, unsigned floorCode, unsigned facing,
                          unsigned pageState) {
  if (i < 0 || i >= 250) throw std::out_of_range("event");
  // Event 4 starts at 3612 + 72 = 3684. The 250 records of 18 bytes end exactly at the file size
  // of 8112.
  const std::size_t base = 3612 + 18 * static_cast<std::size_t>(i);
  FImage.U8(base, x)
      .U8(base + 1, y)
      .U8(base + 2, floorCode)
      .U8(base + 3, SaveFacingCode(facing))
      .U8(base + 15, pageState);
  return *this;
}
