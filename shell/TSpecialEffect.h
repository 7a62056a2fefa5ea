#pragma once
// The seasonal greeting: on Christmas Eve, Christmas Day and New Year's Day a greeting in the
// bottom left corner and snow falling over the screen, drawn after the windows.
#include <array>
#include <cstdint>

#include "engine/TGame.h"

struct TSnowFlake {
  int16_t X = 0;   // 1/8 pixel
  int16_t Y = -1;  // 1/8 pixel; -1: free
  int16_t VX = 0;
  int16_t VY = 0;
  int16_t Drift = 0;
  int16_t Size = 0;  // 0 near (2 x 2), 1 far (1 pixel, half speed)
};

class TSpecialEffect : public TGame {
 public:
  using TGame::TGame;
  ~TSpecialEffect() override;
  void Start() override;
  void DrawOverlay();

  uint8_t Kind = 0;  // 0 none, 1 Christmas, 2 New Year
  int32_t SnowCount = 0;
  std::array<TSnowFlake, 64> Flakes{};
};
