// enemy.dat: the records as they are stored, short and missing files.
#include <gtest/gtest.h>

#include <filesystem>

#include "gen2/DataFiles.h"
#include "platform/Encoding.h"
#include "shell/EInvalidGameData.h"
#include "shell/FormFixture.h"
#include "tests/gen2/GameFolderFixture.h"
#include "tools/lib/EnemyFile.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

// Exercises the loader by itself: a test writes dat_rpg\enemy.dat into the fixture's game folder,
// calls LoadEnemyData and compares what arrives in the two tables below.
class EnemyData : public GameFolderFixture {
 protected:
  static EnemyFile Sample() {
    EnemyFile e;
    // Negative numbers and numbers too big for 16 bits (70000, 123456) are mixed in, so a field
    // read with the wrong width, sign or offset gives a different value.
    e.Enemy(3).Name("ABCDEFGHIJKLMNOPQ").Picture(42, true).Rewards(-5, 123456).HP(70000).MP(-2);
    e.Enemy(3).Stats(-1, 2, 300, 32767).EscapeRate(55).Drop(33, 250).Transform(-7, 9);
    e.Enemy(3).Resistance(0, 3).Resistance(5, 1).Resistance(10, 2).Resistance(19, 1);
    for (int i = 0; i < 8; ++i)
      e.Enemy(3).Action(i, static_cast<unsigned>(10 + i), static_cast<unsigned>(200 + i));
    e.Group(255, "LAST", {1, 2, 3, 4, 5});
    return e;
  }
  TEnemyDatas Enemies{};
  TEnemyGroupDatas Groups{};
};

TEST_F(EnemyData, RecordsAreReadAtTheirOffsets) {
  Writer().Write("dat_rpg\\enemy.dat", Sample().Image());
  LoadEnemyData(Enemies, Groups);
  const TEnemyData& d = Enemies[3];
  EXPECT_EQ(d.NameText(), "ABCDEFGHIJKLMNOPQ");  // all 17 bytes, no NUL
  EXPECT_EQ(d.Picture, 42);
  EXPECT_TRUE(d.Large());
  EXPECT_EQ(d.Exp, -5);
  EXPECT_EQ(d.Gold, 123456);
  EXPECT_EQ(d.HP, 70000);
  EXPECT_EQ(d.MP, -2);
  EXPECT_EQ(d.Attack, -1);
  EXPECT_EQ(d.Defense, 2);
  EXPECT_EQ(d.Magic, 300);
  EXPECT_EQ(d.Agility, 32767);
  EXPECT_EQ(d.EscapeRate, 55);
  EXPECT_EQ(d.DropRate, 33);
  EXPECT_EQ(d.DropItem, 250);
  EXPECT_EQ(d.TransformHP, -7);
  EXPECT_EQ(d.TransformInto, 9);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(d.Actions[i].Kind, 10 + i);
    EXPECT_EQ(d.Actions[i].Value, 200 + i);
  }
  for (int i = 0; i < 20; ++i) {
    // The file holds codes and ResistanceLevel turns them into levels: 1 gives 32, 2 gives 0, 3
    // gives 128, and the indexes Sample leaves alone give 64.
    const int expected = i == 0 ? 128 : i == 5 ? 32 : i == 10 ? 0 : i == 19 ? 32 : 64;
    EXPECT_EQ(d.ResistanceLevel(i), expected) << i;
  }
  // Sample never touches enemy 4 or group 254, so these values are the ones EnemyFile puts in
  // unused records; 255 stands for no enemy.
  EXPECT_FALSE(Enemies[4].Large());
  EXPECT_EQ(Enemies[4].TransformInto, 255);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Groups[255].Name), 4), "LAST");
  EXPECT_EQ(Groups[255].Enemies[4], 5);
  EXPECT_EQ(Groups[254].Enemies[0], 255);
}

TEST_F(EnemyData, AShortFileGivesZerosBehindItsEndAndALongOneIsReadAsFarAsTheRecordsGo) {
  EnemyFile e = Sample();
  ByteImage image = e.Image();
  // A group takes 22 bytes, 17 of name and 5 of enemy numbers. Group 2 keeps 20 of them, so its
  // enemies 0 to 2 are still in the file and 3 and 4 are not.
  image.Resize(EnemyFile::GroupsOffset + 22 * 2 + 20);  // groups 0 and 1 whole, 2 in part
  image.U8(EnemyFile::GroupsOffset + 22 + 17, 7);
  Writer().Write("dat_rpg\\enemy.dat", image);
  LoadEnemyData(Enemies, Groups);
  EXPECT_EQ(Enemies[3].HP, 70000);
  EXPECT_EQ(Groups[1].Enemies[0], 7);
  EXPECT_EQ(Groups[2].Enemies[2], 255);
  EXPECT_EQ(Groups[2].Enemies[3], 0);
  EXPECT_EQ(Groups[255].Enemies[4], 0);

  image = e.Image();
  image.Resize(EnemyFile::FileSize + 100);
  image.Fill(EnemyFile::FileSize, 100, 0xAB);
  Writer().Write("dat_rpg\\enemy.dat", image);
  LoadEnemyData(Enemies, Groups);
  // This is the last number of the last group, the one closest to the 0xAB tail, and the short
  // file had left it at 0.
  EXPECT_EQ(Groups[255].Enemies[4], 5);
}

TEST_F(EnemyData, AMissingFileIsDamagedGameData) {
  EXPECT_THROW(LoadEnemyData(Enemies, Groups), EInvalidGameData);
}

class EnemyDataGame : public FormFixture {};

TEST_F(EnemyDataGame, AGameWithoutEnemyDatStopsWithTheGameDataMessage) {
  WriteDemoGame(Folder.Path());
  // Removed after the whole demo game is written, so enemy.dat is the one thing that can stop the
  // start.
  std::filesystem::remove(Folder.Path() / std::filesystem::path("dat_rpg") / "enemy.dat");
  Start();
  ASSERT_EQ(App.Messages.size(), 1u);
  EXPECT_EQ(SjisToUtf8(App.Messages[0]), U8(u8"ゲームデータが異常です"));
  EXPECT_EQ(Form->Engine, nullptr);
}

}  // namespace
