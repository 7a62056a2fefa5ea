#pragma once
// A form on the headless back end, started on an empty game folder and driven tick by tick.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Application.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"
#include "tools/lib/TempFolder.h"

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsGlobals();
    Application = &App;
    Form = std::make_unique<TGameForm>(App);
  }
  void TearDown() override {
    Form.reset();
    Application = nullptr;
    ResetSettingsGlobals();
  }

  // Creates the form on the folder and runs the two events that precede the first frame.
  void Start(const std::string& folder = "") {
    Form->FormCreate({folder.empty() ? Folder.Path() : folder});
    App.FireTimer(Form->MillisecondsToNextTick());
    App.FireTimer(Form->MillisecondsToNextTick());
  }
  // One frame: exactly the milliseconds to the next due tick.
  void Frame() { App.FireTimer(Form->MillisecondsToNextTick()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  TSurface& Picture() { return Form->DXDraw->Surface(); }

  TTempFolder Folder;
  THeadlessApplication App;
  std::unique_ptr<TGameForm> Form;
};
