// Recognising a game folder and starting the engine of its generation.
#include "shell/GameLaunch.h"

#include <dirent.h>

#include <algorithm>
#include <vector>

#include "engine/EngineFactory.h"
#include "engine/TOrvane.h"
#include "platform/GamePath.h"
#include "shell/GameFolder.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"
#include "shell/TGameSelect.h"
#include "sound/TMMLMusic.h"

TMessageWindow* FirstGenerationNotice = nullptr;

namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

}  // namespace

uint8_t DetectGameType(const std::string& folder) {
  // Entries are taken in name order, so that a folder holding both kinds is decided the same way
  // on every file system.
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  bool player = false, item = false, magic = false;
  for (const std::string& name : names) {
    const std::string u = Upper(name);
    if (u == "DAT_RPG") {
      auto p = ResolveGamePath(folder, name + "\\PLAYER.DAT");
      if (p && IsFile(*p)) return KSecondGeneration;
    }
    if (u == "PLAYER.DAT") player = true;
    if (u == "ITEM.DAT") item = true;
    if (u == "MAGIC.DAT") magic = true;
    if (player && item && magic) return KFirstGeneration;
  }
  return KNoGame;
}

bool TGameForm::StartGame() {
  const uint8_t type = DetectGameType(GameFolder);
  ClearBuffers();
  if (type == KNoGame) return false;
  TranslucentWindows = WindowTranslucency > 0 ? 1 : 0;
  FadeTarget = TPaletteTable{};
  SetFadeLevel(512);
  if (MMLMusic) MMLMusic->LoadFromFile("\\sound.dat");
  Engine = type == KSecondGeneration ? NewOrvane2(*this) : NewOrvane1(*this);
  // A generation whose engine cannot be made here counts as no game.
  if (!Engine) return false;
  Engine->Start();
  return true;
}

void TGameForm::GameSelected(bool) {
  GameSelect.reset();
  LoadSettings();
  if (!StartGame()) Close();
}
