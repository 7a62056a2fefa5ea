// Filled by a later change: palette building, fades, flashes and shakes. Until then a plain
// linear fade over the whole table.
#include "shell/TGameForm.h"

void TGameForm::ApplyPalette() {
  if (!DXDraw) return;
  TPaletteTable p = BasePalette;
  const int f = FadePosition < 0 ? 0 : FadePosition > 512 ? 512 : FadePosition;
  FadePosition = f;
  for (int i = 1; i < 255; ++i) {
    const TRGBQuad& s = FadeSource[i];
    const TRGBQuad& t = FadeTarget[i];
    p[i].Red = static_cast<uint8_t>((s.Red * (512 - f) + t.Red * f) / 512);
    p[i].Green = static_cast<uint8_t>((s.Green * (512 - f) + t.Green * f) / 512);
    p[i].Blue = static_cast<uint8_t>((s.Blue * (512 - f) + t.Blue * f) / 512);
  }
  p[0] = TRGBQuad{};
  p[255] = TRGBQuad{255, 255, 255, 0};
  DXDraw->ColorTable = p;
  DXDraw->UpdatePalette();
}

void TGameForm::SetPalette(const TPaletteTable& palette) {
  BasePalette = palette;
  FadeSource = palette;
  FadeTarget = palette;
  ApplyPalette();
}

void TGameForm::SetGameColours(const TRGBQuad* colours16) {
  for (int i = 0; i < 16; ++i) BasePalette[32 + i] = colours16[i];
}

void TGameForm::SetFadeLevel(int32_t position) {
  FadePosition = position;
  ApplyPalette();
}

void TGameForm::FadeTo(const TPaletteTable& palette, int32_t speed) {
  FadeSource = DXDraw ? DXDraw->ColorTable : BasePalette;
  FadeTarget = palette;
  FadePosition = 0;
  FadeGoal = 512;
  FadeSpeed = speed;
}

void TGameForm::StartFlash(TRGBQuad, uint8_t count) {
  FlashCount = count;
}
void TGameForm::FlashStep() {}
void TGameForm::StartShake(uint8_t count, TNotifyHook callback) {
  ShakeCount = count;
  OnShakeEnd = callback;
}
void TGameForm::ShakeStep() {
  if (ShakeCount > 0 && --ShakeCount == 0) CallOneShot(OnShakeEnd);
}
void TGameForm::ClearBuffers() {
  ClearFlags = {1, 1};
}
