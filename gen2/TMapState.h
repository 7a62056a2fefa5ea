#pragma once
// What the field engine holds of the current map: the map image and the run-time state of its
// events, the chip set's pictures and attributes, the four chara sets its events draw from, and
// the sprites of the party and the vehicles. The engine owns one and hands the game colours of a
// new chip set on through OnGameColours.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gen2/TEventSlot.h"
#include "gen2/TMapData.h"
#include "gen2/TPlayerData.h"
#include "platform/Surface.h"
#include "platform/Types.h"
#include "shell/Hooks.h"

class TMapState {
 public:
  static constexpr int ChipSide = 32;
  static constexpr int ChipSurfaceSide = 512;
  static constexpr int SpriteHeight = 8 * ChipSide;

  // Sprites and surfaces. Chara sets and sprites show colour 0 as transparent.
  std::array<std::unique_ptr<TSurface>, 12> PartySprites;
  std::unique_ptr<TSurface> ShipSprite;
  std::unique_ptr<TSurface> AirshipSprite;
  std::array<std::unique_ptr<TSurface>, 4> CharaSetSurfaces;
  std::unique_ptr<TSurface> ChipSurface;

  // The chip set's tables.
  std::array<uint8_t, 256> ChipAttributes{};
  std::array<uint8_t, 256> EncounterWeights{};
  std::array<uint16_t, 256> BattleBackgrounds{};
  int16_t LoadedChipSet = -1;  // -1 none
  std::array<int16_t, 4> LoadedCharaSets{-1, -1, -1, -1};

  // The current map.
  std::unique_ptr<TMapData> MapData;
  int16_t CurrentMap = -1;  // -1 none
  TEventSlots Events;

  // Receives the 16 colours of a newly loaded chip picture (palette entries 32 to 47).
  THook<const TRGBQuad*> OnGameColours;

  // The start of a game: makes the chip and chara-set surfaces that do not exist yet (they are
  // kept across games) and marks every sheet unloaded, so the first map reads them.
  void PrepareSurfaces();
  // The end of a game: frees the map image and the party sprites.
  void FreeMap();

  // Everything a change to map n needs; the map header's battle BGM becomes the player's.
  void LoadMap(int n, TPlayerData& player);
  void LoadMapFile(int n);
  void LoadChipGraphics(int n);
  void LoadChipAttributes(int n);
  void LoadCharaSet(int slot, int n);

  // A 32x256 sprite of 8 cells: cell d * 2 + f is facing d + 1 in walking frame f, taken from
  // the block of set's sheet whose top-left cell is index. A sheet that cannot be loaded, and
  // cells beyond the sheet, leave the sprite blank.
  void LoadCharaSprite(std::unique_ptr<TSurface>& sprite, int set, int index);
  void LoadMemberSprite(const TPlayerData& player, int c);
  void LoadPartySprites(const TPlayerData& player);
  void LoadShipSprite(const TPlayerData& player);
  void LoadAirshipSprite(const TPlayerData& player);

  // The chip the field shows at (x, y), for any position: a wrap map repeats, beyond the edges
  // of any other map lies its outside chip. 0 without a map.
  uint8_t GetMapChip(int x, int y) const;
  uint8_t ChipAttributeAt(int x, int y) const { return ChipAttributes[GetMapChip(x, y)]; }
  bool HasMap() const { return MapData != nullptr; }
  int MapSize() const { return MapData ? MapData->Size() : 0; }
  bool MapWraps() const { return MapData && MapData->Wraps(); }
  const uint8_t* ScriptBase() const { return MapData ? MapData->ScriptBase() : nullptr; }

  void ResetEventStates();
  void InitEventLayers();
  void UpdateAirshipLayer(TPlayerData& player) const;
};
