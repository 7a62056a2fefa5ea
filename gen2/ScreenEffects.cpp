// Palette effects of event scripts on the 16 game colours: tints, fades to black or white and
// back, the white flash and the end of a shake. Each leaves the script waiting while it lasts.
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "shell/TGameForm.h"

void TOrvane2::StartScreenEffect(int effect, int speed) {
  TPaletteTable target = Form.BasePalette;
  bool fromEffect = true;
  int divisor = 305;
  if (effect < 240 || effect == 255) {
    divisor = 122;
    ScreenEffect = static_cast<uint8_t>(effect);
    // On a black or white screen a tint is only recorded; coming back shows it.
    if (Tint != 0) {
      const TRGBQuad c = Tint == 1 ? TRGBQuad{} : TRGBQuad{255, 255, 255, 0};
      for (int i = 32; i < 48; ++i) target[static_cast<std::size_t>(i)] = c;
      fromEffect = false;
    }
  } else if (effect == 248 || effect == 249) {
    TPaletteTable shown = Form.ShownPalette();
    const TRGBQuad c = effect == 248 ? TRGBQuad{} : TRGBQuad{255, 255, 255, 0};
    for (int i = 32; i < 48; ++i) shown[static_cast<std::size_t>(i)] = c;
    Form.ShowPalette(shown);
    effect = ScreenEffect;
    Tint = 0;
  }
  const int step = speed == 0 ? 512 : std::max(1, 14336 / (divisor * speed));
  if (fromEffect) {
    MakeEffectPalette(effect, target);
    if (effect == 240) Tint = 1;
    if (effect == 241) Tint = 2;
  }
  Form.FadeTo(target, step);
  EventRun.WaitTime = 512 / step * 28;
}

void TOrvane2::FlashScreen(TRGBQuad colour) {
  TPaletteTable p;
  MakeEffectPalette(ScreenEffect, p);
  auto mix = [](int c, int old) { return static_cast<uint8_t>((c * 176 + old * 80) >> 8); };
  for (int i = 32; i < 48; ++i) {
    TRGBQuad& e = p[static_cast<std::size_t>(i)];
    e = TRGBQuad{mix(colour.Blue, e.Blue), mix(colour.Green, e.Green), mix(colour.Red, e.Red), e.Reserved};
  }
  Form.FadeTo(p, 128);
  Form.OnFadeEnd = MakeHook<&TOrvane2::FlashDone>(this);
  EventRun.WaitState = EventWait::Held;
}

void TOrvane2::FlashDone(bool) {
  EventRun.WaitState = EventWait::Running;
  EventRun.WaitTime = 112;
  TPaletteTable p;
  MakeEffectPalette(ScreenEffect, p);
  Form.FadeTo(p, 128);
}

void TOrvane2::ShakeDone() {
  EventRun.WaitState = EventWait::Running;
}
