#pragma once
// Loaders of the second-generation database in the game folder's dat_rpg. Each raises
// EInvalidGameData when its file cannot be opened. A file shorter than its records gives zero
// bytes for what is missing; a longer one is read as far as the records go.
#include "gen2/TItemData.h"
#include "gen2/TMagicData.h"
#include "gen2/TMapNames.h"
#include "gen2/TMsgDatas.h"
#include "gen2/TPlayerData.h"
#include "gen2/battle/TEnemyData.h"

void LoadWordData(TMsgDatas& terms);
void LoadMagicData(TMagicDatas& magics);
void LoadItemData(TItemDatas& items);
void LoadMapNames(TMapNames& names);
// The enemies and enemy groups of enemy.dat, copied as they are stored.
void LoadEnemyData(TEnemyDatas& enemies, TEnemyGroupDatas& groups);

// Fills the characters' definitions and the start block of player.dat, nothing else. Values that
// would later index a table out of range are made safe here:
// - MaxLevel is kept to 1..99 and the start Level to 1..MaxLevel;
// - CharaIndex of characters and vehicles keeps its low 6 bits (a 64-cell sheet);
// - PartySize is at most 5; party entries of 12 or more and repeated members are dropped, the
//   later members moving up, and the places behind the party hold 255;
// - a start map outside 0..999 cannot be played: EInvalidGameData.
void LoadPlayerData(TPlayerData& player);
