// Screens of the field menu that later changes fill: the item menu. Until then it gives the main
// menu its input back at once, so the menu never hangs.
#include "gen1/TOrvane1.h"

void TOrvane1::OpenItemMenu() {
  ActivateMainMenu();
}
