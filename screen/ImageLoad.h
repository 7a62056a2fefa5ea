#pragma once

// Loaders that put pictures into 8-bit surfaces: Windows bitmaps fitted into palette entries 10..245,
// and the kit's planar 16-colour pictures (palette entries 32..47).

#include <array>
#include <cstdint>
#include <string>

#include "platform/Surface.h"
#include "platform/Types.h"

using TColours16 = std::array<TRGBQuad, 16>;

// A bitmap of 1, 4 or 8 bits per pixel, uncompressed or run-length coded (RLE8, RLE4). False for a
// missing or damaged file or more than 8 bits per pixel; then neither the palette nor the surface
// changes.
bool LoadBitmapToSurface(TSurface& surface, TPaletteTable& palette, const std::string& fileName);

// width and height are one frame's size (width a multiple of 8); frames lie framesPerRow to a row.
// colours16 receives the header colours whenever the file could be opened, also when the result is
// False because no whole frame could be decoded. Bytes a short file lacks read as zero.
bool LoadPlanarImage(TSurface& surface, TColours16& colours16, std::uint16_t width, std::uint16_t height,
                     std::uint16_t framesPerRow, const std::string& fileName, bool eightBitPalette,
                     bool masked, std::uint8_t transparentIndex, std::uint8_t skip);
