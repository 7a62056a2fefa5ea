/*
 * Builds a small default game in memory and saves it as a folder of data files. The constructor
 * fills in plain parts whose colours can be worked out by hand, a caller may then change those
 * public members, and Write encodes their state at that moment. World cells name patterns,
 * patterns name chips, and chip pixels index the palette, so the default world of pattern 2 shows
 * chip 2 in colour 2.
 */
#include "tools/lib/gen1/O1Game.h"

#include "tools/lib/GameWriter.h"

namespace {
// Holds for 0 to 99 only: 7 gives "07" and 12 gives "12".
std::string Two(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}
}  // namespace

O1Game::O1Game() {
  // Chip n is filled with colour n mod 16 and pattern p is chip p whole, so each pattern shows
  // one colour; chip 0 is colour 0, the patterns' transparent colour.
  for (int n = 0; n < 512; ++n)
    Chips.FillRect((n % 32) * 16, (n / 32) * 16, 16, 16, static_cast<uint8_t>(n % 16));
  for (int p = 0; p < 256; ++p) Patterns.Solid(p, static_cast<unsigned>(p));
  for (int i = 0; i < 16; ++i)
    FieldColours[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(15 - i),
                                                 static_cast<uint8_t>(i / 2)};
  TitleColours = FieldColours;
  Title.FillRect(100, 100, 440, 200, 5);
  // Every picture of the sheets is a figure in its own colour.
  for (int p = 0; p < 64; ++p) {
    // The colour runs from 1 to 15 and skips 0, which Clear pixels are encoded as: picture 14 gets
    // 15 and picture 15 gets 1 again.
    SheetA.FillRect((p % 8) * 32 + 8, (p / 8) * 32 + 4, 16, 24, static_cast<uint8_t>(1 + p % 15));
    SheetB.FillRect((p % 8) * 32 + 8, (p / 8) * 32 + 6, 16, 24, static_cast<uint8_t>(1 + p % 15));
  }
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 2; ++f)
      Sprite.FillRect(f * 32 + 6, d * 32 + 2 + f, 20, 28, static_cast<uint8_t>(9 + d));
  World.Fill(0, 0, 640, 384, 2);
  Player.Name(0, "HERO").StartLevel(0, 1).Growth(0, 3, 2, 8, 2, 1).Picture(0, 0);
  // A cell is row * 20 + column, so 110 is row 5, column 10 of screen 0.
  Player.Start(0, 5 * 20 + 10).Party({0, 255, 255, 255}).Gold(100).StartBGM(1);
  Player.Ship(0, 2 * 20, 40).Vehicle2(0, 2 * 20 + 19, 41).ShipBGM(2);
  Items.Item(0, "HERB", 10, 7, 30, 0).Item(1, "SWORD", 100, 1, 5, 0xFF);
  Magic.Spell(0, "HEAL", 3);
}

void O1Game::Write(const std::filesystem::path& folder) const {
  const GameWriter w(folder);
  for (int nn = 0; nn < 16; ++nn) {
    w.Write("map" + Two(nn) + ".dat", World.MapFile(nn));
    const std::vector<uint8_t> events = Events[static_cast<std::size_t>(nn)].Bytes();
    w.Write("ivent" + Two(nn) + ".dat", events);
  }
  w.Write("player.dat", Player.Image());
  w.Write("item.dat", Items.Image());
  w.Write("magic.dat", Magic.Image());
  w.Write("enemy.dat", ByteImage(6400));
  w.Write("mapchip.dat", EncodePlanarCells(Chips, 16, 16));
  w.Write("mappatn.dat", Patterns.Image());
  w.Write("palet.dat", EncodePalette16(FieldColours));
  // Both palette files take FieldColours, so a change to it reaches the two alike.
  w.Write("palet2.dat", EncodePalette16(FieldColours));
  w.Write("chr-a.dat", EncodePlanarCells(SheetA, 32, 32));
  w.Write("chr-b.dat", EncodePlanarCells(SheetB, 32, 32));
  w.Write("chr00.dat", EncodePlanarCells(Sprite, 32, 32));
  w.Write("opntitle.dat", EncodePlanarCells(Title, 640, 400));
  w.Write("opntitle.rgb", EncodePalette16(TitleColours));
}
