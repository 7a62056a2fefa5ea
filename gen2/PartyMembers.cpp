// Who is in the party, in which order, and how each character walks.
#include <algorithm>

#include "gen2/TOrvane2.h"

// Limits the stored size to the places in Party, so loops over the count stay inside the array.
std::size_t TOrvane2::PartyCount() const {
  return std::min<std::size_t>(Player.PartySize, Player.Party.size());
}

bool TOrvane2::IsInParty(int character) {
  if (!Member(character)) return false;
  const auto end = Player.Party.begin() + static_cast<std::ptrdiff_t>(PartyCount());
  return std::find(Player.Party.begin(), end, character) != end;
}

// Refuses an unknown character, a full party and a duplicate.
bool TOrvane2::AddPartyMember(int character) {
  if (!Member(character) || PartyCount() >= Player.Party.size() || IsInParty(character)) return false;
  // The new member goes in at the old count, so this comes before PartySize grows.
  Player.Party[PartyCount()] = static_cast<uint8_t>(character);
  Player.PartySize = static_cast<uint8_t>(PartyCount() + 1);
  Map.LoadMemberSprite(Player, character);
  return true;
}

bool TOrvane2::RemovePartyMember(int character) {
  if (!IsInParty(character)) return false;
  const std::size_t count = PartyCount();
  const auto end = Player.Party.begin() + static_cast<std::ptrdiff_t>(count);
  const auto place = std::find(Player.Party.begin(), end, character);
  // Closes the gap and keeps the order: removing 7 from 4, 7, 9 gives 4, 9, 9, then the last place
  // becomes 255.
  std::copy(place + 1, end, place);
  Player.Party[count - 1] = 255;
  Player.PartySize = static_cast<uint8_t>(count - 1);
  // The sprite stays loaded: the character may come back.
  return true;
}

bool TOrvane2::SetMemberGraphic(int character, int16_t charaSet, uint8_t index) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  c->CharaSet = charaSet;
  c->CharaIndex = index & 63;
  // Only a sprite already loaded is refreshed; otherwise AddPartyMember loads it when the
  // character joins.
  if (Map.PartySprites[static_cast<std::size_t>(character)]) Map.LoadMemberSprite(Player, character);
  return true;
}
