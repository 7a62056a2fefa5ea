/*
 * Checks the MyFile functions against real files in a temporary directory made for each test. The
 * fixture saves the globals GameFolder and MyFileSystemCalls before a test and restores them
 * afterwards, so a test may change either. Plain opens are checked for their modes, result values
 * and name lookup. Replacements are judged by what the target holds after the close and, in
 * several tests, by a directory listing that would show a leftover temporary. Failures are
 * provoked by swapping entries in MyFileSystemCalls or by lowering the process's file size limit.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/TMyFile.h"
#include "shell/GameFolder.h"

namespace {

namespace fs = std::filesystem;

class MyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X's, so this must be a writable array, not a
    // pointer to a literal.
    char name[] = "/tmp/mirelo-myfile-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    Dir = name;
    SavedFolder = GameFolder;
    SavedCalls = MyFileSystemCalls;
  }
  void TearDown() override {
    MyFileSystemCalls = SavedCalls;
    GameFolder = SavedFolder;
    fs::remove_all(Dir);
  }
  std::string Path(const std::string& name) const { return Dir + "/" + name; }
  // Creates parent folders as needed and truncates an existing file. The stream is a temporary
  // that closes at the end of the statement, so the bytes are in the file before the tested code
  // opens it.
  void Put(const std::string& name, const std::string& bytes) const {
    fs::create_directories(fs::path(Path(name)).parent_path());
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, so tests that care about existence ask fs::exists or
  // Entries.
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Lists the top level only, sorted because directory iteration has no fixed order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Dir;
  std::string SavedFolder;
  TMyFileSystemCalls SavedCalls{};
};

TEST_F(MyFileTest, MissingFileInModeZeroFailsAndCreatesNothing) {
  TMyFile f;
  EXPECT_FALSE(MyFileOpen(f, Path("missing.dat"), 0));
  EXPECT_LT(f.Handle, 0);
  EXPECT_EQ(f.LastResult, f.Handle);
  EXPECT_FALSE(fs::exists(Path("missing.dat")));
  EXPECT_FALSE(MyFileClose(f));  // nothing to close
  char b[4];
  EXPECT_EQ(MyFileRead(f, b, 4), -1);
  EXPECT_EQ(MyFileWrite(f, b, 4), -1);
  EXPECT_EQ(MyFileSize(f), 0);
  // The size of an unopened file is 0, like that of an empty one; only LastResult tells them
  // apart.
  EXPECT_EQ(f.LastResult, -1);
}

TEST_F(MyFileTest, ModesOnExistingAndMissingFiles) {
  // Modes 1 and 2 create a missing file, 0 and 7 do not. Mode 1 is write-only on an existing file,
  // yet a file it has just created can also be read.
  struct {
    uint8_t Mode;
    bool Exists;
    bool Opens;
    bool Writes;
    bool Reads;
  } cases[] = {
      {0, true, true, false, true}, {0, false, false, false, false}, {1, true, true, true, false},
      {1, false, true, true, true}, {2, true, true, true, true},     {2, false, true, true, true},
      {7, true, true, false, true}, {7, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int{c.Mode} << (c.Exists ? " existing" : " missing"));
    // The previous row may have left or created the file, which would spoil a "missing" row.
    fs::remove(Path("f.dat"));
    if (c.Exists) Put("f.dat", "0123456789");
    TMyFile f;
    ASSERT_EQ(MyFileOpen(f, Path("f.dat"), c.Mode), c.Opens);
    EXPECT_EQ(fs::exists(Path("f.dat")), c.Exists || c.Opens);
    if (!c.Opens) continue;
    EXPECT_EQ(f.LastResult, f.Handle);
    EXPECT_EQ(MyFileWrite(f, "AB", 2), c.Writes ? 2 : -1);
    char b[4] = {};
    const int32_t n = MyFileRead(f, b, 4);
    // Only the sign counts: in a newly created file the read starts after the two written bytes
    // and returns 0, which is still a successful read.
    EXPECT_EQ(n >= 0, c.Reads);
    EXPECT_TRUE(MyFileClose(f));
    EXPECT_LT(f.Handle, 0);
    if (c.Writes) {
      // Opening for writing does not truncate, so "AB" replaces only the first two of the ten
      // digits.
      EXPECT_EQ(Get("f.dat"), c.Exists ? "AB23456789" : "AB");
    }
  }
}

TEST_F(MyFileTest, WriteModeKeepsALongerTail) {
  Put("save.dat", std::string(300, 'o'));
  TMyFile f;
  ASSERT_TRUE(MyFileOpen(f, Path("save.dat"), 1));
  const std::string fresh(270, 'n');
  EXPECT_EQ(MyFileWrite(f, fresh.data(), 270), 270);
  EXPECT_EQ(f.LastResult, 270);
  EXPECT_TRUE(MyFileClose(f));
  EXPECT_EQ(Get("save.dat"), fresh + std::string(30, 'o'));
}

TEST_F(MyFileTest, SizeAndShortRead) {
  Put("data.bin", "abcdefg");
  TMyFile f;
  ASSERT_TRUE(MyFileOpen(f, Path("data.bin"), 0));
  EXPECT_EQ(MyFileSize(f), 7);
  EXPECT_EQ(f.LastResult, 7);
  char b[16] = {};
  EXPECT_EQ(MyFileRead(f, b, 5), 5);
  EXPECT_EQ(MyFileRead(f, b, 16), 2);  // a short read is no error
  EXPECT_EQ(std::string(b, 2), "fg");
  EXPECT_EQ(MyFileRead(f, b, 16), 0);
  // A negative count is refused, unlike the 0 returned at the end of the file.
  EXPECT_EQ(MyFileRead(f, b, -1), -1);
  EXPECT_TRUE(MyFileClose(f));
}

TEST_F(MyFileTest, OnlyRegularFilesOpen) {
  fs::create_directories(Path("folder"));
  // Opening a pipe for reading normally blocks until a writer appears, so a plain blocking open
  // would hang here instead of failing.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  for (const char* name : {"folder", "pipe"}) {
    for (uint8_t mode : {0, 1, 2}) {
      TMyFile f;
      EXPECT_FALSE(MyFileOpen(f, Path(name), mode)) << name << " mode " << int{mode};
    }
  }
}

TEST_F(MyFileTest, GameNamesGoThroughTheResolver) {
  Put("Game/DAT_RPG/Player.Dat", "party");
  Put("outside.dat", "secret");
  GameFolder = Path("Game");
  // The file outside.dat does exist, so the ".." rows fail because of their names. For example,
  // "\dat_rpg\..\..\outside.dat" climbs from DAT_RPG to Game and then to the test directory, one
  // level too far.
  const struct {
    std::string Name;
    bool Opens;
  } cases[] = {
      {GameFolder + "\\dat_rpg\\player.dat", true},
      {GameFolder + "\\\\DAT_RPG\\PLAYER.DAT", true},  // a doubled separator is accepted
      {GameFolder + "/dat_rpg/player.dat", true},
      {"\\dat_rpg\\PLAYER.dat", true},
      {"dat_rpg\\player.dat", true},
      {GameFolder + "\\..\\outside.dat", false},
      {"\\dat_rpg\\..\\..\\outside.dat", false},
      {"C:\\outside.dat", false},
      {GameFolder + "\\dat_rpg\\missing.dat", false},
      {Path("outside.dat"), true},  // an absolute path outside the game folder is a plain file
  };
  for (const auto& c : cases) {
    TMyFile f;
    EXPECT_EQ(MyFileOpen(f, c.Name, 0), c.Opens) << c.Name;
  }
  // A folder whose name merely begins like the game folder's is not inside it.
  Put("Gamex/file.dat", "x");
  TMyFile f;
  EXPECT_TRUE(MyFileOpen(f, Path("Gamex/file.dat"), 0));
}

TEST_F(MyFileTest, WritingAGameFileReusesTheExistingName) {
  Put("Game/SAVE1.DAT", "old");
  GameFolder = Path("Game") + "/";
  TMyFile f;
  ASSERT_TRUE(MyFileOpen(f, GameFolder + "\\save1.dat", 1));
  MyFileWrite(f, "new", 3);
  EXPECT_TRUE(MyFileClose(f));
  // Both texts are three bytes long; mode 1 would leave the tail of a longer old file.
  EXPECT_EQ(Get("Game/SAVE1.DAT"), "new");
  EXPECT_FALSE(fs::exists(Path("Game/save1.dat")));
  TMyFile g;
  EXPECT_FALSE(MyFileOpen(g, GameFolder + "\\..\\escape.dat", 1));
  // Mode 1 creates missing files, so a name that slipped through would show up here.
  EXPECT_FALSE(fs::exists(Path("escape.dat")));
}

TEST_F(MyFileTest, ReplaceWritesTheWholeFileAndLeavesNoTemporary) {
  Put("save1.dat", std::string(300, 'o'));
  const std::string fresh(270, 'n');
  EXPECT_TRUE(MyFileReplace(Path("save1.dat"), fresh.data(), 270));
  EXPECT_EQ(Get("save1.dat"), fresh);  // shortened: no old tail
  EXPECT_EQ(Entries(), std::vector<std::string>{"save1.dat"});
  EXPECT_TRUE(MyFileReplace(Path("new.dat"), "abc", 3));
  EXPECT_EQ(Get("new.dat"), "abc");
}

TEST_F(MyFileTest, ReplaceInTheGameFolderKeepsTheFileName) {
  Put("Game/SAVE2.DAT", "old");
  GameFolder = Path("Game");
  TMyFile f;
  ASSERT_TRUE(MyFileOpenReplace(f, GameFolder + "\\save2.dat"));
  EXPECT_EQ(MyFileWrite(f, "fresh", 5), 5);
  EXPECT_TRUE(MyFileClose(f));
  EXPECT_EQ(Get("Game/SAVE2.DAT"), "fresh");
  EXPECT_FALSE(fs::exists(Path("Game/save2.dat")));
  EXPECT_FALSE(MyFileOpenReplace(f, "\\..\\escape.dat"));
}

TEST_F(MyFileTest, ReplaceThatCannotWriteLeavesTheOldFile) {
  const std::string old = "the old save, complete";
  Put("save3.dat", old);
  // A file size limit makes the write itself fail part-way, as a full disk would.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  // By default SIGXFSZ ends the process; it must be ignored before the limit drops so that the
  // write returns an error instead.
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit small = saved;
  // Only the soft limit is lowered, because an unprivileged process may raise it again up to the
  // hard limit.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::vector<char> big(8112, 'n');
  const bool ok = MyFileReplace(Path("save3.dat"), big.data(), static_cast<int32_t>(big.size()));
  // Restored before the checks, since the limit applies to every file the process writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Get("save3.dat"), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"save3.dat"});
}

// Each step of a replacement made to fail in turn: the old file stays and no temporary is left.
ssize_t FailWrite(int, const void*, size_t) {
  // The comma expression sets errno first, then yields -1, as a failing system call does.
  return errno = EIO, -1;
}
// Takes the first 4 bytes, then nothing more, like a disk that has just filled up.
int gShortWritten = 0;
ssize_t ShortWrite(int fd, const void* b, size_t n) {
  // For the 12-byte text below, the first call writes min(12, 4) = 4 bytes and the next returns 0.
  // That is no error code, so the caller has to treat a lack of progress as failure.
  if (gShortWritten >= 4) return 0;
  const ssize_t done = ::write(fd, b, std::min<size_t>(n, 4 - gShortWritten));
  if (done > 0) gShortWritten += static_cast<int>(done);
  return done;
}
int FailFsync(int) {
  return errno = EIO, -1;
}
// Really closes the descriptor before reporting failure, so the test leaks none.
int FailClose(int fd) {
  ::close(fd);
  return errno = EIO, -1;
}
int FailRename(const char*, const char*) {
  return errno = EXDEV, -1;
}

TEST_F(MyFileTest, ReplaceThatFailsAtAnyStepLeavesTheOldFile) {
  // Each row replaces one of the four calls, listed in the order write, fsync, close, rename.
  const struct {
    const char* Step;
    TMyFileSystemCalls Calls;
  } cases[] = {
      {"write", {FailWrite, ::fsync, ::close, ::rename}},
      {"short write", {ShortWrite, ::fsync, ::close, ::rename}},
      {"flush", {::write, FailFsync, ::close, ::rename}},
      {"close", {::write, ::fsync, FailClose, ::rename}},
      {"rename", {::write, ::fsync, ::close, FailRename}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    Put("save4.dat", "old");
    gShortWritten = 0;
    MyFileSystemCalls = c.Calls;
    TMyFile f;
    ASSERT_TRUE(MyFileOpenReplace(f, Path("save4.dat")));
    // The result is not checked because it differs between rows; the close must report the failure
    // in all of them.
    MyFileWrite(f, "new contents", 12);
    EXPECT_FALSE(MyFileClose(f));
    MyFileSystemCalls = SavedCalls;
    EXPECT_EQ(Get("save4.dat"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save4.dat"});
  }
}

TEST_F(MyFileTest, UnfinishedReplaceIsAbandoned) {
  Put("save5.dat", "old");
  {
    TMyFile f;
    ASSERT_TRUE(MyFileOpenReplace(f, Path("save5.dat")));
    MyFileWrite(f, "half", 4);
  }  // dropped without a close, as when a save routine raises half-way
  EXPECT_EQ(Get("save5.dat"), "old");
  TMyFile g;
  ASSERT_TRUE(MyFileOpenReplace(g, Path("save5.dat")));
  MyFileWrite(g, "half", 4);
  MyFileAbandon(g);
  EXPECT_EQ(Get("save5.dat"), "old");
  // Covers both attempts: the one dropped by leaving its scope and the one given up explicitly.
  EXPECT_EQ(Entries(), std::vector<std::string>{"save5.dat"});
}

TEST_F(MyFileTest, FailedCloseOfAPlainFileIsReported) {
  Put("plain.dat", "x");
  MyFileSystemCalls.Close = FailClose;
  TMyFile f;
  ASSERT_TRUE(MyFileOpen(f, Path("plain.dat"), 0));
  EXPECT_FALSE(MyFileClose(f));
  // The handle is cleared even when closing fails, so a later close cannot hit a reused descriptor
  // number.
  EXPECT_LT(f.Handle, 0);
}

TEST_F(MyFileTest, ReadWholeRespectsTheLimit) {
  Put("whole.bin", std::string(1000, 'w'));
  std::vector<uint8_t> data;
  EXPECT_TRUE(MyFileReadWhole(Path("whole.bin"), data, 1000));
  EXPECT_EQ(data.size(), 1000u);
  // The limit is inclusive: 1000 bytes pass with a limit of 1000 and fail with 999.
  EXPECT_FALSE(MyFileReadWhole(Path("whole.bin"), data, 999));
  EXPECT_FALSE(MyFileReadWhole(Path("none.bin"), data, 1000));
}

}  // namespace
