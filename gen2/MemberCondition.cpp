// HP, MP and statuses of the characters, and the tests that events and menus make on them.
#include "gen2/TOrvane2.h"
#include "screen/Helpers.h"

namespace {

constexpr uint8_t Poisoned = 0x01;
constexpr uint8_t Immobile = 0x20;
constexpr uint8_t Dead = 0x40;

// Leaves the other statuses alone: clearing 0x20 in 0x21 leaves 0x01.
void SetBit(uint8_t& bits, uint8_t bit, bool on) {
  bits = static_cast<uint8_t>(on ? bits | bit : bits & ~bit);
}

}  // namespace

bool TOrvane2::ChangeHP(int character, int32_t delta) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  // At least 1 even for the dead: HP alone neither kills nor revives.
  c->HP = static_cast<int16_t>(AddClamp(c->HP, delta, c->MaxHP, 1));
  return true;
}

// Unlike HP, MP may fall to 0. Here as in the other setters, false means that there is no such
// character, not that nothing changed.
bool TOrvane2::ChangeMP(int character, int32_t delta) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  c->MP = static_cast<int16_t>(AddClamp(c->MP, delta, c->MaxMP, 0));
  return true;
}

bool TOrvane2::SetPoisoned(int character, int32_t on) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  SetBit(c->Status, Poisoned, on != 0);
  return true;
}

bool TOrvane2::SetImmobile(int character, int32_t on) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  SetBit(c->Status, Immobile, on != 0);
  return true;
}

// Zero kills and wipes other statuses, leaving just Dead. Any other value acts only on the dead: a
// living character keeps HP and statuses, yet the result is still true.
bool TOrvane2::KillOrRevive(int character, int32_t hp) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  if (hp == 0) {
    c->HP = 0;
    c->Status = Dead;
  } else if (c->Status & Dead) {
    // A revived character lives: at least 1 HP, whatever the value asked for.
    c->HP = static_cast<int16_t>(AddClamp(0, hp, c->MaxHP, 1));
    c->Status = 0;
  }
  return true;
}

// Also revives, since Status is cleared along with filling HP and MP. The second argument is
// ignored.
bool TOrvane2::RecoverMember(int character, int32_t) {
  TCharacterData* c = Member(character);
  if (!c) return false;
  c->HP = c->MaxHP;
  c->MP = c->MaxMP;
  c->Status = 0;
  return true;
}

bool TOrvane2::IsLevelAtLeast(int character, int32_t n) {
  const TCharacterData* c = Member(character);
  return c && c->Level >= n;
}

bool TOrvane2::IsHPAtLeast(int character, int32_t n) {
  const TCharacterData* c = Member(character);
  if (!c) return false;
  // -1 asks for full HP: 80 of 80 passes, 79 does not.
  return n == -1 ? c->HP == c->MaxHP : c->HP >= n;
}

bool TOrvane2::IsMPAtLeast(int character, int32_t n) {
  const TCharacterData* c = Member(character);
  if (!c) return false;
  return n == -1 ? c->MP == c->MaxMP : c->MP >= n;
}

// One matching bit is enough: mask 0x21 is true for a character who is only poisoned, and mask 0
// is never true.
bool TOrvane2::HasStatus(int character, int32_t mask) {
  const TCharacterData* c = Member(character);
  return c && (c->Status & mask) != 0;
}

// Goes by the status bit, not by HP.
bool TOrvane2::IsDead(int character, int32_t) {
  return HasStatus(character, Dead);
}
