// Save files of second-generation games: the image the running game writes, a file read back into
// a fresh engine, the floors and the ship, damaged files that change nothing, failed writes that
// keep the old file, and a load from the title menu.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "gen2/Experience.h"
#include "gen2/TSaveData.h"
#include "screen/TMyFile.h"
#include "shell/EInvalidGameData.h"
#include "tests/gen2/WalkFixture.h"
#include "tools/lib/SaveFile.h"

namespace {

using namespace walk;
using Bytes = std::vector<uint8_t>;

constexpr unsigned World = 0x1234;  // the test map's check word

// Reads a little-endian 16-bit field: the bytes E8 03 give 1000. The checked at() throws on a file
// that is too short, so a truncated image fails the test instead of reading past its end.
unsigned U16At(const Bytes& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8;
}
// The bytes are widened to unsigned before shifting, because a top byte of 0x80 or more would
// otherwise be shifted into the sign bit of an int. 98765 is stored as CD 81 01 00, and -5 comes
// back negative through the final cast.
int32_t I32At(const Bytes& b, std::size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(b.at(at)) | static_cast<uint32_t>(b.at(at + 1)) << 8 |
                              static_cast<uint32_t>(b.at(at + 2)) << 16 |
                              static_cast<uint32_t>(b.at(at + 3)) << 24);
}
// Keeps NUL bytes, so a test can compare the padding of a name field as well as its letters. There
// is no bounds check here: the range must lie inside b, which the test of the offsets makes sure
// of by checking the size first.
std::string TextAt(const Bytes& b, std::size_t at, std::size_t width) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                     b.begin() + static_cast<std::ptrdiff_t>(at + width));
}

class SaveFiles : public WalkFixture {
 protected:
  // MyFileSystemCalls is global, so a test that stops while a failing call is in place would hand
  // it on to the next test. Putting the real calls back here covers that case too.
  void TearDown() override {
    MyFileSystemCalls = {::write, ::fsync, ::close, ::rename};
    WalkFixture::TearDown();
  }

  // A 10x10 map: stairs at (2, 2), a bridge at (3, 2), lower floor at (4, 2), open water from
  // (6, 6) on; its battle music "FIGHT"; four events, the third with a second page for switch 7, the fourth
  // never active.
  MapFile TestWorld(unsigned checkWord = World) const {
    MapFile map = Plain(10);
    map.Chip(2, 2, Stairs).Chip(3, 2, Bridge).Chip(4, 2, Lower).FillChips(6, 6, 4, 4, OpenWater);
    map.CheckWord(checkWord).BattleBGM("FIGHT");
    map.Event(0, 1, 1).Page(0, 0).Always().Graphic(FigureGraphic(0, 0, 3));
    map.Event(1, 1, 2).Page(1, 0).Always();
    map.Event(2, 1, 3).Page(2, 0).Always();
    map.Page(2, 1).WhenSwitch(7);
    map.Event(3, 7, 7).Page(3, 0).WhenSwitch(500);
    return map;
  }

  // The first equipment that adds to the attack, from the demo's items.
  int Sword() const {
    for (int i = 0; i < 256; ++i)
      if (Engine->Items[static_cast<std::size_t>(i)].Kind == 1 &&
          Engine->Items[static_cast<std::size_t>(i)].AttackBonus > 0)
        return i;
    // ADD_FAILURE is used because the fatal gtest macros cannot stand in a function that returns a
    // value. The test goes on with 255, the number that Play also puts into the empty equipment
    // slots.
    ADD_FAILURE() << "no weapon";
    return 255;
  }

  // A game with a state of its own in every part of the file.
  void Play() {
    // The state is cleared and the map entered before the fields are set, since either step could
    // replace them. The battle music shows it: entering a map puts the map's "FIGHT" there, so
    // "BATTLE" has to be written afterwards.
    Fresh();
    Enter(TestWorld(), 3, 3);
    TOrvane2& e = *Engine;
    TPlayerData& p = e.Player;
    p.PartySize = 2;
    // The second character leads, so a load that put the members back in numerical order would be
    // noticed.
    p.Party = {1, 0, 255, 255, 255};
    TCharacterData& alto = p.Characters[0];
    SetMemberLevel(alto, 7, false);
    alto.Exp = 1234;
    alto.HP = 5;
    alto.MP = 2;
    // The sum is 0x39. A load brings back 0x21, the poisoned and immobile bits; in the file the
    // bytes for the two dropped states stay 0.
    alto.Status = 0x01 | 0x08 | 0x10 | 0x20;  // poisoned, confused, asleep, immobile
    alto.Equipment = {static_cast<uint8_t>(Sword()), 255, 255, 255, 255};
    alto.Learned[0] = 1;
    TCharacterData& mira = p.Characters[1];
    mira.Status = 0x40;
    mira.HP = 0;
    mira.Learned[0] = 0;
    mira.Learned[1] = 1;
    mira.CharaSet = 2;
    mira.CharaIndex = 12;
    p.Gold = 98765;
    e.EncounterSum = 17;
    p.Visible = 0;
    p.Ship.Map = TestMap;
    p.Ship.X = 8;
    p.Ship.Y = 8;
    p.Ship.CharaSet = 3;
    p.Ship.CharaIndex = 5;
    p.Airship.Map = 0;
    p.Airship.X = 4;
    p.Airship.Y = 5;
    p.Airship.CharaSet = 2;
    p.Airship.CharaIndex = 7;
    e.ScreenEffect = 4;
    // This name fills its 9-byte field exactly, and the next one has 12 letters, of which the file
    // keeps "ABCDEFGHI". Together they test the full field without a terminator and the cut.
    p.ShipBGM = "SHIPSONG9";
    p.AirshipBGM = "ABCDEFGHIJKL";
    p.BattleBGM = "BATTLE";
    e.CurrentBGM = "FIELD";
    e.PreviousBGM = "VILLAGE";
    p.ReturnPoint = {0, 9, 16, "VILLAGE"};
    p.ReturnForbidden = 1;
    p.TeleportPoints[0] = {0, 9, 16, "VILLAGE"};
    p.TeleportPoints[1] = {TestMap, 2, 2, "FIELD"};
    p.TeleportCount = 2;
    p.OrderEntryHidden = 1;
    e.InventoryCount = 3;
    e.Inventory[0] = {5, 3};
    e.Inventory[1] = {9, 99};
    // Item 0 is a real item, so it is the count and not the item number that tells a used pair
    // from an empty one.
    e.Inventory[2] = {0, 1};
    // Switch 7 is the condition of event 2's second page, so it must be on for the page set below
    // to fit the map. Switch 999 and variable 99 are the last ones before the next part of the
    // file begins.
    e.Switches[7] = 1;
    e.Switches[999] = 1;
    e.Variables[0] = 255;
    e.Variables[99] = 3;
    // Event 0 went down the stairs and turned left, event 1 was erased, event 2 swam off on its
    // second page; event 3 has no page.
    Show(0, 0);
    Show(1, 2);
    Show(2, 2);
    TEventSlots& ev = e.Map.Events;
    ev[0].Record->X = 2;
    ev[0].Record->Y = 2;
    e.SetEventDirection(0, 4);
    // State 2 marks an erased event. The file has no byte of its own for this: it is written as 9
    // in the byte that otherwise holds the page.
    ev[1].State = 2;
    ev[2].Page = 1;
    ev[2].Record->X = 8;
    ev[2].Record->Y = 6;
    // The sprite shows left while the facing, locked, is right.
    e.SetPlayerDirection(4, true);
    // The lock has to go on between the two turns. The first turns sprite and facing to the left;
    // the second, made under the lock, changes the facing to right and leaves the sprite as it
    // was. Without this order both would be equal and the two fields of the file could be swapped
    // unnoticed.
    p.FacingLocked = 1;
    e.SetPlayerDirection(2, false);
  }

  // A file that cannot be opened gives an empty result and no error, so a caller that goes on to
  // index into it should first check the write or the size.
  Bytes File(int slot) const {
    std::ifstream in(Writer().PathOf("save" + std::to_string(slot) + ".dat"), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void PutFile(int slot, const Bytes& bytes) const {
    Writer().Write("save" + std::to_string(slot) + ".dat", bytes);
  }
  // Sorted because a directory is listed in no fixed order. Comparing two of these lists shows
  // whether a failed write left a temporary file behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The engine's state in the form a save would give it, taken without touching the disk. Two
  // equal images mean that nothing a save file records has changed; things outside the format,
  // such as which map object is loaded, need a check of their own.
  Bytes Image() const {
    TSaveData save;
    Engine->MakeSaveData(save);
    const auto* p = reinterpret_cast<const uint8_t*>(&save);
    return Bytes(p, p + sizeof save);
  }

  // The program started again on the same game: a new engine, nothing of the old one kept.
  void Restart() {
    // The form owns the engine, and the assignment destroys the old one. The fixture's plain
    // pointer must therefore be set again at once, and references into the old engine that a test
    // took earlier are dangling from here on.
    Form->Engine = std::make_unique<TOrvane2>(*Form);
    Engine = dynamic_cast<TOrvane2*>(Form->Engine.get());
  }
  void LoadSlot(int slot) {
    // The slot number travels in BaseValue, where StartGame picks it up. Unlike a direct
    // ReadSaveFile, this runs the whole start of a game, including music and fade.
    Engine->BaseValue = slot;
    Engine->StartGame();
  }
  // The engine as a game start leaves it before the file is read.
  void Fresh() {
    Engine->ClearGameState();
    Engine->InitNewParty();
  }

  // The key is down for one frame and up for the next, so two presses of the same key in a row are
  // seen as two and not as one long one.
  void Press(TKeyCode key) {
    App.PressKey(key);
    Frame();
    App.ReleaseKey(key);
    Frame();
  }
};

TEST_F(SaveFiles, AGameWrittenAndLoadedIntoAFreshEngineIsTheSameGame) {
  Play();
  // A copy and not a reference, because Restart destroys the engine it comes from.
  const TPlayerData saved = Engine->Player;
  ASSERT_TRUE(Engine->WriteSaveFile(3));
  Restart();
  LoadSlot(3);
  TOrvane2& e = *Engine;
  const TPlayerData& p = e.Player;

  for (int c : {0, 1}) {
    SCOPED_TRACE(c);
    const TCharacterData& a = saved.Characters[static_cast<std::size_t>(c)];
    const TCharacterData& b = p.Characters[static_cast<std::size_t>(c)];
    EXPECT_EQ(b.Level, a.Level);
    EXPECT_EQ(b.Exp, a.Exp);
    EXPECT_EQ(b.HP, a.HP);
    EXPECT_EQ(b.MP, a.MP);
    EXPECT_EQ(b.MaxHP, a.MaxHP);
    EXPECT_EQ(b.MaxMP, a.MaxMP);
    EXPECT_EQ(b.Attack, a.Attack);
    EXPECT_EQ(b.Agility, a.Agility);
    EXPECT_EQ(b.Equipment, a.Equipment);
    for (std::size_t j = 0; j < 30; ++j) {
      // A 255 in the spell list means that the slot has no spell, so what Learned holds there is
      // not compared.
      if (a.SpellList[j] != 255) {
        EXPECT_EQ(b.Learned[j], a.Learned[j]) << j;
      }
    }
    EXPECT_EQ(b.CharaSet, a.CharaSet);
    EXPECT_EQ(b.CharaIndex, a.CharaIndex);
  }
  EXPECT_EQ(p.Characters[0].Level, 7);
  // Sleep and confusion are not kept.
  EXPECT_EQ(p.Characters[0].Status, 0x01 | 0x20);
  EXPECT_EQ(p.Characters[1].Status, 0x40);

  EXPECT_EQ(e.Map.CurrentMap, TestMap);
  EXPECT_EQ(p.Map, TestMap);
  EXPECT_EQ(p.X, 3);
  EXPECT_EQ(p.Y, 3);
  EXPECT_EQ(e.CameraX, 3 * 32 + 16);
  EXPECT_EQ(p.Level, 2);
  EXPECT_EQ(p.Visible, 0);
  EXPECT_EQ(p.Riding, 0);
  EXPECT_EQ(p.FacingLocked, 1);
  EXPECT_EQ(p.Facing, 2);
  // Turns the sprite's row back into a direction: rows 6 and 7 both give 4, left, while Facing is
  // 2, right. The load has to bring back both, not derive one from the other.
  EXPECT_EQ(p.FrameRow / 2 + 1, 4);
  EXPECT_EQ(e.EncounterSum, 17);
  EXPECT_EQ(p.Ship.Map, TestMap);
  EXPECT_EQ(p.Ship.X, 8);
  EXPECT_EQ(p.Ship.Y, 8);
  EXPECT_EQ(p.Ship.CharaSet, 3);
  EXPECT_EQ(p.Ship.CharaIndex, 5);
  EXPECT_EQ(p.Airship.Map, 0);
  EXPECT_EQ(p.Airship.X, 4);
  EXPECT_EQ(p.Airship.Y, 5);
  EXPECT_EQ(p.Airship.CharaSet, 2);
  EXPECT_EQ(p.Airship.CharaIndex, 7);
  EXPECT_EQ(e.ScreenEffect, 4);
  // BGM names keep at most the 9 bytes of their field.
  EXPECT_EQ(p.ShipBGM, "SHIPSONG9");
  EXPECT_EQ(p.AirshipBGM, "ABCDEFGHI");
  EXPECT_EQ(p.BattleBGM, "FIGHT");  // the map's own, as on every map change
  EXPECT_EQ(e.CurrentBGM, "FIELD");
  EXPECT_EQ(e.PreviousBGM, "VILLAGE");
  EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\FIELD");
  EXPECT_EQ(p.PartySize, 2);
  EXPECT_EQ(p.Party, (std::array<uint8_t, 5>{1, 0, 255, 255, 255}));
  EXPECT_EQ(p.Gold, 98765);
  EXPECT_EQ(p.ReturnPoint.Map, 0);
  EXPECT_EQ(p.ReturnPoint.X, 9);
  EXPECT_EQ(p.ReturnPoint.Y, 16);
  EXPECT_EQ(p.ReturnPoint.BGM, "VILLAGE");
  EXPECT_EQ(p.ReturnForbidden, 1);
  // Play sets only the flag for the return point, so a load that mixed up the two flags would fail
  // here.
  EXPECT_EQ(p.TeleportForbidden, 0);
  ASSERT_EQ(p.TeleportCount, 2);
  EXPECT_EQ(p.TeleportPoints[1].Map, TestMap);
  EXPECT_EQ(p.TeleportPoints[1].X, 2);
  EXPECT_EQ(p.TeleportPoints[1].BGM, "FIELD");
  EXPECT_EQ(p.TeleportPoints[2].Map, -1);
  EXPECT_EQ(p.OrderEntryHidden, 1);
  ASSERT_EQ(e.InventoryCount, 3);
  EXPECT_EQ(e.Inventory[0], (std::pair<uint8_t, uint8_t>{5, 3}));
  EXPECT_EQ(e.Inventory[1], (std::pair<uint8_t, uint8_t>{9, 99}));
  EXPECT_EQ(e.Inventory[2], (std::pair<uint8_t, uint8_t>{0, 1}));
  EXPECT_EQ(e.Inventory[3], (std::pair<uint8_t, uint8_t>{255, 0}));
  EXPECT_EQ(e.Switches[7], 1);
  EXPECT_EQ(e.Switches[999], 1);
  EXPECT_EQ(e.Switches[8], 0);
  EXPECT_EQ(e.Variables[0], 255);
  EXPECT_EQ(e.Variables[99], 3);

  const TEventSlots& ev = e.Map.Events;
  EXPECT_EQ(ev[0].Record->X, 2);
  EXPECT_EQ(ev[0].Record->Y, 2);
  EXPECT_EQ(ev[0].Level, 0);  // the stairs keep the floor it stood on
  EXPECT_EQ(ev[0].Facing, 4);
  EXPECT_EQ(ev[0].Page, 0);
  EXPECT_EQ(ev[0].State, 0);
  EXPECT_EQ(ev[1].State, 2);
  EXPECT_EQ(ev[2].Record->X, 8);
  EXPECT_EQ(ev[2].Record->Y, 6);
  // Play does not set Water itself. The saved place (8, 6) lies in the open water that fills
  // columns and rows 6 to 9, and the event has to come back as a swimming one.
  EXPECT_EQ(ev[2].Water, 1);
  EXPECT_EQ(ev[2].Page, 1);
  EXPECT_EQ(ev[3].Page, 255);
  EXPECT_EQ(ev[3].State, 0);

  // The game fades in and the save menu remembers the slot.
  EXPECT_TRUE(Form->OnFadeEnd.Assigned());
  // LastSlot counts from 0, so slot 3 is remembered as 2.
  EXPECT_EQ(e.LastSlot, 2);
  EXPECT_EQ(e.LastSlotColumn, 0);
}

// Checks the bytes themselves, because a round trip would still succeed if writing and reading
// shared the same wrong offset. The characters take 80 bytes each up to 960, switches start at
// 2160, variables of two bytes at 3160, and event records of 18 bytes at 3612; 250 such records
// end exactly at 8112.
TEST_F(SaveFiles, TheImageHoldsEachFieldAtItsOffset) {
  Play();
  ASSERT_TRUE(Engine->WriteSaveFile(5));
  const Bytes b = File(5);
  ASSERT_EQ(b.size(), 8112u);
  const TCharacterData& alto = Engine->Player.Characters[0];
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[1], 1);  // alive
  EXPECT_EQ(b[2], 1);  // poisoned
  // The values are joined with OR so that one check proves the whole run is zero. Two of the
  // states set in memory, sleep and confusion, must leave no trace here.
  EXPECT_EQ(b[3] | b[4] | b[5] | b[6], 0);
  EXPECT_EQ(b[7], 1);  // immobile
  EXPECT_EQ(I32At(b, 8), 1234);
  // The file also holds the experience needed for the next level: at level 7 that is the amount
  // for level 8.
  EXPECT_EQ(I32At(b, 12), ExpForLevel(alto, 8));
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 16)), 5);
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 18)), alto.MaxHP);
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 24)), alto.Attack);
  // Attack is stored twice, bare at 24 and with the equipment's bonus added at 32.
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 32)),
            alto.Attack + Engine->Items[static_cast<std::size_t>(Sword())].AttackBonus);
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 38)), alto.Agility);  // the sword adds no agility
  EXPECT_EQ(b[40], Sword());
  EXPECT_EQ(b[41], 255);
  EXPECT_EQ(b[45], alto.SpellList[0]);
  EXPECT_EQ(b[46], 255);
  EXPECT_EQ(b[80 + 1], 0);  // Mira is dead
  // The spell bytes follow the slots of the spell list: a learned slot holds the spell's number,
  // one not learned holds 255. Mira knows her second spell but not her first, so 255 comes before
  // the number.
  EXPECT_EQ(b[80 + 45], 255);
  EXPECT_EQ(b[80 + 46], Engine->Player.Characters[1].SpellList[1]);
  EXPECT_EQ(U16At(b, 80 + 75), 2u);
  EXPECT_EQ(b[80 + 77], 12);

  EXPECT_EQ(b[960], 0);
  EXPECT_EQ(U16At(b, 961), static_cast<unsigned>(TestMap));
  EXPECT_EQ(b[963] | b[964], 0);
  EXPECT_EQ(b[965], 3);
  EXPECT_EQ(b[966], 3);
  EXPECT_EQ(b[967], 0x00);
  // The file has its own direction codes. The engine's 4, left, is also 4 here, but its 2, right,
  // becomes 6 in the locked facing below.
  EXPECT_EQ(b[968], 4);  // the sprite shows left
  EXPECT_EQ(b[975], 6);  // the locked facing is right
  EXPECT_EQ(b[981], 17);
  EXPECT_EQ(b[983], 1);
  EXPECT_EQ(U16At(b, 984), 3u);
  EXPECT_EQ(b[986], 5);
  EXPECT_EQ(U16At(b, 987), static_cast<unsigned>(TestMap));
  EXPECT_EQ(b[989], 8);
  EXPECT_EQ(U16At(b, 991), 2u);
  EXPECT_EQ(b[997], 5);
  EXPECT_EQ(b[998], 5);
  EXPECT_EQ(TextAt(b, 1009, 9), "SHIPSONG9");  // a full field has no NUL
  EXPECT_EQ(TextAt(b, 1018, 9), "ABCDEFGHI");
  // The length is given because a string built from the literal alone would end at the first NUL
  // and the padding would go unchecked.
  EXPECT_EQ(TextAt(b, 1027, 9), std::string("BATTLE\0\0\0", 9));
  EXPECT_EQ(TextAt(b, 1036, 9), std::string("FIELD\0\0\0\0", 9));
  EXPECT_EQ(TextAt(b, 1045, 9), std::string("VILLAGE\0\0", 9));
  EXPECT_EQ(b[1054], 2);
  EXPECT_EQ(b[1055], 1);
  EXPECT_EQ(b[1056], 0);
  EXPECT_EQ(I32At(b, 1060), 98765);
  EXPECT_EQ(b[1070], 1);
  EXPECT_EQ(b[1075], 9);
  EXPECT_EQ(TextAt(b, 1077, 7), "VILLAGE");
  EXPECT_EQ(b[1086], 0);
  EXPECT_EQ(b[1089], 2);
  // A teleport point takes 16 bytes: the map in two, then x and y, then the name at offset 4. The
  // second point therefore starts at 1106 and its name at 1110.
  EXPECT_EQ(U16At(b, 1090 + 16), static_cast<unsigned>(TestMap));
  EXPECT_EQ(TextAt(b, 1090 + 16 + 4, 5), "FIELD");
  EXPECT_EQ(U16At(b, 1090 + 32), 0u);  // only the points in use are written
  EXPECT_EQ(b[1605], 1);
  EXPECT_EQ(b[1642], 9);
  EXPECT_EQ(b[1643], 99);
  EXPECT_EQ(b[1646] | b[1647], 0);
  EXPECT_EQ(b[2160 + 7], 1);
  EXPECT_EQ(b[2160 + 999], 1);
  EXPECT_EQ(U16At(b, 3160), 255u);
  EXPECT_EQ(U16At(b, 3160 + 198), 3u);
  EXPECT_EQ(U16At(b, 3360), World);
  // The record starts with x, y, the floor code and the facing. Byte 15 holds the page plus one,
  // so page 0 is 1 here and event 2 on page 1 gives 2 further down; 0 is left for an event without
  // an active page.
  const Bytes event0{2, 2, 0x20, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(Bytes(b.begin() + 3612, b.begin() + 3630), event0);
  EXPECT_EQ(b[3612 + 18 + 15], 9);  // erased
  EXPECT_EQ(b[3612 + 36], 8);
  EXPECT_EQ(b[3612 + 36 + 2], 0x00);
  EXPECT_EQ(b[3612 + 36 + 15], 2);
  EXPECT_EQ(b[3612 + 54 + 15], 0);                                               // no active page
  EXPECT_EQ(Bytes(b.begin() + 3612 + 72, b.end()), Bytes(8112 - 3612 - 72, 0));  // no events there
}

// The code follows the floor the player is on, not the tile: the same stairs at (2, 2) give 0x20,
// 0x00 or 0x60 depending on how the player came to stand there.
TEST_F(SaveFiles, TheFloorIsSavedByCodeAndComesBack) {
  struct Case {
    const char* what;
    int x, y, level;
    bool onBridge;
    uint8_t code;
  };
  const Case cases[] = {
      {"upper floor", 3, 3, 2, false, 0x00},
      {"lower floor", 4, 2, 0, false, 0x20},
      {"bridge", 3, 2, 2, true, 0x60},
      {"stairs, lower floor", 2, 2, 0, false, 0x20},
      {"stairs, upper floor", 2, 2, 2, false, 0x00},
      {"stairs from a bridge", 2, 2, 2, true, 0x60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(TestWorld(), c.x, c.y, c.level);
    Engine->Player.OnBridge = c.onBridge ? 1 : 0;
    ASSERT_TRUE(Engine->WriteSaveFile(1));
    EXPECT_EQ(File(1)[967], c.code);
    Fresh();
    // The engine is given the opposite floor and bridge flag before reading, for example 2 - 0 = 2
    // for a player saved on floor 0. A load that ignored the code would leave these values and
    // fail.
    Engine->Player.Level = static_cast<int16_t>(2 - c.level);
    Engine->Player.OnBridge = c.onBridge ? 0 : 1;
    ASSERT_TRUE(Engine->ReadSaveFile(1));
    EXPECT_EQ(Engine->Player.Level, c.level);
    EXPECT_EQ(Engine->Player.OnBridge, c.onBridge ? 1 : 0);
  }
}

TEST_F(SaveFiles, TheShipBeingRiddenComesBackUnderThePlayer) {
  Enter(TestWorld(), 7, 7);
  TPlayerData& p = Engine->Player;
  p.Ship.Map = TestMap;
  p.Ship.X = 7;
  p.Ship.Y = 7;
  // Both songs must be set before boarding, because BoardShip swaps them: "SEA" starts to play and
  // "FIELD" is kept in ShipBGM until the landing.
  Engine->CurrentBGM = "FIELD";
  p.ShipBGM = "SEA";
  Engine->BoardShip();
  ASSERT_EQ(p.Riding, 1);
  ASSERT_TRUE(Engine->WriteSaveFile(2));
  const Bytes b = File(2);
  EXPECT_EQ(b[960], 8);
  // While the ship is being ridden its map is written as -1, which is 0xFFFF in 16 bits. The load
  // has to take the ship's map and place from the player.
  EXPECT_EQ(U16At(b, 987), 0xFFFFu);
  Restart();
  LoadSlot(2);
  const TPlayerData& q = Engine->Player;
  EXPECT_EQ(q.Riding, 1);
  EXPECT_EQ(q.Ship.Map, TestMap);
  EXPECT_EQ(q.Ship.X, 7);
  EXPECT_EQ(q.Ship.Y, 7);
  EXPECT_EQ(q.Level, 0);
  // Aboard, the ship's song plays and the map's waits for the landing.
  EXPECT_EQ(Engine->CurrentBGM, "SEA");
  EXPECT_EQ(q.ShipBGM, "FIELD");
  EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\SEA");
}

TEST_F(SaveFiles, AFileOfTheBuilderLoadsAsItsFieldsSay) {
  Enter(TestWorld(), 3, 3);
  SaveFile s;
  // HP and MP get 0 as their second number here, yet the loaded character must have a MaxHP above
  // 0, the one that belongs to level 5. The maximum is thus worked out from the level and not
  // taken from the file.
  s.Character(0).Level(5).Condition(true, false, false).Exp(300, 0).HP(9, 0).MP(1, 0).Spell(0, 255);
  // The party has one member, so the 7, the 200 and the repeated 0 after it must be ignored and
  // not cause a refusal.
  s.Position(TestMap, 4, 2, 0x20, 3).LockedFacing(0).Party({0, 7, 200, 0, 0}, 1).Gold(-5);
  s.Ship(9, 70, 3, 1, 1)
      .Teleports(1, true)
      .TeleportPoint(0, 0, 9, 16, "VILLAGE")
      .TeleportPoint(1, 5, 5, 5, "X");
  // The count of pairs is taken from the last pair that holds a count.
  s.InventoryPair(0, 4, 2).InventoryPair(1, 6, 1).InventoryPair(2, 0, 0).InventoryPair(3, 8, 0);
  // The byte for switch 4 is set to 7, and the load has to turn it into a plain 1.
  s.Switch(3, true).Image().U8(2160 + 4, 7);
  // Events of another version of the map are not looked at, whatever they hold.
  s.Variable(1, 0x1FF).CheckWord(World + 1).Event(0, 200, 200, 0x40, 1, 3).Image().U8(3612 + 3, 5);
  PutFile(6, s.Image().Bytes());
  Fresh();
  ASSERT_TRUE(Engine->ReadSaveFile(6));
  const TOrvane2& e = *Engine;
  const TPlayerData& p = e.Player;
  const TCharacterData& alto = p.Characters[0];
  EXPECT_EQ(alto.Level, 5);
  TCharacterData expected = alto;
  SetMemberLevel(expected, 5, false);
  EXPECT_EQ(alto.MaxHP, expected.MaxHP);
  EXPECT_GT(alto.MaxHP, 0);
  EXPECT_EQ(alto.Exp, 300);
  EXPECT_EQ(alto.HP, 9);
  EXPECT_EQ(alto.Learned[0], 0);
  EXPECT_EQ(alto.Status, 0);
  EXPECT_EQ(p.X, 4);
  EXPECT_EQ(p.Level, 0);
  EXPECT_EQ(p.Facing, 3);
  EXPECT_EQ(p.FacingLocked, 0);
  // Members behind the party's size are none.
  EXPECT_EQ(p.PartySize, 1);
  EXPECT_EQ(p.Party, (std::array<uint8_t, 5>{0, 255, 255, 255, 255}));
  EXPECT_EQ(p.Gold, -5);
  EXPECT_EQ(p.Ship.CharaSet, 9);
  // The ship's picture number keeps its low six bits: 70 is 64 + 6, so 6 remains.
  EXPECT_EQ(p.Ship.CharaIndex, 70 & 63);
  EXPECT_EQ(p.Ship.Map, 3);
  EXPECT_EQ(p.TeleportForbidden, 1);
  EXPECT_EQ(p.TeleportCount, 1);
  EXPECT_EQ(p.TeleportPoints[1].Map, -1);
  EXPECT_EQ(e.InventoryCount, 2);
  EXPECT_EQ(e.Inventory[1], (std::pair<uint8_t, uint8_t>{6, 1}));
  EXPECT_EQ(e.Inventory[2], (std::pair<uint8_t, uint8_t>{255, 0}));
  EXPECT_EQ(e.Switches[3], 1);
  EXPECT_EQ(e.Switches[4], 1);
  // The file holds 0x1FF in two bytes, and the variable keeps the low byte.
  EXPECT_EQ(e.Variables[1], 0xFF);
  // The map's check word differs: its events stand where the map file puts them.
  EXPECT_EQ(e.Map.Events[0].Record->X, 1);
  EXPECT_EQ(e.Map.Events[0].Record->Y, 1);
}

TEST_F(SaveFiles, AMapEditedSinceTheSaveKeepsItsEventsAndTheRestLoads) {
  Play();
  ASSERT_TRUE(Engine->WriteSaveFile(4));
  // Writes the same map with another check word, as if it had been edited after saving. The new
  // engine must then leave the saved event records alone, so event 0 stands at (1, 1) on the upper
  // floor again instead of on the stairs, while gold and position still load.
  Writer().Write("dat_map\\map" + std::to_string(TestMap) + ".dat", TestWorld(World + 1).Build());
  Restart();
  LoadSlot(4);
  const TOrvane2& e = *Engine;
  EXPECT_EQ(e.Player.Gold, 98765);
  EXPECT_EQ(e.Player.X, 3);
  EXPECT_EQ(e.Map.Events[0].Record->X, 1);
  EXPECT_EQ(e.Map.Events[0].Level, 2);
  EXPECT_EQ(e.Map.Events[1].State, 0);
  EXPECT_EQ(e.Map.Events[2].Record->X, 1);
  EXPECT_EQ(e.Map.Events[2].Water, 0);
}

TEST_F(SaveFiles, AnEmptyInventorySavesNoPairsAndLoadsEmpty) {
  Enter(TestWorld(), 3, 3);
  Engine->InventoryCount = 0;
  ASSERT_TRUE(Engine->WriteSaveFile(8));
  const Bytes b = File(8);
  // 512 bytes are 256 pairs of an item and a count, the whole inventory field.
  EXPECT_EQ(Bytes(b.begin() + 1640, b.begin() + 2152), Bytes(512, 0));
  // Gives the engine an item that the file does not have, so a load that left the old list in
  // place would show.
  Engine->InventoryCount = 1;
  Engine->Inventory[0] = {3, 3};
  ASSERT_TRUE(Engine->ReadSaveFile(8));
  EXPECT_EQ(Engine->InventoryCount, 0);
  EXPECT_EQ(Engine->Inventory[0], (std::pair<uint8_t, uint8_t>{255, 0}));
}

// A good file of the builder, made bad in one place.
struct Damage {
  const char* what;
  // Works on a copy made for this case and may change its length as well as its bytes.
  std::function<void(Bytes&)> apply;
};

// Writes the low byte first, to match U16At: 1000 becomes E8 03.
void Set16(Bytes& b, std::size_t at, unsigned v) {
  b.at(at) = static_cast<uint8_t>(v);
  b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}

TEST_F(SaveFiles, ADamagedFileIsRefusedAndChangesNothing) {
  // Many of the values are the first ones out of range: x = 10 on a map 10 wide, 6 members in a
  // party of five places, member 12 where the numbers end at 11, and a count of 100 where 99 is
  // the most.
  const Damage damages[] = {
      {"no bytes", [](Bytes& b) { b.clear(); }},
      {"8111 bytes", [](Bytes& b) { b.resize(8111); }},
      {"half", [](Bytes& b) { b.resize(4056); }},
      {"8113 bytes", [](Bytes& b) { b.push_back(0); }},
      {"map 1000", [](Bytes& b) { Set16(b, 961, 1000); }},
      {"map -1", [](Bytes& b) { Set16(b, 961, 0xFFFF); }},
      {"a map the game does not have", [](Bytes& b) { Set16(b, 961, TestMap + 1); }},
      {"x outside the map", [](Bytes& b) { b[965] = 10; }},
      {"y outside the map", [](Bytes& b) { b[966] = 255; }},
      {"floor code of stairs", [](Bytes& b) { b[967] = 0x40; }},
      {"floor code 0x10", [](Bytes& b) { b[967] = 0x10; }},
      {"facing code 1", [](Bytes& b) { b[968] = 1; }},
      {"locked facing code 5", [](Bytes& b) { b[975] = 5; }},
      {"party of 6", [](Bytes& b) { b[1054] = 6; }},
      {"member 12", [](Bytes& b) { b[1056] = 12; }},
      {"member twice", [](Bytes& b) { b[1056] = b[1055]; }},
      {"33 teleport points", [](Bytes& b) { b[1089] = 33; }},
      {"a pair of 100", [](Bytes& b) { b[1641] = 100; }},
      {"an empty pair among the carried", [](Bytes& b) { b[1641] = 0; }},
      {"an item in two pairs", [](Bytes& b) { b[1642] = b[1640]; }},
      {"256 pairs", [](Bytes& b) { b[1640 + 510] = 7, b[1641 + 510] = 1; }},
      {"event outside the map", [](Bytes& b) { b[3612] = 10; }},
      {"event floor code", [](Bytes& b) { b[3612 + 2] = 0x40; }},
      {"event facing code", [](Bytes& b) { b[3612 + 3] = 3; }},
  };
  SaveFile good;
  good.Character(0).Level(9).Exp(4000, 0).HP(1, 0);
  good.Position(TestMap, 5, 5, 0x00, 1).Party({0, 1, 255, 255, 255}, 2).Gold(777);
  // The check word must be the map's own. With another one the event records would not be looked
  // at, and the three damaged events in the list would load without complaint.
  good.InventoryPair(0, 4, 2).InventoryPair(1, 6, 1).Switch(1, true).CheckWord(World);
  good.Event(0, 5, 1, 0x00, 2, 1)
      .Event(1, 1, 2, 0x00, 3, 1)
      .Event(2, 1, 3, 0x00, 3, 1)
      .Event(3, 7, 7, 0x00, 3, 0);

  Play();
  const Bytes before = Image();
  // The address of the map object shows that the old map was not even swapped for a new copy of
  // the same one, which the image could not tell.
  const TMapData* map = Engine->Map.MapData.get();
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Starts from the undamaged image each time, so the damages do not add up and a refusal
    // belongs to the one case named in the trace.
    Bytes bytes = good.Image().Bytes();
    d.apply(bytes);
    PutFile(7, bytes);
    EXPECT_FALSE(Engine->ReadSaveFile(7));
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(Engine->Map.MapData.get(), map);
    EXPECT_EQ(Engine->Map.CurrentMap, TestMap);
    EXPECT_EQ(Engine->Player.X, 3);
  }
  // The same file undamaged loads: the checks above had a change to see.
  PutFile(7, good.Image().Bytes());
  ASSERT_TRUE(Engine->ReadSaveFile(7));
  EXPECT_NE(Image(), before);
  EXPECT_EQ(Engine->Player.Gold, 777);
  EXPECT_EQ(Engine->Map.Events[0].Record->X, 5);
}

TEST_F(SaveFiles, ADamagedMapNamedByTheFileIsDamagedGameDataAndNothingHasChanged) {
  Play();
  ASSERT_TRUE(Engine->WriteSaveFile(7));
  Bytes bytes = File(7);
  Set16(bytes, 961, TestMap + 1);
  PutFile(7, bytes);
  Writer().Write("dat_map\\map" + std::to_string(TestMap + 1) + ".dat", Bytes{1, 2, 3});
  // Changed after saving, so the engine and the file differ. If the load had copied anything
  // before the map failed, the gold would be back at 98765.
  Engine->Player.Gold = 3;
  const Bytes before = Image();
  // A map that is there but cannot be read throws, while a map that does not exist made
  // ReadSaveFile return false in the test before.
  EXPECT_THROW(Engine->ReadSaveFile(7), EInvalidGameData);
  EXPECT_EQ(Image(), before);
  EXPECT_EQ(Engine->Map.CurrentMap, TestMap);
}

TEST_F(SaveFiles, NoFileAndNoSlotLoadNothing) {
  Play();
  const Bytes before = Image();
  const std::vector<std::string> entries = Entries();
  EXPECT_FALSE(Engine->ReadSaveFile(1));  // no file yet
  // These lie outside the slot numbers, of which 1 to 8 are used in these tests. The comparison of
  // the folder's entries below shows that the refused writes created no file.
  for (int slot : {0, 9, -1}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(Engine->ReadSaveFile(slot));
    EXPECT_FALSE(Engine->WriteSaveFile(slot));
    EXPECT_FALSE(Engine->SaveExists(slot));
  }
  EXPECT_EQ(Image(), before);
  EXPECT_EQ(Entries(), entries);
}

ssize_t FailingWrite(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}
// Takes half of the bytes on the first call, 4056 of 8112 if the whole image is passed at once,
// and fails when the caller comes back for the rest. The static flag flips with each call, so
// after such a pair it is ready to start again.
ssize_t HalfWrite(int fd, const void* buffer, size_t count) {
  static bool second = false;
  second = !second;
  if (!second) return errno = ENOSPC, -1;
  return ::write(fd, buffer, count / 2);
}
// Fails at the last step, when the new data has already been written under another name. The old
// file must survive, and the temporary one must be gone.
int FailingRename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

TEST_F(SaveFiles, AFailedWriteIsReportedAndLeavesTheOldFile) {
  Play();
  ASSERT_TRUE(Engine->WriteSaveFile(6));
  const Bytes old = File(6);
  const std::vector<std::string> entries = Entries();
  // Makes the new image differ from the old file, so a write that got through in spite of the
  // error would be seen. The good write at the end then has to store this 1.
  Engine->Player.Gold = 1;
  const struct {
    const char* what;
    TMyFileSystemCalls calls;
  } cases[] = {
      {"disk full", {FailingWrite, ::fsync, ::close, ::rename}},
      {"half written", {HalfWrite, ::fsync, ::close, ::rename}},
      {"rename refused", {::write, ::fsync, ::close, FailingRename}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MyFileSystemCalls = c.calls;
    EXPECT_FALSE(Engine->WriteSaveFile(6));
    // The real calls come back inside the loop, since the next case and the last write need them.
    MyFileSystemCalls = {::write, ::fsync, ::close, ::rename};
    EXPECT_EQ(File(6), old);
    EXPECT_EQ(Entries(), entries);
  }
  // A slot whose name is taken by a folder cannot be written either.
  std::filesystem::create_directory(Writer().PathOf("save7.dat"));
  EXPECT_FALSE(Engine->WriteSaveFile(7));
  EXPECT_TRUE(std::filesystem::is_directory(Writer().PathOf("save7.dat")));
  // The next good write replaces the old file.
  ASSERT_TRUE(Engine->WriteSaveFile(6));
  EXPECT_EQ(I32At(File(6), 1060), 1);
}

TEST_F(SaveFiles, InTheAirNothingIsSaved) {
  Play();
  ASSERT_TRUE(Engine->WriteSaveFile(2));
  const Bytes old = File(2);
  // Riding 2 is the airship. Slot 2 already has a file and slot 3 has none, so the test covers
  // both keeping an old file and not creating a new one.
  Engine->Player.Riding = 2;
  EXPECT_FALSE(Engine->WriteSaveFile(2));
  EXPECT_FALSE(Engine->WriteSaveFile(3));
  EXPECT_EQ(File(2), old);
  EXPECT_FALSE(std::filesystem::exists(Writer().PathOf("save3.dat")));
}

TEST_F(SaveFiles, TheTitleMenuLoadsASlotAndADamagedOneLeavesTheTitle) {
  Play();
  ASSERT_TRUE(Engine->WriteSaveFile(1));
  Bytes damaged = File(1);
  // A party size of 9, above the five places a party has, is enough to have the file refused.
  damaged[1054] = 9;
  PutFile(2, damaged);
  Engine->ReturnToTitle();
  Frames(40);
  // Continue, the second slot: refused, the title stays without a map.
  Press(vk::Return);
  Frames(20);
  // This Down and Return choose Continue, and the next pair moves to the second slot and takes it.
  // The later attempt leaves out the second Down and so takes the first slot.
  Press(vk::Down);
  Press(vk::Return);
  Press(vk::Down);
  Press(vk::Return);
  Frames(40);
  // A running game has MapTick as its step, as checked at the end; an empty hook shows that no
  // game was started.
  EXPECT_FALSE(Form->OnStep.Assigned());
  EXPECT_FALSE(Engine->Map.HasMap());
  // Continue, the first slot: the saved game.
  Press(vk::Return);
  Frames(20);
  Press(vk::Down);
  Press(vk::Return);
  Press(vk::Return);
  Frames(60);
  EXPECT_EQ(Form->OnStep, MakeHook<&TOrvane2::MapTick>(Engine));
  EXPECT_EQ(Engine->Map.CurrentMap, TestMap);
  EXPECT_EQ(Engine->Player.Gold, 98765);
  EXPECT_EQ(Engine->Player.X, 3);
  EXPECT_EQ(Engine->Player.Characters[0].Level, 7);
  EXPECT_EQ(Form->CurrentBGM, "\\dat_bgm\\FIELD");
}

}  // namespace
