// The dat_rpg loaders against files written by the builder, byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen2/DataFiles.h"
#include "platform/Encoding.h"
#include "shell/EInvalidGameData.h"
#include "tests/gen2/GameFolderFixture.h"
#include "tools/lib/ItemFile.h"
#include "tools/lib/MagicFile.h"
#include "tools/lib/MapNameFile.h"
#include "tools/lib/PlayerFile.h"
#include "tools/lib/WordFile.h"

namespace {

// A text of exactly n bytes that differs from term to term.
std::string Filled(std::size_t n, int seed) {
  // The letter at place i is 'A' + (seed * 7 + i) % 26, so seed 0 starts at A, seed 1 at H and
  // seed 2 at O. Since 7 and 26 share no factor, 26 seeds in a row start with 26 different
  // letters, and a field read from a neighbour's place shows up. The text holds no NUL, so a field
  // filled with it has no terminator.
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s.push_back(static_cast<char>('A' + (seed * 7 + static_cast<int>(i)) % 26));
  return s;
}

class WordDataTest : public GameFolderFixture {};

TEST_F(WordDataTest, FieldOffsetsOfTheBuilderFollowTheFileLayout) {
  // Each pair of rows is the first and last term of a run of equal widths. Terms 0-5 take 6 * 11 =
  // 66 bytes, so term 6 starts at 66; terms 6-11 take 6 * 9 = 54, so term 12 starts at 120.
  const struct {
    int Term;
    std::size_t Offset;
    std::size_t Width;
  } table[] = {{0, 0, 11},   {5, 55, 11},  {6, 66, 9},    {11, 111, 9},   {12, 120, 11},  {18, 186, 11},
               {19, 197, 9}, {25, 251, 9}, {26, 260, 33}, {53, 1151, 33}, {54, 1184, 29}, {79, 1909, 29}};
  for (const auto& row : table) {
    EXPECT_EQ(WordFile::OffsetOf(row.Term), row.Offset) << "term " << row.Term;
    EXPECT_EQ(WordFile::WidthOf(row.Term), row.Width) << "term " << row.Term;
  }
  // The last term must end exactly where the file does: 1909 + 29 = 1938 bytes.
  EXPECT_EQ(WordFile::OffsetOf(79) + WordFile::WidthOf(79), WordFile::FileSize);
}

TEST_F(WordDataTest, EveryTermFillingItsWholeFieldKeepsAllItsBytes) {
  WordFile word;
  // With no NUL in any field, only the field width can end a term. A loader that looked for a
  // terminator alone would run on into the next term.
  for (int t = 0; t < WordFile::TermCount; ++t) word.Term(t, Filled(WordFile::WidthOf(t), t));
  Writer().Write("dat_rpg\\word.dat", word.Image());

  TMsgDatas terms;
  LoadWordData(terms);
  for (int t = 0; t < WordFile::TermCount; ++t)
    EXPECT_EQ(terms[t], Filled(WordFile::WidthOf(t), t)) << "term " << t;
}

TEST_F(WordDataTest, ShortTermsEndAtTheirNulAndShiftJisStaysAsStored) {
  WordFile word;
  word.Term(11, SJ(u8"ゴールド")).Term(54, SJ(u8"魔物があらわれた！")).Term(0, "HP");
  Writer().Write("dat_rpg\\word.dat", word.Image());

  TMsgDatas terms;
  LoadWordData(terms);
  EXPECT_EQ(terms[0], "HP");
  EXPECT_EQ(terms[11], SJ(u8"ゴールド"));
  EXPECT_EQ(terms[54], SJ(u8"魔物があらわれた！"));
  // Term 1 was not set, and its zero bytes load as an empty text.
  EXPECT_EQ(terms[1], "");
}

TEST_F(WordDataTest, AShortFileLeavesTheTermsBehindItsEndEmpty) {
  WordFile word;
  for (int t = 0; t < WordFile::TermCount; ++t) word.Term(t, Filled(WordFile::WidthOf(t), t));
  word.Image().Resize(70);  // terms 0-5 whole, 4 bytes of term 6
  Writer().Write("dat_rpg\\word.dat", word.Image());

  TMsgDatas terms;
  // Old contents in the array prove that the loader also overwrites the terms it finds no bytes
  // for.
  terms.fill("old");
  LoadWordData(terms);
  EXPECT_EQ(terms[5], Filled(11, 5));
  // Term 6 starts at byte 66, so the cut at 70 leaves it 4 of its 9 bytes. They are kept rather
  // than the whole term being dropped.
  EXPECT_EQ(terms[6], Filled(9, 6).substr(0, 4));
  EXPECT_EQ(terms[7], "");
  EXPECT_EQ(terms[79], "");
}

class MagicDataTest : public GameFolderFixture {};

TEST_F(MagicDataTest, EveryFieldRoundTripsAtItsOffset) {
  MagicFile magic;
  magic.Spell(0).Name("Z");
  // Most numbers here stand at or near the top of their field, and both texts fill theirs, so a
  // field read too narrow, as signed or from the wrong offset gives another value.
  magic.Spell(7)
      .Name(Filled(17, 1))
      .Kind(0xFE)
      .SwitchNumber(0xFFFF)
      .Effect(0x81, 0x42, 0x24)
      .Power(65535)
      .Factors(200, 3)
      .Variance(50)
      .HitRate(100)
      .Cost(255)
      .Flash(1)
      .FlashColour(15, 7, 0)
      .MessageKind(3)
      .Sound(53)
      .Message(Filled(38, 2));
  // Records 0 and 255 are the two ends of the table; a wrong record size would go unnoticed at 0
  // but not at 255.
  magic.Spell(255).Name("LAST").Power(1);
  Writer().Write("dat_rpg\\magic.dat", magic.Image());

  TMagicDatas magics;
  LoadMagicData(magics);
  const TMagicData& m = magics[7];
  EXPECT_EQ(m.Name, Filled(17, 1));
  EXPECT_EQ(m.Kind, 0xFE);
  EXPECT_EQ(m.SwitchNumber, 0xFFFF);
  EXPECT_EQ(m.Effect, (std::array<uint8_t, 3>{0x81, 0x42, 0x24}));
  EXPECT_EQ(m.Power, 65535);
  EXPECT_EQ(m.Factor1, 200);
  EXPECT_EQ(m.Factor2, 3);
  EXPECT_EQ(m.Variance, 50);
  EXPECT_EQ(m.HitRate, 100);
  EXPECT_EQ(m.Cost, 255);
  EXPECT_EQ(m.Flash, 1);
  // Each flash level from 0 to 15 is multiplied by 17 to span a whole byte: 15 gives 255, 7 gives
  // 119 and 0 stays 0.
  EXPECT_EQ(m.FlashColour, RGB(255, 119, 0));
  EXPECT_EQ(m.MessageKind, 3);
  EXPECT_EQ(m.Sound, 53);
  EXPECT_EQ(m.Message, Filled(38, 2));
  EXPECT_EQ(magics[0].Name, "Z");
  // The records on both sides of spell 7 must stay empty, which shows that none of its full fields
  // reaches over a record's border.
  EXPECT_EQ(magics[6].Name, "");
  EXPECT_EQ(magics[8].Power, 0);
  EXPECT_EQ(magics[255].Name, "LAST");
  EXPECT_EQ(magics[255].Power, 1);
}

TEST_F(MagicDataTest, TheMessageKeepsAtMost38Bytes) {
  MagicFile magic;
  // One byte over the limit, exactly at it, and well below it: the 39th letter is lost, and the
  // 38-byte text comes back whole without a terminator.
  magic.Spell(1).Message(Filled(39, 4));
  magic.Spell(2).Message(Filled(38, 5));
  magic.Spell(3).Message("short");
  Writer().Write("dat_rpg\\magic.dat", magic.Image());

  TMagicDatas magics;
  LoadMagicData(magics);
  EXPECT_EQ(magics[1].Message, Filled(39, 4).substr(0, 38));
  EXPECT_EQ(magics[2].Message, Filled(38, 5));
  EXPECT_EQ(magics[3].Message, "short");
}

TEST_F(MagicDataTest, FlashLevelsAboveFifteenAreTakenAsFifteen) {
  const struct {
    unsigned Level;
    // The expected byte is min(Level, 15) * 17, so 8 gives 136. Level 16 must give 255; keeping
    // only its low four bits would turn it into 0.
    uint8_t Component;
  } table[] = {{0, 0}, {1, 17}, {8, 136}, {15, 255}, {16, 255}, {100, 255}, {255, 255}};
  MagicFile magic;
  for (std::size_t i = 0; i < std::size(table); ++i)
    magic.Spell(static_cast<int>(i)).FlashColour(table[i].Level, 0, table[i].Level);
  Writer().Write("dat_rpg\\magic.dat", magic.Image());

  TMagicDatas magics;
  LoadMagicData(magics);
  for (std::size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(magics[i].FlashColour, RGB(table[i].Component, 0, table[i].Component))
        << "level " << table[i].Level;
  }
}

TEST_F(MagicDataTest, AShortFileEndsInZeroRecords) {
  MagicFile magic;
  magic.Spell(0).Name("FIRST").Power(9);
  magic.Spell(1).Name("SECOND").Power(500).Message("gone");
  magic.Image().Resize(80 + 20);  // record 1 keeps its name and kind only
  Writer().Write("dat_rpg\\magic.dat", magic.Image());

  TMagicDatas magics;
  // Record 2 starts at byte 160, wholly behind the cut at 100, and must still be cleared of what
  // the array held before.
  magics[2].Name = "stale";
  LoadMagicData(magics);
  EXPECT_EQ(magics[0].Power, 9);
  EXPECT_EQ(magics[1].Name, "SECOND");
  // The stored 500 lay behind the cut, so the field reads as zero although the record's name
  // survived.
  EXPECT_EQ(magics[1].Power, 0);
  EXPECT_EQ(magics[1].Message, "");
  EXPECT_EQ(magics[2].Name, "");
}

class ItemDataTest : public GameFolderFixture {};

// The same bytes behind offset 23, read as equipment or as a usable item by the kind.
TEST_F(ItemDataTest, TheKindChoosesTheLayout) {
  // Kinds 1 to 5 are equipment. The list has both ends of that range, the values just outside it
  // (0 and 6), and larger kinds, all of which take the layout of a usable item.
  const unsigned kinds[] = {0, 1, 3, 5, 6, 10, 11, 255};
  ItemFile file;
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    file.Item(static_cast<int>(i))
        .Kind(kinds[i])
        .EquipMask(0x0FFF)
        .Elements(0x3F)
        .Bonuses(-32768, -1, 32767, 300)
        .HitRate(95)
        .StatusHit(0x21, 30);
  }
  Writer().Write("dat_rpg\\item.dat", file.Image());

  TItemDatas items;
  LoadItemData(items);
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const TItemData& it = items[i];
    SCOPED_TRACE(kinds[i]);
    EXPECT_EQ(it.Kind, kinds[i]);
    if (kinds[i] >= 1 && kinds[i] <= 5) {
      EXPECT_TRUE(it.IsEquipment());
      EXPECT_EQ(it.EquipMask, 0x0FFF);
      EXPECT_EQ(it.Elements, 0x3F);
      EXPECT_EQ(it.AttackBonus, -32768);
      EXPECT_EQ(it.DefenseBonus, -1);
      EXPECT_EQ(it.MagicBonus, 32767);
      EXPECT_EQ(it.AgilityBonus, 300);
      EXPECT_EQ(it.HitRate, 95);
      EXPECT_EQ(it.StatusBits, 0x21);
      EXPECT_EQ(it.StatusChance, 30);
      // A field that belongs only to the other layout stays 0 instead of picking up bytes that
      // mean something else here.
      EXPECT_EQ(it.HPGain, 0);
    } else {
      // Bytes 23.. are FF 0F 3F 00 80 FF FF FF 7F: UseUp, SpellNumber, HPGain, MPGain, Cures, SwitchNumber.
      EXPECT_FALSE(it.IsEquipment());
      EXPECT_EQ(it.UseUp, 0xFF);
      EXPECT_EQ(it.SpellNumber, 0x0F);
      EXPECT_EQ(it.HPGain, 0x003F);
      // The two layouts are out of step here: MPGain takes the high byte 80 of the attack bonus
      // and the low byte FF of the defense bonus. Low byte first, that is 0xFF80, or -128.
      EXPECT_EQ(it.MPGain, -128);
      EXPECT_EQ(it.Cures, 0xFF);
      EXPECT_EQ(it.SwitchNumber, 0x7FFF);
      EXPECT_EQ(it.AttackBonus, 0);
    }
  }
}

TEST_F(ItemDataTest, UsableFieldsSignedGainsPriceAndTheDroppableFlag) {
  ItemFile file;
  // Negative price and gain show that these fields are signed; read as unsigned 16 bits, -100
  // would come back as 65436.
  file.Item(3)
      .Name(Filled(17, 3))
      .Kind(6)
      .Price(-5)
      .Droppable(false)
      .UseUp(1)
      .SpellNumber(200)
      .Gains(-100, 32767)
      .Cures(0x41)
      .SwitchNumber(999);
  // 2147483647 is the largest signed 32-bit number, so the price needs all four bytes.
  file.Item(4).Kind(10).Price(2147483647).Droppable(true);
  Writer().Write("dat_rpg\\item.dat", file.Image());

  TItemDatas items;
  LoadItemData(items);
  EXPECT_EQ(items[3].Name, Filled(17, 3));
  EXPECT_EQ(items[3].Price, -5);
  EXPECT_EQ(items[3].Droppable, 0);
  EXPECT_EQ(items[3].UseUp, 1);
  EXPECT_EQ(items[3].SpellNumber, 200);
  EXPECT_EQ(items[3].HPGain, -100);
  EXPECT_EQ(items[3].MPGain, 32767);
  EXPECT_EQ(items[3].Cures, 0x41);
  EXPECT_EQ(items[3].SwitchNumber, 999);
  EXPECT_EQ(items[4].Price, 2147483647);
  EXPECT_EQ(items[4].Droppable, 1);
  // A record of zeros stores "may not be discarded" as 0: it may be.
  EXPECT_EQ(items[5].Droppable, 1);
}

class MapNamesTest : public GameFolderFixture {};

TEST_F(MapNamesTest, SixteenByteNamesNeedNoTerminator) {
  MapNameFile names;
  // Name 0 fills its 16 bytes and name 1 follows at once, so reading on to a NUL would join the
  // two. Index 999 is the last name checked.
  names.Name(0, Filled(16, 0)).Name(1, SJ(u8"はじまりの村")).Name(999, Filled(16, 9));
  Writer().Write("dat_rpg\\mapname.dat", names.Image());

  TMapNames loaded;
  LoadMapNames(loaded);
  EXPECT_EQ(loaded[0], Filled(16, 0));
  EXPECT_EQ(loaded[1], SJ(u8"はじまりの村"));
  EXPECT_EQ(loaded[2], "");
  EXPECT_EQ(loaded[999], Filled(16, 9));
}

TEST_F(MapNamesTest, AShortFileGivesEmptyNames) {
  MapNameFile names;
  names.Name(0, "TOWN").Name(1, "FIELD").Name(2, "CAVE");
  // The cut at byte 19 leaves name 0 whole and three letters of name 1. Name 2 would start at byte
  // 32 and has no bytes at all.
  names.Image().Resize(16 + 3);
  Writer().Write("dat_rpg\\mapname.dat", names.Image());

  TMapNames loaded;
  LoadMapNames(loaded);
  EXPECT_EQ(loaded[0], "TOWN");
  EXPECT_EQ(loaded[1], "FIE");
  EXPECT_EQ(loaded[2], "");
}

class PlayerDataTest : public GameFolderFixture {
 protected:
  // A valid file for the tests to change in one respect at a time. Every character gets proper
  // levels because zeros there would be changed by the loader's clamping.
  static PlayerFile Typical() {
    PlayerFile p;
    p.Start(3, 10, 12).Party({0});
    for (int c = 0; c < 12; ++c) p.Character(c).Levels(1, 10, 99);
    return p;
  }
  // Writes player.dat and reads it into a new TPlayerData, so nothing carries over between calls.
  // An exception from the loader passes through to the caller, which the start map test relies on.
  TPlayerData Load(const PlayerFile& file) {
    Writer().Write("dat_rpg\\player.dat", file.Image());
    TPlayerData player;
    LoadPlayerData(player);
    return player;
  }
};

TEST_F(PlayerDataTest, CharacterFieldsRoundTripInTheFirstAndLastRecord) {
  PlayerFile file = Typical();
  for (int c : {0, 11}) {
    // The record works on the bytes of the file it came from, so changes made through this local
    // variable are in the image that Load writes.
    CharacterRecord r = file.Character(c);
    r.Sprite(-2, 63).Name(Filled(17, c)).Levels(7, 30, 60).ExpCurve(10, 20, 255);
    // Every place gets its own number, so swapped or shifted entries are noticed: StatBase runs
    // from -1 to -501 and StatGrowth from 32767 down to 32762.
    for (int k = 0; k < 6; ++k) r.Stat(k, -100 * k - 1, 32767 - k);
    // Learn levels run from 1 to 30 and spells from 200 to 229. The ranges do not overlap, so
    // mixing up the two lists cannot pass.
    for (int j = 0; j < 30; ++j) r.Spell(j, j + 1, 200 + j % 50);
  }
  const TPlayerData p = Load(file);
  for (int c : {0, 11}) {
    const TCharacterData& ch = p.Characters[c];
    SCOPED_TRACE(c);
    EXPECT_EQ(ch.CharaSet, -2);
    EXPECT_EQ(ch.CharaIndex, 63);
    EXPECT_EQ(ch.Name, Filled(17, c));
    EXPECT_EQ(ch.Level, 7);
    EXPECT_EQ(ch.BreakLevel, 30);
    EXPECT_EQ(ch.MaxLevel, 60);
    EXPECT_EQ(ch.ExpCurve, (std::array<uint8_t, 3>{10, 20, 255}));
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(ch.StatBase[k], -100 * k - 1);
      EXPECT_EQ(ch.StatGrowth[k], 32767 - k);
    }
    for (int j = 0; j < 30; ++j) {
      EXPECT_EQ(ch.LearnLevels[j], j + 1);
      EXPECT_EQ(ch.SpellList[j], 200 + j % 50);
    }
  }
  EXPECT_EQ(p.Characters[5].Name, "");
  // A spell place that was not set reads 255 and not 0, because 0 is a spell number of its own.
  EXPECT_EQ(p.Characters[5].SpellList[0], 255);
}

TEST_F(PlayerDataTest, TheStartBlockRoundTrips) {
  PlayerFile file = Typical();
  // 999 is the highest map number the loader accepts. X and Y differ by one, so exchanging them
  // fails the test.
  file.Start(999, 159, 158)
      .Hidden(true)
      .Ship(-1, 12, 7, 1, 2, 1)
      .Airship(300, 40, -1, 250, 251, 2)
      .Music("SHIPSONGX", "SKY", "BATTLE1", "OPENING")
      .Party({4, 0, 11})
      .Gold(-2147483647 - 1);
  const TPlayerData p = Load(file);
  EXPECT_EQ(p.Map, 999);
  EXPECT_EQ(p.X, 159);
  EXPECT_EQ(p.Y, 158);
  // The file stores a hidden flag and the loaded field says visible, so the value is turned round.
  EXPECT_EQ(p.Visible, 0);
  EXPECT_EQ(p.Ship.CharaSet, -1);
  EXPECT_EQ(p.Ship.CharaIndex, 12);
  EXPECT_EQ(p.Ship.Map, 7);
  EXPECT_EQ(p.Ship.X, 1);
  EXPECT_EQ(p.Ship.Y, 2);
  EXPECT_EQ(p.Ship.AnimMode, 1);
  EXPECT_EQ(p.Airship.CharaSet, 300);
  EXPECT_EQ(p.Airship.CharaIndex, 40);
  EXPECT_EQ(p.Airship.Map, -1);
  EXPECT_EQ(p.Airship.X, 250);
  EXPECT_EQ(p.Airship.Y, 251);
  EXPECT_EQ(p.Airship.AnimMode, 2);
  EXPECT_EQ(p.ShipBGM, "SHIPSONGX");
  EXPECT_EQ(p.AirshipBGM, "SKY");
  EXPECT_EQ(p.BattleBGM, "BATTLE1");
  EXPECT_EQ(p.StartBGM, "OPENING");
  EXPECT_EQ(p.PartySize, 3);
  // Only three members were given; the places behind them hold 255, since 0 would mean character
  // 0.
  EXPECT_EQ(p.Party, (std::array<uint8_t, 5>{4, 0, 11, 255, 255}));
  EXPECT_EQ(p.Gold, -2147483647 - 1);
}

TEST_F(PlayerDataTest, OnlyTheFileFieldsAreFilled) {
  TPlayerData player;
  // These fields have no place in player.dat. The loader leaves them as they are, so a caller who
  // wants them fresh must pass a new TPlayerData.
  player.Characters[2].HP = 77;
  player.Characters[2].Equipment = {1, 2, 3, 4, 5};
  player.TeleportCount = 4;
  player.Riding = 1;
  Writer().Write("dat_rpg\\player.dat", Typical().Image());
  LoadPlayerData(player);
  EXPECT_EQ(player.Characters[2].HP, 77);
  EXPECT_EQ(player.Characters[2].Equipment, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(player.TeleportCount, 4);
  EXPECT_EQ(player.Riding, 1);
  EXPECT_EQ(player.Visible, 1);
}

TEST_F(PlayerDataTest, AFileOfExactly3080BytesSuppliesTheStartMap) {
  PlayerFile file = Typical();
  // The mask gives 0x234, or 564, which is a valid map number with both bytes nonzero; losing
  // either byte would change it.
  file.Start(0x1234 & 0x3FF, 1, 1);
  ASSERT_EQ(file.Image().Size(), 3080u);
  EXPECT_EQ(Load(file).Map, 0x1234 & 0x3FF);
}

TEST_F(PlayerDataTest, ShortFilesReadMissingBytesAsZero) {
  PlayerFile file = Typical();
  file.Gold(5000).Start(42, 3, 4).Music("A", "B", "C", "D");
  file.Character(0).Name("HERO").Levels(3, 10, 20);
  file.Image().Resize(2480);  // ends inside the start BGM, before party and gold
  const TPlayerData p = Load(file);
  EXPECT_EQ(p.Characters[0].Name, "HERO");
  EXPECT_EQ(p.X, 3);
  EXPECT_EQ(p.StartBGM, "D");
  EXPECT_EQ(p.Gold, 0);
  EXPECT_EQ(p.PartySize, 0);
  // The start map is stored behind the cut although X lies before it. It reads as 0, which is a
  // valid map, so the short file raises no exception.
  EXPECT_EQ(p.Map, 0);
}

TEST_F(PlayerDataTest, ALongerFileIsReadAsFarAsTheFieldsGo) {
  PlayerFile file = Typical();
  file.Gold(77);
  file.Image().Resize(5000);
  // The 1920 added bytes fill the file from 3080 to 5000 with a value that would spoil any field
  // read from there.
  file.Image().Fill(3080, 1920, 0xEE);
  EXPECT_EQ(Load(file).Gold, 77);
}

struct PartyCase {
  const char* Name;
  // Size and Members are written as they stand, even where they contradict each other; the two
  // expected fields are what the loader must make of them. Name becomes part of the test's name,
  // so it has to be unique and made of letters and digits.
  unsigned Size;
  std::array<unsigned, 5> Members;
  unsigned ExpectedSize;
  std::array<uint8_t, 5> Expected;
};

// PlayerDataTest already brings in the googletest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class PlayerPartyTest : public PlayerDataTest, public ::testing::WithParamInterface<PartyCase> {};

TEST_P(PlayerPartyTest, DamagedPartiesAreMadeSafe) {
  PlayerFile file = Typical();
  file.PartyBytes(GetParam().Size, GetParam().Members);
  const TPlayerData p = Load(file);
  EXPECT_EQ(p.PartySize, GetParam().ExpectedSize);
  EXPECT_EQ(p.Party, GetParam().Expected);
}

// The size is first held to 5, and only that many places are looked at. Members above 11 and
// repeats are then dropped, the rest move up and the size is counted anew: size 3 with 0, 12, 2
// becomes size 2 with 0, 2. In Member255Dropped the zeros behind the second place are not taken
// for character 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPartyTest,
    ::testing::Values(PartyCase{"Empty", 0, {0, 1, 2, 3, 4}, 0, {255, 255, 255, 255, 255}},
                      PartyCase{"Full", 5, {11, 10, 9, 8, 7}, 5, {11, 10, 9, 8, 7}},
                      PartyCase{"PlacesBehindTheSizeAreEmpty", 2, {3, 4, 5, 6, 7}, 2, {3, 4, 255, 255, 255}},
                      PartyCase{"SizeSixIsFive", 6, {0, 1, 2, 3, 4}, 5, {0, 1, 2, 3, 4}},
                      PartyCase{"Size255IsFive", 255, {0, 1, 2, 3, 4}, 5, {0, 1, 2, 3, 4}},
                      PartyCase{"Member12Dropped", 3, {0, 12, 2, 255, 255}, 2, {0, 2, 255, 255, 255}},
                      PartyCase{"Member255Dropped", 2, {255, 5, 0, 0, 0}, 1, {5, 255, 255, 255, 255}},
                      PartyCase{"RepeatedMemberDropped", 4, {1, 2, 1, 3, 0}, 3, {1, 2, 3, 255, 255}},
                      PartyCase{"AllInvalid", 5, {12, 13, 200, 255, 99}, 0, {255, 255, 255, 255, 255}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerDataTest, LevelsOutsideOneToTheMaximumAreClamped) {
  // The maximum is brought into 1..99 first and the level then into 1..maximum. Level 5 with
  // maximum 0 therefore gives 1 and 1, and level 50 with maximum 20 gives 20.
  const struct {
    unsigned Level, Max;
    uint8_t ExpectedLevel, ExpectedMax;
  } table[] = {{1, 99, 1, 99},     {0, 99, 1, 99}, {99, 99, 99, 99}, {100, 99, 99, 99}, {50, 20, 20, 20},
               {255, 255, 99, 99}, {5, 0, 1, 1},   {0, 0, 1, 1},     {1, 1, 1, 1}};
  PlayerFile file = Typical();
  // The row number is also the character number, so the table can have at most 12 rows.
  for (std::size_t c = 0; c < std::size(table); ++c)
    file.Character(static_cast<int>(c)).Levels(table[c].Level, 10, table[c].Max);
  const TPlayerData p = Load(file);
  for (std::size_t c = 0; c < std::size(table); ++c) {
    EXPECT_EQ(p.Characters[c].Level, table[c].ExpectedLevel) << "row " << c;
    EXPECT_EQ(p.Characters[c].MaxLevel, table[c].ExpectedMax) << "row " << c;
  }
}

TEST_F(PlayerDataTest, CharaIndexesKeepSixBits) {
  PlayerFile file = Typical();
  file.Character(0).Sprite(1, 200);
  file.Ship(0, 64, 0, 0, 0, 0).Airship(0, 255, 0, 0, 0, 0);
  const TPlayerData p = Load(file);
  // Higher bits are cut off, not clamped: 200 is 128 + 64 + 8 and leaves 8, 64 leaves 0 and 255
  // leaves 63.
  EXPECT_EQ(p.Characters[0].CharaIndex, 200 & 63);
  EXPECT_EQ(p.Ship.CharaIndex, 0);
  EXPECT_EQ(p.Airship.CharaIndex, 63);
}

TEST_F(PlayerDataTest, AStartMapOutsideTheMapNumbersIsDamagedData) {
  // -1 and 1000 lie just outside the valid 0..999, the other two at the ends of a signed 16-bit
  // field. Unlike levels and party members, a bad start map is not corrected but refused.
  for (int map : {-1, 1000, -32768, 32767}) {
    PlayerFile file = Typical();
    file.Start(map, 0, 0);
    EXPECT_THROW(Load(file), EInvalidGameData) << map;
  }
}

class MissingDataFileTest : public GameFolderFixture {};

TEST_F(MissingDataFileTest, EachLoaderRaisesInvalidGameData) {
  // Returns the exception's text, or a fixed text if the loader returns normally, so a missing
  // exception fails the comparison with a readable message. An exception of another type is not
  // caught here and fails the test.
  auto message = [](auto load) {
    try {
      load();
    } catch (const EInvalidGameData& e) {
      return e.Message();
    }
    return std::string("no exception");
  };
  TMsgDatas terms;
  TMagicDatas magics;
  TItemDatas items;
  TMapNames names;
  TPlayerData player;
  const std::string expected = SJ(u8"ゲームデータが異常です");
  EXPECT_EQ(message([&] { LoadWordData(terms); }), expected);
  EXPECT_EQ(message([&] { LoadMagicData(magics); }), expected);
  EXPECT_EQ(message([&] { LoadItemData(items); }), expected);
  EXPECT_EQ(message([&] { LoadMapNames(names); }), expected);
  EXPECT_EQ(message([&] { LoadPlayerData(player); }), expected);
}

TEST_F(MissingDataFileTest, AFolderInPlaceOfTheFileIsNoFile) {
  // The name exists but belongs to a directory, so finding the path is not enough; the loader must
  // treat it like a missing file.
  std::filesystem::create_directories(Root() / "dat_rpg" / "word.dat");
  TMsgDatas terms;
  EXPECT_THROW(LoadWordData(terms), EInvalidGameData);
}

TEST_F(MissingDataFileTest, NamesAreFoundWhateverTheirLetterCase) {
  // The other tests write this file with a lower-case name and the same loader finds it, so the
  // lookup has to ignore case even where the file system does not.
  Writer().Write("DAT_RPG\\WORD.DAT", WordFile().Term(0, "HP").Image());
  TMsgDatas terms;
  LoadWordData(terms);
  EXPECT_EQ(terms[0], "HP");
}

TEST_F(MissingDataFileTest, AnEmptyFileLoadsAsZeros) {
  // A file of no bytes counts as present: it is the extreme case of a short file, with every
  // record read as zeros, and raises no exception.
  Writer().Write("dat_rpg\\item.dat", ByteImage());
  TItemDatas items;
  items[0].Name = "stale";
  LoadItemData(items);
  EXPECT_EQ(items[0].Name, "");
  EXPECT_EQ(items[0].Droppable, 1);
}

}  // namespace
