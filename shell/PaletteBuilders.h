#pragma once
// Palettes the screens use as fade targets and flash colours. Entries 32..47 are the game colours.
#include <cstdint>

#include "platform/Types.h"

// All black except entries 32..47, which get the colour.
void MakeSolidPalette(TRGBQuad colour, TPaletteTable& palette);

// Every entry black: the target of the fades to black.
TPaletteTable BlackPalette();

// palette[32 + i] := colours[i] for i in 0..15.
void SetColours32to47(const TRGBQuad* colours, TPaletteTable& palette);

// A copy of base whose entries 32..47 are mixed toward the colour by amount/256.
void MakeFlashPalette(TRGBQuad colour, int amount, const TPaletteTable& base, TPaletteTable& palette);

// Changes entries 32..47 of the palette by a palette effect: 0..7 and 10 tints, 8 grey, 9 sepia,
// 11 night, 240 black, 241 white; any other effect leaves the palette unchanged. The engine base
// builds its effect palettes from the form's base palette with this.
void ApplyPaletteEffect(int effect, TPaletteTable& palette);

// The mix of a translucent window's background over colour c, by t/256 (0..255).
TRGBQuad MixTranslucent(TRGBQuad c, TRGBQuad background, int t);
