#pragma once
// Phases four samples at a time: the synthesizer's block loops fill their tables with SSE2.
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>

// Four lanes of a phase (or any straight line) after one to four steps.
inline __m128i PhaseLanes(uint32_t start, uint32_t step) {
  return _mm_setr_epi32(static_cast<int32_t>(start + step), static_cast<int32_t>(start + 2 * step),
                        static_cast<int32_t>(start + 3 * step), static_cast<int32_t>(start + 4 * step));
}
#endif
