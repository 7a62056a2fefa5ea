#include "shell/TGameSelect.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Encoding.h"
#include "platform/GamePath.h"
#include "platform/Shortcut.h"
#include "platform/System.h"
#include "screen/Helpers.h"
#include "screen/ShiftJIS.h"
#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"
#include "shell/DriveTable.h"
#include "shell/GameFolder.h"
#include "shell/GameLaunch.h"
#include "shell/PaletteBuilders.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"
#include "shell/TSpecialEffect.h"

namespace {

constexpr int KListColumns = 2;
constexpr int KListRows = 5;
constexpr int KListMargin = 1;
constexpr int KItemWidth = 16;

// The first characters of text that fit in the given number of bytes; a double-byte character is
// never split.
std::string CutText(const std::string& text, size_t bytes) {
  size_t p = 0;
  while (p < text.size()) {
    const size_t n = IsSJISLeadByte(static_cast<uint8_t>(text[p])) && p + 1 < text.size() ? 2 : 1;
    if (p + n > bytes) break;
    p += n;
  }
  return text.substr(0, p);
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The extension of a file name from its last dot, or empty.
std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

// The entries of a folder as the chooser lists them: the parent first, then the names in the
// order of their upper-cased spelling (as the kit's file systems keep them), so the list is the
// same on every run. Hidden entries (a leading ".") are left out. Empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.c_str());
  if (!d) return names;
  bool parent = false;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "..") {
      parent = true;
      continue;
    }
    if (name.empty() || name[0] == '.') continue;
    names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = UpperCaseSJIS(a), ub = UpperCaseSJIS(b);
    return ua != ub ? ua < ub : a < b;
  });
  // The root folder has nowhere to go up to, as a drive's root has no parent entry.
  if (parent && folder != "/") names.insert(names.begin(), "..");
  return names;
}

}  // namespace

std::string GameSelectEntryText(const std::string& name, uint8_t gameType) {
  static const std::string& tilde = SJ(u8"～");
  if (gameType == KFirstGeneration || gameType == KSecondGeneration) {
    const std::string icon = gameType == KSecondGeneration ? "\xEB\xB9" : "\xEB\xB8";
    return icon + " " + (name.size() > 13 ? CutText(name, 11) + tilde : name);
  }
  return "[" + (name.size() > 14 ? CutText(name, 12) + tilde : name) + "]";
}

std::string GameSelectDisplayName(const std::string& fileName) {
  bool ascii = true;
  for (char c : fileName)
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  if (!ascii && IsValidUtf8(fileName)) return Utf8ToSjis(fileName);
  return fileName;
}

std::string ParentFolderOf(const std::string& folder) {
  const size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos) return folder;
  if (slash == 0) return "/";
  return folder.substr(0, slash);
}

std::string ChooserFolder(const std::string& folder) {
  std::string path = folder.empty() ? CurrentFolder() : folder;
  if (path[0] != '/') path = JoinFolder(CurrentFolder(), path);
  if (char* real = realpath(path.c_str(), nullptr)) {
    path = real;
    std::free(real);
  } else {
    path = std::filesystem::path(path).lexically_normal().string();
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

TGameSelect::TGameSelect(TGameForm& form) : TGame(form) {}

TGameSelect::~TGameSelect() {
  if (TitleWindow) Form.RemoveWindow(TitleWindow);
  if (ListWindow) Form.RemoveWindow(ListWindow);
  TitleWindow = nullptr;
  ListWindow = nullptr;
  SeasonalEffect.reset();
  if (Form.OnDraw == MakeHook<&TGameSelect::DrawBackground>(this)) Form.OnDraw.Clear();
}

void TGameSelect::Start() {
  GameFolder = ChooserFolder(GameFolder);
  DriveCount = 0;
  for (int i = 0; i < 26; ++i)
    if (UsableDrives[i] && !DriveFolder(static_cast<char>('A' + i)).empty()) ++DriveCount;
  Form.OnDraw = MakeHook<&TGameSelect::DrawBackground>(this);

  TitleWindow = new TWindow(Form, 43, 4);
  TitleWindow->X = 320 - TitleWindow->PixelWidth / 2;
  TitleWindow->Y = 100;
  TitleWindow->TextOut(10, 1, SJ(u8"ゲームを選んでください"));
  Form.AddWindow(TitleWindow);

  ShowList();

  MakeSolidPalette(TRGBQuad{}, Form.FadeTarget);
  Form.SetFadeLevel(512);
  Form.BasePalette = Form.PatDIB.ColorTable;
  SeasonalEffect = std::make_unique<TSpecialEffect>(Form);
  SeasonalEffect->Start();
  Form.FadeTo(Form.BasePalette, 64);
}

void TGameSelect::ShowList() {
  if (ListWindow) {
    TSelectWindow* old = ListWindow;
    ListWindow = nullptr;
    Form.RemoveWindow(old);
  }
  ListWindow = CreateList(GameFolder);
  ListWindow->X = 320 - ListWindow->PixelWidth / 2;
  ListWindow->Y = TitleWindow->Y + TitleWindow->PixelHeight + 8;
  ListWindow->OnSelect = MakeHook<&TGameSelect::ListSelect>(this);
  Form.AddWindow(ListWindow);
}

TSelectWindow* TGameSelect::CreateList(const std::string& folder) {
  EntryCount = 0;
  // Room for the drives and the quit entry stays in every list.
  const int folderLimit = std::max(MaxEntries - 1 - DriveCount, 0);
  std::vector<std::string> items;
  for (const std::string& name : FolderNames(folder)) {
    if (EntryCount >= folderLimit) break;
    const std::string full = JoinFolder(folder, name);
    struct stat st;
    // A link to a folder is a folder like any other; a broken link is nothing.
    if (stat(full.c_str(), &st) != 0) continue;
    std::string display, path, gameFolder;
    if (S_ISDIR(st.st_mode)) {
      display = name;
      path = name;
      gameFolder = name == ".." ? ParentFolderOf(folder) : full;
    } else if (S_ISREG(st.st_mode) && UpperCaseSJIS(ExtensionOf(name)) == ".LNK") {
      std::string target, working;
      if (!ResolveShortcut(nullptr, full, target, working) || !IsFolder(target)) continue;
      display = name.substr(0, name.size() - 4);
      path = ChooserFolder(target);
      gameFolder = path;
    } else {
      continue;
    }
    if (display == ".") continue;
    const uint8_t type = DetectGameType(gameFolder);
    Paths[EntryCount] = path;
    Kinds[EntryCount] = type == KNoGame ? 0 : 1;
    items.push_back(GameSelectEntryText(GameSelectDisplayName(display), type));
    ++EntryCount;
  }
  for (int i = 0; i < 26 && EntryCount < MaxEntries - 1; ++i) {
    const char letter = static_cast<char>('A' + i);
    if (!UsableDrives[i]) continue;
    const std::string root = DriveFolder(letter);
    if (root.empty()) continue;
    Paths[EntryCount] = ChooserFolder(root);
    Kinds[EntryCount] = 0;
    items.push_back(std::string("<") + letter + ":\\>");
    ++EntryCount;
  }
  Paths[EntryCount] = "";
  Kinds[EntryCount] = 0;
  items.push_back(SJ(u8"(ゲーム終了)"));
  ++EntryCount;
  return new TSelectWindow(Form, KListColumns, KListRows, KListMargin, EntryCount, KItemWidth, items, 0, 0,
                           true);
}

void TGameSelect::EnterGameFolder() {
  // A folder that has gone since it was listed stays the game folder; its list shows only the
  // drives and the quit entry.
  [[maybe_unused]] const int failed = chdir(GameFolder.c_str());
}

void TGameSelect::ListSelect(int32_t index, bool confirmed) {
  // Once a game is chosen the screen is fading out into it: nothing else is taken.
  if (FGameChosen) return;
  if (!confirmed) {
    if (HistoryCount <= 0) return;
    --HistoryCount;
    HistoryPos = static_cast<int16_t>((HistoryPos + HistorySize - 1) % HistorySize);
    GameFolder = History[HistoryPos];
    EnterGameFolder();
    ShowList();
    return;
  }
  if (index < 0 || index >= EntryCount) return;
  History[HistoryPos] = GameFolder;
  HistoryPos = static_cast<int16_t>((HistoryPos + 1) % HistorySize);
  HistoryCount = static_cast<int16_t>(std::min(HistoryCount + 1, HistorySize));

  if (index == EntryCount - 1) {
    // Quitting frees every window; the chooser forgets its two.
    TitleWindow = nullptr;
    ListWindow = nullptr;
    Form.QuitGame();
    return;
  }
  const std::string path = Paths[index];
  if (path == "..") {
    GameFolder = ParentFolderOf(GameFolder);
    EnterGameFolder();
    ShowList();
    return;
  }
  GameFolder = !path.empty() && path[0] == '/' ? path : JoinFolder(GameFolder, path);
  EnterGameFolder();
  if (Kinds[index] == 1) {
    FGameChosen = true;
    ListWindow->Disabled = true;
    Form.OnKey.Clear();
    Form.OnMouse.Clear();
    Form.FadeTo(BlackPalette(), 64);
    Form.OnFadeEnd = MakeHook<&TGameForm::GameSelected>(&Form);
    return;
  }
  ShowList();
}

void TGameSelect::DrawBackground() {
  if (Form.DXDraw) Form.DXDraw->Surface().Fill(0);
}
