/*
 * Spoils the files of a first-generation game in set ways and checks how the player ends.
 * O1DamagedData runs the whole program once for each entry of KDamages and expects one message and
 * the end of the application. O1CutFiles builds the engine directly, without the title, so that
 * one test can try many cuts; there a playable game is as good a result as EInvalidGameData. Both
 * depend on WriteGame running before files are damaged, as it puts whole files back.
 */
#include <filesystem>
#include <functional>

#include "O1Fixture.h"
#include "platform/Encoding.h"
#include "shell/EInvalidGameData.h"

namespace {

// One way to spoil a game. Either function may be null, which makes it empty, and the test then
// skips that stage.
struct TDamage {
  const char* What;
  std::function<void(O1Game&)> Change;                      // before the folder is written
  std::function<void(const std::filesystem::path&)> After;  // on the written folder
};

// resize_file also lengthens: a size beyond the file's own would add zeros instead of cutting.
void Cut(const std::filesystem::path& file, std::uintmax_t size) {
  std::filesystem::resize_file(file, size);
}

// Screen 0, cell 0 lies inside the world, so an event made from this page raises nothing by its
// position.
const O1Page KPlain = O1Page::Home(0, 0, 0, 0, 0);

// Screens are valid from 0 to 1023 and cells from 0 to 239, so 1024 and 240 are the first values
// outside. The cut header leaves 37 bytes, while four pages, each a 2-byte marker and an 8-byte
// header, need at least 40.
const TDamage KDamages[] = {
    {"enemy.dat missing", nullptr, [](auto& d) { std::filesystem::remove(d / "enemy.dat"); }},
    {"mapchip.dat missing", nullptr, [](auto& d) { std::filesystem::remove(d / "mapchip.dat"); }},
    {"item.dat a folder", nullptr,
     [](auto& d) {
       std::filesystem::remove(d / "item.dat");
       std::filesystem::create_directory(d / "item.dat");
     }},
    {"start screen beyond the world", [](O1Game& g) { g.Player.Start(1024, 0); }, nullptr},
    {"start cell beyond its screen", [](O1Game& g) { g.Player.Start(0, 240); }, nullptr},
    {"ship beyond the world", [](O1Game& g) { g.Player.Ship(65535, 0, 0); }, nullptr},
    {"second vehicle's cell beyond its screen", [](O1Game& g) { g.Player.Vehicle2(0, 255, 0); }, nullptr},
    {"event page header cut", [](O1Game& g) { g.Events[3].Event(KPlain); },
     [](auto& d) { Cut(d / "ivent03.dat", 4 * 10 - 3); }},
    {"event home beyond the world", [](O1Game& g) { g.Events[15].Event(O1Page::Home(2000, 0, 0, 0, 0)); },
     nullptr},
    {"more than 1024 events",
     [](O1Game& g) {
       for (int i = 0; i < 1025; ++i) g.Events[0].Event(KPlain);
     },
     nullptr},
};

class O1DamagedData : public O1Fixture, public ::testing::WithParamInterface<TDamage> {};

TEST_P(O1DamagedData, EndsInTheGameDataMessage) {
  const TDamage& d = GetParam();
  if (d.Change) d.Change(Game);
  WriteGame();
  if (d.After) d.After(Folder.Path());
  Start();
  Frames(400);
  Press(vk::Return);  // confirms the notice: the engine reads the game
  Frames(5);
  ASSERT_EQ(App.Messages.size(), 1u);
  EXPECT_EQ(SjisToUtf8(App.Messages[0]), U8(u8"ゲームデータが異常です"));
  EXPECT_TRUE(App.Terminated());
}

INSTANTIATE_TEST_SUITE_P(Damages, O1DamagedData, ::testing::ValuesIn(KDamages),
                         [](const ::testing::TestParamInfo<TDamage>& info) {
                           // A test name may hold just letters, digits and underscores, so
                           // "enemy.dat missing" becomes enemydatmissing. The names must still
                           // differ after that.
                           std::string name;
                           for (const char* c = info.param.What; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

class O1CutFiles : public O1Fixture {};

// Every data file cut anywhere gives a game or the game-data error, never a fault; the sanitizer
// build checks every read of it.
TEST_F(O1CutFiles, EveryDataFileCutShortLoadsOrRaises) {
  Game.Events[0].Event(KPlain).Event(O1Page::Home(0, 1, 64, 1, 2, {'*', 3, 'a', 'b', 'c', ':'}));
  WriteGame();
  const char* files[] = {"player.dat",  "item.dat",    "magic.dat",   "enemy.dat", "map00.dat",
                         "ivent00.dat", "mapchip.dat", "mappatn.dat", "palet.dat", "palet2.dat",
                         "chr-a.dat",   "chr-b.dat",   "chr00.dat"};
  for (const char* name : files) {
    const std::filesystem::path file = std::filesystem::path(Folder.Path()) / name;
    const std::uintmax_t size = std::filesystem::file_size(file);
    // size - 1 needs a file with at least one byte, because the type is unsigned.
    for (std::uintmax_t cut : {std::uintmax_t{0}, std::uintmax_t{1}, std::uintmax_t{7}, size / 2, size - 1}) {
      SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(cut));
      // Restores the file cut in the round before, so that one file at a time is damaged.
      WriteGame();
      Cut(file, cut);
      try {
        // Starting a game and drawing its map also uses the shortened data after it is loaded. An
        // exception of another type leaves the test body and fails the test.
        std::unique_ptr<TOrvane1> e = MakeEngine();
        e->NewGame();
        e->DrawMap();
      } catch (const EInvalidGameData&) {
        // The one way a damaged file may end.
      }
    }
  }
}

// mapchip.dat is in neither list, because no engine can be made without it.
TEST_F(O1CutFiles, ShortOptionalFilesStillMakeAGame) {
  WriteGame();
  for (const char* name : {"map07.dat", "ivent00.dat", "mappatn.dat", "palet.dat", "chr-a.dat", "chr00.dat"})
    Cut(std::filesystem::path(Folder.Path()) / name, 5);
  for (const char* name : {"map08.dat", "ivent09.dat", "mappatn.dat", "palet2.dat", "chr-b.dat"})
    std::filesystem::remove(std::filesystem::path(Folder.Path()) / name);
  EXPECT_NO_THROW(MakeEngine());
}

}  // namespace
