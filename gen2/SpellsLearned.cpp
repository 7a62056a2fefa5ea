// Which of its spells a character has learned. Slot j of SpellList, LearnLevels and Learned
// belong together; spell 255 marks an empty slot and is never learned or known.
#include "gen2/TOrvane2.h"

namespace {

constexpr int NoSpell = 255;

// Sets the learned flag of every slot that holds the spell; true when one did.
bool MarkSpell(TCharacterData* c, int spell, uint8_t learned) {
  if (!c || spell < 0 || spell >= NoSpell) return false;
  bool found = false;
  for (std::size_t i = 0; i < c->SpellList.size(); ++i)
    if (c->SpellList[i] == spell) {
      c->Learned[i] = learned;
      found = true;
    }
  return found;
}

}  // namespace

bool TOrvane2::KnowsSpell(int character, int32_t spell) {
  const TCharacterData* c = Member(character);
  if (!c || spell < 0 || spell >= NoSpell) return false;
  for (std::size_t i = 0; i < c->SpellList.size(); ++i)
    if (c->SpellList[i] == spell && c->Learned[i] != 0) return true;
  return false;
}

bool TOrvane2::LearnSpell(int character, int spell) {
  return MarkSpell(Member(character), spell, 1);
}

bool TOrvane2::ForgetSpell(int character, int spell) {
  return MarkSpell(Member(character), spell, 0);
}
