/*
 * Drives the folder chooser that runs before a game, from the text of its entries to the start of
 * the chosen game. After two tests of plain text helpers, a fixture builds a temporary folder
 * tree, starts the form and presses keys frame by frame, then compares the list, the current
 * folder, the history and the form's hooks. Files that the first listing must show have to be
 * written before Start(), which each test calls itself. HOME, the drive table and the working
 * folder belong to the whole process, so the fixture puts them back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/TOrvane.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "screen/TSelectWindow.h"
#include "shell/DriveTable.h"
#include "shell/FormFixture.h"
#include "shell/GameFolder.h"
#include "shell/GameLaunch.h"
#include "shell/TGameSelect.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

// Two bytes and a space: with at most 13 bytes of name an entry fills the 16 columns of a list
// item, as do 14 bytes between two brackets.
const std::string KIcon2 = "\xEB\xB9 ";
const std::string KIcon1 = "\xEB\xB8 ";

// A name that is too long gives up two more bytes to make room for the tilde, so 11 bytes stay
// behind an icon and 12 between brackets. With two-byte kana the limit of 11 would split the sixth
// character, so the cut falls back to 10 bytes.
TEST(GameSelectText, NamesAreMarkedByTheirKindAndCutToTheirColumn) {
  const std::string& tilde = SJ(u8"～");
  const std::string kana10 = SJ(u8"あいうえおかきくけこ");  // 20 bytes
  struct Case {
    std::string Name;
    uint8_t Type;
    std::string Text;
  } cases[] = {
      {"Quest", KSecondGeneration, KIcon2 + "Quest"},
      {"Quest", KFirstGeneration, KIcon1 + "Quest"},
      {"Quest", KNoGame, "[Quest]"},
      {"..", KNoGame, "[..]"},
      {"ABCDEFGHIJKLM", KSecondGeneration, KIcon2 + "ABCDEFGHIJKLM"},  // 13 bytes fit
      {"ABCDEFGHIJKLMNOP", KSecondGeneration, KIcon2 + "ABCDEFGHIJK" + tilde},
      {"ABCDEFGHIJKLMN", KFirstGeneration, KIcon1 + "ABCDEFGHIJK" + tilde},
      {"ABCDEFGHIJKLMN", KNoGame, "[ABCDEFGHIJKLMN]"},  // 14 bytes fit
      {"ABCDEFGHIJKLMNO", KNoGame, "[ABCDEFGHIJKL" + tilde + "]"},
      // A cut never leaves half a double-byte character.
      {kana10, KSecondGeneration, KIcon2 + kana10.substr(0, 10) + tilde},
      {"A" + kana10, KNoGame, "[A" + kana10.substr(0, 10) + tilde + "]"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameSelectEntryText(c.Name, c.Type), c.Text) << c.Name;
}

// A name that is already Shift-JIS must come back unchanged rather than be converted twice. The
// parent is found from the path's text alone, so the folders need not exist, and the root is its
// own parent.
TEST(GameSelectText, FileNamesBecomeShiftJISAndParentsAreTakenByText) {
  EXPECT_EQ(GameSelectDisplayName(U8(u8"ドラゴン")), SJ(u8"ドラゴン"));
  EXPECT_EQ(GameSelectDisplayName(SJ(u8"ドラゴン")), SJ(u8"ドラゴン"));  // copied from the kit's disks
  EXPECT_EQ(GameSelectDisplayName("Plain"), "Plain");
  EXPECT_EQ(ParentFolderOf("/a/b/c"), "/a/b");
  EXPECT_EQ(ParentFolderOf("/a"), "/");
  EXPECT_EQ(ParentFolderOf("/"), "/");
}

// Appends the low 16 bits of the value, low byte first. Higher bits are dropped, so a 32-bit field
// takes two calls, as with 0x4C followed by 0.
void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

// A shell link holding only a relative path, as Unicode.
std::string MakeLink(const std::string& relative) {
  std::string s;
  Put16(s, 0x4C);
  Put16(s, 0);
  const uint8_t clsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  s.append(reinterpret_cast<const char*>(clsid), 16);
  // The two bits announce a relative path and Unicode strings. With no other part announced, the
  // string has to follow the header directly.
  Put16(s, 0x08 | 0x80);
  Put16(s, 0);
  // Only 24 bytes have been written so far. Zeros fill the header up to the 76 bytes that its
  // first field states.
  s.resize(0x4C, '\0');
  // The count is in characters, not bytes: "..\nowhere" is stored as 10 and then takes 20 bytes.
  // Widening one char at a time is right only for plain ASCII paths.
  Put16(s, static_cast<uint32_t>(relative.size()));
  for (char c : relative) Put16(s, static_cast<unsigned char>(c));
  return s;
}

// A chooser on a folder tree of its own, with the drives C (the root folder) and D (a home folder
// of the test's own), and nothing else offered.
class GameSelect : public FormFixture {
 protected:
  // The form is not started here, so that a test can fill its folder first.
  void SetUp() override {
    FormFixture::SetUp();
    SavedCwd = CurrentFolder();
    // The value is copied before setenv replaces it. SavedHome stays empty if HOME was not set,
    // which lets TearDown tell that from a HOME holding an empty text.
    if (const char* h = std::getenv("HOME")) SavedHome = h;
    setenv("HOME", Home.Path().c_str(), 1);
    Folder.Write("Mirelo.ini", U8(u8"有効ドライブ: CD\r\n"));
    Root = ChooserFolder(Folder.Path());
  }
  void TearDown() override {
    FormFixture::TearDown();
    if (SavedHome)
      setenv("HOME", SavedHome->c_str(), 1);
    else
      unsetenv("HOME");
    // Drive D stands for the home folder, so the table is read again only after HOME has its old
    // value.
    RefreshDriveTable();
    EXPECT_EQ(chdir(SavedCwd.c_str()), 0);
  }
  TGameSelect& Chooser() { return *Form->GameSelect; }
  TSelectWindow& List() { return *Chooser().ListWindow; }
  std::vector<std::string> Items() { return List().Items; }
  // The first frame lets the form see the key down and the second lets it see the key up. Without
  // the second, the next press of the same key would count as held and not as new.
  void Press(TKeyCode key) {
    App.PressKey(key);
    Frame();
    App.ReleaseKey(key);
    Frame();
  }
  // Moves the cursor to the entry and confirms it with the keyboard.
  void Choose(int index) {
    // Sets the cursor directly instead of walking there with arrow keys, so the index must be one
    // of the list as it stands now.
    List().SetIndex(index);
    Press(vk::Return);
  }
  // Returns the first match. A missing text is recorded as a failure, but the test goes on with
  // entry 0. An index holds only until the list is filled again, so look it up after each move.
  int IndexOf(const std::string& text) {
    const std::vector<std::string> items = Items();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == text) return static_cast<int>(i);
    ADD_FAILURE() << "no entry " << text;
    return 0;
  }
  std::string Cwd() { return ChooserFolder(CurrentFolder()); }

  TTempFolder Home;
  // A second tree outside the listed folder, reached through shortcuts of the form "..\name\...".
  // These resolve only because both temporary folders have the same parent.
  TTempFolder Away;
  std::string Root;
  std::string SavedCwd;
  std::optional<std::string> SavedHome;
};

// Covers each source of entries in one listing. Beta2 counts as second generation through its
// dat_rpg folder and gamma1 as first through three files whose letter case does not matter. The
// hidden folder, the plain file, the broken shortcut and the shortcut to a file must not appear.
TEST_F(GameSelect, ListsFoldersGamesShortcutsDrivesAndQuitOverTheShellsColours) {
  Folder.Write("alpha/sub/x.txt", "x");
  Folder.Write("Beta2/dat_rpg/player.dat", "x");
  for (const char* f : {"gamma1/PLAYER.DAT", "gamma1/item.dat", "gamma1/Magic.Dat"}) Folder.Write(f, "x");
  Folder.Write(".hidden/x", "x");
  Folder.Write("notes.txt", "x");
  Away.Write("Far/Quest/dat_rpg/player.dat", "x");
  const std::string awayName = Away.Path().substr(Away.Path().rfind('/') + 1);
  Folder.Write("Quest.lnk", MakeLink("..\\" + awayName + "\\Far\\Quest"));
  Folder.Write("Broken.lnk", MakeLink("..\\nowhere"));
  Folder.Write("Text.LNK", MakeLink("notes.txt"));  // a shortcut to a file is not a folder
  std::filesystem::create_directory_symlink(Folder.File("alpha"), Folder.File("linked"));
  Start();
  ASSERT_NE(Form->GameSelect, nullptr);
  EXPECT_EQ(GameFolder, Root);
  EXPECT_EQ(Chooser().DriveCount, 2);

  const std::vector<std::string> expected = {
      "[..]",           "[alpha]", KIcon2 + "Beta2", KIcon1 + "gamma1",   "[linked]",
      KIcon2 + "Quest", "<C:\\>",  "<D:\\>",         SJ(u8"(ゲーム終了)")};
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(Chooser().EntryCount, 9);
  // Both generations have kind 1, here entries 2, 3 and 5. Folders, drives and the quit entry have
  // kind 0.
  const uint8_t kinds[] = {0, 0, 1, 1, 0, 1, 0, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Chooser().Kinds[i], kinds[i]) << i;
  // A folder of the listing is stored by its bare name, while shortcuts and drives hold full
  // paths.
  EXPECT_EQ(Chooser().Paths[1], "alpha");
  EXPECT_EQ(Chooser().Paths[5], ChooserFolder(Away.File("Far/Quest")));
  EXPECT_EQ(Chooser().Paths[6], "/");
  EXPECT_EQ(Chooser().Paths[7], ChooserFolder(Home.Path()));

  // The prompt above the list, both centred; the list in two columns of five with arrows.
  TWindow& title = *Chooser().TitleWindow;
  EXPECT_EQ(title.X, 148);
  EXPECT_EQ(title.Y, 100);
  EXPECT_EQ(title.Width, 43);
  EXPECT_EQ(title.Height, 4);
  EXPECT_EQ(List().X, 148);
  EXPECT_EQ(List().Y, 140);
  EXPECT_EQ(List().Columns, 2);
  EXPECT_EQ(List().Rows, 5);
  EXPECT_EQ(List().ItemWidth, 16);
  EXPECT_EQ(List().Index, 0);
  EXPECT_EQ(Form->WindowList, (std::vector<TWindow*>{&title, &List()}));
  EXPECT_EQ(Form->OnKey, MakeHook<&TSelectWindow::KeyPress>(&List()));

  // Black at once, then a fade into the shell's colours; outside the windows the screen is black.
  EXPECT_EQ(App.Display()->ScreenPalette()[47], RGB(0, 0, 0));
  Frames(10);
  EXPECT_EQ(App.Display()->ScreenPalette()[47], Form->PatDIB.ColorTable[47]);
  EXPECT_EQ(App.Display()->Shown().GetPixel(20, 20), 0);
  EXPECT_EQ(App.Display()->Shown().GetPixel(148 + 100, 100 + 3), 47);  // the title's inner band
}

TEST_F(GameSelect, EnteringFoldersAndCancelGoBackThroughTheFoldersVisited) {
  Folder.Write("alpha/sub/deeper/x", "x");
  Start();
  Choose(IndexOf("[alpha]"));
  EXPECT_EQ(GameFolder, Root + "/alpha");
  EXPECT_EQ(Cwd(), Root + "/alpha");
  EXPECT_EQ(Items()[0], "[..]");
  EXPECT_EQ(Items()[1], "[sub]");
  EXPECT_EQ(List().Index, 0);
  Choose(1);
  EXPECT_EQ(GameFolder, Root + "/alpha/sub");
  // Going up is a move like any other and is recorded, so the first Escape below leads down into
  // sub again.
  Choose(0);  // [..]
  EXPECT_EQ(GameFolder, Root + "/alpha");
  EXPECT_EQ(Items()[1], "[sub]");

  const std::vector<std::string> back = {Root + "/alpha/sub", Root + "/alpha", Root};
  for (const std::string& folder : back) {
    Press(vk::Escape);
    EXPECT_EQ(GameFolder, folder);
    EXPECT_EQ(Cwd(), folder);
  }
  EXPECT_EQ(IndexOf("[alpha]"), 1);
  Press(vk::Escape);  // nothing further back
  EXPECT_EQ(GameFolder, Root);
  EXPECT_EQ(Chooser().HistoryCount, 0);
}

// Ten moves are made but eight are kept, so visited[0] and visited[1] are lost. The eight presses
// of Escape return visited[9] down to visited[2], and a ninth changes nothing.
TEST_F(GameSelect, TheHistoryKeepsTheLastEightFolders) {
  Folder.Write("a/x", "x");
  Start();
  std::vector<std::string> visited;
  for (int move = 0; move < 10; ++move) {
    visited.push_back(GameFolder);
    Choose(move % 2 == 0 ? 1 : 0);  // into a, back up with [..]
  }
  EXPECT_EQ(Chooser().HistoryCount, 8);
  for (int i = 0; i < 8; ++i) {
    Press(vk::Escape);
    EXPECT_EQ(GameFolder, visited[9 - i]) << i;
  }
  const std::string last = GameFolder;
  Press(vk::Escape);
  EXPECT_EQ(GameFolder, last);
}

TEST_F(GameSelect, DrivesShortcutsAndVanishedFolders) {
  Home.Write("HomeGames/x", "x");
  Away.Write("Far/x", "x");
  const std::string awayName = Away.Path().substr(Away.Path().rfind('/') + 1);
  // The link says "far" while the folder is "Far": the name is matched without regard to case, and
  // the chooser ends up with the spelling on disk.
  Folder.Write("Far.lnk", MakeLink("..\\" + awayName + "\\far"));
  Folder.Write("gone/x", "x");
  Start();
  Choose(IndexOf("[Far]"));
  EXPECT_EQ(GameFolder, ChooserFolder(Away.File("Far")));
  EXPECT_EQ(Cwd(), GameFolder);
  Choose(IndexOf("<D:\\>"));
  EXPECT_EQ(GameFolder, ChooserFolder(Home.Path()));
  EXPECT_EQ(Items()[1], "[HomeGames]");
  // Two steps back: from drive D to Far, then to the start.
  Press(vk::Escape);
  Press(vk::Escape);
  EXPECT_EQ(GameFolder, Root);

  // A folder that went away after it was listed shows only the drives and the quit entry.
  std::filesystem::remove_all(Folder.File("gone"));
  // The list still holds the entry because nothing has read the folder again. The move is made and
  // recorded all the same, which is what lets Escape lead back out.
  Choose(IndexOf("[gone]"));
  EXPECT_EQ(GameFolder, Root + "/gone");
  EXPECT_EQ(Items(), (std::vector<std::string>{"<C:\\>", "<D:\\>", SJ(u8"(ゲーム終了)")}));
  Press(vk::Escape);
  EXPECT_EQ(GameFolder, Root);

  // Indexes that are not entries are not followed.
  const std::string before = GameFolder;
  // One index before the first entry and one past the last. The history stays empty, so a refused
  // choice records nothing.
  Chooser().ListSelect(-1, true);
  Chooser().ListSelect(Chooser().EntryCount, true);
  EXPECT_EQ(GameFolder, before);
  EXPECT_EQ(Chooser().HistoryCount, 0);
}

TEST_F(GameSelect, ManyFoldersLeaveRoomForTheDrivesAndTheQuitEntry) {
  // Counting from 1000 keeps the names equally long, so their sorted order is also their numeric
  // order.
  for (int i = 0; i < 200; ++i) Folder.Write("f" + std::to_string(1000 + i) + "/x", "x");
  Start();
  // The list stops at 96: the parent, 92 of the 200 folders, two drives and the quit entry.
  EXPECT_EQ(Chooser().EntryCount, 96);
  const std::vector<std::string> items = Items();
  ASSERT_EQ(items.size(), 96u);
  EXPECT_EQ(items[0], "[..]");
  EXPECT_EQ(items[1], "[f1000]");
  EXPECT_EQ(items[92], "[f1091]");  // 93 folders with the parent
  EXPECT_EQ(items[93], "<C:\\>");
  EXPECT_EQ(items[95], SJ(u8"(ゲーム終了)"));
}

// The folder changes as soon as the game is chosen, but the engine is made only when the fade
// ends. The game's own ini file then raises the ticks per frame from 1 to 2.
TEST_F(GameSelect, ChoosingAGameFadesOutAndStartsItWithItsOwnSettings) {
  WriteDemoGame(Folder.File("Demo"));
  Folder.Write("Demo/Mirelo.ini", U8(u8"フレームスキップ: ON\r\n"));
  Start();
  EXPECT_EQ(MaxTicksPerFrame, 1);
  Frames(10);
  const int demo = IndexOf(KIcon2 + "Demo");
  Choose(demo);
  EXPECT_EQ(GameFolder, Root + "/Demo");
  EXPECT_EQ(Form->FadeSpeed, 64);
  EXPECT_EQ(Form->OnFadeEnd, MakeHook<&TGameForm::GameSelected>(Form.get()));
  // Nothing more is taken while the screen fades out.
  Press(vk::Return);
  Press(vk::Escape);
  // The three presses so far ran six frames, fewer than the eight ticks a fade at speed 64 needs,
  // so the screen is still fading here.
  Chooser().ListSelect(demo, true);
  EXPECT_EQ(GameFolder, Root + "/Demo");
  Frames(10);
  EXPECT_EQ(Form->GameSelect, nullptr);
  ASSERT_NE(Form->Engine, nullptr);
  EXPECT_NE(Form->Engine->TitleSurface, nullptr);
  EXPECT_EQ(MaxTicksPerFrame, 2);
  EXPECT_EQ(Form->OnDraw, MakeHook<&TOrvane::DrawTitle>(Form->Engine.get()));
  Frames(40);
  EXPECT_EQ(App.Display()->ScreenPalette()[40], Form->Engine->TitlePalette[40]);
  EXPECT_FALSE(App.Terminated());
}

TEST_F(GameSelect, AFirstGenerationGameShowsItsNotice) {
  // The file names alone make this a first-generation game, since the contents are a single
  // letter.
  for (const char* f : {"Old/PLAYER.DAT", "Old/ITEM.DAT", "Old/MAGIC.DAT"}) Folder.Write(f, "x");
  Start();
  Choose(IndexOf(KIcon1 + "Old"));
  Frames(10);
  EXPECT_EQ(Form->GameSelect, nullptr);
  EXPECT_NE(FirstGenerationNotice, nullptr);
  FirstGenerationNotice = nullptr;  // the form's end frees the window; the name must not outlive it
}

TEST_F(GameSelect, TheQuitEntryEndsTheProgram) {
  Start();
  Choose(Chooser().EntryCount - 1);
  EXPECT_TRUE(Form->WindowList.empty());
  // From here on List() and Items() must not be used, because they go through this pointer.
  EXPECT_EQ(Chooser().ListWindow, nullptr);
  Frames(10);
  EXPECT_TRUE(App.Terminated());
}

}  // namespace
