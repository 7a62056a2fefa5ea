// The field picture: map chips, vehicles, events and the player drawn in passes, so that the
// lower floor, stairs, the upper floor and the over-layer chips cover one another in that order.
#include <cstdint>

#include "gen2/TOrvane2.h"
#include "screen/Blit.h"
#include "screen/TFontDIB.h"
#include "shell/TGameForm.h"

namespace {

constexpr int Chip = TMapState::ChipSide;
// The field: 19 x 12 chips inside bands of 16 pixels left and right and 8 at the top and bottom.
constexpr TRect FieldRect{16, 8, 624, 392};
constexpr int ShadowGlyph = 53;
constexpr uint8_t ShadowXor = 0x30;  // game colours 32-47 and their half-bright copies 16-31

int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pass a map chip belongs to: over-layer chips last, then stairs, then the rest.
int ChipKey(uint8_t attribute) {
  if (attribute & 0x10) return 4;
  if ((attribute & 0x60) == 0x40) return 2;
  return 0;
}

TRect Cell(int column, int row) {
  return Bounds(column * Chip, row * Chip, Chip, Chip);
}

}  // namespace

void TOrvane2::UpdateViewRange() {
  // The 608x384 field holds 19 x 12 chips around the camera; the picture is 640x400.
  ViewLeft = static_cast<int16_t>(FloorDiv(CameraX - 304, Chip));
  ViewRight = static_cast<int16_t>(FloorDiv(CameraX + 303, Chip));
  ViewTop = static_cast<int16_t>(FloorDiv(CameraY - 192, Chip));
  ViewBottom = static_cast<int16_t>(FloorDiv(CameraY + 191, Chip));
  ViewOriginX = static_cast<int16_t>(CameraX - 320);
  ViewOriginY = static_cast<int16_t>(CameraY - 200);
}

void TOrvane2::DrawMap() {
  UpdateViewRange();
  if (!Form.DXDraw || !Map.HasMap()) return;
  DrawMapLayer(0);
  DrawShip(0);
  DrawAirship(0);
  DrawEvents(0);
  DrawPlayer(0);
  DrawEvents(1);
  DrawMapLayer(2);
  DrawShip(2);
  DrawAirship(2);
  DrawEvents(2);
  DrawPlayer(2);
  DrawEvents(3);
  DrawMapLayer(4);
  DrawAirship(4);
}

void TOrvane2::DrawMapLayer(int pass) {
  if (!Form.DXDraw || !Map.ChipSurface) return;
  TSurface& screen = Form.DXDraw->Surface();
  for (int y = ViewTop; y <= ViewBottom; ++y)
    for (int x = ViewLeft; x <= ViewRight; ++x) {
      // The map state wraps the position or gives the outside chip.
      const uint8_t chip = Map.GetMapChip(x, y);
      if (ChipKey(Map.ChipAttributes[chip]) != pass) continue;
      DrawClipped(*Map.ChipSurface, screen, Cell(chip % 16, chip / 16), x * Chip - ViewOriginX + Form.ShakeX,
                  y * Chip - ViewOriginY + Form.ShakeY, FieldRect, false);
    }
}

namespace {

// Calls draw(screen x, screen y) for each copy of a figure at chip (x, y) that can reach the
// view: on a wrap map the figure repeats one map away in every direction, so it shows across
// the seam.
template <class TDraw>
void ForEachCopy(const TOrvane2& e, int x, int y, int slideX, int slideY, TDraw draw) {
  const int size = e.Map.MapSize();
  const int reach = e.Map.MapWraps() ? 1 : 0;
  for (int j = -reach; j <= reach; ++j)
    for (int i = -reach; i <= reach; ++i) {
      const int cx = x + i * size, cy = y + j * size;
      if (cx < e.ViewLeft - 1 || cx > e.ViewRight + 1 || cy < e.ViewTop - 1 || cy > e.ViewBottom + 1)
        continue;
      draw(cx * Chip - e.ViewOriginX + e.Form.ShakeX + slideX,
           cy * Chip - e.ViewOriginY + e.Form.ShakeY + slideY);
    }
}

}  // namespace

void TOrvane2::DrawEvents(int pass) {
  if (!Form.DXDraw || !Map.HasMap()) return;
  TSurface& screen = Form.DXDraw->Surface();
  const int size = Map.MapSize();
  for (const TEventSlot& slot : Map.Events) {
    const TEventPage* page = slot.ActivePage();
    if (!page || slot.State == 2 || page->HasGraphic == 0) continue;
    if (slot.Level + (page->Passability == 2 ? 1 : 0) != pass) continue;
    const int x = slot.Record->X, y = slot.Record->Y;
    if (x >= size || y >= size) continue;
    const TSurface* sheet = Map.CharaSetSurfaces[slot.Graphic / 64].get();
    if (!sheet) continue;
    const TRect cell = Cell(slot.Graphic % 8, slot.Graphic % 64 / 8);
    ForEachCopy(*this, x, y, slot.SlideX, slot.SlideY,
                [&](int sx, int sy) { DrawClipped(*sheet, screen, cell, sx, sy, FieldRect, true); });
  }
}

void TOrvane2::DrawPlayer(int pass) {
  if (!Form.DXDraw || pass != Player.Level || Player.PartySize == 0 || !Player.Visible || Player.Riding != 0)
    return;
  const uint8_t leader = Player.Party[0];
  if (leader >= Map.PartySprites.size() || !Map.PartySprites[leader]) return;
  TSurface& screen = Form.DXDraw->Surface();
  // He stands at the centre of the field, so only the picture's edges bound him.
  DrawClipped(*Map.PartySprites[leader], screen, Cell(0, Player.FrameRow),
              Player.X * Chip - ViewOriginX + Form.ShakeX + Player.SlideX,
              Player.Y * Chip - ViewOriginY + Form.ShakeY + Player.SlideY, screen.ClientRect(), true);
}

void TOrvane2::DrawShip(int pass) {
  const TVehicle& ship = Player.Ship;
  if (!Form.DXDraw || !Map.HasMap() || !Map.ShipSprite || ship.Map != Map.CurrentMap || ship.Level != pass)
    return;
  if (ship.X >= Map.MapSize() || ship.Y >= Map.MapSize()) return;
  TSurface& screen = Form.DXDraw->Surface();
  const bool riding = Player.Riding == 1;
  const TRect cell = Cell(0, ship.FrameRow);
  ForEachCopy(*this, ship.X, ship.Y, riding ? Player.SlideX : 0, riding ? Player.SlideY : 0,
              [&](int sx, int sy) { DrawClipped(*Map.ShipSprite, screen, cell, sx, sy, FieldRect, true); });
}

void TOrvane2::DrawAirship(int pass) {
  const TVehicle& airship = Player.Airship;
  if (!Form.DXDraw || !Map.HasMap() || !Map.AirshipSprite || airship.Map != Map.CurrentMap ||
      airship.Level != pass)
    return;
  if (airship.X >= Map.MapSize() || airship.Y >= Map.MapSize()) return;
  TSurface& screen = Form.DXDraw->Surface();
  const bool flying = Player.Riding == 2;
  const TRect cell = Cell(0, airship.FrameRow);
  ForEachCopy(*this, airship.X, airship.Y, flying ? Player.SlideX : 0, flying ? Player.SlideY : 0,
              [&](int sx, int sy) {
                if (Player.Altitude > 0) DrawAirshipShadow(sx + 8, sy + 16);
                DrawClipped(*Map.AirshipSprite, screen, cell, sx, sy - Player.Altitude, FieldRect, true);
              });
}

void TOrvane2::DrawAirshipShadow(int x, int y) {
  if (!Form.DXDraw || !Form.FontDIB) return;
  const TFontDIB::TGaijiTable* table = Form.FontDIB->GaijiTable();
  if (!table) return;
  TSurface& screen = Form.DXDraw->Surface();
  // The shadow is XORed into the picture, so it needs the whole 16x16 square on it.
  if (x < 0 || y < 0 || x > screen.Width() - 16 || y > screen.Height() - 16) return;
  const uint8_t* glyph = table->data() + 32 + 32 * ShadowGlyph;
  uint8_t* pixels = screen.Lock();
  if (!pixels) return;
  for (int row = 0; row < 16; ++row) {
    const unsigned bits = static_cast<unsigned>(glyph[row * 2] << 8 | glyph[row * 2 + 1]);
    uint8_t* line = pixels + static_cast<std::ptrdiff_t>(y + row) * screen.Pitch() + x;
    for (int col = 0; col < 16; ++col)
      if (bits & (0x8000u >> col)) line[col] ^= ShadowXor;
  }
  screen.Unlock();
}
