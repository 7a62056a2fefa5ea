#pragma once
// The game chooser, shown when the game folder holds no game: a small browser over a black screen
// that lists the sub-folders of the current folder, shortcuts to folders, the usable drives and a
// quit entry. Folders holding a game carry the icon of their generation. Choosing a folder enters
// it, choosing a game starts it, cancel goes back through the folders visited before.
//
// Folders are real paths of this machine, always absolute and without a final "/" (but for the
// root folder). The drives are those of the drive table (DriveTable.h).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/TGame.h"

class TSpecialEffect;
class TWindow;
class TSelectWindow;

class TGameSelect : public TGame {
 public:
  static constexpr int MaxEntries = 96;
  static constexpr int HistorySize = 8;

  explicit TGameSelect(TGameForm& form);
  ~TGameSelect() override;

  // Builds the chooser screen on GameFolder.
  void Start() override;
  // Builds the entries of a folder and returns a new list window for them (not yet in the list).
  TSelectWindow* CreateList(const std::string& folder);
  // OnSelect of the list window.
  void ListSelect(int32_t index, bool confirmed);
  // OnDraw: the chooser's black background.
  void DrawBackground();

  std::unique_ptr<TSpecialEffect> SeasonalEffect;
  TWindow* TitleWindow = nullptr;
  TSelectWindow* ListWindow = nullptr;
  int32_t EntryCount = 0;
  int32_t DriveCount = 0;
  int16_t HistoryPos = 0;
  int16_t HistoryCount = 0;
  std::array<std::string, HistorySize> History;
  // Per entry: ".." (the parent), a name in the listed folder, or an absolute path (a drive or a
  // shortcut's target).
  std::array<std::string, MaxEntries> Paths;
  std::array<uint8_t, MaxEntries> Kinds{};  // 1 a game; 0 a folder, a drive or the quit entry

 private:
  // Replaces the list window by one for GameFolder, placed below the title window.
  void ShowList();
  // Makes GameFolder the process's current folder as well.
  void EnterGameFolder();
  bool FGameChosen = false;
};

// The list text of an entry: its name (Shift-JIS) with the icon of a game's generation
// (DetectGameType's result), or in brackets for a plain folder, long names cut with "～".
std::string GameSelectEntryText(const std::string& name, uint8_t gameType);
// A file name of this machine as Shift-JIS text for the screen: UTF-8 names are converted, others
// (names copied from the kit's own disks) are taken as Shift-JIS already.
std::string GameSelectDisplayName(const std::string& fileName);
// The folder above an absolute folder ("/a/b" gives "/a", "/a" gives "/"; "/" stays).
std::string ParentFolderOf(const std::string& folder);
// An absolute folder in the chooser's form: made absolute from the current folder, with "." and
// ".." resolved against the real file system where it exists, and no final "/".
std::string ChooserFolder(const std::string& folder);
