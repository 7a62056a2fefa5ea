// The demo's pictures, all drawn here: chips, figures, the title, an event picture, battle
// backgrounds and enemies.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "tools/lib/demo/DemoParts.h"

namespace Demo {
namespace {

// The values are indexes into GameColours, so the two must keep the same order. The title and the
// event picture use another palette and pass plain numbers instead.
enum Colour : uint8_t {
  Black,
  Navy,
  Blue,
  Sky,
  DarkGreen,
  Green,
  LightGreen,
  Brown,
  Sandy,
  DarkGrey,
  Grey,
  White,
  Red,
  Skin,
  Yellow,
  Purple
};

// Black pixels around every drawn shape of a cell, so figures read on any ground.
void Outline(Canvas& c, int x0, int y0, int w, int h) {
  Canvas copy = c;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      // Only clear pixels can turn black, so the outline grows outwards and never eats into a
      // shape.
      if (copy.At(x, y) != Canvas::Clear) continue;
      bool edge = false;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        // The bounds come first, so pixels of a neighbouring cell on the same sheet don't cause an
        // edge here. Black neighbours don't count either, which keeps black details from getting a
        // second rim.
        if (nx >= x0 && ny >= y0 && nx < x0 + w && ny < y0 + h && copy.At(nx, ny) != Canvas::Clear &&
            copy.At(nx, ny) != Black)
          edge = true;
      }
      if (edge) c.Set(x, y, Black);
    }
}

void Grassy(Canvas& c, int x, int y, unsigned seed) {
  c.FillRect(x, y, 32, 32, Green);
  c.Speckle(x, y, 32, 32, LightGreen, seed, 3);
  c.Speckle(x, y, 32, 32, DarkGreen, seed + 7, 2);
}

void Watery(Canvas& c, int x, int y, uint8_t base, uint8_t wave, unsigned seed) {
  c.FillRect(x, y, 32, 32, base);
  // Dashes lie on rows 3, 11, 19 and 27, and the start column moves with the row. With seed 1 they
  // begin at 0 and 16 on row 3 but at 8 and 24 on row 11, so the waves are staggered like bricks.
  for (int row = 3; row < 32; row += 8)
    for (int col = (row * 5 + static_cast<int>(seed)) % 16; col < 32; col += 16)
      c.FillRect(x + col, y + row, 6, 1, wave);
}

void DrawChipAt(Canvas& c, unsigned chip, int x, int y) {
  // Every case paints the full 32x32 ground before its details, so nothing of the earlier cell
  // shows through. A number without a case leaves the cell as it was.
  switch (chip) {
    case Water:
      Watery(c, x, y, Blue, Sky, 1);
      break;
    case Shallows:
      Watery(c, x, y, Sky, Blue, 2);
      break;
    case DeepWater:
      Watery(c, x, y, Navy, Blue, 3);
      break;
    case Foam:
      Watery(c, x, y, Blue, White, 4);
      break;
    case Grass:
      Grassy(c, x, y, 5);
      break;
    case Path:
      c.FillRect(x, y, 32, 32, Sandy);
      c.Speckle(x, y, 32, 32, Brown, 6, 2);
      break;
    case Tree:
      Grassy(c, x, y, 7);
      c.FillRect(x + 13, y + 20, 6, 10, Brown);
      c.FillEllipse(x + 16, y + 13, 12, 11, DarkGreen);
      c.Speckle(x + 8, y + 5, 14, 10, Green, 8, 4);
      break;
    case Flowers:
      Grassy(c, x, y, 9);
      for (int i = 0; i < 6; ++i) {
        // The multipliers scatter the flowers without a random source: flower 3 has offsets 33 %
        // 24 = 9 and 21, so it lands at (13, 25). The largest possible offset is 27, which leaves
        // room for the 3 pixels of a blossom.
        const int fx = x + 4 + (i * 11) % 24, fy = y + 4 + (i * 7) % 24;
        c.FillRect(fx, fy, 3, 3, i % 2 ? Red : Yellow);
        c.Set(fx + 1, fy + 1, White);
      }
      break;
    case Sand:
      c.FillRect(x, y, 32, 32, Sandy);
      c.Speckle(x, y, 32, 32, Yellow, 10, 3);
      break;
    case StoneWall:
      c.FillRect(x, y, 32, 32, Grey);
      for (int row = 0; row < 4; ++row) {
        c.FillRect(x, y + row * 8 + 7, 32, 1, DarkGrey);
        // Odd rows shift their joints by 8 pixels, half a stone. A joint is 7 pixels high because
        // the eighth line of each row is the mortar drawn above.
        for (int col = (row % 2) * 8; col < 32; col += 16) c.FillRect(x + col, y + row * 8, 1, 7, DarkGrey);
      }
      break;
    case Floor:
      c.FillRect(x, y, 32, 32, Sandy);
      for (int row = 7; row < 32; row += 8) c.FillRect(x, y + row, 32, 1, Brown);
      break;
    case Roof:
      c.FillRect(x, y, 32, 32, Red);
      for (int row = 5; row < 32; row += 6) c.FillRect(x, y + row, 32, 1, Purple);
      break;
    case HouseWall:
      c.FillRect(x, y, 32, 32, Sandy);
      c.FillRect(x, y, 32, 3, Brown);
      c.FillRect(x, y + 29, 32, 3, Brown);
      c.FillRect(x + 14, y, 4, 32, Brown);
      break;
    case Door:
      c.FillRect(x, y, 32, 32, Sandy);
      c.FillRect(x + 6, y + 2, 20, 30, Brown);
      c.FrameRect(x + 6, y + 2, 20, 30, Black);
      c.FillRect(x + 21, y + 17, 2, 2, Yellow);
      break;
    case Mountain:
      Grassy(c, x, y, 11);
      for (int row = 0; row < 26; ++row) {
        // Each row widens by one pixel around the middle: row 0 is 4 wide from x + 14, row 25 is
        // 29 wide from x + 2. The first seven rows form the white cap.
        c.FillRect(x + 16 - row / 2 - 2, y + 4 + row, row + 4, 1, row < 7 ? White : Grey);
      }
      c.Line(x + 16, y + 4, x + 4, y + 29, DarkGrey);
      break;
    case CaveFloor:
      c.FillRect(x, y, 32, 32, DarkGrey);
      c.Speckle(x, y, 32, 32, Grey, 12, 2);
      break;
    case CaveWall:
      c.FillRect(x, y, 32, 32, Black);
      c.FillEllipse(x + 9, y + 10, 7, 6, DarkGrey);
      c.FillEllipse(x + 23, y + 22, 8, 7, DarkGrey);
      c.Speckle(x, y, 32, 32, Purple, 13, 1);
      break;
    case Counter:
      c.FillRect(x, y, 32, 32, Sandy);
      c.FillRect(x, y + 8, 32, 18, Brown);
      c.FillRect(x, y + 8, 32, 3, Yellow);
      break;
    case Bed:
      c.FillRect(x, y, 32, 32, Sandy);
      c.FillRect(x + 4, y + 2, 24, 28, White);
      c.FillRect(x + 4, y + 12, 24, 18, Red);
      c.FrameRect(x + 4, y + 2, 24, 28, Brown);
      break;
    case Table:
      c.FillRect(x, y, 32, 32, Sandy);
      c.FillEllipse(x + 16, y + 16, 12, 10, Brown);
      c.FillRect(x + 13, y + 12, 6, 5, White);
      break;
    case CaveMouth:
      c.FillRect(x, y, 32, 32, Green);
      c.FillEllipse(x + 16, y + 18, 14, 13, Grey);
      c.FillEllipse(x + 16, y + 22, 8, 9, Black);
      break;
    case VillageMark:
      Grassy(c, x, y, 14);
      for (int i = 0; i < 2; ++i) {
        const int hx = x + 3 + i * 14, hy = y + 8 + i * 8;
        c.FillRect(hx, hy + 6, 12, 8, Sandy);
        // The gable grows by two pixels a row, from 2 at the ridge to 12 in the last row, which
        // matches the width of the wall below it.
        for (int r = 0; r < 6; ++r) c.FillRect(hx + 5 - r, hy + r, 2 + 2 * r, 1, Red);
        c.FillRect(hx + 5, hy + 10, 3, 4, Brown);
      }
      break;
    case Sign:
      Grassy(c, x, y, 15);
      c.FillRect(x + 15, y + 16, 3, 14, Brown);
      c.FillRect(x + 6, y + 6, 21, 12, Sandy);
      c.FrameRect(x + 6, y + 6, 21, 12, Brown);
      c.FillRect(x + 9, y + 10, 15, 1, Brown);
      c.FillRect(x + 9, y + 13, 10, 1, Brown);
      break;
    case Painting:
      // Uses the wall chip as its ground, so a change to HouseWall shows here too. The recursion
      // is one call deep.
      DrawChipAt(c, HouseWall, x, y);
      c.FillRect(x + 4, y + 5, 24, 20, Yellow);
      c.FillRect(x + 6, y + 7, 20, 16, Sky);
      c.FillRect(x + 6, y + 17, 20, 6, Green);
      c.FillEllipse(x + 16, y + 14, 4, 5, Grey);
      break;
    default:
      break;
  }
}

void DrawChip(Canvas& c, unsigned chip) {
  // Sixteen chips to a row: chip 35 is column 3, row 2, so its corner is (96, 64). The 512x512
  // sheet has room for 256 chips.
  DrawChipAt(c, chip, static_cast<int>(chip % 16) * 32, static_cast<int>(chip / 16) * 32);
}

// Filled by position in WriteCharaSets: three palette indexes, then two flags. Reordering the
// members would still compile but silently change the figures.
struct Look {
  uint8_t Hair;
  uint8_t Clothes;
  uint8_t Legs;
  bool LongHair;
  bool Small;
};

// One walking figure in a 32x32 cell: facing d 0 up, 1 right, 2 down, 3 left; frame f 0 or 1.
void DrawFigure(Canvas& c, int x, int y, const Look& look, int d, int f) {
  const int top = look.Small ? 6 : 2;
  const int cx = x + 16;
  // Legs, stepping in turn.
  const int lift = f ? 2 : 0;
  // Seen from the front or back, one leg gains what the other loses: 7 and 5 pixels in frame 0, 5
  // and 7 in frame 1.
  if (d == 0 || d == 2) {
    c.FillRect(cx - 5, y + top + 22, 4, 7 - lift, look.Legs);
    c.FillRect(cx + 1, y + top + 22, 4, 5 + lift, look.Legs);
  } else {
    const int s = d == 1 ? 1 : -1;
    // Seen from the side, the legs move apart along the walking direction instead: 3 pixels either
    // way from the middle in frame 1, 1 pixel in frame 0. The sign s mirrors this for facing left.
    c.FillRect(cx - 2 + s * (f ? 3 : -1), y + top + 22, 4, 6, look.Legs);
    c.FillRect(cx - 2 - s * (f ? 3 : -1), y + top + 22, 4, 5, look.Legs);
  }
  // Body and arms.
  c.FillRect(cx - 6, y + top + 12, 12, 11, look.Clothes);
  if (d == 0 || d == 2) {
    c.FillRect(cx - 9, y + top + 13, 3, 8 - lift, look.Clothes);
    c.FillRect(cx + 6, y + top + 13, 3, 6 + lift, look.Clothes);
    // A hand starts one pixel above the end of its sleeve and moves by the same lift, so no gap
    // opens between them in either frame.
    c.FillRect(cx - 9, y + top + 20 - lift, 3, 2, Skin);
    c.FillRect(cx + 6, y + top + 18 + lift, 3, 2, Skin);
  } else {
    const int s = d == 1 ? 1 : -1;
    c.FillRect(cx - 1 + s * (f ? 2 : 0), y + top + 13, 3, 7, look.Clothes);
    c.FillRect(cx - 1 + s * (f ? 2 : 0), y + top + 19, 3, 2, Skin);
  }
  c.FillRect(cx - 6, y + top + 20, 12, 1, Black);
  // Head.
  c.FillEllipse(cx, y + top + 6, 6, 6, Skin);
  if (d == 0) {
    // From behind, the hair covers the same ellipse as the head, so no face is left and no eyes
    // are drawn.
    c.FillEllipse(cx, y + top + 6, 6, 6, look.Hair);
  } else {
    c.FillRect(cx - 6, y + top, 13, 4, look.Hair);
    c.FillEllipse(cx, y + top + 1, 6, 3, look.Hair);
    if (d == 2) {
      c.Set(cx - 3, y + top + 7, Black);
      c.Set(cx + 2, y + top + 7, Black);
    } else {
      const int s = d == 1 ? 1 : -1;
      c.Set(cx + 3 * s, y + top + 7, Black);
      // The extra hair goes to the back of the head: the left side when facing right, the right
      // side when facing left.
      c.FillRect(d == 1 ? cx - 6 : cx + 3, y + top + 3, 4, 5, look.Hair);
    }
  }
  if (look.LongHair && d != 2) c.FillRect(cx - 6, y + top + 6, 13, 7, look.Hair);
  if (look.LongHair && d == 2) {
    // From the front, long hair is two narrow strands beside the face; the solid block used for
    // the other directions would cover the eyes.
    c.FillRect(cx - 7, y + top + 3, 2, 10, look.Hair);
    c.FillRect(cx + 5, y + top + 3, 2, 10, look.Hair);
  }
  // Has to come last, as it traces whatever has been drawn. It also relies on the rest of the cell
  // still being clear.
  Outline(c, x, y, 32, 32);
}

void DrawFigureBlock(Canvas& sheet, unsigned index, const Look& look) {
  // The index counts 32x32 cells, eight to a row, and names the top left cell of a block two wide
  // and four high. Index 10 starts at column 2, row 1; the facing picks the row and the frame the
  // column.
  const int column = static_cast<int>(index % 8), row = static_cast<int>(index / 8);
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 2; ++f) DrawFigure(sheet, (column + f) * 32, (row + d) * 32, look, d, f);
}

void DrawChest(Canvas& c, int x, int y, bool open) {
  c.FillRect(x + 5, y + 12, 22, 16, Brown);
  c.FillRect(x + 5, y + 19, 22, 2, Yellow);
  if (open) {
    c.FillRect(x + 5, y + 6, 22, 6, Purple);
    c.FillRect(x + 7, y + 12, 18, 4, Black);
  } else {
    c.FillRect(x + 5, y + 8, 22, 5, Brown);
    c.FillRect(x + 14, y + 17, 4, 5, Yellow);
  }
  Outline(c, x, y, 32, 32);
}

void DrawShip(Canvas& c, int x, int y, int d, int f) {
  // The second frame is the same ship one pixel lower, so hull, mast and sail must all add bob or
  // they would come apart.
  const int bob = f;
  if (d == 0 || d == 2) {
    c.FillEllipse(x + 16, y + 22 + bob, 9, 8, Brown);
    c.FillRect(x + 15, y + 4 + bob, 2, 16, Brown);
    c.FillRect(x + 8, y + 6 + bob, 16, 10, White);
  } else {
    c.FillEllipse(x + 16, y + 24 + bob, 14, 5, Brown);
    c.FillRect(x + 15, y + 3 + bob, 2, 18, Brown);
    // In side view the sail hangs on the side the ship is heading to, right of the mast for 1 and
    // left of it for 3.
    c.FillRect(d == 1 ? x + 17 : x + 5, y + 5 + bob, 10, 12, White);
  }
  Outline(c, x, y, 32, 32);
}

void DrawGolem(Canvas& c, int x, int y, int d, int f) {
  c.FillRect(x + 6, y + 10, 20, 16, Grey);
  c.FillRect(x + 9, y + 2, 14, 9, Grey);
  // Both feet move outwards by one pixel in frame 1, in contrast to the alternating legs of
  // DrawFigure.
  c.FillRect(x + 7 - f, y + 24, 6, 7, DarkGrey);
  c.FillRect(x + 19 + f, y + 24, 6, 7, DarkGrey);
  c.FillRect(x + 2, y + 11, 4, 12, DarkGrey);
  c.FillRect(x + 26, y + 11, 4, 12, DarkGrey);
  if (d != 0) {
    // One eye for a side view, a second one added below for the front, none from behind.
    c.FillRect(d == 3 ? x + 10 : x + 13, y + 5, 3, 2, Red);
    if (d == 2) c.FillRect(x + 18, y + 5, 3, 2, Red);
  }
  // The area stays inside the body rectangle, so no dots fall on clear pixels, where Outline would
  // give each of them a black rim.
  c.Speckle(x + 6, y + 10, 20, 14, DarkGrey, 30, 2);
  Outline(c, x, y, 32, 32);
}

void WriteChips(const GameWriter& game) {
  // The sheet starts black rather than clear, so chip numbers that DrawChipAt has no case for come
  // out as plain black cells.
  Canvas sheet(512, 512, Black);
  for (unsigned chip = 0; chip < ChipCount; ++chip) DrawChip(sheet, chip);
  // Chips 192 on are composed by the player from quarters of chips 0 to 3.
  game.Write("ecd_mcp\\mcp000.ecd", EncodePlanar(sheet, PlanarLayout{32, 32, true}, GameColours()));
}

void WriteCharaSets(const GameWriter& game) {
  Canvas people(256, 256);
  DrawFigureBlock(people, HeroFigure, {Brown, Blue, Navy, false, false});
  DrawFigureBlock(people, MiraFigure, {Yellow, Purple, Purple, true, false});
  DrawFigureBlock(people, ElderFigure, {White, Grey, DarkGrey, false, false});
  DrawFigureBlock(people, WomanFigure, {Brown, Red, Red, true, false});
  DrawFigureBlock(people, ShopFigure, {Black, Green, Brown, false, false});
  DrawFigureBlock(people, InnFigure, {Red, Yellow, Brown, true, false});
  DrawFigureBlock(people, ChildFigure, {Yellow, Sky, Blue, false, true});
  DrawFigureBlock(people, GuardFigure, {DarkGrey, Grey, DarkGrey, false, false});
  game.Write("ecd_chr\\chr000.ecd", EncodePlanar(people, PlanarLayout{32, 32, true}, GameColours()));

  Canvas things(256, 256);
  DrawChest(things, 0, 0, false);
  DrawChest(things, 32, 0, true);
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 2; ++f) {
      // Ships take columns 4 and 5 of rows 0 to 3, golems columns 0 and 1 of rows 4 to 7. As in
      // DrawFigureBlock, the row is the facing and the column the frame; the two chests sit alone
      // in row 0.
      DrawShip(things, (4 + f) * 32, d * 32, d, f);
      DrawGolem(things, f * 32, (4 + d) * 32, d, f);
    }
  game.Write("ecd_chr\\chr001.ecd", EncodePlanar(things, PlanarLayout{32, 32, true}, GameColours()));
}

// Full-level colours of the title and the event picture.
Colours16 PictureColours() {
  // The plain numbers in WriteTitle, WritePicture, SkyBands and the hills of the title index this
  // table, so moving an entry recolours them all. Components go up to 255 here, but only to 15 in
  // GameColours.
  return {{{0, 0, 0},
           {16, 20, 56},
           {36, 52, 120},
           {80, 112, 196},
           {168, 188, 240},
           {20, 56, 32},
           {52, 108, 52},
           {104, 104, 116},
           {180, 180, 192},
           {255, 255, 255},
           {240, 196, 64},
           {228, 120, 40},
           {176, 40, 40},
           {52, 32, 72},
           {100, 68, 40},
           {255, 240, 160}}};
}

void SkyBands(Canvas& c, int height) {
  for (int y = 0; y < height; ++y) {
    const int band = y * 4 / height;  // colours 1 to 4 from the top, dithered at the seams
    for (int x = 0; x < c.Width(); ++x) {
      // How far the row is into its band, in quarters. With height 260, row 50 is in band 0 and
      // gives 200 * 4 / 260 = 3, so three of four pixels already take the next colour.
      const int next = (y * 4 % height) * 4 / height;
      const bool dither = ((x + y) % 4) < next;
      // The last band has no successor; the cap keeps its dithered pixels at colour 4.
      c.Set(x, y, static_cast<uint8_t>(1 + std::min(3, band + (dither ? 1 : 0))));
    }
  }
}

void Hills(Canvas& c, int base, int amplitude, uint8_t colour, int phase) {
  for (int x = 0; x < c.Width(); ++x) {
    // A triangle wave in x: the height climbs while the remainder is below 80 and falls again up
    // to 160, so a hill is about 53 pixels wide. With amplitude 60, a remainder of 40 gives a
    // height of 30.
    const int h =
        amplitude * (((x * 3 + phase) % 160) < 80 ? (x * 3 + phase) % 80 : 80 - (x * 3 + phase) % 80) / 80;
    // Fills from the ridge to the bottom of the canvas, not just to base, so whatever stands in
    // front must be drawn afterwards.
    c.FillRect(x, base - h, 1, c.Height() - base + h, colour);
  }
}

void WriteTitle(const GameWriter& game) {
  Canvas t(640, 400);
  SkyBands(t, 260);
  t.Speckle(0, 0, 640, 150, 9, 77, 1);
  t.FillEllipse(520, 70, 26, 26, 15);
  // A smaller disc in a sky colour, shifted up and to the right, covers most of the moon and
  // leaves a crescent.
  t.FillEllipse(530, 62, 22, 22, 2);
  Hills(t, 250, 60, 13, 40);
  // A castle on the far hill, half behind the near one.
  t.FillRect(270, 230, 100, 80, 7);
  for (int i = 0; i < 5; ++i) t.FillRect(270 + i * 22, 222, 12, 8, 7);
  t.FillRect(300, 200, 40, 40, 8);
  t.FillRect(310, 176, 20, 24, 8);
  t.FillRect(314, 266, 12, 34, 0);
  for (int i = 0; i < 3; ++i) t.FillRect(284 + i * 30, 246, 6, 10, 10);
  // The castle wall ends at row 310, below this base of 300, so the near hills hide its lower
  // edge. Drawn earlier, they would leave it floating in front.
  Hills(t, 300, 40, 5, 0);
  t.FillRect(0, 320, 640, 80, 6);
  t.Speckle(0, 320, 640, 80, 5, 78, 3);
  // The name, with a shadow.
  t.Text(128, 58, "MIRELO", 0, 12);
  t.Text(122, 52, "MIRELO", 10, 12);
  t.Text(196, 146, "A SMALL QUEST", 15, 3);
  t.Text(244, 372, "MIRELO 2026", 9, 2);
  game.Write("dat_rpg\\title.dat", EncodePlanar(t, PlanarLayout{640, 400, false}, PictureColours()));
}

void WritePicture(const GameWriter& game) {
  Canvas p(640, 400, 13);
  p.FrameRect(20, 20, 600, 360, 10);
  p.FrameRect(24, 24, 592, 352, 14);
  SkyBands(p, 200);
  // SkyBands paints the full width of the top 200 rows, including the upper part of this frame, so
  // the frame is drawn again.
  p.FrameRect(20, 20, 600, 360, 10);
  p.FillRect(28, 200, 584, 172, 14);
  p.Speckle(28, 200, 584, 172, 0, 91, 2);
  // The guardian of the cave and the light it keeps.
  p.FillRect(250, 140, 140, 150, 7);
  p.FillRect(275, 80, 90, 64, 7);
  p.FillRect(210, 150, 40, 110, 8);
  p.FillRect(390, 150, 40, 110, 8);
  p.FillRect(260, 290, 50, 60, 8);
  p.FillRect(330, 290, 50, 60, 8);
  p.FillRect(295, 100, 14, 10, 12);
  p.FillRect(331, 100, 14, 10, 12);
  p.FillEllipse(320, 210, 22, 30, 4);
  // The smaller, brighter ellipse on top leaves a rim of colour 4, which reads as a glow.
  p.FillEllipse(320, 210, 12, 18, 9);
  p.Text(166, 40, "THE KEEPER OF LIGHT", 15, 3);
  game.Write("ebd_pct\\pct001.ebd", EncodePlanar(p, PlanarLayout{640, 400, false}, PictureColours()));
}

void WriteBattleBackgrounds(const GameWriter& game) {
  Canvas field(640, 128);
  field.FillRect(0, 0, 640, 70, Sky);
  field.FillEllipse(120, 40, 50, 14, White);
  field.FillEllipse(470, 28, 70, 12, White);
  Hills(field, 70, 20, DarkGreen, 10);
  // Covers the part of the hills below row 70, which Hills has filled down to the bottom edge.
  field.FillRect(0, 70, 640, 58, Green);
  field.Speckle(0, 70, 640, 58, LightGreen, 40, 3);
  game.Write("ebd_bkg\\bkg000.ebd", EncodePlanar(field, PlanarLayout{640, 128, false}, GameColours()));

  Canvas cave(640, 128, Black);
  // The boulders are 60 pixels apart and at uneven heights: their centres start at rows 20, 27,
  // 34, 41, 48 and then 25, so the ceiling doesn't look regular.
  for (int i = 0; i < 12; ++i) cave.FillEllipse(i * 60 + 20, 20 + (i * 37) % 30, 34, 26, DarkGrey);
  cave.FillRect(0, 80, 640, 48, DarkGrey);
  cave.Speckle(0, 80, 640, 48, Grey, 41, 3);
  cave.Speckle(0, 0, 640, 80, Purple, 42, 1);
  game.Write("ebd_bkg\\bkg001.ebd", EncodePlanar(cave, PlanarLayout{640, 128, false}, GameColours()));
}

void WriteEnemyPictures(const GameWriter& game) {
  Canvas slime(80, 96);
  slime.FillEllipse(40, 66, 32, 26, Green);
  slime.FillEllipse(40, 50, 20, 22, Green);
  slime.FillEllipse(32, 44, 6, 5, LightGreen);
  slime.FillEllipse(30, 60, 5, 6, White);
  slime.FillEllipse(50, 60, 5, 6, White);
  slime.FillRect(30, 61, 3, 4, Black);
  slime.FillRect(50, 61, 3, 4, Black);
  slime.FillRect(34, 76, 12, 2, DarkGreen);
  Outline(slime, 0, 0, 80, 96);
  game.Write("egd_ens\\ens000.egd", EncodePlanar(slime, PlanarLayout{80, 96, true, 2}, GameColours()));

  Canvas bat(80, 96);
  bat.FillEllipse(40, 48, 12, 14, Purple);
  for (int i = 0; i < 28; ++i) {
    // Each wing is made of one-pixel columns that sink and shrink towards the tip: 14 pixels high
    // at the body, 1 at i = 27. The tips reach columns 1 and 79, so a longer loop would leave the
    // 80-pixel canvas and give empty columns.
    bat.FillRect(28 - i, 40 + i / 3, 1, 14 - i / 2, Purple);
    bat.FillRect(52 + i, 40 + i / 3, 1, 14 - i / 2, Purple);
  }
  bat.FillRect(34, 44, 4, 3, Red);
  bat.FillRect(43, 44, 4, 3, Red);
  bat.FillRect(36, 55, 2, 4, White);
  bat.FillRect(43, 55, 2, 4, White);
  Outline(bat, 0, 0, 80, 96);
  game.Write("egd_ens\\ens001.egd", EncodePlanar(bat, PlanarLayout{80, 96, true, 2}, GameColours()));

  Canvas golem(160, 128);
  golem.FillRect(45, 34, 70, 60, Grey);
  golem.FillRect(58, 8, 44, 30, Grey);
  golem.FillRect(20, 38, 24, 50, DarkGrey);
  golem.FillRect(116, 38, 24, 50, DarkGrey);
  golem.FillRect(50, 94, 24, 32, DarkGrey);
  golem.FillRect(86, 94, 24, 32, DarkGrey);
  golem.FillRect(66, 18, 8, 6, Red);
  golem.FillRect(86, 18, 8, 6, Red);
  golem.FillEllipse(80, 62, 10, 12, Sky);
  // Limited to the torso rectangle, so no specks land on clear pixels. It runs after the light in
  // the chest and can therefore dot that too.
  golem.Speckle(45, 34, 70, 60, DarkGrey, 50, 2);
  Outline(golem, 0, 0, 160, 128);
  game.Write("egd_enl\\enl000.egd", EncodePlanar(golem, PlanarLayout{160, 128, true, 2}, GameColours()));
}

}  // namespace

const Colours16& GameColours() {
  // Built on the first call and kept for the whole run, so callers may hold on to the reference.
  // Entry n is the colour of value n in the Colour enum.
  static const Colours16 colours{{{0, 0, 0},
                                  {1, 2, 6},
                                  {2, 6, 13},
                                  {9, 13, 15},
                                  {1, 6, 2},
                                  {4, 10, 3},
                                  {9, 14, 5},
                                  {8, 5, 2},
                                  {14, 12, 8},
                                  {5, 5, 6},
                                  {10, 10, 11},
                                  {15, 15, 15},
                                  {13, 3, 2},
                                  {15, 11, 8},
                                  {15, 13, 4},
                                  {7, 3, 10}}};
  return colours;
}

void WriteArt(const GameWriter& game) {
  // The steps share only the writer and the palettes; each draws on canvases of its own, so none
  // needs another to have run first.
  WriteChips(game);
  WriteCharaSets(game);
  WriteTitle(game);
  WritePicture(game);
  WriteBattleBackgrounds(game);
  WriteEnemyPictures(game);
}

}  // namespace Demo
