// Filled by later changes: the event pages and their starts, the script interpreter and the game
// over. Until then no event starts and a lost game goes straight back to the title.
#include "gen2/TOrvane2.h"

void TOrvane2::RefreshEventPages() {}

int TOrvane2::RunningEventNumber() const {
  return 255;
}

bool TOrvane2::StartEvent(int, int) {
  return false;
}
void TOrvane2::RunEvent() {}
void TOrvane2::GameOver() {
  ReturnToTitle();
}
