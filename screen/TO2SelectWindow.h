#pragma once
// The selection window of second-generation games: their cursor and confirmation sound effects.
#include "screen/TSelectWindow.h"

class TO2SelectWindow : public TSelectWindow {
 public:
  using TSelectWindow::TSelectWindow;
  uint8_t GetSound(int event) override {
    return event == SoundMoved ? 11 : event == SoundConfirmed ? 12 : NoSound;
  }
};
