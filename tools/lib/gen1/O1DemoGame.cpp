#include "tools/lib/gen1/O1DemoGame.h"

#include <string>

namespace {

// Map patterns: grass and sand are walkable, water carries the ship, mountains stop everyone.
constexpr uint8_t KGrass = 2, KWater = 5, KSand = 37, KTown = 120, KMountain = 18;
// The chips that compose them.
constexpr int KGrassChip = 200, KWaterChip = 201, KSandChip = 202, KRoofChip = 203, KWallChip = 204,
              KRockChip = 205;

void DrawChip(Canvas& chips, int n, uint8_t ground, uint8_t speck, unsigned seed) {
  const int x = (n % 32) * 16, y = (n / 32) * 16;
  chips.FillRect(x, y, 16, 16, ground);
  chips.Speckle(x, y, 16, 16, speck, seed, 3);
}

void DrawFigure(Canvas& c, int x, int y, uint8_t body, uint8_t head, int step) {
  c.FillRect(x + 10, y + 12 + step, 12, 14, body);
  c.FillEllipse(x + 16, y + 8, 6, 6, head);
  c.FillRect(x + 11, y + 26, 4, 5 - step, 8);
  c.FillRect(x + 17, y + 26, 4, 5 + step - 1, 8);
}

std::vector<uint8_t> Say(const std::string& text) {
  std::vector<uint8_t> b = {'*', static_cast<uint8_t>(text.size())};
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

std::vector<uint8_t> Message(const std::string& text) {
  std::vector<uint8_t> b = Say(text);
  b.push_back(':');
  return b;
}

// A greeting, then the shop of the goods (up to four item numbers).
std::vector<uint8_t> Shop(const std::string& greeting, std::vector<uint8_t> goods) {
  std::vector<uint8_t> b = Say(greeting);
  goods.resize(4, 128);
  b.push_back('s');
  b.insert(b.end(), goods.begin(), goods.end());
  b.push_back(':');
  return b;
}

// A greeting, then the inn of the fee.
std::vector<uint8_t> Inn(const std::string& greeting, unsigned fee) {
  std::vector<uint8_t> b = Say(greeting);
  b.insert(b.end(), {'n', static_cast<uint8_t>(fee), static_cast<uint8_t>(fee >> 8), ':'});
  return b;
}

}  // namespace

O1Game MakeO1DemoGame() {
  O1Game g;
  const Colours16 colours = {{{0, 0, 0},
                              {0, 0, 8},
                              {3, 11, 3},
                              {8, 6, 3},
                              {10, 10, 10},
                              {2, 5, 13},
                              {13, 12, 7},
                              {15, 15, 15},
                              {4, 4, 4},
                              {13, 3, 3},
                              {4, 9, 14},
                              {14, 10, 2},
                              {8, 3, 10},
                              {1, 7, 2},
                              {15, 12, 9},
                              {15, 15, 11}}};
  g.FieldColours = colours;
  g.TitleColours = colours;

  DrawChip(g.Chips, KGrassChip, 2, 13, 1);
  DrawChip(g.Chips, KWaterChip, 5, 10, 2);
  DrawChip(g.Chips, KSandChip, 6, 3, 3);
  DrawChip(g.Chips, KRoofChip, 9, 11, 4);
  DrawChip(g.Chips, KWallChip, 4, 8, 5);
  DrawChip(g.Chips, KRockChip, 3, 8, 6);
  g.Patterns.Solid(KGrass, KGrassChip).Solid(KWater, KWaterChip).Solid(KSand, KSandChip);
  g.Patterns.Pattern(KTown, KRoofChip, KRoofChip, KWallChip, KWallChip);
  g.Patterns.Pattern(KMountain, KGrassChip, KRockChip, KRockChip, KRockChip);

  // An island in the sea of the first map screens, with a shore, a village and a ridge.
  g.World.Fill(0, 0, 640, 384, KWater);
  g.World.Fill(22, 14, 36, 20, KSand);
  g.World.Fill(23, 15, 34, 18, KGrass);
  g.World.Fill(30, 18, 3, 2, KTown);
  g.World.Fill(44, 24, 8, 2, KMountain);

  g.SheetA = Canvas(256, 256, Canvas::Clear);
  g.SheetB = Canvas(256, 256, Canvas::Clear);
  // Picture 1 a villager, picture 2 an old man, picture 40 the ship.
  DrawFigure(g.SheetA, 32, 0, 12, 14, 0);
  DrawFigure(g.SheetB, 32, 0, 12, 14, 1);
  DrawFigure(g.SheetA, 64, 0, 4, 7, 0);
  DrawFigure(g.SheetB, 64, 0, 4, 7, 1);
  for (Canvas* sheet : {&g.SheetA, &g.SheetB}) {
    const int x = (40 % 8) * 32, y = (40 / 8) * 32;
    sheet->FillRect(x + 2, y + 18, 28, 10, 3);
    sheet->FillRect(x + 14, y + 2, 3, 16, 8);
    sheet->FillRect(x + 17, y + 4, 10, 10, 7);
  }
  g.Sprite = Canvas(64, 128, Canvas::Clear);
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 2; ++f) DrawFigure(g.Sprite, f * 32, d * 32, 10, 14, f);

  g.Title = Canvas(640, 400, 1);
  g.Title.Text(128, 120, "MIRELO", 7, 12);
  g.Title.Text(152, 250, "FIRST GENERATION DEMO", 11, 3);

  g.Player = O1PlayerFile();
  g.Player.Name(0, "ARIN").StartLevel(0, 1).Growth(0, 3, 2, 8, 2, 1).Picture(0, 0);
  g.Player.Name(1, "BELA").StartLevel(1, 2).Growth(1, 2, 3, 6, 4, 2).Picture(1, 0);
  // The start: world (27, 20), screen 33 (column 1, row 1), cell 7 + 8 x 20.
  g.Player.Start(33, 8 * 20 + 7).Party({0, 255, 255, 255}).Gold(50).StartBGM(1);
  // The ship at world (21, 22), off the west shore; there is no second vehicle to see.
  g.Player.Ship(33, 10 * 20 + 1, 40).Vehicle2(0, 0, 99).ShipBGM(2);
  g.Items.Item(0, "HERB", 10, 7, 30, 0).Item(1, "SWORD", 100, 1, 5, 0x03).Item(2, "SHIELD", 80, 3, 4, 0x03);
  g.Items.Item(3, "SHELL", 7, 0, 0, 0);
  g.Magic.Spell(0, "HEAL", 3).Spell(1, "RETURN", 8);

  // Screen 33 holds cells x 20..39, y 12..23; cell = (x - 20) + (y - 12) x 20.
  auto cell = [](int x, int y) { return static_cast<unsigned>((x - 20) + (y - 12) * 20); };
  g.Events[0]
      .Event(O1Page::Home(33, cell(29, 21), 1, 1, 0, Message("WELCOME TO THE ISLAND.")))
      .Event(O1Page::Home(33, cell(34, 17), 2, 0, 0, Message("THE SEA WAITS BEYOND THE SHORE.")))
      .Event(O1Page::Home(33, cell(31, 20), 64 + 31, 0, 0, Message("THE VILLAGE OF MIRELO.")))
      // The shopkeeper west of the village, the innkeeper east of it; neither walks about.
      .Event(O1Page::Home(33, cell(29, 18), 1, 0, 0, Shop("FRESH GOODS FROM THE MAINLAND!", {0, 1, 2})))
      .Event(O1Page::Home(33, cell(33, 18), 2, 0, 0, Inn("REST HERE FOR 20 GOLD.", 20)));
  return g;
}

void WriteO1DemoGame(const std::filesystem::path& folder) {
  MakeO1DemoGame().Write(folder);
}
