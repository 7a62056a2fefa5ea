#pragma once
// The engine base of both generations: the title picture, the title menu, the load menu and the
// fade into the game. Each engine fills in the seven operations the base calls.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TGame.h"
#include "platform/Surface.h"
#include "platform/Types.h"

class TWindow;
class TSelectWindow;
class TMessageWindow;
class TSpecialEffect;

class TOrvane : public TGame {
 public:
  explicit TOrvane(TGameForm& form);
  ~TOrvane() override;

  // The title sequence.
  void Start() override;

  // What each engine provides.
  virtual TSelectWindow* CreateSelectWindow(int columns, int rows, int margin, int count, int itemWidth,
                                            const std::vector<std::string>& items, int index, int firstColumn,
                                            bool showArrows) = 0;
  virtual bool LoadTitle() = 0;
  virtual void StartGame() = 0;
  virtual bool SaveExists(int slot) = 0;
  virtual void PlayCancelSound() = 0;

  void TitleKey(unsigned char button, unsigned char state);
  void TitleClick(unsigned char button, unsigned char state);
  void ShowTitleMenu(bool);
  void TitleMenuSelect(int32_t index, bool confirmed);
  void ShowLoadMenu();
  void LoadMenuSelect(int32_t index, bool confirmed);
  void BeginGame(int32_t slot);
  void BeginGameFaded(bool);
  void DrawTitle();
  void DrawMenuBackground();
  void CloseWindows();
  // The form's base palette with the game colours changed by a palette effect.
  void MakeEffectPalette(int effect, TPaletteTable& out) const;

  std::unique_ptr<TSurface> TitleSurface;
  TPaletteTable TitlePalette{};
  std::unique_ptr<TSpecialEffect> SeasonalEffect;
  int32_t BaseValue = 0;
  std::array<TMessageWindow*, 4> MessageSlots{};
  std::array<TSelectWindow*, 6> SelectSlots{};
  std::array<TWindow*, 5> WindowSlots{};
};

// The menus' items.
const std::vector<std::string>& TitleMenuItems();
const std::vector<std::string>& LoadMenuItems();
