// The debug menu that the system menu opens, filled by a later change. Until then it hands the
// input straight back to the system menu, so the menu never stops answering.
#include "gen2/TOrvane2.h"
#include "screen/TSelectWindow.h"

void TOrvane2::OpenDebugMenu() {
  if (SystemWindow) SystemWindow->Activate();
}
