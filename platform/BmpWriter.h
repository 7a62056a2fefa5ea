#pragma once
// Writes an 8-bit Windows bitmap of a surface with its 256-colour table, whole or not at all
// (a temporary file beside the target, then a rename).
#include <string>

#include "platform/Surface.h"
#include "platform/Types.h"

bool WriteBmp8(const std::string& path, const TSurface& picture, const TPaletteTable& palette);

// Writes bytes to path through a temporary file in the same folder, flushed to disk before it is
// renamed over the target. False, with the old file untouched, when any step fails.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);
