// Filled by later changes: the field tick, the event pages, boarding and the save files. Until
// then nothing on the field moves.
#include "gen2/TOrvane2.h"

void TOrvane2::MapTick() {
  AnimCounter = (AnimCounter + 1) & 0xFF;
  AutoStartCheck = 0;
}

void TOrvane2::RefreshEventPages() {}

void TOrvane2::BoardShip() {}

bool TOrvane2::ReadSaveFile(int) {
  return false;
}
