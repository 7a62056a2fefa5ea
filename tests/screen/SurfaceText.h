#pragma once
// Pictures of surface regions as text, so a failing pixel test shows what was drawn.
#include <string>
#include <vector>

#include "platform/Surface.h"

// One string a row: '#' where the pixel equals ink, '.' where it equals paper, '?' otherwise.
inline std::vector<std::string> Picture(const TSurface& s, int x, int y, int w, int h, uint8_t ink,
                                        uint8_t paper) {
  std::vector<std::string> rows;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c) {
      const uint8_t p = s.GetPixel(x + c, y + r);
      row += p == ink ? '#' : (p == paper ? '.' : '?');
    }
    rows.push_back(row);
  }
  return rows;
}

inline int CountPixels(const TSurface& s, uint8_t colour) {
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) == colour;
  return n;
}
