// The way into a battle: a white flash, a shutter wipe that blanks the map picture two rows at a
// time from the top and the bottom, and a fade to black.
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

namespace {

constexpr int WipeLines = 200;
constexpr int WipeLinesPerTick = 8;
constexpr int WipeLeft = 16, WipeRight = 624;  // right exclusive
constexpr uint8_t FlashCount = 3;
constexpr int32_t FadeOutSpeed = 256;

}  // namespace

void TOrvane2::BeginBattleTransition() {
  BattleRequest = 0;
  // The last map frame stays on the back surface for the wipe.
  Form.OnDraw.Clear();
  Form.OnStep.Clear();
  // A battle asked for while the field's input is on must not let the buttons walk the hidden
  // map or open the field menu over the battle; the map gives input back when play resumes.
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  SavedBasePalette = Form.BasePalette;
  Form.StartFlash(RGB(255, 255, 255), FlashCount);
  Form.OnFlashEnd = MakeHook<&TOrvane2::StartShutterWipe>(this);
  KillAll = 0;
}

void TOrvane2::StartShutterWipe(bool) {
  Form.OnDraw = MakeHook<&TOrvane2::DrawShutterWipe>(this);
  Form.OnStep = MakeHook<&TOrvane2::ShutterWipeTick>(this);
  WipeRequested = 0;
  WipeDrawn = 0;
}

void TOrvane2::ShutterWipeTick() {
  if (WipeDrawn < WipeLines) {
    WipeRequested = std::min(WipeRequested + WipeLinesPerTick, WipeLines);
    return;
  }
  SavedDisplayPalette = Form.ShownPalette();
  TPaletteTable black;
  MakeSolidPalette(TRGBQuad{}, black);
  Form.FadeTo(black, FadeOutSpeed);
  Form.OnFadeEnd = MakeHook<&TOrvane2::BattleBegin>(this);
  Form.OnStep.Clear();
  Form.OnDraw.Clear();
}

void TOrvane2::DrawShutterWipe() {
  if (!Form.DXDraw) return;
  TSurface& s = Form.DXDraw->Surface();
  for (int n = std::max(WipeDrawn, 0); n < WipeRequested && n < WipeLines; ++n) {
    s.FillRect(TRect{WipeLeft, 2 * n, WipeRight, 2 * n + 1}, 0);
    s.FillRect(TRect{WipeLeft, 399 - 2 * n, WipeRight, 400 - 2 * n}, 0);
  }
  WipeDrawn = WipeRequested;
}
