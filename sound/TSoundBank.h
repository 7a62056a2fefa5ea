#pragma once
// The sound effects of a game: the records of sound.dat and the map from effect numbers to the
// first record of each chain.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sound/TSoundData.h"

class TSoundBank {
 public:
  // Every record and the map to zero.
  void ClearSounds();
  // Replaces the effects with those of normalised text (see NormalizeScript). Always True.
  bool ParseSoundData(const char* text, size_t length);
  // Normalises a copy of the text and parses it.
  bool LoadSoundFromMemory(const char* text, size_t length);
  // Reads the effect file name (such as "\sound.dat") of the game folder; False when it is missing
  // or cannot be read.
  bool LoadSoundFile(const std::string& folder, std::string_view name);

  // Record n (1..128); any other number gives an empty record.
  const TSoundData& Sound(int32_t n) const;
  // The first record of effect n's chain (0 when none or n is outside 0..63).
  uint8_t FirstSound(int32_t n) const;
  // The first record of effect n's chain that has a length: what PlaySound(n) plays; 0 for none.
  uint8_t FirstPlayableSound(int32_t n) const;

  std::array<TSoundData, kSoundRecords + 1> Sounds{};  // 1..128; entry 0 stays empty
  std::array<uint8_t, kSoundEffects> SoundMap{};
};
