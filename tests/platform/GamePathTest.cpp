/*
 * Checks how a file name from the game, with backslashes and in any letter case, becomes a real
 * path below the game folder. ResolveGamePath finds existing files and answers with their spelling
 * on disk, GamePathForWriting also accepts files that do not exist yet, and SplitGamePath cuts a
 * name into its components. All of them return an optional, which is empty when a name is refused
 * or not found.
 */
#include <gtest/gtest.h>

#include "platform/GamePath.h"
#include "tools/lib/TempFolder.h"

namespace {

TEST(GamePath, FindsComponentsCaseInsensitivelyWithEitherSeparator) {
  TTempFolder t;
  t.Write("Dat_Rpg/Player.DAT", "p");
  t.Write("sound.dat", "s");
  const std::string expected = t.Path() + "/Dat_Rpg/Player.DAT";
  for (const char* name :
       {"\\DAT_RPG\\PLAYER.DAT", "dat_rpg/player.dat", "\\\\dat_rpg\\\\Player.dat", "DAT_RPG/PLAYER.DAT"})
    EXPECT_EQ(ResolveGamePath(t.Path(), name).value_or("(none)"), expected) << name;
  EXPECT_EQ(ResolveGamePath(t.Path() + "/", "\\SOUND.DAT").value_or("(none)"), t.Path() + "/sound.dat");
  EXPECT_FALSE(ResolveGamePath(t.Path(), "\\dat_rpg\\item.dat"));
}

TEST(GamePath, RefusesNamesThatLeaveTheGameFolder) {
  TTempFolder t;
  t.Write("game/a.dat", "a");
  // This file really exists one level up, so an empty result for ..\secret.txt comes from the
  // refusal and not from a failed search.
  t.Write("secret.txt", "s");
  const std::string game = t.Path() + "/game";
  for (const char* name : {"..\\secret.txt", "\\..\\secret.txt", "a/../../secret.txt", "C:\\secret.txt",
                           "c:secret.txt", ".\\a.dat", "a.dat\\..", "x:y"})
    EXPECT_FALSE(ResolveGamePath(game, name)) << name;
  EXPECT_FALSE(GamePathForWriting(game, "..\\save1.dat"));
  EXPECT_EQ(GamePathForWriting(game, "\\SAVE1.DAT").value_or(""), game + "/SAVE1.DAT");
  EXPECT_EQ(GamePathForWriting(game, "\\A.DAT").value_or(""),
            game + "/a.dat");  // an existing file keeps its name
}

TEST(GamePath, ShiftJisTrailByteBackslashIsNotASeparator) {
  // "ソ" is 83 5C in Shift-JIS: its trail byte is a backslash.
  const std::string name = "\\\x83\x5C\\x.dat";
  auto parts = SplitGamePath(name);
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->size(), 2u);
  // The content matters here, not just the count: a bytewise split that skips empty parts would
  // also give two, but the first would be a lone 83.
  EXPECT_EQ((*parts)[0], "\x83\x5C");
  TTempFolder t;
  t.Write("\x83\x5C/X.DAT", "x");
  EXPECT_TRUE(ResolveGamePath(t.Path(), name));
}

}  // namespace
