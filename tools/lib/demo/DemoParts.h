#pragma once
// The pieces of the demo game and the numbers they share.
#include "tools/lib/GameWriter.h"
#include "tools/lib/PlanarPicture.h"

namespace Demo {

// Chips of chip set 0.
enum Chip : unsigned {
  Water = 0,
  Shallows = 1,
  DeepWater = 2,
  Foam = 3,
  Grass = 4,
  Path = 5,
  Tree = 6,
  Flowers = 7,
  Sand = 8,
  StoneWall = 9,
  Floor = 10,
  Roof = 11,
  HouseWall = 12,
  Door = 13,
  Mountain = 14,
  CaveFloor = 15,
  CaveWall = 16,
  Counter = 17,
  Bed = 18,
  Table = 19,
  CaveMouth = 20,
  VillageMark = 21,
  Sign = 22,
  Painting = 23,
  ChipCount = 24
};

// Maps.
constexpr unsigned VillageMap = 0;
constexpr unsigned FieldMap = 1;
constexpr unsigned CaveMap = 2;

// Items.
constexpr unsigned Herb = 0;
constexpr unsigned Antidote = 1;
constexpr unsigned MagicWater = 2;
constexpr unsigned WoodenSword = 3;
constexpr unsigned LeatherArmour = 4;
constexpr unsigned WoodenShield = 5;
constexpr unsigned CaveKey = 6;

// Spells.
constexpr unsigned Heal = 0;
constexpr unsigned Fire = 1;

// Enemy groups.
constexpr unsigned Slimes = 0;
constexpr unsigned Bats = 1;
constexpr unsigned Guardian = 2;

// Switches.
constexpr unsigned IntroSeen = 1;
constexpr unsigned MiraJoined = 2;
constexpr unsigned GuardianBeaten = 3;
constexpr unsigned VillageChestOpened = 10;
constexpr unsigned CaveChestOpened = 11;

// Figures of chara set 0 (people) and 1 (things), by their block index.
constexpr unsigned HeroFigure = 0;
constexpr unsigned MiraFigure = 2;
constexpr unsigned ElderFigure = 4;
constexpr unsigned WomanFigure = 6;
constexpr unsigned ShopFigure = 32;
constexpr unsigned InnFigure = 34;
constexpr unsigned ChildFigure = 36;
constexpr unsigned GuardFigure = 38;
constexpr unsigned GolemFigure = 32;  // in chara set 1
constexpr unsigned ShipFigure = 4;    // in chara set 1

// The 16 game colours, as 4-bit levels.
const Colours16& GameColours();

void WriteArt(const GameWriter& game);
void WriteDatabase(const GameWriter& game);
void WriteMaps(const GameWriter& game);
void WriteSound(const GameWriter& game);

}  // namespace Demo
