// The two pictures the form is built with: the window frame pattern with the base palette, and
// the mouse pointer shapes.
#include <cstring>

#include "shell/TGameForm.h"

namespace {

// Colour indexes of one half row (columns 0 to 11) of the frame pattern; the right half mirrors it.
uint8_t PatternPixel(int row, int col) {
  // Folding maps 23 to 0 and 12 to 11, so one quarter describes all four corners. Rows and columns
  // 8 to 15, the middle tile, come out as solid 32, and the edge tiles do not vary along their
  // edge, so they repeat without a seam.
  if (row > 11) row = 23 - row;
  if (col > 11) col = 23 - col;
  switch (row) {
    case 0:
      // Index 0 is the colour key of a window's surface, so these corner pixels let the background
      // show and round the frame.
      return col <= 2 ? 0 : 46;
    case 1:
      return col == 0 ? 0 : col <= 3 ? 46 : 47;
    case 2:
      return col == 0 ? 0 : col == 1 ? 46 : 47;
    case 3:
      return col <= 1 ? 46 : 47;
    case 4:
      return col == 0 ? 46 : col <= 4 ? 47 : 32;
    default:
      // Row 4 carries 47 one column further than the rows here, which rounds the inner corner as
      // well.
      return col == 0 ? 46 : col <= 3 ? 47 : 32;
  }
}

// Pointer shapes, 16 x 16 each: '.' transparent, '#' outline, '+' grey accent, 'o' fill.
const char* const KShapes[6][16] = {
    {"#...............", "##..............", "#o#.............", "#oo#............", "#ooo#...........",
     "#oooo#..........", "#ooooo#.........", "#oooooo#........", "#ooooooo#.......", "#oooooooo#......",
     "#ooooo#####.....", "#oo#oo#.........", "#o#.#oo#........", "##..#o+#........", "#....#o+#.......",
     ".....###........"},
    {"................", ".......#........", "......#o#.......", ".....#ooo#......", "....#ooooo#.....",
     "...#ooooooo#....", "..#ooooooooo#...", ".#####ooo#####..", ".....#ooo#......", ".....#ooo#......",
     ".....#ooo#......", ".....#ooo#......", ".....#ooo#......", ".....#####......", "................",
     "................"},
    {"................", "........#.......", "........##......", "........#o#.....", "........#oo#....",
     "..######+ooo#...", "..#ooooooooo#...", "..#oooooooooo#..", "..#ooooooooo#...", "..######+ooo#...",
     "........#oo#....", "........#o#.....", "........##......", "........#.......", "................",
     "................"},
    {"................", "................", ".....#####......", ".....#ooo#......", ".....#ooo#......",
     ".....#ooo#......", ".....#ooo#......", ".....#ooo#......", ".#####ooo#####..", "..#ooooooooo#...",
     "...#ooooooo#....", "....#ooooo#.....", ".....#ooo#......", "......#o#.......", ".......#........",
     "................"},
    {"................", ".......#........", "......##........", ".....#o#........", "....#oo#........",
     "...#ooo+######..", "..#ooooooooo#...", ".#oooooooooo#...", "..#ooooooooo#...", "...#ooo+######..",
     "....#oo#........", ".....#o#........", "......##........", ".......#........", "................",
     "................"},
    {".......#........", "......#o#.......", ".....#ooo#......", "....#ooooo#.....", "...###ooo###....",
     ".....#ooo#......", ".....#ooo#......", ".....#ooo#......", ".....#ooo#......", ".....#ooo#......",
     "...###ooo###....", "....#ooooo#.....", ".....#ooo#......", "......#o#.......", ".......#........",
     "................"},
};

// The results are indexes into the colour table set in MakeMouseDIB, so the two must change
// together. They also have to fit the 4 bits of a pixel there.
uint8_t ShapeValue(char c) {
  switch (c) {
    case '#':
      return 1;
    case '+':
      return 2;
    case 'o':
      return 3;
    default:
      return 0;
  }
}

}  // namespace

// In the order of the shapes above: the arrow points with its top left pixel, the others with a
// pixel near their centre. DoFrame subtracts the hotspot from the mouse position to place the 16 x
// 16 picture.
const TPoint16 PointerHotspots[6] = {{0, 0}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}};

TDXDIB MakePatternDIB() {
  TDXDIB d;
  // Three by three tiles of 8 pixels, the smallest size DrawFrameCell accepts.
  d.Width = d.Height = 24;
  d.BitCount = 8;
  d.Bits.resize(24 * 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) d.Bits[y * 24 + x] = PatternPixel(y, x);

  TPaletteTable& p = d.ColorTable;
  // Must come before the assignments below; entries that none of them reach, such as 4 to 31 and
  // 48 to 79, keep this default.
  p.fill(TRGBQuad{});
  p[1] = RGB(48, 48, 48);
  p[2] = RGB(160, 160, 160);
  p[3] = RGB(255, 255, 255);
  const uint8_t game[16][3] = {{0, 85, 85},     {0, 136, 0},    {68, 204, 34},   {17, 17, 187},
                               {102, 187, 255}, {221, 0, 0},    {255, 102, 102}, {136, 34, 34},
                               {204, 119, 51},  {255, 187, 85}, {255, 221, 34},  {102, 102, 119},
                               {187, 187, 203}, {17, 102, 255}, {0, 0, 0},       {255, 255, 255}};
  // Fills entries 32 to 47. The frame pattern draws on three of them: 46 is its black outline, 47
  // the white line inside it, and 32 the dark teal interior. Window text uses 47 too, so changing
  // that entry recolours both.
  for (int i = 0; i < 16; ++i) p[32 + i] = RGB(game[i][0], game[i][1], game[i][2]);
  // The cube's formula covers more entries than 80 to 245; only those entries take it.
  for (int b = 0; b < 7; ++b)
    for (int g = 0; g < 7; ++g)
      for (int r = 0; r < 7; ++r)
        if (const int i = 9 + 49 * b + 7 * g + r; i >= 80 && i <= 245)
          p[i] = RGB(static_cast<uint8_t>(63 + 32 * r), static_cast<uint8_t>(63 + 32 * g),
                     static_cast<uint8_t>(63 + 32 * b));
  // The cube ends just before this entry: b = 4, g = 5, r = 5 gives 9 + 196 + 35 + 5 = 245,
  // coloured 223, 223, 191. Without its range test the loop would run on to 9 + 294 + 42 + 6 =
  // 351, past the last palette entry, 255.
  p[246] = RGB(255, 251, 240);
  p[247] = RGB(160, 160, 164);
  p[248] = RGB(128, 128, 128);
  p[249] = RGB(255, 0, 0);
  p[250] = RGB(0, 255, 0);
  p[251] = RGB(255, 255, 0);
  p[252] = RGB(0, 0, 255);
  p[253] = RGB(255, 0, 255);
  p[254] = RGB(0, 255, 255);
  p[255] = RGB(255, 255, 255);
  return d;
}

// Stacks the six shapes in one column, so shape s begins at row 16 * s; DoFrame cuts its source
// rectangle by the same rule.
TDXDIB MakeMouseDIB() {
  TDXDIB d;
  d.Width = 16;
  d.Height = 96;
  d.BitCount = 4;
  // The zero fill matters because the loop below only ORs pixels in.
  d.Bits.assign(static_cast<size_t>(d.RowBytes()) * d.Height, 0);
  for (int s = 0; s < 6; ++s)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint8_t v = ShapeValue(KShapes[s][y][x]);
        // Two neighbouring pixels share a byte: x = 4 and x = 5 both land in byte 2 of their row.
        uint8_t& byte = d.Bits[(s * 16 + y) * d.RowBytes() + x / 2];
        // The left pixel goes into the high half, so "#o" at an even column becomes 1 * 16 + 3 =
        // 19.
        byte |= (x % 2 == 0) ? static_cast<uint8_t>(v << 4) : v;
      }
  d.ColorTable.fill(TRGBQuad{});
  d.ColorTable[1] = RGB(0, 0, 0);
  d.ColorTable[2] = RGB(144, 144, 144);
  d.ColorTable[3] = RGB(255, 255, 255);
  return d;
}
