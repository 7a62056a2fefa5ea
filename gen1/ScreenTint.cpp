// Screen tints: each tint is a palette effect over the field colours.
#include "gen1/TOrvane1.h"
#include "shell/TGameForm.h"

int TOrvane1::TintEffect(uint8_t tint) {
  // Half toward white, half toward black, red, blue, grey; tint 5 and none change nothing.
  static constexpr uint8_t effects[5] = {0, 1, 2, 6, 8};
  return tint < 5 ? effects[tint] : 255;
}

void TOrvane1::FadeToTint(int32_t speed) {
  TPaletteTable target;
  MakeEffectPalette(TintEffect(Tint), target);
  Form.FadeTo(target, speed);
}
