#pragma once
// The whole player on the demo game, driven frame by frame with key presses.
#include "gen2/TOrvane2.h"
#include "screen/TSelectWindow.h"
#include "shell/FormFixture.h"
#include "tools/lib/demo/DemoGame.h"

class DemoFormFixture : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteDemoGame(Folder.Path());
  }
  TOrvane2* Engine() { return dynamic_cast<TOrvane2*>(Form->Engine.get()); }
  // One press and release, a frame each.
  void Press(TKeyCode key) {
    App.PressKey(key);
    Frame();
    App.ReleaseKey(key);
    Frame();
  }
  // From the title picture through the title menu's new game to the field.
  void NewGameFromTheTitle() {
    Press(vk::Return);  // leaves the title picture
    Frames(20);
    ASSERT_NE(Engine()->SelectSlots[0], nullptr);
    Press(vk::Return);  // "ニューゲーム"
    Frames(30);
  }
};
