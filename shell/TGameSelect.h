#pragma once
// Filled by a later change: the game chooser. Until then a folder without a game shows an empty
// black screen, from which cancel or Escape quits.
#include "engine/TOrvane.h"

class TGameSelect : public TGame {
 public:
  using TGame::TGame;
  void Start() override;
  void Key(unsigned char button, unsigned char state);
  void Draw();
};
