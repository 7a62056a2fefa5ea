#pragma once
// A first-generation game folder built by the writers, and a form on the headless back end that
// plays it: from the notice through the title into a new game, tick by tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gen1/TOrvane1.h"
#include "platform/Keys.h"
#include "shell/FormFixture.h"
#include "shell/GameFolder.h"
#include "shell/GameLaunch.h"
#include "tools/lib/GameWriter.h"
#include "tools/lib/gen1/O1Game.h"

class O1Fixture : public FormFixture {
 protected:
  void WriteGame() { Game.Write(Folder.Path()); }
  void Remove(const std::string& name) {
    std::filesystem::remove(std::filesystem::path(Folder.Path()) / name);
  }
  GameWriter Writer() const { return GameWriter(Folder.Path()); }
  TOrvane1* Engine() { return dynamic_cast<TOrvane1*>(Form->Engine.get()); }

  void Press(TKeyCode key) {
    App.PressKey(key);
    Frame();
    App.ReleaseKey(key);
    Frame();
  }
  // Writes the game, starts the form on it and confirms the notice: the engine shows its title.
  void StartToTitle() {
    WriteGame();
    Start();
    Frames(400);  // the notice types out, then waits
    ASSERT_NE(FirstGenerationNotice, nullptr);
    Press(vk::Return);
    Frames(2);
  }
  // From the title picture through the title menu's new game into the field.
  void NewGameFromTheTitle() {
    Press(vk::Return);  // leaves the title picture
    Frames(20);
    ASSERT_NE(Engine(), nullptr);
    ASSERT_NE(Engine()->SelectSlots[0], nullptr);
    Press(vk::Return);  // "ニューゲーム"
    Frames(30);
  }
  // Builds the engine on the game folder without the shell's launch.
  std::unique_ptr<TOrvane1> MakeEngine() {
    GameFolder = Folder.Path();
    return std::make_unique<TOrvane1>(*Form);
  }

  O1Game Game;
};
