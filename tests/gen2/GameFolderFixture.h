#pragma once
// A fresh game folder in the temp directory, made the current game folder for the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/GameFolder.h"
#include "tools/lib/GameWriter.h"
#include "tools/lib/TempFolder.h"

class GameFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FSavedFolder = GameFolder;
    GameFolder = FFolder.Path();
  }
  void TearDown() override { GameFolder = FSavedFolder; }

  GameWriter Writer() const { return GameWriter(FFolder.Path()); }
  std::filesystem::path Root() const { return FFolder.Path(); }

 private:
  TTempFolder FFolder;
  std::string FSavedFolder;
};
