#pragma once
// Experience and levels of second-generation characters: the three experience tables, the
// experience a level needs, and a level with the stats it gives.
#include <cstdint>

#include "gen2/TPlayerData.h"

// Entry of table 0, 1 or 2 for a level 1 to 99 (0 outside).
int32_t ExperienceTable(int table, int level);
// Exp(L) = (B x T1[L] + T2[L]) div 100 + A x T0[L] + C in wrapping signed 32-bit arithmetic;
// level 100 gives 10,000,000.
int32_t ExpForLevel(const TCharacterData& c, int level);
// The highest level the character can reach: its MaxLevel, but never beyond 99 nor below 1.
int TopLevel(const TCharacterData& c);
// Sets the level (1 to TopLevel) and the six stats it gives; with learn, the spells of exactly
// that level are learned. HP and MP are left alone.
void SetMemberLevel(TCharacterData& c, int level, bool learn);
