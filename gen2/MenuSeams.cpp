// The screens that the field menu opens and later changes fill: the item menu and field magic.
// Until then each one hands the input straight back to the list it was opened from, so the menu
// never stops answering.
#include "gen2/TOrvane2.h"
#include "screen/TSelectWindow.h"

void TOrvane2::OpenItemMenu() {
  if (MainMenuWindow) MainMenuWindow->Activate();
}

void TOrvane2::ShowFieldMagicList() {
  PlaceMenuPartyStatus();
  if (MainMenuWindow) MainMenuWindow->Activate();
}
