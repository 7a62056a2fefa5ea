/*
 * Decodes the item and magic tables from fixed-size records and copies the enemy table as raw
 * bytes; the length of each destination array sets how many bytes are requested.
 */
#include "gen1/DataFiles.h"
#include "gen1/FileBytes.h"
#include "gen2/ReadDataFile.h"

void LoadItemData(TO1ItemDatas& items) {
  constexpr std::size_t size = 26;
  const std::vector<uint8_t> b = ReadDataFile("\\item.dat", items.size() * size);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::size_t at = i * size;
    TO1ItemData& d = items[i];
    d.Name = NameAt(b, at);
    d.Price = U16At(b, at + 17);
    d.Kind = b[at + 19];
    d.Power = I16At(b, at + 20);
    // Bit c lets character c wear the item: a mask of 5 admits characters 0 and 2.
    d.EquipMask = b[at + 22];
  }
}

void LoadMagicData(TO1MagicDatas& magics) {
  constexpr std::size_t size = 20;
  const std::vector<uint8_t> b = ReadDataFile("\\magic.dat", magics.size() * size);
  for (std::size_t i = 0; i < magics.size(); ++i) {
    magics[i].Name = NameAt(b, i * size);
    magics[i].Cost = b[i * size + 17];
  }
}

void LoadEnemyData(TO1EnemyData& enemies) {
  const std::vector<uint8_t> b = ReadDataFile("\\enemy.dat", enemies.size());
  std::copy(b.begin(), b.end(), enemies.begin());
}
