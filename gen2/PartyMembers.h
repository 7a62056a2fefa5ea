#pragma once
// The party as the menus walk it: its size and the character at each party position, never past
// the five places or the twelve characters whatever a save file or event put there.
#include <algorithm>

#include "gen2/TPlayerData.h"

inline int PartyCount(const TPlayerData& p) {
  return std::clamp<int>(p.PartySize, 0, static_cast<int>(p.Party.size()));
}

// Null for a position outside the party or a member byte that names no character.
inline const TCharacterData* PartyMember(const TPlayerData& p, int position) {
  if (position < 0 || position >= PartyCount(p)) return nullptr;
  const unsigned c = p.Party[static_cast<size_t>(position)];
  return c < p.Characters.size() ? &p.Characters[c] : nullptr;
}
inline TCharacterData* PartyMember(TPlayerData& p, int position) {
  return const_cast<TCharacterData*>(PartyMember(static_cast<const TPlayerData&>(p), position));
}
