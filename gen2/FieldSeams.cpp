// Filled by later changes: the event pages and their starts, the script interpreter, random
// encounters, the battle transition and the save files. Until then no event starts, no battle
// comes and no slot is read or written.
#include "gen2/TOrvane2.h"

void TOrvane2::RefreshEventPages() {}

bool TOrvane2::StartEvent(int, int) {
  return false;
}
void TOrvane2::RunEvent() {}
bool TOrvane2::CheckRandomEncounter() {
  return false;
}
void TOrvane2::StartBattleTransition() {}

bool TOrvane2::ReadSaveFile(int) {
  return false;
}
bool TOrvane2::WriteSaveFile(int) {
  return false;
}
