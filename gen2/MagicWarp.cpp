// The teleport and return spells: the fade to black, the move to the chosen teleport point or the
// return point with its music, and the fade back in, during which the field stays still.
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

namespace {

constexpr uint8_t ReturnSpell = 5;
constexpr int WarpFadeSpeed = 64;

}  // namespace

void TOrvane2::StartWarpFade() {
  Form.FadeTo(BlackPalette(), WarpFadeSpeed);
  Form.OnFadeEnd = MakeHook<&TOrvane2::WarpToTelepoPos>(this);
}

void TOrvane2::WarpToTelepoPos(bool) {
  CloseMainMenu();
  // Every menu window is gone, but the field waits for the fade in.
  MenuOpen = true;
  const bool toReturnPoint = Magics[static_cast<size_t>(ActionValue & 255)].Kind == ReturnSpell;
  const auto& points = Player.TeleportPoints;
  const TTelepoPos destination =
      toReturnPoint ? Player.ReturnPoint : points[std::min<size_t>(TargetChoice, points.size() - 1)];
  if (destination.Map != Player.Map) ChangeMap(destination.Map);
  SetPlayerPosition(destination.X, destination.Y);
  SetPlayerDirection(3, true);
  Form.FadeTo(Form.BasePalette, WarpFadeSpeed);
  Form.OnFadeEnd = MakeHook<&TOrvane2::WarpDone>(this);
  RefreshEventPages();
  PlayEventBGM(destination.BGM, false);
  PreviousBGM = CurrentBGM;
  CurrentBGM = destination.BGM;
}

void TOrvane2::WarpDone(bool) {
  MenuOpen = false;
}
