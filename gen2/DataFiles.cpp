/*
 * Reads the database files into the engine's tables. Each loader asks ReadDataFile for as many
 * bytes as its records need, then picks the values out by fixed offsets, mostly through Fields,
 * which joins single bytes and so depends neither on alignment nor on the byte order of the
 * machine. Enemy data is the exception and is copied as a block. Only the player loader corrects
 * or refuses values; the others pass on what the file holds.
 */
#include "gen2/DataFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gen2/ReadDataFile.h"
#include "screen/Helpers.h"
#include "shell/EInvalidGameData.h"

namespace {

// Little-endian fields of one record of a file image that holds every byte the records need.
class Fields {
 public:
  // Keeps a reference, not a copy: the byte vector must outlive the Fields object.
  Fields(const std::vector<uint8_t>& bytes, std::size_t base) : FBytes(bytes), FBase(base) {}

  // The number readers all end here, so at() turns an offset past the image into
  // std::out_of_range.
  uint8_t U8(std::size_t offset) const { return FBytes.at(FBase + offset); }
  uint16_t U16(std::size_t offset) const { return static_cast<uint16_t>(U8(offset) | U8(offset + 1) << 8); }
  int16_t I16(std::size_t offset) const { return static_cast<int16_t>(U16(offset)); }
  // The halves are joined unsigned, so a high half of 0x8000 or more is not shifted into the sign
  // bit of an int.
  int32_t I32(std::size_t offset) const {
    return static_cast<int32_t>(static_cast<uint32_t>(U16(offset)) | static_cast<uint32_t>(U16(offset + 2))
                                                                         << 16);
  }
  // A text field ends at its first NUL or at the field's end.
  std::string Text(std::size_t offset, std::size_t width) const {
    // BufToStr gets a bare pointer, which at() cannot guard, so the whole width is checked first.
    if (FBase + offset + width > FBytes.size()) throw std::out_of_range("text field");
    return BufToStr(FBytes.data() + FBase + offset, static_cast<int>(width));
  }

 private:
  const std::vector<uint8_t>& FBytes;
  std::size_t FBase;
};

// The sum of the runs in LoadWordData: 6 * 11 + 6 * 9 + 7 * 11 + 7 * 9 + 28 * 33 + 26 * 29. A
// changed run changes this too.
constexpr std::size_t WordFileSize = 1938;
constexpr std::size_t MagicRecordSize = 80;
constexpr std::size_t ItemRecordSize = 40;
constexpr std::size_t MapNameWidth = 16;
constexpr std::size_t CharacterRecordSize = 200;
// Must reach past the highest offset LoadPlayerData reads, the start map at 3043 and 3044.
constexpr std::size_t PlayerFileMinimum = 3080;

constexpr int MaxCharacterLevel = 99;
constexpr uint8_t MaxFlashLevel = 15;
constexpr uint8_t CharaIndexMask = 63;

// Spreads 0..15 over the full byte: 15 * 17 = 255, and 20 is first cut to 15.
uint8_t FlashComponent(uint8_t level) {
  return static_cast<uint8_t>(std::min(level, MaxFlashLevel) * 17);
}

void ReadCharacter(const Fields& f, TCharacterData& c) {
  c.CharaSet = f.I16(75);
  c.CharaIndex = f.U8(77) & CharaIndexMask;
  c.Name = f.Text(80, 17);
  c.BreakLevel = f.U8(102);
  c.MaxLevel = static_cast<uint8_t>(std::clamp<int>(f.U8(103), 1, MaxCharacterLevel));
  // MaxLevel has to be settled first, as it is the upper bound here; being at least 1, it never
  // falls below the lower bound. A stored maximum of 0 with level 5 gives 1 for both.
  c.Level = static_cast<uint8_t>(std::clamp<int>(f.U8(101), 1, c.MaxLevel));
  for (std::size_t i = 0; i < 3; ++i) c.ExpCurve[i] = f.U8(104 + i);
  for (std::size_t k = 0; k < 6; ++k) {
    c.StatBase[k] = f.I16(107 + 2 * k);
    c.StatGrowth[k] = f.I16(119 + 2 * k);
  }
  for (std::size_t j = 0; j < 30; ++j) {
    c.LearnLevels[j] = f.U8(131 + j);
    c.SpellList[j] = f.U8(161 + j);
  }
}

// A vehicle record takes seven bytes from at, which is why the airship's starts at 2431, seven
// after the ship's.
void ReadVehicle(const Fields& f, std::size_t at, TVehicle& v) {
  v.CharaSet = f.I16(at);
  v.CharaIndex = f.U8(at + 2) & CharaIndexMask;
  v.Map = f.I16(at + 3);
  v.X = f.U8(at + 5);
  v.Y = f.U8(at + 6);
}

// Keeps the members that name a character once, in their order.
void ReadParty(const Fields& f, TPlayerData& p) {
  // Cutting the size to 5 also keeps the reads below offset 2500, where the gold begins.
  const int size = std::min<int>(f.U8(2494), 5);
  p.Party.fill(255);
  p.PartySize = 0;
  for (int i = 0; i < size; ++i) {
    const uint8_t member = f.U8(2495 + static_cast<std::size_t>(i));
    // Only the places already filled are searched, so the 255 filler never counts as a member.
    // Stored members 3, 3, 12, 5 leave 3, 5 and a PartySize of 2.
    const auto end = p.Party.begin() + p.PartySize;
    if (member >= p.Characters.size() || std::find(p.Party.begin(), end, member) != end) continue;
    p.Party[p.PartySize++] = member;
  }
}

}  // namespace

// The terms lie end to end with widths that change by run. Last is inclusive, and term and offset
// carry on from one run to the next: term 6 starts at 6 * 11 = 66 and is 9 bytes wide.
void LoadWordData(TMsgDatas& terms) {
  static constexpr struct {
    int Last;
    std::size_t Width;
  } Runs[] = {{5, 11}, {11, 9}, {18, 11}, {25, 9}, {53, 33}, {79, 29}};
  const std::vector<uint8_t> bytes = ReadDataFile("\\dat_rpg\\word.dat", WordFileSize);
  const Fields f(bytes, 0);
  std::size_t offset = 0;
  int term = 0;
  for (const auto& run : Runs)
    for (; term <= run.Last; ++term) {
      terms[static_cast<std::size_t>(term)] = f.Text(offset, run.Width);
      offset += run.Width;
    }
}

void LoadMagicData(TMagicDatas& magics) {
  const std::vector<uint8_t> bytes = ReadDataFile("\\dat_rpg\\magic.dat", magics.size() * MagicRecordSize);
  for (std::size_t i = 0; i < magics.size(); ++i) {
    const Fields f(bytes, i * MagicRecordSize);
    TMagicData& m = magics[i];
    m.Name = f.Text(0, 17);
    m.Kind = f.U8(17);
    m.SwitchNumber = f.U16(18);
    for (std::size_t b = 0; b < 3; ++b) m.Effect[b] = f.U8(20 + b);
    m.Power = f.U16(23);
    m.Factor1 = f.U8(25);
    m.Factor2 = f.U8(26);
    m.Variance = f.U8(27);
    m.HitRate = f.U8(28);
    m.Cost = f.U8(29);
    m.Flash = f.U8(30);
    // Levels above 15 would overflow a colour byte when scaled.
    m.FlashColour = RGB(FlashComponent(f.U8(31)), FlashComponent(f.U8(32)), FlashComponent(f.U8(33)));
    m.MessageKind = f.U8(34);
    m.Sound = f.U8(35);
    // The record's last byte always ends the message.
    m.Message = f.Text(41, 38);
  }
}

void LoadItemData(TItemDatas& items) {
  const std::vector<uint8_t> bytes = ReadDataFile("\\dat_rpg\\item.dat", items.size() * ItemRecordSize);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Fields f(bytes, i * ItemRecordSize);
    // Filled apart and then moved in whole, so that no value from an earlier load stays in the
    // fields the branch below leaves out.
    TItemData item;
    item.Name = f.Text(0, 17);
    item.Kind = f.U8(17);
    item.Price = f.I32(18);
    // The file holds the opposite flag: a stored 0 gives 1, a stored 1 gives 0.
    item.Droppable = f.U8(22) ^ 1;
    // From offset 23 on the record has two layouts: byte 25 is Elements for equipment, but the low
    // byte of HPGain for other items.
    if (item.IsEquipment()) {
      item.EquipMask = f.U16(23);
      item.Elements = f.U8(25);
      item.AttackBonus = f.I16(26);
      item.DefenseBonus = f.I16(28);
      item.MagicBonus = f.I16(30);
      item.AgilityBonus = f.I16(32);
      item.HitRate = f.U8(34);
      item.StatusBits = f.U8(35);
      item.StatusChance = f.U8(36);
    } else {
      item.UseUp = f.U8(23);
      item.SpellNumber = f.U8(24);
      item.HPGain = f.I16(25);
      item.MPGain = f.I16(27);
      item.Cures = f.U8(29);
      item.SwitchNumber = f.U16(30);
    }
    items[i] = std::move(item);
  }
}

void LoadMapNames(TMapNames& names) {
  const std::vector<uint8_t> bytes = ReadDataFile("\\dat_rpg\\mapname.dat", names.size() * MapNameWidth);
  const Fields f(bytes, 0);
  for (std::size_t n = 0; n < names.size(); ++n) names[n] = f.Text(n * MapNameWidth, MapNameWidth);
}

void LoadEnemyData(TEnemyDatas& enemies, TEnemyGroupDatas& groups) {
  constexpr std::size_t enemyBytes = sizeof(TEnemyDatas), groupBytes = sizeof(TEnemyGroupDatas);
  // The copy below works only while the structures match the file byte for byte; a field added or
  // padded stops the build here instead of shifting every later record.
  static_assert(enemyBytes == 20480 && groupBytes == 5632);
  const std::vector<uint8_t> bytes = ReadDataFile("\\dat_rpg\\enemy.dat", enemyBytes + groupBytes);
  std::memcpy(enemies.data(), bytes.data(), enemyBytes);
  std::memcpy(groups.data(), bytes.data() + enemyBytes, groupBytes);
}

void LoadPlayerData(TPlayerData& player) {
  const std::vector<uint8_t> bytes = ReadDataFile("\\dat_rpg\\player.dat", PlayerFileMinimum);
  for (std::size_t c = 0; c < player.Characters.size(); ++c)
    ReadCharacter(Fields(bytes, c * CharacterRecordSize), player.Characters[c]);

  const Fields f(bytes, 0);
  const int16_t map = f.I16(3043);
  // Checked before the start block is touched, but the characters have already been replaced when
  // this raises.
  if (map < 0 || map > 999) RaiseInvalidGameData();
  player.Map = map;
  player.X = f.U8(2405);
  player.Y = f.U8(2406);
  player.Visible = f.U8(2423) ^ 1;
  ReadVehicle(f, 2424, player.Ship);
  ReadVehicle(f, 2431, player.Airship);
  player.Ship.AnimMode = f.U8(2447);
  player.Airship.AnimMode = f.U8(2448);
  player.ShipBGM = f.Text(2449, 9);
  player.AirshipBGM = f.Text(2458, 9);
  player.BattleBGM = f.Text(2467, 9);
  player.StartBGM = f.Text(2476, 9);
  ReadParty(f, player);
  player.Gold = f.I32(2500);
}
