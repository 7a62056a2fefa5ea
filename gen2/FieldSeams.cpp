// Filled by later changes: the field renderer, the field tick, the event pages, boarding and the
// save files. Until then the field shows its lower chip layer and the party's leader, and
// nothing moves.
#include "gen2/TOrvane2.h"
#include "shell/TGameForm.h"

void TOrvane2::DrawMap() {
  if (!Form.DXDraw) return;
  TSurface& s = Form.DXDraw->Surface();
  s.Fill(0);
  if (!Map.HasMap() || !Map.ChipSurface) return;
  // The player stands in the middle of the picture (320, 200).
  const int left = CameraX - 320, top = CameraY - 200;
  const int firstX = left >= 0 ? left / 32 : -((-left + 31) / 32);
  const int firstY = top >= 0 ? top / 32 : -((-top + 31) / 32);
  for (int cy = firstY; cy * 32 < top + 400; ++cy)
    for (int cx = firstX; cx * 32 < left + 640; ++cx) {
      const uint8_t chip = Map.GetMapChip(cx, cy);
      s.Draw(cx * 32 - left + Form.ShakeX, cy * 32 - top, *Map.ChipSurface,
             Bounds((chip % 16) * 32, (chip / 16) * 32, 32, 32), false);
    }
  const uint8_t leader = Player.PartySize > 0 ? Player.Party[0] : 255;
  if (leader < 12 && Map.PartySprites[leader] && Player.Visible) {
    const int cell = ((Player.Facing >= 1 && Player.Facing <= 4 ? Player.Facing : 3) - 1) * 2;
    s.Draw(304 + Form.ShakeX, 184, *Map.PartySprites[leader], Bounds(0, cell * 32, 32, 32), true);
  }
}

void TOrvane2::MapTick() {
  AnimCounter = (AnimCounter + 1) & 0xFF;
  AutoStartCheck = 0;
}

void TOrvane2::RefreshEventPages() {}

void TOrvane2::BoardShip() {}

bool TOrvane2::ReadSaveFile(int) {
  return false;
}
