// The field picture: map cells, events, the vehicles and the player, every frame.
#include <algorithm>

#include "gen1/TOrvane1.h"
#include "screen/Blit.h"
#include "shell/TGameForm.h"

namespace {

// The visible part of the field, 608 by 352 pixels or 19 by 11 cells. Every picture below is
// clipped to it.
constexpr TRect KClip{16, 24, 624, 376};
constexpr int KCell = 32;

// Loops because % keeps the sign of a negative value in C++: -1 in a size of 100 must give 99. The
// size has to be positive.
int WrapInto(int v, int size) {
  while (v < 0) v += size;
  while (v >= size) v -= size;
  return v;
}

// Right and bottom lie just outside the cell: column 2, row 1 gives 64, 32, 96, 64.
TRect CellRect(int column, int row) {
  return TRect{column * KCell, row * KCell, column * KCell + KCell, row * KCell + KCell};
}

}  // namespace

void TOrvane1::DrawMap() {
  ClearBackBuffer();
  // Must come before the cells and events, which read the view range. What is drawn later covers
  // what is already there, so the player ends up above the vehicles, events and map.
  UpdateViewRange();
  DrawMapCells();
  DrawEvents();
  DrawShip();
  DrawVehicle2();
  DrawPlayer();
}

void TOrvane1::DrawMapCells() {
  if (!Form.DXDraw) return;
  TSurface& dest = Form.DXDraw->Surface();
  for (int r = ViewTop; r <= ViewBottom; ++r)
    for (int c = ViewLeft; c <= ViewRight; ++c) {
      // Only the lookup wraps round the world. The place on the screen uses the plain column and
      // row, so cells beyond the world's edge join on without a gap.
      const uint8_t pattern =
          PatternAt(*World, MakeWorldPos(WrapInto(c, KWorldWidth), WrapInto(r, KWorldHeight)));
      DrawClipped(PatternSurface, dest, PatternRect(pattern), c * KCell - ScrollX + Form.ShakeX,
                  r * KCell - ScrollY + Form.ShakeY, KClip, false);
    }
}

void TOrvane1::DrawEvents() {
  if (!Form.DXDraw) return;
  TSurface& dest = Form.DXDraw->Surface();
  uint8_t files[4];
  int fileCount = 0;
  // The files are found from the four corners of the view, so four entries are enough. A file
  // already listed is left out, or its events would be drawn twice.
  const int corners[4][2] = {
      {ViewLeft, ViewTop}, {ViewRight, ViewTop}, {ViewLeft, ViewBottom}, {ViewRight, ViewBottom}};
  for (const auto& corner : corners) {
    const uint8_t f =
        EventFileOfXY(MakeWorldPos(WrapInto(corner[0], KWorldWidth), WrapInto(corner[1], KWorldHeight)));
    if (std::find(files, files + fileCount, f) == files + fileCount) files[fileCount++] = f;
  }
  // Two sheets alternate with AnimFrame, so each picture has two frames at the same place.
  const TSurface& sheet = CharaSheets[AnimFrame & 1];
  for (int k = 0; k < fileCount; ++k) {
    const TO1EventFile* file = EventFileAt(files[k]);
    if (!file) continue;
    for (int i = 0; i < file->Count; ++i) {
      const TO1EventEntry& e = file->Events[static_cast<std::size_t>(i)];
      if (e.Page == 0) continue;
      const uint8_t p = file->CurrentHeader(i).Picture();
      // Pictures from 99 up draw nothing, though the event still has its page.
      if (p >= 99) continue;
      const int x = PosX(e.Pos) * KCell + e.OffsetX - ScrollX + Form.ShakeX;
      const int y = PosY(e.Pos) * KCell + e.OffsetY - ScrollY + Form.ShakeY;
      // An event just outside the clip is skipped: at x = -16 its right edge only touches column
      // 16, while at -15 one column of pixels still shows.
      if (x <= KClip.Left - KCell || x >= KClip.Right || y <= KClip.Top - KCell || y >= KClip.Bottom)
        continue;
      // Pictures 64 to 98 are taken from the map patterns. Smaller numbers lie in a sheet of eight
      // columns: 19 is column 3, row 2.
      if (p >= 64) {
        DrawClipped(PatternSurface, dest, PatternRect(EventPicturePattern(p)), x, y, KClip, true);
      } else if (files[k] == EventFile && i == RunningEvent && EventSpriteLoaded && RunningScreen == Screen) {
        // Here the row is the direction and the column the frame, unlike in the common sheets. A
        // direction outside 1 to 4 becomes 3, down, so the row stays within the sprite.
        const int facing = EventFacing >= 1 && EventFacing <= 4 ? EventFacing : 3;
        DrawClipped(EventSprite, dest, CellRect(AnimFrame & 1, facing - 1), x, y, KClip, true);
      } else {
        DrawClipped(sheet, dest, CellRect(p % 8, p / 8), x, y, KClip, true);
      }
    }
  }
}

void TOrvane1::DrawShip() {
  // While Riding is 1 the ship is not drawn at its own position; DrawVehicle2 does the same for 2.
  if (!Form.DXDraw || Riding == 1) return;
  const uint8_t p = StartData.ShipPicture;
  DrawClipped(CharaSheets[AnimFrame & 1], Form.DXDraw->Surface(), CellRect(p % 8, p / 8),
              PosX(ShipPos) * KCell - ScrollX + Form.ShakeX, PosY(ShipPos) * KCell - ScrollY + Form.ShakeY,
              KClip, true);
}

void TOrvane1::DrawVehicle2() {
  if (!Form.DXDraw || Riding == 2) return;
  const uint8_t p = StartData.Vehicle2Picture;
  DrawClipped(CharaSheets[AnimFrame & 1], Form.DXDraw->Surface(), CellRect(p % 8, p / 8),
              PosX(Vehicle2Pos) * KCell - ScrollX + Form.ShakeX,
              PosY(Vehicle2Pos) * KCell - ScrollY + Form.ShakeY, KClip, true);
}

void TOrvane1::DrawPlayer() {
  if (!Form.DXDraw) return;
  // The same guard as for a turned event: the row is the facing less one, so 0 would lie above the
  // sprite.
  const int facing = Facing >= 1 && Facing <= 4 ? Facing : 3;
  // StepX and StepY shift the player from the cell in PlayerPos during a step, as the offsets do
  // for events.
  DrawClipped(PlayerSprite, Form.DXDraw->Surface(), CellRect(AnimFrame & 1, facing - 1),
              PosX(PlayerPos) * KCell + StepX - ScrollX + Form.ShakeX,
              PosY(PlayerPos) * KCell + StepY - ScrollY + Form.ShakeY, KClip, true);
}
