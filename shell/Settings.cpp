/*
 * Turns settings text into the values the player runs with. LoadSettings fills a fresh TSettings
 * with defaults, lays the program's file and then the game's file over it, and applies the result
 * once to the globals and, when there is one, the form. File text is brought to Shift-JIS first,
 * because keys are compared byte for byte. The parsers for switches and numbers leave a field
 * alone when they cannot read its value, so the earlier layer shows through.
 */
#include "shell/Settings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/Encoding.h"
#include "platform/FontList.h"
#include "platform/GamePath.h"
#include "platform/System.h"
#include "screen/Helpers.h"
#include "shell/DriveTable.h"
#include "shell/GameFolder.h"
#include "shell/TGameForm.h"
#include "sound/TMMLMusic.h"

uint8_t WaitAnimation = 0;
uint8_t WindowTranslucency = 0;
// Not copied by ApplySettings: PrepareGameStart derives it from WindowTranslucency when a game
// starts.
uint8_t TranslucentWindows = 0;
uint8_t MaxTicksPerFrame = 1;
uint8_t DebugMode = 0;
uint8_t UseMIDI = 0;
uint8_t Use256Colours = 0;
uint8_t UseDirectInput = 1;
uint8_t UseMouse = 1;
std::array<uint8_t, 26> UsableDrives{};
uint16_t InMapMoveWait = 30;
uint16_t OtherMapMoveWait = 160;
uint8_t ShowFPS = 0;
// Indexed by game button, giving the input state that ProcessInput polls for it; ApplyPadSwap
// exchanges the last two.
std::array<uint8_t, 6> ButtonStates{0, 1, 2, 3, 4, 5};

std::string ProgramFolderOverride;

// Held in a variable so that the list can come from elsewhere; when it is empty, ApplySettings
// skips the font choice.
std::function<std::vector<std::string>()> ScreenFontSource = [] {
  std::vector<std::string> names;
  for (const std::string& utf8 : ListScreenFonts()) {
    bool valid = false;
    std::string sjis = Utf8ToSjis(utf8, &valid);
    if (valid) names.push_back(std::move(sjis));  // a name Shift-JIS cannot write cannot be asked for
  }
  return names;
};

namespace {

std::string_view Trim(std::string_view s) {
  // Control characters count as blank too. Without the unsigned cast, Shift-JIS bytes from 0x80 up
  // could compare as negative and be trimmed away.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Drops ASCII spaces only; a full-width space is two other bytes and stays.
std::string WithoutBlanks(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

// A decimal integer with an optional sign, within 32 bits; false for anything else.
bool ParseInteger(std::string_view s, int32_t& out) {
  if (s.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    i = 1;
  }
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Checked at each digit, so a long run of digits cannot overflow the 64-bit sum. One more than
    // INT32_MAX passes here because -2147483648 needs it; the check after the sign refuses it when
    // positive.
    if (v > static_cast<int64_t>(INT32_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Keeps the low 16 bits of any 32-bit number: 65537 becomes 1 and -1 becomes 65535. Text that is
// no such number leaves the field as it was.
void ParseWord(std::string_view value, uint16_t& field) {
  int32_t v;
  if (ParseInteger(value, v)) field = static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF);
}

// As ParseWord but with the low 8 bits, so 300 becomes 44 and -1 becomes 255.
void ParseByte(std::string_view value, uint8_t& field) {
  int32_t v;
  if (ParseInteger(value, v)) field = static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFF);
}

// The finished assignment of states 4 and 5 from the defaults, so that reading the settings again
// with the same value changes nothing.
void ApplyPadSwap(bool swap) {
  // With the swap on, button 4 reads state 5, and state 5 takes the default keys of state 4. The
  // two exchanges cancel out for the keyboard: Z, Space and Return still press button 4. Changing
  // one without the other would swap the keys as well.
  ButtonStates = swap ? std::array<uint8_t, 6>{0, 1, 2, 3, 5, 4} : std::array<uint8_t, 6>{0, 1, 2, 3, 4, 5};
  if (!GameForm) return;
  const TInputDevice::TKeyAssign defaults = DefaultKeyAssign();
  auto& keys = GameForm->DXInput.KeyAssign;
  keys[4] = swap ? defaults[5] : defaults[4];
  keys[5] = swap ? defaults[4] : defaults[5];
}

}  // namespace

// The result ends with a slash, so callers append a file or folder name directly.
std::string PlayerProgramFolder() {
  std::string folder = ProgramFolderOverride.empty() ? ProgramFolder() : ProgramFolderOverride;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

TSettings DefaultSettings() {
  TSettings s;
  const uint32_t present = DrivesPresent();
  // Bit 0 is drive A, the same order ParseDrives uses: a mask of 4 marks only C.
  for (int i = 0; i < 26; ++i) s.Drives[i] = (present >> i) & 1;
  return s;
}

// Any word but ON and OFF, in either case, keeps the current flag.
void ParseOnOff(std::string_view value, uint8_t& flag) {
  const std::string v = UpperCaseSJIS(std::string(value));
  if (v == "ON") flag = 1;
  if (v == "OFF") flag = 0;
}

void ParseDebugMode(std::string_view value, uint8_t& mode) {
  const std::string v = UpperCaseSJIS(std::string(value));
  if (v == "SPECIAL") mode = 2;
  if (v == "ON") mode = 1;
  if (v == "OFF") mode = 0;
}

// The value replaces the whole list, defaults included: "cd" leaves only C and D usable, and an
// empty value leaves none. Separators between letters are ignored.
void ParseDrives(std::string_view value, std::array<uint8_t, 26>& drives) {
  drives.fill(0);
  for (char c : UpperCaseSJIS(std::string(value)))
    if (c >= 'A' && c <= 'Z') drives[c - 'A'] = 1;
}

void ParseSettingLine(TSettings& s, std::string_view line) {
  // The comment is cut off before the colon is looked for, so a colon inside a comment makes no
  // key. Neither mark can be the second byte of a Shift-JIS character, so a plain byte search is
  // enough.
  if (const size_t semicolon = line.find(';'); semicolon != std::string_view::npos)
    line = line.substr(0, semicolon);
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;  // no key: matches nothing
  const std::string_view key = Trim(line.substr(0, colon));
  // The first colon splits the line, so a value may hold more of them. A colon at the very end
  // gives an empty value, and at most 999 bytes after the colon are looked at.
  const std::string_view value = Trim(line.substr(colon + 1, 999));

  // A key must match exactly, including its full-width letters. When a key is repeated, the last
  // readable value wins.
  if (key == SJ(u8"ウェイト中のアニメ")) ParseOnOff(value, s.WaitAnimation);
  if (key == SJ(u8"ＢＧＭ")) ParseOnOff(value, s.BGMOn);
  if (key == SJ(u8"効果音")) ParseOnOff(value, s.SEOn);
  if (key == SJ(u8"ＢＧＭの音量")) ParseWord(value, s.BGMVolume);
  if (key == SJ(u8"効果音の音量")) ParseWord(value, s.SoundVolume);
  if (key == SJ(u8"ウインドウの透明度")) ParseByte(value, s.WindowTranslucency);
  if (key == SJ(u8"パッドボタン入れ替え")) ParseOnOff(value, s.PadSwap);
  if (key == SJ(u8"フレームスキップ")) ParseOnOff(value, s.FrameSkip);
  if (key == SJ(u8"ＭＩＤＩの演奏")) ParseOnOff(value, s.UseMIDI);
  // An empty value removes a font named by an earlier file, and the form then keeps the font it
  // has.
  if (key == SJ(u8"フォント")) s.Font = std::string(value);
  if (key == SJ(u8"有効ドライブ")) ParseDrives(value, s.Drives);
  if (key == SJ(u8"デバッグモード")) ParseDebugMode(value, s.DebugMode);
  if (key == SJ(u8"マップ内移動ウェイト")) ParseWord(value, s.InMapMoveWait);
  if (key == SJ(u8"別マップ移動ウェイト")) ParseWord(value, s.OtherMapMoveWait);
  if (key == SJ(u8"256色画像")) ParseOnOff(value, s.Use256Colours);
  if (key == SJ(u8"DirectInput使用")) ParseOnOff(value, s.UseDirectInput);
  if (key == SJ(u8"マウス使用")) ParseOnOff(value, s.UseMouse);
}

std::string SettingsFileText(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  bool ascii = true;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  // Pure ASCII needs no conversion. Other bytes are converted when they form valid UTF-8, and are
  // otherwise taken to be Shift-JIS already.
  if (!ascii && IsValidUtf8(bytes)) return Utf8ToSjis(bytes);
  return std::string(bytes);
}

// The whole file is read before the first line is parsed, so a false result means the settings are
// untouched. On success only the fields named in the file can change.
bool ReadSettingsFile(TSettings& settings, const std::string& path) {
  if (!IsFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  const std::string text = SettingsFileText(bytes);
  // Lines end with CR LF as the kit's editors write them, or with LF or CR alone.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    ParseSettingLine(settings, std::string_view(text).substr(start, end - start));
    start = end + 1;
    // Takes CR LF as one line end: for "A:1" followed by CR LF, end is 3 and the next line starts
    // at 5.
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return true;
}

// Gives 0 at 255 and falls ever faster toward silence: 128 gives -604 and 0 gives -9828. Shifting
// by 8 before multiplying by 39 keeps the product within 32 bits.
int32_t VolumeFromSetting(uint16_t volume) {
  const uint32_t d = 255u - (volume > 255 ? 255u : volume);
  const uint32_t fourth = d * d * d * d;  // at most 255^4, which fits in 32 bits
  return -static_cast<int32_t>((((fourth >> 8) * 39u) >> 16));
}

// An exact name wins at once; otherwise the last loose match is taken, and no match gives an empty
// string. Case and spaces are forgiven separately, not together: "ab c" finds "AB C" or "abc" but
// not "ABC".
std::string MatchFontName(const std::vector<std::string>& fonts, const std::string& wanted) {
  const std::string upper = UpperCaseSJIS(std::string(wanted)), bare = WithoutBlanks(wanted);
  std::string candidate;
  for (const std::string& f : fonts) {
    if (f == wanted) return f;
    if (UpperCaseSJIS(std::string(f)) == upper || WithoutBlanks(f) == bare) candidate = f;
  }
  return candidate;
}

void ApplySettings(const TSettings& s) {
  if (GameForm) {
    GameForm->BGMOn = s.BGMOn;
    GameForm->SEOn = s.SEOn;
    if (GameForm->MMLMusic) {
      // A volume of 256 or more leaves the music component's present volume alone; a setting of
      // -1, stored as 65535, does so too.
      if (s.BGMVolume < 256) GameForm->MMLMusic->SetBGMVolume(VolumeFromSetting(s.BGMVolume));
      if (s.SoundVolume < 256) GameForm->MMLMusic->SetSoundVolume(VolumeFromSetting(s.SoundVolume));
    }
  }
  WaitAnimation = s.WaitAnimation;
  WindowTranslucency = s.WindowTranslucency;
  MaxTicksPerFrame = s.FrameSkip ? 2 : 1;
  UseMIDI = s.UseMIDI;
  ApplyPadSwap(s.PadSwap != 0);
  // A font that matches nothing on the list leaves the form's current font in place.
  if (GameForm && !s.Font.empty() && ScreenFontSource) {
    const std::string chosen = MatchFontName(ScreenFontSource(), s.Font);
    if (!chosen.empty()) GameForm->FontName = chosen;
  }
  UsableDrives = s.Drives;
  DebugMode = s.DebugMode;
  OtherMapMoveWait = s.OtherMapMoveWait;
  InMapMoveWait = s.InMapMoveWait;
  Use256Colours = s.Use256Colours;
  UseDirectInput = s.UseDirectInput;
  UseMouse = s.UseMouse;
  // The mouse switched on only by the second reading: the pointer shapes were not made when the
  // display opened, so they are made now.
  if (GameForm && UseMouse && GameForm->PointerSurface && GameForm->PointerSurface->Empty())
    GameForm->MakePointerSurface();
}

void LoadSettings() {
  RefreshDriveTable();
  // Starting from defaults at each call keeps one game's settings from leaking into the next.
  TSettings s = DefaultSettings();
  if (auto p = ResolveGamePath(PlayerProgramFolder(), "Mirelo.ini")) ReadSettingsFile(s, *p);
  // Read second so that the game's file overrides the program's; keys it does not mention keep the
  // program's values. Before a folder is chosen this step is skipped, and GameSelected loads
  // everything again afterwards.
  if (!GameFolder.empty())
    if (auto p = ResolveGamePath(GameFolder, "Mirelo.ini")) ReadSettingsFile(s, *p);
  ApplySettings(s);
}

// Repeats the initial values given where these globals are defined, so a changed default must be
// changed in both places. The form, the font source and the program folder override are not
// touched.
void ResetSettingsGlobals() {
  WaitAnimation = 0;
  WindowTranslucency = 0;
  TranslucentWindows = 0;
  MaxTicksPerFrame = 1;
  DebugMode = 0;
  UseMIDI = 0;
  Use256Colours = 0;
  UseDirectInput = 1;
  UseMouse = 1;
  UsableDrives = {};
  InMapMoveWait = 30;
  OtherMapMoveWait = 160;
  ShowFPS = 0;
  ButtonStates = {0, 1, 2, 3, 4, 5};
}
