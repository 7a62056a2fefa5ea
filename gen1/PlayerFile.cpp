/*
 * Reads the characters and the start of a new game from one file: records of 56 bytes each, then
 * the start data from byte 448. The three map positions are checked before the start data is
 * handed over.
 */
#include "gen1/DataFiles.h"
#include "gen1/FileBytes.h"
#include "gen2/ReadDataFile.h"
#include "shell/EInvalidGameData.h"

namespace {
constexpr std::size_t KPlayerFileSize = 470;
constexpr std::size_t KCharacterSize = 56;
constexpr std::size_t KStart = 448;

// A position outside the world would put the player or a vehicle where no map cell lies.
void CheckPosition(uint16_t screen, uint8_t cell) {
  if (!MapPosInWorld(screen, cell)) RaiseInvalidGameData();
}
}  // namespace

void LoadPlayerData(TO1CharacterDatas& characters, TO1StartData& start) {
  const std::vector<uint8_t> b = ReadDataFile("\\player.dat", KPlayerFileSize);
  for (std::size_t c = 0; c < characters.size(); ++c) {
    // Character 2 begins at byte 112: its start level is byte 129, and its learn level for spell 5
    // is byte 141.
    const std::size_t at = c * KCharacterSize;
    TO1CharacterData& d = characters[c];
    d.Name = NameAt(b, at);
    d.StartLevel = b[at + 17];
    d.AttackGrowth = b[at + 18];
    d.AgilityGrowth = b[at + 19];
    d.HPGrowth = b[at + 20];
    d.MPGrowth = b[at + 21];
    d.LuckGrowth = b[at + 22];
    d.Picture = b[at + 23];
    for (std::size_t i = 0; i < d.LearnLevels.size(); ++i) d.LearnLevels[i] = b[at + 24 + i];
  }
  // Filled apart from the caller's start, which is assigned only after the position checks. The
  // characters are already written by then.
  TO1StartData s;
  s.StartScreen = U16At(b, KStart);
  s.StartCell = b[KStart + 2];
  s.StartGold = U16At(b, KStart + 3);
  s.StartBGM = b[KStart + 5];
  for (std::size_t i = 0; i < 4; ++i) s.StartParty[i] = b[KStart + 6 + i];
  s.ShipScreen = U16At(b, KStart + 10);
  s.ShipCell = b[KStart + 12];
  s.ShipPicture = b[KStart + 13];
  s.Vehicle2Screen = U16At(b, KStart + 14);
  s.Vehicle2Cell = b[KStart + 16];
  s.Vehicle2Picture = b[KStart + 17];
  // Bytes 18 and 19 of the start data are passed over.
  s.ShipBGM = b[KStart + 20];
  CheckPosition(s.StartScreen, s.StartCell);
  CheckPosition(s.ShipScreen, s.ShipCell);
  CheckPosition(s.Vehicle2Screen, s.Vehicle2Cell);
  start = s;
}
