// Recognising a game folder and starting the engine of its generation.
#include "shell/GameLaunch.h"

#include <dirent.h>

#include <algorithm>
#include <vector>

#include "engine/EngineFactory.h"
#include "engine/TOrvane.h"
#include "platform/Encoding.h"
#include "platform/GamePath.h"
#include "screen/Helpers.h"
#include "screen/TMessageWindow.h"
#include "shell/GameFolder.h"
#include "shell/PaletteBuilders.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"
#include "shell/TGameSelect.h"
#include "sound/TMMLMusic.h"

TMessageWindow* FirstGenerationNotice = nullptr;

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
    const std::string u = UpperCaseSJIS(name);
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
  if (type == KSecondGeneration) {
    // A second-generation game whose engine cannot be made here counts as no game.
    std::unique_ptr<TOrvane> engine = NewOrvane2(*this);
    if (!engine) return false;
    PrepareGameStart();
    if (MMLMusic) MMLMusic->LoadFromFile("\\sound.dat");
    Engine = std::move(engine);
    Engine->Start();
    return true;
  }
  PrepareGameStart();
  ShowFirstGenerationNotice();
  return true;
}

void TGameForm::PrepareGameStart() {
  TranslucentWindows = WindowTranslucency > 0 ? 1 : 0;
  MakeSolidPalette(TRGBQuad{}, FadeTarget);
  SetFadeLevel(512);
}

void TGameForm::ShowFirstGenerationNotice() {
  if (FirstGenerationNotice) {
    StartFirstGeneration();
    return;
  }
  FadeTo(PatDIB.ColorTable, 512);
  OnFadeEnd.Clear();
  auto* w = new TMessageWindow(*this, 41, 13);
  w->X = 320 - w->Surface.Width() / 2;
  w->Y = 200 - w->Surface.Height() / 2;
  w->OnFinished = MakeHook<&TGameForm::StartFirstGeneration>(this);
  AddWindow(w);
  FirstGenerationNotice = w;
  w->AddText(FirstGenerationNoticeText());
}

void TGameForm::StartFirstGeneration() {
  if (FirstGenerationNotice) {
    TMessageWindow* w = FirstGenerationNotice;
    FirstGenerationNotice = nullptr;
    RemoveWindow(w);
  }
  if (MMLMusic) MMLMusic->LoadFromFile("\\sound.dat");
  Engine = NewOrvane1(*this);
  // Without a first-generation engine there is nothing to play: the program ends as a quit would.
  if (!Engine) {
    QuitGame();
    return;
  }
  Engine->Start();
}

const std::string& FirstGenerationNoticeText() {
  static const std::string text = SJ(u8"\\.") + std::string(12, ' ') + SJ(u8"--- 注意 ---") + "\r" +
                                  SJ(u8"Orvaneゲーム再生機能は未完成です。") + "\r" +
                                  SJ(u8"ゲーム作者の意図通りの動きはしません。") + SJ(u8"\\!");
  return text;
}

void TGameForm::GameSelected(bool) {
  GameSelect.reset();
  LoadSettings();
  if (!StartGame()) Close();
}
