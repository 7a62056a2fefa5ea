// Filled by later changes: the event pages and their starts, the script interpreter, random
// encounters, the battle transition, the field menu and the save files. Until then no event
// starts, no battle comes and the cancel button opens nothing.
#include "gen2/TOrvane2.h"

bool TOrvane2::CheckRandomEncounter() {
  return false;
}
void TOrvane2::StartBattleTransition() {}
void TOrvane2::OpenMainMenu() {}
