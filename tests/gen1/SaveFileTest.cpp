/*
 * Checks how the state of a game goes into a save file and comes back: the experience bounds of
 * the levels, reading a hand-made image, writing one and reading it with a second engine, and
 * refusing damaged files. O1SaveFiles calls the engine directly, while O1Continue loads through
 * the title's menu by keys. Hand-made saves are written as "savedata." with the slot's number
 * before the engine looks for them.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "O1Fixture.h"
#include "gen1/LevelTable.h"
#include "tools/lib/gen1/O1SaveFile.h"

namespace {

class O1SaveFiles : public O1Fixture {
 protected:
  void SetUp() override {
    O1Fixture::SetUp();
    Game.Items.Item(4, "SHIELD", 10, 3, 6, 0xFF).Item(5, "RING", 10, 5, -2, 0xFF);
    Game.Player.Growth(1, 2, 3, 4, 5, 6);
    WriteGame();
    E = MakeEngine();
  }
  // The engine goes before the form it uses.
  void TearDown() override {
    E.reset();
    O1Fixture::TearDown();
  }
  // A missing file gives an empty vector, so a test has to check the size before it indexes a
  // byte.
  std::vector<uint8_t> SavedBytes(int slot) {
    std::ifstream in(std::filesystem::path(Folder.Path()) / ("savedata." + std::to_string(slot)),
                     std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::unique_ptr<TOrvane1> E;
};

TEST(O1LevelTable, GrowsByTheStepBeforeAndTenThousand) {
  const auto& t = LevelTable();
  EXPECT_EQ(t[0], 0u);
  EXPECT_EQ(t[20], 64317u);
  EXPECT_EQ(t[21], 96485u);
  // From index 21 on each step is 10000 more than the one before: 64317 to 96485 is 32168, and the
  // 77 steps after it, from 42168 up to 802168, end at 32603421.
  EXPECT_EQ(t[98], 32603421u);
}

TEST_F(O1SaveFiles, LevelsClampTheExperienceIntoTheirRange) {
  // Level 2 spans 10 to 24, so 3 is raised to 10 and 50 is lowered to 24.
  E->Members[1].Exp = 3;
  E->SetMemberLevel(1, 2);
  EXPECT_EQ(E->Members[1].Exp, 10);
  E->Members[1].Exp = 50;
  E->SetMemberLevel(1, 2);
  EXPECT_EQ(E->Members[1].Exp, 24);
  EXPECT_EQ(E->Members[1].MaxHP, 2 * 4 + 30);
  EXPECT_EQ(E->Members[1].Luck, 12);
  E->Members[1].Exp = 2000000000;
  E->SetMemberLevel(1, 99);
  EXPECT_EQ(E->Members[1].Exp, 2000000000);  // level 99 has no upper bound
  E->SetMemberLevel(1, 200);                 // beyond the table: the last level
  EXPECT_EQ(E->Members[1].Level, 99);
}

TEST_F(O1SaveFiles, ASaveFileGivesTheWholeStateBack) {
  O1SaveFile s;
  s.Member(1, 3, 0x40, 7, 2, 50, {128, 128, 4, 128, 5});
  s.Party({255, 1, 255, 0}).Player(33, 21).Gold(123456).BGM(7).Flag(0).Flag(9).Flag(199);
  s.Item(0, 4, 2).Item(1, 200, 5).Item(2, 1, 0).Item(49, 0, 9);
  s.Ship(1, 2).Vehicle2(3, 4).Return(5, 6).Tints(4, 1).ReturnBGM(8);
  Writer().Write("savedata.3", s.Image());
  ASSERT_TRUE(E->ReadSaveFile(3));
  const TO1MemberState& m = E->Members[1];
  EXPECT_EQ(m.Level, 3);
  EXPECT_EQ(m.Status, 0x40);
  EXPECT_EQ(m.HP, 7);
  EXPECT_EQ(m.MP, 2);
  EXPECT_EQ(m.Exp, 50);  // as saved, after the level's clamp
  EXPECT_EQ(m.Defence, 3 * 2 + 6);
  EXPECT_EQ(m.BaseDefence, 3 * 2);
  EXPECT_EQ(m.Agility, 3 * 3 - 2);
  // The party keeps its characters in order, without the empty slots between them.
  EXPECT_EQ(E->PartyCount, 2);
  EXPECT_EQ(E->Party, (std::array<uint8_t, 4>{1, 0, 255, 255}));
  // Screens are 20 by 12 cells, 32 to a row. Screen 33 is thus column 1, row 1 of the world and
  // cell 21 is column 1, row 1 of the screen: x = 20 + 1, y = 12 + 1.
  EXPECT_EQ(PosX(E->PlayerPos), 21);
  EXPECT_EQ(PosY(E->PlayerPos), 13);
  EXPECT_EQ(E->Screen, 33);
  EXPECT_EQ(E->Gold, 99999);  // kept to the range of gold
  EXPECT_EQ(E->CurrentBGM, 7);
  EXPECT_TRUE(E->Flags[0] && E->Flags[9] && E->Flags[199]);
  EXPECT_FALSE(E->Flags[8]);
  // Item number 200 and the count of 0 are dropped and the rest close up, so the record in slot 49
  // becomes entry 1.
  ASSERT_EQ(E->InventoryCount, 2);
  EXPECT_EQ(E->Inventory[0], std::make_pair(uint8_t{4}, uint8_t{2}));
  EXPECT_EQ(E->Inventory[1], std::make_pair(uint8_t{0}, uint8_t{9}));
  EXPECT_EQ(E->ShipPos, MapPosToXY(1, 2));
  EXPECT_EQ(E->Vehicle2Pos, MapPosToXY(3, 4));
  EXPECT_EQ(E->ReturnPos, MapPosToXY(5, 6));
  // The file numbers tints differently from the engine: a stored 4 is read as 0 and a stored 1 as
  // 2.
  EXPECT_EQ(E->Tint, 0);
  EXPECT_EQ(E->ReturnTint, 2);
  EXPECT_EQ(E->ReturnBGM, 8);
  EXPECT_EQ(E->Facing, 3);
  EXPECT_EQ(E->PlayerPicture, 255);
}

TEST_F(O1SaveFiles, WritingStoresTheTableAndReadingItBackGivesTheSameState) {
  E->NewGame();
  E->Flags[9] = 1;
  E->Gold = 4321;
  E->Tint = 3;
  E->ReturnTint = 5;
  // Ten more than the file has room for: the first 50 entries are stored and the others are lost
  // on reading back.
  E->InventoryCount = 60;
  for (int i = 0; i < 60; ++i) E->Inventory[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), 1};
  E->Members[0].Exp = 77;
  // The last cell of the world gives the highest numbers: screen 31 * 32 + 31 = 1023, stored low
  // byte first, and cell 11 * 20 + 19 = 239.
  E->SetPlayerPosition(MakeWorldPos(639, 383));
  ASSERT_TRUE(E->WriteSaveFile(8));
  const std::vector<uint8_t> b = SavedBytes(8);
  ASSERT_EQ(b.size(), 270u);
  // Flags are packed from the highest bit down: flag 9 is bit 1 of the second flag byte, 0x80 >>
  // 1.
  EXPECT_EQ(b[133], 0x40);
  EXPECT_EQ(b[120] | b[121] << 8, 1023);
  EXPECT_EQ(b[122], 239);
  EXPECT_EQ(b[128], 0);
  EXPECT_EQ(b[129], 255);
  EXPECT_EQ(b[157 + 49], 49);
  EXPECT_EQ(b[267], 2);  // tint 3
  EXPECT_EQ(b[268], 6);  // tint 5 is stored as none
  EXPECT_EQ(b[266], 0);

  // A second engine, so that nothing left in the first can pass for something read.
  auto again = MakeEngine();
  ASSERT_TRUE(again->ReadSaveFile(8));
  EXPECT_EQ(again->InventoryCount, 50);
  EXPECT_EQ(again->Gold, 4321);
  EXPECT_EQ(again->Flags, E->Flags);
  EXPECT_EQ(again->PlayerPos, E->PlayerPos);
  EXPECT_EQ(again->Tint, 3);
  EXPECT_EQ(again->ReturnTint, 255);
  EXPECT_EQ(again->Members[0].Exp, 77);
  EXPECT_EQ(again->Members[0].HP, E->Members[0].HP);
  EXPECT_FALSE(E->WriteSaveFile(9));
}

TEST_F(O1SaveFiles, ADamagedSaveIsRefusedAndChangesNothing) {
  struct TCase {
    const char* What;
    O1SaveFile Save;
    std::size_t Size;
  };
  TCase cases[] = {{"cut short", O1SaveFile(), 269},
                   {"player beyond the world", O1SaveFile().Player(1024, 0), 270},
                   {"ship's cell beyond its screen", O1SaveFile().Ship(0, 240), 270},
                   {"return point beyond the world", O1SaveFile().Return(5000, 0), 270}};
  E->Gold = 17;
  for (TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Each save carries 500 gold against the engine's 17, so a reader that stored values before
    // checking them all would show here.
    c.Save.Gold(500);
    c.Save.Image().Resize(c.Size);
    Writer().Write("savedata.2", c.Save.Image());
    EXPECT_FALSE(E->ReadSaveFile(2));
    EXPECT_EQ(E->Gold, 17);
  }
  EXPECT_FALSE(E->ReadSaveFile(5));  // missing
}

class O1Continue : public O1Fixture {
 protected:
  // Slot 6 is index 5: 5 / 4 = 1 press to the right and 5 % 4 = 1 down.
  void ChooseSlot(int slot) {
    Press(vk::Return);  // leaves the title picture
    Frames(20);
    Press(vk::Down);
    Press(vk::Return);  // "コンティニュー"
    // Slots stand in columns of four.
    for (int i = 0; i < (slot - 1) / 4; ++i) Press(vk::Right);
    for (int i = 0; i < (slot - 1) % 4; ++i) Press(vk::Down);
    Press(vk::Return);
    Frames(30);
  }
};

TEST_F(O1Continue, ContinuingFromSlotSixEntersTheFieldOnFootWhereItWasSaved) {
  O1SaveFile s;
  s.Member(0, 5, 0, 20, 3, 130).Party({0, 255, 255, 255}).Player(1, 45).BGM(4).Ship(0, 0);
  Writer().Write("savedata.6", s.Image());
  StartToTitle();
  ChooseSlot(6);
  TOrvane1* e = Engine();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_EQ(e->SaveCursor, 5);
  EXPECT_EQ(e->SaveCursorColumn, 1);
  EXPECT_EQ(e->PlayerPos, MapPosToXY(1, 45));
  EXPECT_EQ(e->Riding, 0);
  EXPECT_EQ(e->Members[0].Level, 5);
  EXPECT_EQ(e->Members[0].HP, 20);
  EXPECT_EQ(Form->CurrentBGM, "\\bgm\\bgm04");
  EXPECT_EQ(Form->OnKey, MakeHook<&TOrvane1::MapKey>(e));
}

TEST_F(O1Continue, ASaveThatCannotBeReadEndsTheGame) {
  // The file exists, so the slot can be chosen, but ten bytes are too short to read. The engine is
  // gone at once, the application ends within the next frames, and no message is shown.
  Writer().Write("savedata.1", std::vector<uint8_t>(10, 0));
  StartToTitle();
  ChooseSlot(1);
  EXPECT_EQ(Form->Engine, nullptr);
  Frames(40);
  EXPECT_TRUE(App.Terminated());
  EXPECT_TRUE(App.Messages.empty());
}

TEST_F(O1Continue, AnEmptySlotCannotBeChosen) {
  StartToTitle();
  ChooseSlot(4);
  ASSERT_NE(Engine(), nullptr);
  EXPECT_EQ(Engine()->EngineState, TOrvane1::StateTitle);
  EXPECT_NE(Engine()->SelectSlots[1], nullptr);  // the load menu stays
  EXPECT_TRUE(Engine()->SaveExists(4) == false);
}

}  // namespace
