/*
 * Switches the current map and places the player on a tile, keeping the ridden vehicle, camera and
 * event state in step. Both functions work through TFieldLink, whose references write straight
 * into the caller's fields. For a move to another map ChangeMap must run first, because
 * SetPlayerPosition checks the coordinates against the loaded map.
 */
#include "gen2/MapChange.h"

#include "gen2/TChipSetData.h"
#include "screen/Helpers.h"
#include "shell/EInvalidGameData.h"
#include "shell/Settings.h"

namespace {

constexpr uint8_t RidingShip = 1;
constexpr uint8_t RidingAirship = 2;
constexpr int16_t LowerLevel = 0;
constexpr int16_t UpperLevel = 2;
constexpr int16_t FlyingLevel = 4;

}  // namespace

void ChangeMap(TFieldLink& field, int n) {
  if (DebugMode == 2) field.AddDebugLine("MAP " + ThreeDigits(n));
  TPlayerData& player = field.Player;
  field.Map.LoadMap(n, player);
  // Set only after loading, so a map that raises leaves the player's map number and the vehicles'
  // unchanged.
  player.Map = static_cast<int16_t>(n);
  if (player.Riding == RidingShip) player.Ship.Map = player.Map;
  if (player.Riding == RidingAirship) player.Airship.Map = player.Map;

  field.Map.ResetEventStates();
  field.RefreshEventPages();
  field.Map.InitEventLayers();
  field.Map.UpdateAirshipLayer(player);

  field.AutoStartCheck = 1;
  player.FrameRow = static_cast<uint8_t>(player.FrameRow & ~1u);
}

void SetPlayerPosition(TFieldLink& field, int x, int y) {
  const TMapState& map = field.Map;
  if (!map.HasMap() || !map.MapData->Inside(x, y)) RaiseInvalidGameData();
  TPlayerData& player = field.Player;
  player.X = static_cast<uint8_t>(x);
  player.Y = static_cast<uint8_t>(y);
  // The camera takes the centre of the 32-pixel tile: x = 3 gives 112.
  field.CameraX = static_cast<int16_t>(x * 32 + 16);
  field.CameraY = static_cast<int16_t>(y * 32 + 16);

  if (player.Riding == 0) {
    const TVehicle& ship = player.Ship;
    // Boarding on arrival needs the same map, tile and level, and a player on foot.
    if (ship.Map == map.CurrentMap && ship.X == x && ship.Y == y && player.Level == ship.Level) {
      field.BoardShip();
    } else {
      switch (map.ChipAttributeAt(x, y) & ChipAttribute::FloorClass) {
        case ChipAttribute::UpperFloor:
          player.Level = UpperLevel;
          player.OnBridge = 0;
          break;
        case ChipAttribute::LowerFloor:
          player.Level = LowerLevel;
          player.OnBridge = 0;
          break;
        case ChipAttribute::Bridge:
          player.Level = UpperLevel;
          player.OnBridge = 1;
          break;
        default:  // stairs keep the floor
          break;
      }
    }
  }

  // Tested separately, not as an else, because BoardShip above may have changed Riding; the ship
  // then shares the player's position and level.
  if (player.Riding == RidingShip) {
    player.Ship.X = player.X;
    player.Ship.Y = player.Y;
    player.Ship.Level = LowerLevel;
    player.Level = LowerLevel;
    player.OnBridge = 0;
  } else if (player.Riding == RidingAirship) {
    player.Airship.X = player.X;
    player.Airship.Y = player.Y;
    player.Airship.Level = FlyingLevel;
  }

  field.QueuedStepEvent = 255;
}
