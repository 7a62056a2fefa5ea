#pragma once
// Readers of the first-generation data files, all in the game folder itself. A required file that
// is missing, or a file whose values would place something outside the world or overrun a table,
// raises EInvalidGameData; the files the kit could do without leave their part empty. A file
// shorter than its records reads as zeros for what is missing; bytes past them are ignored.
#include <cstdint>
#include <string>

#include "gen1/TO1CharacterData.h"
#include "gen1/TO1EventFile.h"
#include "gen1/TO1ItemData.h"
#include "gen1/WorldPosition.h"
#include "platform/Surface.h"
#include "platform/Types.h"

using TO1Colours16 = std::array<TRGBQuad, 16>;
using TO1EnemyData = std::array<uint8_t, 6400>;

// \map00.dat .. \map15.dat; a missing file leaves its block at pattern 0.
void LoadMaps(TO1World& world);
// \player.dat. Start and vehicle positions must lie in the world.
void LoadPlayerData(TO1CharacterDatas& characters, TO1StartData& start);
void LoadItemData(TO1ItemDatas& items);
void LoadMagicData(TO1MagicDatas& magics);
void LoadEnemyData(TO1EnemyData& enemies);
// \ivent00.dat .. \ivent15.dat; a missing file has no events.
void LoadEventFiles(TO1EventFiles& files);
// Indexes one event file image (the file's bytes, without the spare bytes) into events.
void IndexEventFile(std::vector<uint8_t> bytes, TO1EventFile& file);
// \mapchip.dat composed through \mappatn.dat into the 256 patterns (512 x 512, colour key 32).
void LoadMapPatterns(TSurface& patternSurface);
// \palet.dat and \palet2.dat; a missing file leaves its colours as they are.
void LoadPalettes(TO1Colours16& fieldColours, TO1Colours16& spareColours);
// \chr-a.dat and \chr-b.dat (256 x 256, colour key 0); a missing sheet stays empty.
void LoadCharacterSheets(TSurface& sheetA, TSurface& sheetB);
// \chrNN.dat into a 64 x 128 sprite; a missing file leaves the sprite as it was.
bool LoadCharaSprite(TSurface& sprite, uint8_t n);

// 16 colours of 3 bytes red, green, blue, each 0..15, scaled by 17; false when the file cannot
// be opened.
bool LoadPalette16(TO1Colours16& colours, const std::string& fileName);

// A headerless planar picture of equal cells (4 planes each, most significant bit leftmost), cell
// c at column c mod columns and row c div columns. Pixel v becomes v + 32, or keyColour for v = 0
// when keyed. With rows 0 the file's whole cells decide the rows. Cells a short file lacks read
// as colour 0. False when the file cannot be opened or read or the picture would be too large.
bool LoadPlanarCells(TSurface& surface, int cellWidth, int cellHeight, int columns, int rows,
                     const std::string& fileName, bool keyed, uint8_t keyColour);
