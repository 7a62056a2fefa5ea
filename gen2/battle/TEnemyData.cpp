/*
 * Decodes the name and packed resistance codes of a record.
 */
#include "gen2/battle/TEnemyData.h"

#include "screen/Helpers.h"

std::string TEnemyData::NameText() const {
  return BufToStr(Name, sizeof Name);
}

uint8_t TEnemyData::ResistanceLevel(int index) const {
  static constexpr uint8_t Levels[4] = {64, 32, 0, 128};
  if (index < 0 || index >= 20) return 64;
  // Index 5 takes byte 1 shifted by 4.
  const int code = Resistances[index / 4] >> (6 - 2 * (index % 4)) & 3;
  return Levels[code];
}
