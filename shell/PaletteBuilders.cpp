/*
 * Computes palette tables with integer arithmetic in 256ths, keeping no state of its own. The
 * builders write or change only the sixteen game colours apart from a base copied or cleared
 * first, and leave showing the result to the form. Effects go entry by entry through one switch,
 * while flashes and tint effects share the same mixing step.
 */
#include "shell/PaletteBuilders.h"

#include <algorithm>

namespace {

// The amount must lie in 0..256 for the sum to fit the byte. With c 100, target 255 and amount 128
// the sum is 45440, which shifts down to 177; amount 0 returns c unchanged.
std::uint8_t Tint(int c, int target, int amount) {
  return static_cast<std::uint8_t>(((256 - amount) * c + amount * target) >> 8);
}

TRGBQuad TintEntry(TRGBQuad e, int r, int g, int b, int amount) {
  return TRGBQuad{Tint(e.Blue, b, amount), Tint(e.Green, g, amount), Tint(e.Red, r, amount), e.Reserved};
}

struct TTint {
  int Red, Green, Blue, Amount;
};

// Effects 0..7 and 10: the target colour and how far each game colour moves toward it.
constexpr TTint KTints[] = {
    {255, 255, 255, 128}, {0, 0, 0, 128},     {255, 0, 0, 128},     {255, 255, 0, 128},
    {0, 240, 0, 128},     {0, 240, 255, 128}, {0, 0, 255, 128},     {255, 0, 255, 128},
    {0, 0, 0, 0},         {0, 0, 0, 0},       {255, 128, 128, 144},
};

// The weighted sum can pass a byte, so it is capped before the final mix: white has sum 765, and
// weight 100 gives 298, cut to 255. Its blue part, weight 60, gives 179 and ends as 186.
std::uint8_t SepiaPart(int c, int weight, int sum) {
  return static_cast<std::uint8_t>((c * 24 + std::min(255, (weight * sum) >> 8) * 232) >> 8);
}

TRGBQuad EffectEntry(int effect, TRGBQuad e) {
  switch (effect) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10: {
      // Rows 8 and 9 only hold their places, so that effect 10 can index the table directly.
      const TTint& t = KTints[effect];
      return TintEntry(e, t.Red, t.Green, t.Blue, t.Amount);
    }
    case 8: {
      const auto grey = static_cast<std::uint8_t>((e.Red + e.Green + e.Blue) / 3);
      return TRGBQuad{grey, grey, grey, e.Reserved};
    }
    case 9: {
      const int s = e.Red + e.Green + e.Blue;
      return TRGBQuad{SepiaPart(e.Blue, 60, s), SepiaPart(e.Green, 100, s), SepiaPart(e.Red, 96, s),
                      e.Reserved};
    }
    case 11:
      return TRGBQuad{static_cast<std::uint8_t>((e.Blue * 216) >> 8),
                      static_cast<std::uint8_t>((e.Green * 112) >> 8),
                      static_cast<std::uint8_t>((e.Red * 120) >> 8), e.Reserved};
    case 240:
      return TRGBQuad{};
    case 241:
      return TRGBQuad{255, 255, 255, 0};
    default:
      return e;
  }
}

}  // namespace

void MakeSolidPalette(TRGBQuad colour, TPaletteTable& palette) {
  palette.fill(TRGBQuad{});
  for (int i = 32; i <= 47; ++i) palette[i] = colour;
}

TPaletteTable BlackPalette() {
  TPaletteTable palette{};
  MakeSolidPalette(TRGBQuad{}, palette);
  return palette;
}

void SetColours32to47(const TRGBQuad* colours, TPaletteTable& palette) {
  for (int i = 0; i < 16; ++i) palette[32 + i] = colours[i];
}

// Each entry is read before it is written, so base and palette may be the same table.
void MakeFlashPalette(TRGBQuad colour, int amount, const TPaletteTable& base, TPaletteTable& palette) {
  palette = base;
  for (int i = 32; i <= 47; ++i)
    palette[i] = TintEntry(base[i], colour.Red, colour.Green, colour.Blue, amount);
}

// Works in place: a second call changes colours that are already changed, so another effect needs
// a fresh copy.
void ApplyPaletteEffect(int effect, TPaletteTable& palette) {
  for (int i = 32; i <= 47; ++i) palette[i] = EffectEntry(effect, palette[i]);
}

// A larger t keeps more of c and shows less background: c 200 over 40 with t 64 gives 80. The
// reserved byte is cleared.
TRGBQuad MixTranslucent(TRGBQuad c, TRGBQuad background, int t) {
  auto mix = [t](int a, int b) { return static_cast<std::uint8_t>((a * t + b * (256 - t)) >> 8); };
  return TRGBQuad{mix(c.Blue, background.Blue), mix(c.Green, background.Green), mix(c.Red, background.Red),
                  0};
}
