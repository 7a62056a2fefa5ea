#pragma once
// The battle keeps references to the windows it opened; removing one forgets the reference first,
// so a handler that runs during the removal never sees a window on its way out.
#include "shell/TGameForm.h"

template <typename W>
void RemoveBattleWindow(TGameForm& form, W*& window) {
  W* w = window;
  window = nullptr;
  if (w) form.RemoveWindow(w);
}
