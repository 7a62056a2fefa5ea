/*
 * Checks how the program starts and ends: which folder the command line selects, how one-shot
 * hooks fire, and how the built programs behave as separate processes. The command line and hook
 * tests run inside the test process. The others start a program through RunWithTimeout and judge
 * it by its exit status, its error output and the log or picture it leaves in a temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Encoding.h"
#include "platform/GamePath.h"
#include "platform/System.h"
#include "shell/GameFolder.h"
#include "shell/Hooks.h"
#include "shell/TGameForm.h"
#include "tools/lib/TempFolder.h"

namespace {

TEST(CommandLine, LastExistingFolderOrFileFolderWins) {
  TTempFolder t;
  // No file is written below B, so the cases count on File making the parent folder.
  const std::string a = t.File("A/x"), b = t.File("B/x");
  t.Write("A/PLAYER.DAT", "x");
  const std::string folderA = t.Path() + "/A", folderB = t.Path() + "/B";
  struct Case {
    std::vector<std::string> Args;
    std::string Expected;
  } cases[] = {
      {{folderA, folderB}, folderB},
      {{folderB, "-window", "", t.Path() + "/missing"}, folderB},
      {{t.Path() + "/A/PLAYER.DAT"}, folderA + "/"},
      {{folderA, t.Path() + "/A/PLAYER.DAT", "-x"}, folderA + "/"},
      {{"-only", "", t.Path() + "/nothing"}, CurrentFolder()},
      {{}, CurrentFolder()},
  };
  // Every call starts over: the case with no usable argument expects the current folder, although
  // the case before it had selected A.
  for (const Case& c : cases) {
    ParseCommandLine(c.Args);
    EXPECT_EQ(GameFolder, c.Expected) << (c.Args.empty() ? "(none)" : c.Args[0]);
  }
}

// Low byte first, so Put32 turns 0x4C into 4C 00 00 00.
void Put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A shell link with a relative path and a working folder, as Unicode strings.
std::string MakeLink(const std::string& relative, const std::string& working) {
  std::string s;
  Put32(s, 0x4C);
  const uint8_t clsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  s.append(reinterpret_cast<const char*>(clsid), 16);
  Put32(s, 0x08 | 0x10 | 0x80);  // relative path, working folder, Unicode
  // The header is 0x4C = 76 bytes long, its first field giving that size. The 24 bytes written so
  // far are followed by zeros, and the strings must start right after them.
  s.resize(0x4C, '\0');
  for (const std::string* text : {&relative, &working}) {
    // Each string is a character count followed by two bytes per character, without a terminator.
    // Widening byte by byte is right for ASCII text only.
    Put16(s, static_cast<int>(text->size()));
    for (char c : *text) Put16(s, static_cast<unsigned char>(c));
  }
  return s;
}

TEST(CommandLine, ShortcutInAnyLetterCaseGivesItsTarget) {
  TTempFolder t;
  t.Write("Games/Quest/dat_rpg/player.dat", "x");
  t.Write("links/quest.LnK", MakeLink("..\\GAMES\\QUEST", "..\\games"));
  t.Write("links/broken.lnk", "not a link");
  ParseCommandLine({t.Path() + "/links/quest.LnK"});
  // The relative path is joined to the link's own folder with the .. left in, and GAMES\QUEST
  // takes the letter case found on disk.
  EXPECT_EQ(GameFolder, t.Path() + "/links/../Games/Quest");
  EXPECT_TRUE(IsFolder(GameFolder));
  ParseCommandLine({t.Path() + "/Games", t.Path() + "/links/broken.lnk"});
  EXPECT_EQ(GameFolder, t.Path() + "/Games");  // a link that does not resolve changes nothing
}

struct Recorder {
  std::vector<int> Calls;
  THook<bool>* Self = nullptr;
  // Records whether the hook is still assigned while its handler runs; 0 means it was cleared
  // first. That order lets a handler assign the next hook without losing it on return.
  void End(bool) { Calls.push_back(Self->Assigned() ? 1 : 0); }
};

TEST(Hooks, OneShotIsClearedBeforeItsHandlerRuns) {
  Recorder r;
  THook<bool> h = MakeHook<&Recorder::End>(&r);
  r.Self = &h;
  EXPECT_TRUE(h.Assigned());
  CallOneShot(h, true);
  ASSERT_EQ(r.Calls.size(), 1u);
  EXPECT_EQ(r.Calls[0], 0);
  EXPECT_FALSE(h.Assigned());
  CallOneShot(h, true);  // unassigned: nothing
  EXPECT_EQ(r.Calls.size(), 1u);
  EXPECT_EQ(MakeHook<&Recorder::End>(&r), MakeHook<&Recorder::End>(&r));
}

// Runs a program with a time limit; returns its exit status, or -1 when it had to be killed.
int RunWithTimeout(const std::vector<std::string>& argv, int seconds, std::string* err = nullptr) {
  TTempFolder t;
  const std::string errFile = t.File("stderr");
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(errFile.c_str(), "w", stderr)) _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers and buffer
    // flushes that the child copied from the test process.
    _exit(127);
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // This wait blocks until the killed child is collected, so no zombie is left. The error text
      // is not filled in on this path.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (err) {
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    *err = ss.str();
  }
  // A child ended by a signal gives -2, which keeps a crash apart from a timeout.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

TEST(SingleInstance, SecondInstanceEndsAtOnceAndSilently) {
  TTempFolder runtime;
  // This must be set before the first instance is created; the child started below inherits it, so
  // both use the same runtime folder.
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  {
    TSingleInstance first("MIRELO_Mutex");
    ASSERT_TRUE(first.Acquired());
    TSingleInstance second("MIRELO_Mutex");
    EXPECT_FALSE(second.Acquired());
    std::string err;
    EXPECT_EQ(RunWithTimeout({MIRELO_PATH, runtime.Path()}, 20, &err), 0);
    EXPECT_EQ(err, "");
  }
  TSingleInstance again("MIRELO_Mutex");
  EXPECT_TRUE(again.Acquired());
  unsetenv("XDG_RUNTIME_DIR");
}

TEST(HeadlessDriver, RunsFramesOnAnEmptyFolderAndLogsTheEnd) {
  TTempFolder t;
  const std::string log = t.File("log.txt"), shot = t.File("shot.bmp");
  std::string err;
  EXPECT_EQ(RunWithTimeout({MIRELO_PLAY_PATH, "--frames", "10", "--log", log, "--shot", "10:" + shot,
                            "--seed", "7", "--date", "2024-01-05T09:30:07", t.Path()},
                           60, &err),
            0)
      << err;
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("10 Stop"), std::string::npos) << ss.str();
  std::ifstream bmp(shot, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(bmp)), std::istreambuf_iterator<char>());
  // The sizes are those of a 256-colour bitmap: 14 bytes of file header, 40 of info header, 256
  // palette entries of 4 bytes and one byte per pixel, 257078 in all.
  EXPECT_EQ(bytes.size(), 14u + 40 + 1024 + 640 * 400);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
}

TEST(HeadlessDriver, TheQuitEntryOfTheChooserQuitsWithAFade) {
  TTempFolder t;
  // Only drive C is offered: the list is [..], <C:\> and the quit entry, which up from the first
  // entry reaches.
  t.Write("Mirelo.ini", U8(u8"有効ドライブ: C\r\n"));
  t.Write("in.txt", "3 Up down\n4 Up up\n6 Return down\n7 Return up\n");
  const std::string log = t.File("log.txt");
  std::string err;
  EXPECT_EQ(RunWithTimeout(
                {MIRELO_PLAY_PATH, "--frames", "100", "--input", t.File("in.txt"), "--log", log, t.Path()},
                60, &err),
            0)
      << err;
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("End"), std::string::npos) << ss.str();
  // Stop is what the log shows when the frames run out, as in the test above, so its absence means
  // the program ended by itself before frame 100.
  EXPECT_EQ(ss.str().find("Stop"), std::string::npos) << ss.str();
}

// The three cases are an option without its value, an unknown option and a missing folder; each
// must end with status 2.
TEST(HeadlessDriver, RejectsBadArguments) {
  EXPECT_EQ(RunWithTimeout({MIRELO_PLAY_PATH, "--frames"}, 20), 2);
  EXPECT_EQ(RunWithTimeout({MIRELO_PLAY_PATH, "--bogus", "/tmp"}, 20), 2);
  EXPECT_EQ(RunWithTimeout({MIRELO_PLAY_PATH}, 20), 2);
}

}  // namespace
