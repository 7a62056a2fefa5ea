#pragma once
// Changing the map and placing the player: what the engine's ChangeMap and SetPlayerPosition do
// to the map state and the player. The engine hands in references to its own fields and its
// operations that lie outside the map (page refresh, boarding, the debug log).
#include <cstdint>
#include <string>

#include "gen2/TMapState.h"
#include "gen2/TPlayerData.h"
#include "shell/Hooks.h"

struct TFieldLink {
  TMapState& Map;
  TPlayerData& Player;
  int16_t& CameraX;
  int16_t& CameraY;
  uint8_t& AutoStartCheck;
  uint8_t& QueuedStepEvent;
  TNotifyHook RefreshEventPages;
  TNotifyHook BoardShip;
  THook<const std::string&> AddDebugLine;
};

// Loads map n and makes it the player's. A map that cannot be loaded raises EInvalidGameData.
void ChangeMap(TFieldLink& field, int n);
// Puts the player on (x, y) of the current map, boarding the ship that stands there. A position
// outside the map (from a damaged script or save file) raises EInvalidGameData.
void SetPlayerPosition(TFieldLink& field, int x, int y);
