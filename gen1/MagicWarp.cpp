// The return spell's warp: the fade to black, the move to the return point with that screen's
// events brought back, and the fade in, after which the field takes the input again.
#include "gen1/TOrvane1.h"
#include "shell/EInvalidGameData.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

namespace {
constexpr int KWarpFadeSpeed = 64;
}  // namespace

void TOrvane1::StartWarpFade() {
  Form.FadeTo(BlackPalette(), KWarpFadeSpeed);
  Form.OnFadeEnd = MakeHook<&TOrvane1::WarpToReturnPoint>(this);
}

void TOrvane1::WarpToReturnPoint(bool) {
  // A save file can hold a return point outside the world.
  if (!InWorld(ReturnPos)) RaiseInvalidGameData();
  CloseWindows();
  EngineState = StateField;
  // StartMapPlay looks for the automatic and touch events itself once the fade is over.
  AutoCheckPending = false;
  SetPlayerPosition(ReturnPos);
  RestoreScreenEvents(Screen);
  RefreshEventPages(Screen);
  FadeToTint(KWarpFadeSpeed);
  Form.OnFadeEnd = MakeHook<&TOrvane1::StartMapPlay>(this);
}
