/*
 * Draws a greeting and falling snow over the screen on 24 and 25 December and 1 January; on other
 * days Start installs nothing. Start hooks DrawOverlay into the form, and each call then draws the
 * text, may release a flake, and moves and draws those in flight.
 */
#include "shell/TSpecialEffect.h"

#include "platform/Encoding.h"
#include "platform/System.h"
#include "screen/Helpers.h"
#include "screen/TFontDIB.h"
#include "shell/Random.h"
#include "shell/TGameForm.h"

TSpecialEffect::~TSpecialEffect() {
  if (Kind != 0 && Form.OnOverlay == MakeHook<&TSpecialEffect::DrawOverlay>(this)) Form.OnOverlay.Clear();
}

void TSpecialEffect::Start() {
  const TDateTime today = LocalNow();
  if (today.Month == 12 && (today.Day == 24 || today.Day == 25)) Kind = 1;
  if (today.Month == 1 && today.Day == 1) Kind = 2;
  if (Kind == 0) return;
  // A negative Y marks a free slot.
  for (TSnowFlake& f : Flakes) f.Y = -1;
  Form.OnOverlay = MakeHook<&TSpecialEffect::DrawOverlay>(this);
  // Start has to run after BasePalette is filled and before the fade to it, as TGameSelect::Start
  // does.
  Form.BasePalette[15] = RGB(247, 251, 255);
  Form.BasePalette[14] = RGB(128, 216, 240);
  Form.BasePalette[13] = RGB(64, 184, 208);
}

void TSpecialEffect::DrawOverlay() {
  if (!Form.DXDraw) return;
  TSurface& s = Form.DXDraw->Surface();
  if (Form.FontDIB) {
    const std::string& text =
        Kind == 1 ? SJ(u8"Ｍｅｒｒｙ Ｘ’ｍａｓ！") : SJ(u8"Ｈａｐｐｙ Ｎｅｗ Ｙｅａｒ！");
    Form.FontDIB->Slant = true;
    Form.FontDIB->DrawText(s, 9, 377, text, 13);
    Form.FontDIB->DrawText(s, 9, 376, text, 14);
    Form.FontDIB->DrawText(s, 8, 376, text, 15);
    Form.FontDIB->Slant = false;
  }
  // Snow thickens with each call: the odds go from 1 in 2048 at SnowCount 0 to 1 in 7 at 256.
  if (Random(2048 / (SnowCount + 1)) == 0) {
    TSnowFlake& f = Flakes[Random(64)];
    if (f.Y < 0) {
      f.Size = static_cast<int16_t>(Random(2));
      f.Y = 0;
      // Positions are in eighths of a pixel. Flakes only drift left, so some start beyond the
      // right edge to fill that side.
      f.X = static_cast<int16_t>((Random(736) + 4) * 8);
      f.VY = static_cast<int16_t>((Random(64) + 288) / (f.Size + 1));
      f.VX = static_cast<int16_t>((-64 - Random(64)) / (f.Size + 1));
      f.Drift = 0;
    }
  }
  if (SnowCount < 256) ++SnowCount;
  for (TSnowFlake& f : Flakes) {
    if (f.Y < 0) continue;
    const int d = f.Size + 1;
    f.Drift = static_cast<int16_t>(AddClamp(f.Drift, Random(3) - 1, 6, -6));
    if (f.Drift >= 4 || f.VX > -16) f.Drift = static_cast<int16_t>(f.Drift - Random(2));
    if (f.Drift <= -4 || f.VX < -(180 / d)) f.Drift = static_cast<int16_t>(f.Drift + Random(2));
    f.VX = static_cast<int16_t>(AddClamp(f.VX, f.Drift, -12, -(192 / d)));
    f.VY = static_cast<int16_t>(AddClamp(f.VY, Random(5) - 2, 352 / d, 224 / d));
    f.X = static_cast<int16_t>(f.X + f.VX / 16);
    f.Y = static_cast<int16_t>(f.Y + f.VY / 16);
    // The limits 5112 and 3192 are pixels 639 and 399, which keeps a two-by-two flake inside 640
    // by 400.
    if (f.X < -24 || f.Y > 3192) f.Y = -1;
    if (f.Y >= 0 && f.Y < 3192 && f.X >= 0 && f.X < 5112) {
      const int x = f.X / 8, y = f.Y / 8;
      s.SetPixel(x, y, 15);
      if (f.Size == 0) {
        s.SetPixel(x + 1, y, 15);
        s.SetPixel(x, y + 1, 15);
        s.SetPixel(x + 1, y + 1, 15);
      }
    }
  }
}
