#pragma once
// saveN.dat of second-generation games: one fixed image of 8112 bytes, little-endian, every byte
// that no field names written as 0. The records are laid over the image byte for byte.
//
// Facing codes: 8 up, 6 right, 2 down, 4 left, 0 none. Floor codes: 0x00 upper floor, 0x20 lower
// floor, 0x60 on a bridge. Texts are 9-byte fields, NUL-terminated when shorter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "gen2/Directions.h"
#include "gen2/LittleEndian.h"

struct TSaveCharacter {
  uint8_t Level;
  uint8_t Alive;     // 0: dead
  uint8_t Poisoned;  // not 0: poisoned
  uint8_t Unused3[4];
  uint8_t Immobile;  // not 0: immobile
  TLEInt32 Exp;
  TLEInt32 NextExp;  // the experience of the next level; only for other readers of the file
  TLE16 HP;
  TLE16 MaxHP;
  TLE16 MP;
  TLE16 MaxMP;
  TLE16 Stats[4];          // attack, defense, magic, agility
  TLE16 EquippedStats[4];  // the same with the equipment's bonuses
  uint8_t Equipment[5];
  uint8_t Spells[30];  // slot j: the spell when learned, else 255
  TLE16 CharaSet;
  uint8_t CharaIndex;
  uint8_t Unused78[2];
};

struct TSavePlace {
  TLE16 Map;
  uint8_t X;
  uint8_t Y;
  uint8_t BGM[9];
};

struct TSaveTeleport {
  TSavePlace Place;
  uint8_t Unused13[3];
};

// One event of the map the game was saved on; all 0 for a slot without an event.
struct TSaveEvent {
  uint8_t X;
  uint8_t Y;
  uint8_t Floor;
  uint8_t Facing;
  uint8_t Unused4[11];
  uint8_t Page;  // 0 no active page, 1 to 4 the page + 1, above 4 erased
  uint8_t Unused16[2];
};

struct TSaveData {
  TSaveCharacter Characters[12];
  uint8_t Riding;  // 8: on the ship
  TLE16 Map;
  uint8_t Unused963[2];
  uint8_t X;
  uint8_t Y;
  uint8_t Floor;
  uint8_t Facing;  // the direction the sprite shows
  uint8_t Unused969[6];
  uint8_t LockedFacing;  // with the facing locked: the facing itself, else 0
  uint8_t Unused976[5];
  uint8_t EncounterSum;
  uint8_t Unused982;
  uint8_t Hidden;
  TLE16 ShipCharaSet;
  uint8_t ShipCharaIndex;
  TLE16 ShipMap;  // -1 while the player rides it
  uint8_t ShipX;
  uint8_t ShipY;
  TLE16 AirshipCharaSet;
  uint8_t AirshipCharaIndex;
  TLE16 AirshipMap;
  uint8_t AirshipX;
  uint8_t AirshipY;
  uint8_t ScreenEffect;  // the effect + 1; 0 normal colours
  uint8_t Unused999[10];
  uint8_t ShipBGM[9];
  uint8_t AirshipBGM[9];
  uint8_t BattleBGM[9];
  uint8_t CurrentBGM[9];
  uint8_t PreviousBGM[9];
  uint8_t PartySize;
  uint8_t Party[5];
  TLEInt32 Gold;
  uint8_t Unused1064[6];
  uint8_t ReturnForbidden;
  uint8_t Unused1071[2];
  TSavePlace ReturnPoint;
  uint8_t TeleportForbidden;
  uint8_t Unused1087[2];
  uint8_t TeleportCount;
  TSaveTeleport TeleportPoints[32];
  uint8_t Unused1602[3];
  uint8_t OrderEntryHidden;
  uint8_t Unused1606[34];
  uint8_t Inventory[256][2];  // item, count
  uint8_t Unused2152[8];
  uint8_t Switches[1000];
  TLE16 Variables[100];
  TLE16 CheckWord;  // of the map the game was saved on
  uint8_t Unused3362[250];
  TSaveEvent Events[250];
};

static_assert(sizeof(TSaveCharacter) == 80 && alignof(TSaveCharacter) == 1);
static_assert(offsetof(TSaveCharacter, Immobile) == 7 && offsetof(TSaveCharacter, Exp) == 8);
static_assert(offsetof(TSaveCharacter, HP) == 16 && offsetof(TSaveCharacter, EquippedStats) == 32);
static_assert(offsetof(TSaveCharacter, Equipment) == 40 && offsetof(TSaveCharacter, Spells) == 45);
static_assert(offsetof(TSaveCharacter, CharaSet) == 75 && offsetof(TSaveCharacter, CharaIndex) == 77);
static_assert(sizeof(TSavePlace) == 13 && sizeof(TSaveTeleport) == 16 && sizeof(TSaveEvent) == 18);
static_assert(offsetof(TSaveEvent, Page) == 15);
static_assert(offsetof(TSaveData, Riding) == 960 && offsetof(TSaveData, Map) == 961);
static_assert(offsetof(TSaveData, X) == 965 && offsetof(TSaveData, Facing) == 968);
static_assert(offsetof(TSaveData, LockedFacing) == 975 && offsetof(TSaveData, EncounterSum) == 981);
static_assert(offsetof(TSaveData, Hidden) == 983 && offsetof(TSaveData, ShipCharaSet) == 984);
static_assert(offsetof(TSaveData, ShipMap) == 987 && offsetof(TSaveData, ShipY) == 990);
static_assert(offsetof(TSaveData, AirshipCharaSet) == 991 && offsetof(TSaveData, AirshipY) == 997);
static_assert(offsetof(TSaveData, ScreenEffect) == 998 && offsetof(TSaveData, ShipBGM) == 1009);
static_assert(offsetof(TSaveData, PreviousBGM) == 1045 && offsetof(TSaveData, PartySize) == 1054);
static_assert(offsetof(TSaveData, Party) == 1055 && offsetof(TSaveData, Gold) == 1060);
static_assert(offsetof(TSaveData, ReturnForbidden) == 1070 && offsetof(TSaveData, ReturnPoint) == 1073);
static_assert(offsetof(TSaveData, TeleportForbidden) == 1086 && offsetof(TSaveData, TeleportCount) == 1089);
static_assert(offsetof(TSaveData, TeleportPoints) == 1090 && offsetof(TSaveData, OrderEntryHidden) == 1605);
static_assert(offsetof(TSaveData, Inventory) == 1640 && offsetof(TSaveData, Switches) == 2160);
static_assert(offsetof(TSaveData, Variables) == 3160 && offsetof(TSaveData, CheckWord) == 3360);
static_assert(offsetof(TSaveData, Events) == 3612 && sizeof(TSaveData) == 8112);
static_assert(alignof(TSaveData) == 1 && std::is_trivially_copyable_v<TSaveData>);

namespace SaveCodes {

constexpr uint8_t RidingShip = 8;
constexpr uint8_t Erased = 9;

// Direction 1 to 4 as a facing code; 0 for anything else.
constexpr uint8_t FacingCode(int direction) {
  constexpr uint8_t Codes[5] = {0, 8, 6, 2, 4};
  return direction >= 1 && direction <= 4 ? Codes[direction] : 0;
}
// The direction of a facing code: 1 to 4, 0 for the code 0, -1 for a code that means nothing.
constexpr int FacingDirection(uint8_t code) {
  switch (code) {
    case 0:
      return 0;
    case 8:
      return 1;
    case 6:
      return 2;
    case 2:
      return 3;
    case 4:
      return 4;
    default:
      return -1;
  }
}
// Floor codes are the floor classes of chips; stairs stand for no floor of their own.
constexpr bool IsFloorCode(uint8_t code) {
  return code == Field::UpperFloor || code == Field::LowerFloor || code == Field::Bridge;
}

}  // namespace SaveCodes

// Slots 1 to 8 are the files "\save1.dat" to "\save8.dat" of the game folder.
constexpr bool IsSaveSlot(int slot) {
  return slot >= 1 && slot <= 8;
}
inline std::string SaveFileName(int slot) {
  return "\\save" + std::to_string(slot) + ".dat";
}
