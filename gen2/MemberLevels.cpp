// Experience and levels of the characters. Every change of a level goes through SetMemberLevel,
// so the stats always belong to the level.
#include <algorithm>

#include "gen2/Experience.h"
#include "gen2/TOrvane2.h"

namespace {

constexpr int32_t MaxExp = 9999999;
constexpr int32_t Unreachable = 10000000;

// Experience plus a change of either sign, kept to 0 to 9,999,999 without overflow.
int32_t ClampedExp(int64_t exp) {
  return static_cast<int32_t>(std::clamp<int64_t>(exp, 0, MaxExp));
}

}  // namespace

TCharacterData* TOrvane2::Member(int character) {
  if (character < 0 || character >= static_cast<int>(Player.Characters.size())) return nullptr;
  return &Player.Characters[static_cast<std::size_t>(character)];
}

const TCharacterData* TOrvane2::Member(int character) const {
  return const_cast<TOrvane2*>(this)->Member(character);
}

int32_t TOrvane2::GetLevelExp(int character, int level) {
  const TCharacterData* c = Member(character);
  if (!c || level < 1 || level > 99) return Unreachable;
  return ExpForLevel(*c, level);
}

bool TOrvane2::SetMemberLevel(int character, int level, int learn) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  ::SetMemberLevel(*c, level, learn != 0);
  return true;
}

bool TOrvane2::AddExp(int character, int32_t n) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  c->Exp = ClampedExp(static_cast<int64_t>(c->Exp) + n);
  while (c->Level < TopLevel(*c)) {
    const int32_t next = ExpForLevel(*c, c->Level + 1);
    if (ExpForLevel(*c, c->Level) >= next || next > c->Exp) break;
    ::SetMemberLevel(*c, c->Level + 1, true);
  }
  return true;
}

bool TOrvane2::SubtractExp(int character, int32_t n) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  c->Exp = ClampedExp(static_cast<int64_t>(c->Exp) - n);
  // HP and MP stay above the new maxima until they next change.
  while (c->Level > 1 && ExpForLevel(*c, c->Level) > c->Exp) ::SetMemberLevel(*c, c->Level - 1, false);
  return true;
}

bool TOrvane2::LevelUp(int character, int32_t n) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  bool gained = false;
  // A step that cannot be taken leaves the character as it was, so every later step fails too.
  for (int32_t i = 0; i < n && c->Level < TopLevel(*c); ++i) {
    const int32_t next = ExpForLevel(*c, c->Level + 1);
    if (next <= ExpForLevel(*c, c->Level)) break;
    c->Exp = next;
    ::SetMemberLevel(*c, c->Level + 1, true);
    gained = true;
  }
  return gained;
}

bool TOrvane2::LevelDown(int character, int32_t n) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  bool lost = false;
  for (int32_t i = 0; i < n && c->Level > 1; ++i) {
    // One below the threshold of the level being left, wrapping as the tables' arithmetic does.
    c->Exp = static_cast<int32_t>(static_cast<uint32_t>(ExpForLevel(*c, c->Level)) - 1u);
    ::SetMemberLevel(*c, c->Level - 1, false);
    c->HP = std::min(c->HP, c->MaxHP);
    c->MP = std::min(c->MP, c->MaxMP);
    lost = true;
  }
  return lost;
}
