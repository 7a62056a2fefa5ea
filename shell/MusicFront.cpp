// Filled by a later change: game detection and launch, and the music front. Until then no folder
// holds a game, and music requests are only reported.
#include "shell/TGameForm.h"

bool TGameForm::StartGame() {
  return false;
}

void TGameForm::PlayBGM(const std::string& name, bool restart) {
  TraceEvent("PlayBGM", name + (restart ? " restart" : ""));
}

void TGameForm::StopBGM() {}

void TGameForm::PlaySE(uint8_t number) {
  if (number == 255) return;
  TraceEvent("PlaySE", std::to_string(number));
}
