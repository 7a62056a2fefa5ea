/*
 * Writes the starting state of a game at fixed byte positions in player.dat. The constructor puts
 * in the values that stand for nothing, and the setters then overwrite them in whatever order the
 * caller likes. The positions are absolute in the file, unlike those of CharacterRecord, which
 * count from its base.
 */
#include "tools/lib/PlayerFile.h"

#include <stdexcept>

// Clears the two parallel lists of 30: learn levels to 0 and spell numbers to 255. Call it before
// Spell, as it wipes slots already set.
CharacterRecord& CharacterRecord::NoSpells() {
  FImage.Fill(FBase + 131, 30, 0);
  FImage.Fill(FBase + 161, 30, 255);
  return *this;
}

PlayerFile::PlayerFile() : FImage(FileSize) {
  for (int c = 0; c < 12; ++c) Character(c).NoSpells();
  PartyBytes(0, {255, 255, 255, 255, 255});
  // Both vehicles start on map -1, which is no map number.
  Ship(0, 0, -1, 0, 0, 0);
  Airship(0, 0, -1, 0, 0, 0);
}

PlayerFile& PlayerFile::Start(int map, unsigned x, unsigned y) {
  FImage.I16(3043, map).U8(2405, x).U8(2406, y);
  return *this;
}

PlayerFile& PlayerFile::Hidden(bool hidden) {
  FImage.U8(2423, hidden ? 1 : 0);
  return *this;
}

PlayerFile& PlayerFile::Ship(int charaSet, unsigned index, int map, unsigned x, unsigned y,
                             unsigned animMode) {
  FImage.I16(2424, charaSet).U8(2426, index).I16(2427, map).U8(2429, x).U8(2430, y).U8(2447, animMode);
  return *this;
}

PlayerFile& PlayerFile::Airship(int charaSet, unsigned index, int map, unsigned x, unsigned y,
                                unsigned animMode) {
  FImage.I16(2431, charaSet).U8(2433, index).I16(2434, map).U8(2436, x).U8(2437, y).U8(2448, animMode);
  return *this;
}

PlayerFile& PlayerFile::Music(std::string_view ship, std::string_view airship, std::string_view battle,
                              std::string_view start) {
  FImage.Text(2449, 9, ship).Text(2458, 9, airship).Text(2467, 9, battle).Text(2476, 9, start);
  return *this;
}

// Pads the list to five with 255: {3, 7} stores size 2 and members 3, 7, 255, 255, 255. The length
// check must come first, as the copy loop relies on it.
PlayerFile& PlayerFile::Party(std::initializer_list<unsigned> members) {
  if (members.size() > 5) throw std::length_error("a party has at most 5 members");
  std::array<unsigned, 5> bytes{255, 255, 255, 255, 255};
  std::size_t i = 0;
  for (unsigned m : members) bytes[i++] = m;
  return PartyBytes(static_cast<unsigned>(members.size()), bytes);
}

// Size and members are stored independently, so a caller can write a size that differs from the
// number of members.
PlayerFile& PlayerFile::PartyBytes(unsigned size, std::array<unsigned, 5> members) {
  FImage.U8(2494, size);
  for (std::size_t i = 0; i < 5; ++i) FImage.U8(2495 + i, members[i]);
  return *this;
}

PlayerFile& PlayerFile::Gold(int64_t gold) {
  FImage.I32(2500, gold);
  return *this;
}
