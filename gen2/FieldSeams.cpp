// Filled by later changes: the event pages and their starts, the script interpreter, random
// encounters and the battle transition. Until then no event starts and no battle comes.
#include "gen2/TOrvane2.h"

void TOrvane2::RefreshEventPages() {}

int TOrvane2::RunningEventNumber() const {
  return 255;
}

bool TOrvane2::StartEvent(int, int) {
  return false;
}
void TOrvane2::RunEvent() {}
bool TOrvane2::CheckRandomEncounter() {
  return false;
}
void TOrvane2::StartBattleTransition() {}
