#pragma once
// Rectangle copies between 8-bit surfaces.
#include "platform/Surface.h"
#include "platform/Types.h"

// Copies sourceRect of source to (x, y) of dest, cut to clip; keyed leaves out the source's colour
// key. False when nothing is left after clipping or the copy fails (a rectangle reaching outside
// either surface copies nothing).
bool DrawClipped(const TSurface& source, TSurface& dest, TRect sourceRect, int x, int y, const TRect& clip,
                 bool keyed);

// Draws sourceRect of a window surface at (x, y) of dest so that the window background (colour 32)
// tints what lies beneath (dest pixel or 0x60); with keyed, colour 0 leaves dest as it is. The width
// counts in whole groups of 4 pixels; the part off either surface is left out.
void DrawTranslucent(int x, int y, TSurface& dest, const TSurface& source, TRect sourceRect, bool keyed);
