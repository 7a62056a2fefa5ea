/*
 * Checks how settings files become values and how those values reach the running form. The
 * SettingsFile and DriveTable tests need no form and call the reader, the volume formula, the font
 * matching and the drive table directly. The SettingsLoad tests write files into two temporary
 * folders, one for the program and one for the game, and let Start or LoadSettings read them. The
 * results land partly in the form and partly in globals such as UseMouse, which outlive a single
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Shortcut.h"
#include "shell/DriveTable.h"
#include "shell/FormFixture.h"
#include "shell/GameFolder.h"
#include "shell/Settings.h"
#include "sound/TMMLMusic.h"
#include "tools/lib/TempFolder.h"

namespace {

std::string Sjis(const std::string& utf8) {
  return Utf8ToSjis(utf8);
}

// Reads a settings text written as the kit's editors write it (Shift-JIS), as a Linux editor
// writes it (UTF-8) and as some write it (UTF-8 with a byte-order mark); all three must agree.
TSettings ReadInEveryEncoding(const std::string& utf8Text, const std::string& what) {
  TTempFolder t;
  t.Write("sjis.ini", Sjis(utf8Text));
  t.Write("utf8.ini", utf8Text);
  t.Write("bom.ini", "\xEF\xBB\xBF" + utf8Text);
  TSettings fromSjis, fromUtf8, fromBom;
  EXPECT_TRUE(ReadSettingsFile(fromSjis, t.File("sjis.ini")));
  EXPECT_TRUE(ReadSettingsFile(fromUtf8, t.File("utf8.ini")));
  EXPECT_TRUE(ReadSettingsFile(fromBom, t.File("bom.ini")));
  EXPECT_EQ(fromSjis, fromUtf8) << what;
  EXPECT_EQ(fromSjis, fromBom) << what;
  return fromSjis;
}

struct LineCase {
  std::string Text;                        // UTF-8 source of the file
  std::function<void(TSettings&)> Expect;  // changes from the defaults the text must make
};

TEST(SettingsFile, LinesSetTheirFieldsInBothEncodings) {
  // The long font case captures this by reference, so it must live until the loop below has run.
  // Of its 1200 bytes the reader keeps 999.
  const std::string longName(1200, 'a');
  // Numbers are cut to the width of their field: 300 becomes 300 - 256 = 44, -1 becomes 255 and
  // 70000 becomes 70000 - 65536 = 4464. An unknown word or a malformed number keeps the earlier
  // value, as with ON followed by sometimes; where a key is repeated, the last valid line wins. A
  // line may end in LF, CRLF or a lone CR.
  const std::vector<LineCase> cases = {
      {"ＢＧＭの音量 : 128 ; quieter", [](TSettings& s) { s.BGMVolume = 128; }},
      {"ＢＧＭ: OFF\nＢＧＭ: on", [](TSettings&) {}},
      {"ＢＧＭ: OFF", [](TSettings& s) { s.BGMOn = 0; }},
      {"bgm: OFF", [](TSettings&) {}},       // half-width letters are another key
      {"ＢＧＭ　: OFF", [](TSettings&) {}},  // a full-width blank is not trimmed
      {"; ＢＧＭ: OFF", [](TSettings&) {}},
      {"ＢＧＭ OFF", [](TSettings&) {}},  // no colon, no key
      {"ＢＧＭ: maybe", [](TSettings&) {}},
      {"\t効果音\t:\tOff  \r\n", [](TSettings& s) { s.SEOn = 0; }},
      {"効果音の音量:0", [](TSettings& s) { s.SoundVolume = 0; }},
      {"ウインドウの透明度:300", [](TSettings& s) { s.WindowTranslucency = 44; }},
      {"ウインドウの透明度:-1", [](TSettings& s) { s.WindowTranslucency = 255; }},
      {"ウインドウの透明度: 12x", [](TSettings&) {}},
      {"マップ内移動ウェイト: 70000", [](TSettings& s) { s.InMapMoveWait = 4464; }},
      {"別マップ移動ウェイト: 99999999999", [](TSettings&) {}},  // beyond 32 bits: not a number
      {"別マップ移動ウェイト: +7", [](TSettings& s) { s.OtherMapMoveWait = 7; }},
      {"別マップ移動ウェイト:", [](TSettings&) {}},
      {"ウェイト中のアニメ:ON", [](TSettings& s) { s.WaitAnimation = 1; }},
      {"パッドボタン入れ替え:on", [](TSettings& s) { s.PadSwap = 1; }},
      {"フレームスキップ:ON", [](TSettings& s) { s.FrameSkip = 1; }},
      {"ＭＩＤＩの演奏:ON", [](TSettings& s) { s.UseMIDI = 1; }},
      {"256色画像:ON", [](TSettings& s) { s.Use256Colours = 1; }},
      {"DirectInput使用:OFF", [](TSettings& s) { s.UseDirectInput = 0; }},
      {"マウス使用:off", [](TSettings& s) { s.UseMouse = 0; }},
      {"デバッグモード: special", [](TSettings& s) { s.DebugMode = 2; }},
      {"デバッグモード: ON\rデバッグモード: sometimes", [](TSettings& s) { s.DebugMode = 1; }},
      {"有効ドライブ: cd",
       [](TSettings& s) {
         s.Drives = {};
         s.Drives[2] = s.Drives[3] = 1;
       }},
      {"有効ドライブ: z-1!a",
       [](TSettings& s) {
         // Only the letters count, in either order: z sets entry 25, a sets entry 0, and the
         // characters between them are passed over.
         s.Drives = {};
         s.Drives[0] = s.Drives[25] = 1;
       }},
      {"有効ドライブ:", [](TSettings& s) { s.Drives = {}; }},
      {"フォント: ＭＳ ゴシック ", [](TSettings& s) { s.Font = Sjis("ＭＳ ゴシック"); }},
      {"フォント: x\r\nフォント:", [](TSettings&) {}},
      {"フォント:" + longName, [&](TSettings& s) { s.Font = longName.substr(0, 999); }},
      {"ＢＧＭ: OFF\r\n効果音: OFF\r\n\r\nＢＧＭ: ON", [](TSettings& s) { s.SEOn = 0; }},
  };
  for (const LineCase& c : cases) {
    // Starting from the defaults means that a line which should be ignored is also caught when it
    // changes some other field.
    TSettings expected;
    c.Expect(expected);
    EXPECT_EQ(ReadInEveryEncoding(c.Text, c.Text), expected) << c.Text;
  }
}

TEST(SettingsFile, ShiftJisThatIsNotUtf8IsReadAsItIs) {
  // A half-width katakana byte stands alone; such a file is never taken for UTF-8.
  EXPECT_EQ(SettingsFileText("\xB1:1"), "\xB1:1");
  // The literal is split because a hex escape takes in every hex digit after it, so the a would
  // otherwise join \xBF.
  EXPECT_EQ(SettingsFileText("\xEF\xBB\xBF"
                             "a:1"),
            "a:1");
  EXPECT_EQ(SettingsFileText("ＢＧＭ:OFF"), Sjis("ＢＧＭ:OFF"));
  TSettings s;
  EXPECT_FALSE(ReadSettingsFile(s, "/nonexistent/Mirelo.ini"));
  EXPECT_EQ(s, TSettings{});
}

TEST(SettingsFile, VolumeFormulaInHundredthsOfADecibel) {
  const std::pair<uint16_t, int32_t> cases[] = {{255, 0},    {254, 0},    {192, -36},
                                                {128, -604}, {64, -3093}, {0, -9828}};
  for (auto [v, db] : cases) EXPECT_EQ(VolumeFromSetting(v), db) << v;
}

// A name may differ from the wanted one in letter case or in blanks, but not in both. MS GOTHIC
// fits two names by case and gets the later one, Ms Gothic; MSMincho fits once blanks are dropped.
TEST(SettingsFile, FontMatchingPrefersExactThenTheLastLooseMatch) {
  const std::vector<std::string> fonts = {"MS Gothic", "MSGothic", "ms gothic", "Sans", "MS  Mincho"};
  EXPECT_EQ(MatchFontName(fonts, "ms gothic"), "ms gothic");
  EXPECT_EQ(MatchFontName({"MS Gothic", "Sans"}, "ms gothic"), "MS Gothic");
  EXPECT_EQ(MatchFontName({"MS Gothic", "Ms Gothic"}, "MS GOTHIC"), "Ms Gothic");
  EXPECT_EQ(MatchFontName(fonts, "MSMincho"), "MS  Mincho");
  EXPECT_EQ(MatchFontName(fonts, "msmincho"), "");  // neither rule alone makes them equal
  EXPECT_EQ(MatchFontName(fonts, "Serif"), "");
}

TEST(DriveTable, RootHomeThenMountedMediaInOrder) {
  const std::string mounts =
      "/dev/sda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
      "/dev/sdb1 /run/media/ann/USB\\040STICK vfat rw 0 0\n"
      "/dev/sdc1 /mnt/games ext4 rw 0 0\n"
      "tmpfs /mnt tmpfs rw 0 0\n"
      "/dev/sdd1 /srv/data ext4 rw 0 0\n";
  // Mounts below /media, /mnt and /run/media are kept and sorted by path, so games comes before
  // the USB stick although it is listed later. /mnt itself and /srv/data drop out, and \040, the
  // octal form of a blank in mount tables, is decoded.
  const std::vector<std::string> media = MediaMountPoints(mounts);
  ASSERT_EQ(media, (std::vector<std::string>{"/media/cdrom", "/mnt/games", "/run/media/ann/USB STICK"}));
  // The table is shared by the whole process, so it is copied here and put back at the end. The
  // ASSERT above can leave the test early, but only before the table is replaced.
  const TDriveTable saved = [] {
    TDriveTable t;
    for (int i = 0; i < 26; ++i) t[i] = DriveFolder(static_cast<char>('A' + i));
    return t;
  }();
  SetDriveTable(MakeDriveTable("/home/ann", media));
  EXPECT_EQ(DriveFolder('c'), "/");
  EXPECT_EQ(DriveFolder('D'), "/home/ann");
  EXPECT_EQ(DriveFolder('E'), "/media/cdrom");
  EXPECT_EQ(DriveFolder('G'), "/run/media/ann/USB STICK");
  EXPECT_EQ(DriveFolder('H'), "");
  EXPECT_EQ(DriveFolder('A'), "");
  EXPECT_EQ(DriveFolder('?'), "");
  EXPECT_EQ(DrivesPresent(), 0b1111100u);
  EXPECT_EQ(MapDriveLetter('d'), "/home/ann");  // shortcut targets use the same table
  std::vector<std::string> many(40, "");
  for (int i = 0; i < 40; ++i) many[i] = "/mnt/m" + std::to_string(100 + i);
  // Without a home folder D stays empty and does not go to the first mount. E to Z hold 22 mounts,
  // m100 to m121, and the other 18 of the 40 are dropped.
  const TDriveTable full = MakeDriveTable("", many);
  EXPECT_EQ(full[3], "");
  EXPECT_EQ(full[4], "/mnt/m100");
  EXPECT_EQ(full[25], "/mnt/m121");
  SetDriveTable(saved);
}

// Reading both files through the form.
class SettingsLoad : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ProgramFolderOverride = Program.Path();
    SavedFonts = ScreenFontSource;
    // A fixed list makes font matching independent of the machine. It lacks ＭＳ 明朝, so a test that
    // ends with that name shows that no match replaced the form's own font.
    ScreenFontSource = [] {
      return std::vector<std::string>{"MS Gothic", Sjis("ＭＳ ゴシック"), "IPAMincho"};
    };
  }
  void TearDown() override {
    ScreenFontSource = SavedFonts;
    ProgramFolderOverride.clear();
    FormFixture::TearDown();
  }
  TTempFolder Program;
  std::function<std::vector<std::string>()> SavedFonts;
};

TEST_F(SettingsLoad, WithoutFilesTheDefaultsStandAndTheMusicVolumesStayUntouched) {
  Form->MMLMusic->SetBGMVolume(0);
  GameFolder = Folder.Path();
  // These values differ from the defaults, so the checks below show that LoadSettings sets them
  // even when it finds no file.
  UseMouse = 0;
  MaxTicksPerFrame = 2;
  LoadSettings();
  EXPECT_EQ(Form->BGMOn, 1);
  EXPECT_EQ(Form->SEOn, 1);
  EXPECT_EQ(Form->MMLMusic->GetBGMVolume(), 0);
  EXPECT_EQ(Form->MMLMusic->GetSoundVolume(), -300);
  EXPECT_EQ(MaxTicksPerFrame, 1);
  EXPECT_EQ(UseMouse, 1);
  EXPECT_EQ(InMapMoveWait, 30);
  EXPECT_EQ(OtherMapMoveWait, 160);
  EXPECT_EQ(Form->FontName, Sjis("ＭＳ 明朝"));
  for (int i = 0; i < 26; ++i) EXPECT_EQ(UsableDrives[i], (DrivesPresent() >> i) & 1) << i;
  EXPECT_EQ(UsableDrives[2], 1);  // the root folder is always drive C
}

TEST_F(SettingsLoad, GameFolderOverridesTheProgramFolderAndApplies) {
  // The two files differ in encoding and in the letter case of their names, and both must be read.
  // Keys only in this one, such as the font, keep their values; for keys in both, such as ＢＧＭ, the
  // game folder wins.
  Program.Write("Mirelo.ini", Sjis("ＢＧＭ: OFF\r\n効果音の音量: 64\r\nフレームスキップ: ON\r\n"
                                   "デバッグモード: ON\r\nフォント: ms gothic\r\n"));
  Folder.Write("MIRELO.INI",
               "ＢＧＭ: ON\nデバッグモード: special\nＢＧＭの音量: 128\n"
               "有効ドライブ: cd\nマウス使用: OFF\nウインドウの透明度: 300\n"
               "マップ内移動ウェイト: 5\nＭＩＤＩの演奏: ON\n256色画像: ON\n");
  Start();
  EXPECT_EQ(GameFolder, Folder.Path());
  EXPECT_EQ(Form->BGMOn, 1);
  EXPECT_EQ(Form->SEOn, 1);
  EXPECT_EQ(Form->MMLMusic->GetBGMVolume(), -604);
  EXPECT_EQ(Form->MMLMusic->GetSoundVolume(), -3093);
  EXPECT_EQ(MaxTicksPerFrame, 2);
  EXPECT_EQ(DebugMode, 2);
  EXPECT_EQ(Form->FontName, "MS Gothic");
  std::array<uint8_t, 26> cd{};
  cd[2] = cd[3] = 1;
  EXPECT_EQ(UsableDrives, cd);
  EXPECT_EQ(UseMouse, 0);
  EXPECT_EQ(WindowTranslucency, 44);
  EXPECT_EQ(InMapMoveWait, 5);
  EXPECT_EQ(UseMIDI, 1);
  EXPECT_EQ(Use256Colours, 1);
}

TEST_F(SettingsLoad, SecondReadingStartsAgainFromTheDefaults) {
  Folder.Write("Mirelo.ini", Sjis("DirectInput使用: OFF\n"));
  Start();
  EXPECT_EQ(UseDirectInput, 0);
  EXPECT_FALSE(Form->DXInput.UseDirectInput);
  Form->BGMOn = 0;  // as F2 in the chooser would
  TTempFolder other;
  GameFolder = other.Path();
  LoadSettings();
  EXPECT_EQ(Form->BGMOn, 1);
  EXPECT_EQ(UseDirectInput, 1);
}

TEST_F(SettingsLoad, PadSwapExchangesTheKeysOfBothButtonsOnceHoweverOftenRead) {
  const TInputDevice::TKeyAssign defaults = DefaultKeyAssign();
  Folder.Write("Mirelo.ini", Sjis("パッドボタン入れ替え: ON\n"));
  Start();
  // The first pass checks the reading done by Start, the second a further one. A swap applied to
  // the current keys would undo itself there, so each reading has to begin from the default
  // assignment.
  for (int reading = 0; reading < 2; ++reading) {
    if (reading) LoadSettings();
    EXPECT_EQ(ButtonStates, (std::array<uint8_t, 6>{0, 1, 2, 3, 5, 4}));
    EXPECT_EQ(Form->DXInput.KeyAssign[4], defaults[5]);
    EXPECT_EQ(Form->DXInput.KeyAssign[5], defaults[4]);
    EXPECT_EQ(Form->DXInput.KeyAssign[0], defaults[0]);
  }
  Folder.Write("Mirelo.ini", Sjis("パッドボタン入れ替え: OFF\n"));
  LoadSettings();
  EXPECT_EQ(ButtonStates, (std::array<uint8_t, 6>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Form->DXInput.KeyAssign, defaults);
}

TEST_F(SettingsLoad, UnknownFontKeepsTheFormsFont) {
  Folder.Write("Mirelo.ini", Sjis("フォント: Nothing Like It\n"));
  Start();
  EXPECT_EQ(Form->FontName, Sjis("ＭＳ 明朝"));
  // The file is UTF-8 while the font list holds Shift-JIS, so the match depends on the text being
  // converted first.
  Folder.Write("Mirelo.ini", "フォント: ＭＳ ゴシック\n");
  LoadSettings();
  EXPECT_EQ(Form->FontName, Sjis("ＭＳ ゴシック"));
}

}  // namespace
