/*
 * Opens and closes the drawing device around the client's handlers.
 */
#include "platform/Display.h"

bool TDisplay::Initialize() {
  if (FInitialized) return true;
  if (!OpenDevice()) return false;
  FSurface.SetSize(KWidth, KHeight);
  // Set before the handlers run, or Finalize in the catch would return at once and leave the
  // device open.
  FInitialized = true;
  try {
    if (OnInitialize) OnInitialize();
    if (OnRestoreSurface) OnRestoreSurface();
  } catch (...) {
    Finalize();
    throw;
  }
  return true;
}

void TDisplay::Finalize() {
  if (!FInitialized) return;
  if (OnFinalize) OnFinalize();
  FInitialized = false;
  CloseDevice();
  FSurface.SetSize(0, 0);
}

void THeadlessDisplay::Flip() {
  FShown = Surface();
  FShownPalette = FScreenPalette;
  ++FFlipCount;
}
