// mkgame writes a complete second-generation game: found as one, every file of the exact size
// its layout gives, its database readable and its scripts pointing at what exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "gen2/DataFiles.h"
#include "platform/GamePath.h"
#include "screen/ImageLoad.h"
#include "shell/GameFolder.h"
#include "shell/GameLaunch.h"
#include "sound/TSoundBank.h"
#include "tools/lib/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty result rather than an error, so callers check for
// emptiness before they index.
Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Past the end it returns a value no 16-bit word can have, so a damaged offset fails the
// comparison that follows instead of reading outside the buffer.
unsigned U16(const Bytes& b, std::size_t at) {
  return at + 1 < b.size() ? b[at] | b[at + 1] << 8 : 0xFFFFFFFFu;
}

// Set while the suite runs and null outside it; Game() dereferences it, so it may only be called
// from within the suite.
TTempFolder* DemoFolder = nullptr;
int MkgameExitCode = -1;

std::string Game() {
  return DemoFolder->Path() + "/demo";
}

// Goes through the player's own path lookup with a game-style name; a map that does not exist
// comes back empty.
Bytes Map(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "\\dat_map\\map%03d.dat", n);
  const auto path = ResolveGamePath(Game(), name);
  return path ? ReadAll(*path) : Bytes();
}

// The game is written once for the whole suite and then only read by the tests. Each test points
// the global GameFolder at it, because the loaders find their files through that variable, and
// TearDown puts the old value back.
class DemoGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    DemoFolder = new TTempFolder;
    // The quotes keep a path with spaces in one argument. Only standard output is dropped, so
    // error messages still appear in the test log.
    const std::string command = std::string(MIRELO_MKGAME_PATH) + " '" + Game() + "' > /dev/null";
    MkgameExitCode = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    delete DemoFolder;
    DemoFolder = nullptr;
  }
  void SetUp() override {
    // A fatal failure here skips the test body, so a failed mkgame is reported as such and not as
    // a string of missing files.
    ASSERT_EQ(MkgameExitCode, 0);
    FSaved = GameFolder;
    GameFolder = Game();
  }
  void TearDown() override { GameFolder = FSaved; }

 private:
  std::string FSaved;
};

TEST_F(DemoGameTest, TheFolderIsASecondGenerationGame) {
  EXPECT_EQ(DetectGameType(Game()), KSecondGeneration);
  // Written in capitals while the file on disk is in lower case, so this also checks that the
  // lookup ignores case.
  const auto player = ResolveGamePath(Game(), "\\DAT_RPG\\PLAYER.DAT");
  ASSERT_TRUE(player);
  EXPECT_TRUE(IsFile(*player));
  // These names directly in the game folder belong to the first generation, so none of them may be
  // found there.
  for (const char* firstGeneration : {"PLAYER.DAT", "ITEM.DAT", "MAGIC.DAT"})
    EXPECT_FALSE(ResolveGamePath(Game(), firstGeneration)) << firstGeneration;
}

// The size of each kind of file, from its layout; maps are checked block by block below.
std::optional<std::uintmax_t> ExpectedSize(const std::string& name) {
  // Static, so that the expressions are compiled once and not for every file. Picture sizes are 48
  // palette bytes plus width / 8 * height bytes per plane, with four planes or, with a mask, five:
  // a chr file is 48 + 64 * 640 = 41008 bytes.
  static const std::vector<std::pair<std::regex, std::uintmax_t>> sizes = {
      {std::regex("dat_rpg/word\\.dat"), 1938},
      {std::regex("dat_rpg/magic\\.dat"), 256 * 80},
      {std::regex("dat_rpg/item\\.dat"), 256 * 40},
      {std::regex("dat_rpg/mapname\\.dat"), 1000 * 16},
      {std::regex("dat_rpg/player\\.dat"), 3080},
      {std::regex("dat_rpg/enemy\\.dat"), 256 * 80 + 256 * 22},
      {std::regex("dat_rpg/gaiji\\.dat"), 32 + 256 * 32},
      {std::regex("dat_rpg/title\\.dat"), 48 + 640 / 8 * 400 * 4},
      {std::regex("ebd_pct/pct\\d{3}\\.ebd"), 48 + 640 / 8 * 400 * 4},
      {std::regex("dat_mcp/mcp\\d{3}\\.dat"), 256 + 256 + 512},
      {std::regex("ecd_mcp/mcp\\d{3}\\.ecd"), 48 + 256 * (32 / 8 * 32 * 5)},
      {std::regex("ecd_chr/chr\\d{3}\\.ecd"), 48 + 64 * (32 / 8 * 32 * 5)},
      {std::regex("ebd_bkg/bkg\\d{3}\\.ebd"), 48 + 640 / 8 * 128 * 4},
      {std::regex("egd_enl/enl\\d{3}\\.egd"), 48 + 2 + 160 / 8 * 128 * 5},
      {std::regex("egd_ens/ens\\d{3}\\.egd"), 48 + 2 + 80 / 8 * 96 * 5},
  };
  for (const auto& [pattern, size] : sizes)
    if (std::regex_match(name, pattern)) return size;
  // No size means only that the kind has no fixed length; the caller then tries maps and text
  // files.
  return std::nullopt;
}

TEST_F(DemoGameTest, EveryFileHasTheSizeOfItsLayout) {
  int files = 0, maps = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Game())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    // The path is made relative, with forward slashes, to match the patterns above.
    const std::string name = fs::relative(entry.path(), Game()).generic_string();
    SCOPED_TRACE(name);
    if (const auto size = ExpectedSize(name)) {
      EXPECT_EQ(entry.file_size(), *size);
    } else if (std::regex_match(name, std::regex("dat_map/map\\d{3}\\.dat"))) {
      // Header, chips, areas, check word and event table, then a script area that is an exact run
      // of length-prefixed blocks.
      ++maps;
      const Bytes map = ReadAll(entry.path());
      ASSERT_FALSE(map.empty());
      const std::size_t size = map[0];
      ASSERT_GE(size, 1u);
      ASSERT_LE(size, 160u);
      // The fixed part takes 2948 bytes and the chips size * size more; the length-prefixed blocks
      // start right behind them.
      std::size_t at = 2948 + size * size;
      ASSERT_LE(at, map.size());
      while (at + 2 <= map.size()) at += 2 + U16(map, at);
      // A block that claims too much carries the position past the end, and a single stray byte
      // leaves it one short, so only an exact fit passes.
      EXPECT_EQ(at, map.size());
    } else if (std::regex_match(name, std::regex("dat_bgm/[A-Z]+\\.mml|sound\\.dat"))) {
      EXPECT_GT(entry.file_size(), 0u);
    } else {
      // A new kind of file fails here until its size or its pattern is added.
      ADD_FAILURE() << "a file of no known kind";
    }
  }
  EXPECT_EQ(maps, 3);
  // Keeps the test from passing on a folder that is nearly empty.
  EXPECT_GE(files, 20);
}

TEST_F(DemoGameTest, TheDatabaseLoads) {
  TMsgDatas terms;
  TMagicDatas magics;
  TItemDatas items;
  TMapNames names;
  TPlayerData player;
  LoadItemData(items);
  LoadMagicData(magics);
  LoadMapNames(names);
  LoadWordData(terms);
  LoadPlayerData(player);
  for (int t : {0, 1, 11, 16, 17, 54, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 79})
    EXPECT_NE(terms[t], "") << t;
  // Must hold before Party[0] is used below, where the party entry serves as an index into
  // Characters.
  ASSERT_GE(player.PartySize, 1);
  EXPECT_FALSE(player.Characters[player.Party[0]].Name.empty());
  EXPECT_FALSE(player.StartBGM.empty());
  EXPECT_FALSE(Map(player.Map).empty());
  EXPECT_FALSE(names[player.Map].empty());
  EXPECT_FALSE(items[0].Name.empty());
  EXPECT_FALSE(magics[0].Name.empty());
}

// Each picture decodes with the player's own loader in the layout its use gives.
TEST_F(DemoGameTest, ThePicturesLoadInTheirLayouts) {
  const struct {
    const char* Name;
    uint16_t Width, Height, PerRow;
    bool FullLevels, Masked;
    uint8_t Transparent, Skip;
    int SurfaceWidth, SurfaceHeight;
  } pictures[] = {
      {"\\dat_rpg\\title.dat", 640, 400, 1, true, false, 0, 0, 640, 400},
      {"\\ebd_pct\\pct001.ebd", 640, 400, 1, true, false, 0, 0, 640, 400},
      {"\\ecd_mcp\\mcp000.ecd", 32, 32, 16, false, true, 32, 0, 512, 512},
      {"\\ecd_chr\\chr000.ecd", 32, 32, 8, false, true, 0, 0, 256, 256},
      {"\\ecd_chr\\chr001.ecd", 32, 32, 8, false, true, 0, 0, 256, 256},
      {"\\ebd_bkg\\bkg000.ebd", 640, 128, 1, false, false, 0, 0, 640, 128},
      {"\\ebd_bkg\\bkg001.ebd", 640, 128, 1, false, false, 0, 0, 640, 128},
      {"\\egd_enl\\enl000.egd", 160, 128, 1, false, true, 0, 2, 160, 128},
      {"\\egd_ens\\ens000.egd", 80, 96, 1, false, true, 0, 2, 80, 96},
      {"\\egd_ens\\ens001.egd", 80, 96, 1, false, true, 0, 2, 80, 96},
  };
  // The surface holds the blocks in rows of PerRow: 256 chips of 32 pixels at 16 a row make 512 by
  // 512, and 64 figures at 8 a row make 256 by 256. A Skip of 2 passes over the two extra bytes
  // that the enemy pictures have behind their palette.
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.Name);
    TSurface surface;
    TColours16 colours{};
    EXPECT_TRUE(LoadPlanarImage(surface, colours, p.Width, p.Height, p.PerRow, p.Name, p.FullLevels, p.Masked,
                                p.Transparent, p.Skip));
    EXPECT_EQ(surface.Width(), p.SurfaceWidth);
    EXPECT_EQ(surface.Height(), p.SurfaceHeight);
    if (std::string(p.Name).find("chr000") != std::string::npos) {
      EXPECT_EQ(surface.GetPixel(0, 0), 0) << "around a figure the sheet is transparent";
      EXPECT_GE(surface.GetPixel(16, 16), 32) << "the hero's body";
    }
    if (std::string(p.Name).find("mcp000") != std::string::npos) {
      // Opaque pixels are stored as game colour plus 32, which leaves 0 free to mean transparent
      // in the figure sheets.
      EXPECT_EQ(surface.GetPixel(0, 0), 32 + 2) << "water is game colour 2";
      // Palette levels run from 0 to 15 and are spread to 8 bits by 17, so 13 becomes 221 and 15
      // would become 255.
      EXPECT_EQ(colours[2], RGB(2 * 17, 6 * 17, 13 * 17));
    }
  }
}

// The drum kit, the window sounds (11 cursor, 12 confirm, 13 cancel), the battle sounds and the
// demo's own event sounds.
TEST_F(DemoGameTest, TheSoundEffectsThatThePlayerAsksForAreDefined) {
  TSoundBank bank;
  ASSERT_TRUE(bank.LoadSoundFile(Game(), "\\sound.dat"));
  // A result of 0 means that the number has no playable record.
  for (int n : {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
    EXPECT_NE(bank.FirstPlayableSound(n), 0) << "effect " << n;
  // Chains: heal is two records, the treasure fanfare three.
  const uint8_t heal = bank.FirstSound(18);
  // Fatal, because the record number is used for a lookup on the next line.
  ASSERT_NE(heal, 0);
  EXPECT_NE(bank.Sound(heal).Next, 0);
}

// Walks the commands of one script block and checks what they name.
void CheckScript(const Bytes& map, std::size_t start, std::size_t length, const std::string& where) {
  // The length counts the byte that ends the block, so the commands themselves must stop one byte
  // before it.
  const std::size_t end = start + length - 1;
  std::size_t p = start;
  while (p < end) {
    // The three header bytes must exist before they are read. A failed ASSERT leaves only this
    // function, not the calling test, so the caller goes on to the next page.
    ASSERT_LE(p + 3, map.size()) << where;
    const unsigned code = map[p], n = map[p + 1], cmdLevel = map[p + 2];
    ASSERT_LE(p + 3 + n, start + length) << where;
    const uint8_t* op = &map[p + 3];
    if (code == 99) {
      // A 99 closes a nested block and carries the level of its contents, so it can never stand at
      // level 0.
      EXPECT_GE(static_cast<int>(cmdLevel), 1) << where;
    }
    if (code == 16) {
      // Operands are the map number, low byte first, then x and y, both checked against the side
      // of the target map in its first byte.
      const unsigned target = op[0] | op[1] << 8;
      const Bytes to = Map(static_cast<int>(target));
      ASSERT_FALSE(to.empty()) << where << ": teleport to map " << target;
      ASSERT_LT(op[2], to[0]) << where;
      ASSERT_LT(op[3], to[0]) << where;
      // The player arrives on a chip he can leave.
      const Bytes chipSet = ReadAll(*ResolveGamePath(Game(), "\\dat_mcp\\mcp000.dat"));
      // The chips start at byte 44, row by row; the chip found there indexes the chip set, where a
      // low half of all ones means closed on every side.
      const unsigned chip = to[44 + op[3] * to[0] + op[2]];
      EXPECT_NE(chipSet.at(chip) & 0x0F, 0x0F) << where << ": arrives on a closed chip";
    }
    // A message line fits the message window (56 half-width cells inside its margins) and a choice
    // its 32 bytes.
    if (code == 1 || code == 101) {
      EXPECT_LE(n, 56u) << where;
    }
    if (code == 105) {
      EXPECT_LE(n, 32u) << where;
    }
    if (code == 70) {
      // The name is at most eight bytes and ends at a zero only when shorter. The string is
      // therefore built with a fixed length first and then cut at the first zero, if there is one.
      std::string bgm(reinterpret_cast<const char*>(op), 8);
      bgm.resize(bgm.find('\0') == std::string::npos ? 8 : bgm.find('\0'));
      EXPECT_TRUE(ResolveGamePath(Game(), "\\dat_bgm\\" + bgm + ".mml")) << where << ": " << bgm;
    }
    if (code == 58) {
      char name[32];
      std::snprintf(name, sizeof name, "\\ebd_pct\\pct%03u.ebd", op[0] | op[1] << 8);
      EXPECT_TRUE(ResolveGamePath(Game(), name)) << where;
    }
    p += 3 + n;
  }
  // The loop also ends when a command's operands run over the last byte; then the position is past
  // the end and this check fails.
  EXPECT_EQ(p, end) << where << ": the block ends with one byte after its last command";
}

TEST_F(DemoGameTest, MapsNameFilesThatExistAndScriptsStayInsideTheirBlocks) {
  for (int n = 0; n < 3; ++n) {
    const Bytes map = Map(n);
    ASSERT_FALSE(map.empty());
    // Offsets in the event table and in the pages count from here, the start of the script area.
    const std::size_t s = map[0], base = 2948 + s * s;
    char name[40];
    std::snprintf(name, sizeof name, "\\dat_mcp\\mcp%03u.dat", U16(map, 2));
    EXPECT_TRUE(ResolveGamePath(Game(), name));
    std::snprintf(name, sizeof name, "\\ecd_mcp\\mcp%03u.ecd", U16(map, 2));
    EXPECT_TRUE(ResolveGamePath(Game(), name));
    for (int slot = 0; slot < 4; ++slot) {
      std::snprintf(name, sizeof name, "\\ecd_chr\\chr%03u.ecd", U16(map, 4 + 2 * slot));
      EXPECT_TRUE(ResolveGamePath(Game(), name)) << name;
    }
    EXPECT_NE(map[13], 0) << "a battle BGM";
    for (int e = 0; e < 250; ++e) {
      const unsigned offset = U16(map, 2448 + s * s + 2 * e);
      // 0xFFFF marks an event number that is not used.
      if (offset == 0xFFFF) continue;
      // The offset points behind the length word, so two bytes back lies the whole record of 2 +
      // 98 = 100 bytes, which must fit before any of it is read.
      const std::size_t record = base + offset - 2;
      ASSERT_LE(record + 100, map.size());
      EXPECT_LT(map[record + 2], s);
      EXPECT_LT(map[record + 3], s);
      for (int page = 0; page < 4; ++page) {
        // Pages of 19 bytes start 24 bytes into the record, and the last two bytes of each give
        // its script. For page 1 that word lies at 24 + 19 + 17 = 60.
        const std::size_t script = base + U16(map, record + 24 + 19 * page + 17);
        ASSERT_LE(script, map.size());
        const unsigned length = U16(map, script - 2);
        // Length 0 is a page without a script and length 1 holds just the end byte, so neither has
        // a command to walk.
        if (length < 2) continue;
        CheckScript(
            map, script, length,
            "map " + std::to_string(n) + " event " + std::to_string(e) + " page " + std::to_string(page));
      }
    }
  }
}

}  // namespace
