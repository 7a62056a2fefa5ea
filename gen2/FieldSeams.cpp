// Filled by later changes: the event pages and their starts, the script interpreter, the events'
// own movement, random encounters, the field menu and the save files. Until then the field's
// events stand still and never start.
#include "gen2/TOrvane2.h"

void TOrvane2::RefreshEventPages() {}

bool TOrvane2::StartEvent(int, int) {
  return false;
}
void TOrvane2::RunEvent() {}
void TOrvane2::MoveEvents() {}
void TOrvane2::UpdateEventSteps() {}
void TOrvane2::AnimateShip() {}
void TOrvane2::AnimateAirship() {}
void TOrvane2::AnimateEvents() {}
int TOrvane2::FindActionEvent() {
  return 255;
}
int TOrvane2::FindTouchEvent() {
  return 255;
}
int TOrvane2::FindStepEvent() {
  return 255;
}
int TOrvane2::FindTileActionEvent() {
  return 255;
}
int TOrvane2::FindAutoEvent(int) {
  return 255;
}
bool TOrvane2::CheckRandomEncounter() {
  return false;
}
void TOrvane2::StartBattleTransition() {}
void TOrvane2::OpenMainMenu() {}

bool TOrvane2::ReadSaveFile(int) {
  return false;
}
