// The screen palette: built from the base palette, the fade between two tables, the derived window
// colours, flashes and the horizontal shake.
#include <algorithm>

#include "shell/PaletteBuilders.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

TRGBQuad Half(TRGBQuad e) {
  return TRGBQuad{static_cast<uint8_t>(e.Blue >> 1), static_cast<uint8_t>(e.Green >> 1),
                  static_cast<uint8_t>(e.Red >> 1), 0};
}

TRGBQuad Mix(const TRGBQuad& s, const TRGBQuad& t, int f) {
  auto m = [f](int a, int b) { return static_cast<uint8_t>((a * (512 - f) + b * f) / 512); };
  return TRGBQuad{m(s.Blue, t.Blue), m(s.Green, t.Green), m(s.Red, t.Red), s.Reserved};
}

}  // namespace

const TPaletteTable& TGameForm::ShownPalette() const {
  return DXDraw ? DXDraw->ColorTable : BasePalette;
}

void TGameForm::ShowPalette(const TPaletteTable& palette) {
  if (!DXDraw) return;
  DXDraw->ColorTable = palette;
  DXDraw->UpdatePalette();
}

void TGameForm::DeriveWindowColours(TPaletteTable& p) const {
  const int t = WindowTranslucency;
  for (int i = 0; i < 16; ++i) {
    p[48 + i] = BasePalette[32 + i];
    p[16 + i] = Half(p[32 + i]);
    if (t > 0) {
      p[96 + i] = MixTranslucent(p[32 + i], p[32], t);
      p[112 + i] = Half(p[96 + i]);
    }
  }
}

void TGameForm::ApplyPalette() {
  TPaletteTable p = BasePalette;
  p[0] = TRGBQuad{};
  p[255] = TRGBQuad{255, 255, 255, 0};
  if (UseMouse) {
    for (int i = 1; i <= 3; ++i) p[i] = MouseDIB.ColorTable[i];
  }
  FadePosition = std::clamp<int32_t>(FadePosition, 0, 512);
  const int f = FadePosition;
  if (FullPalette) {
    for (int i = 4; i <= 254; ++i) p[i] = Mix(FadeSource[i], FadeTarget[i], f);
  } else {
    for (int i = 12; i <= 15; ++i) p[i] = Mix(FadeSource[i], FadeTarget[i], f);
    for (int i = 32; i <= 47; ++i) p[i] = Mix(FadeSource[i], FadeTarget[i], f);
    DeriveWindowColours(p);
  }
  ShowPalette(p);
}

void TGameForm::SetPalette(const TPaletteTable& palette) {
  const TPaletteTable copy = palette;  // the caller may pass one of the form's own tables
  BasePalette = copy;
  FadePosition = 0;
  FadeGoal = 0;
  FadeSource = copy;
  ApplyPalette();
  if (!FullPalette) FadeSource = ShownPalette();
}

void TGameForm::SetGameColours(const TRGBQuad* colours16) {
  SetColours32to47(colours16, BasePalette);
}

void TGameForm::SetFadeLevel(int32_t position) {
  FadePosition = position;
  ApplyPalette();
}

void TGameForm::FadeTo(const TPaletteTable& palette, int32_t speed) {
  const TPaletteTable copy = palette;
  FadeSource = ShownPalette();
  FadeTarget = copy;
  FadePosition = 0;
  // A speed below 1 would never arrive and its end hook would never run; above 512 adds nothing
  // and could overflow the per-frame step.
  FadeSpeed = std::clamp<int32_t>(speed, 1, 512);
  FadeGoal = 512;
}

void TGameForm::StartFlash(TRGBQuad colour, uint8_t count) {
  SavedPalette = BasePalette;
  BasePalette = ShownPalette();
  // Two frames per flash; a count whose double would wrap the byte keeps the longest even count,
  // so the flash still ends and its end hook still runs.
  FlashCount = static_cast<uint8_t>(std::min(2 * count, 254));
  MakeFlashPalette(colour, 160, BasePalette, FlashPalette);
}

void TGameForm::FlashStep() {
  TPaletteTable p = BasePalette;
  if (FlashCount & 1) {
    for (int i = 32; i <= 47; ++i) p[i] = FlashPalette[i];
  }
  DeriveWindowColours(p);
  ShowPalette(p);
  if (FlashCount == 0) BasePalette = SavedPalette;
}

void TGameForm::StartShake(uint8_t count, TNotifyHook callback) {
  // count + 1 must not wrap to 0, which would leave the shake and its end hook unrun.
  ShakeCount = static_cast<uint8_t>(std::min(count + 1, 255));
  OnShakeEnd = callback;
}

void TGameForm::ShakeStep() {
  if (ShakeCount == 0) return;
  --ShakeCount;
  if (ShakeCount > 0) {
    ShakeX = (ShakeCount & 1) ? 8 : -8;
  } else {
    ShakeX = 0;
    CallOneShot(OnShakeEnd);
  }
}

void TGameForm::ClearBuffers() {
  ClearFlags = {1, 1};
}
