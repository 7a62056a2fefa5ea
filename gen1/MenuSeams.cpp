// Screens of the field menu that later changes fill: the member list of the magic and equipment
// screens, and the party reorder. Until then each gives the main menu its input back
// at once, so the menu never hangs.
#include "gen1/TOrvane1.h"

void TOrvane1::ShowPartySelectWindow() {
  ActivateMainMenu();
}

void TOrvane1::StartPartyReorder() {
  ActivateMainMenu();
}
