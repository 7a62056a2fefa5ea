#pragma once
// The selection window of first-generation games: their cursor and confirmation sound effects.
#include "screen/TSelectWindow.h"

class TO1SelectWindow : public TSelectWindow {
 public:
  using TSelectWindow::TSelectWindow;
  uint8_t GetSound(int event) override {
    return event == SoundMoved ? 11 : event == SoundConfirmed ? 15 : NoSound;
  }
};
