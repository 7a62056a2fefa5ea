#include "shell/TGameSelect.h"

#include "shell/TGameForm.h"

void TGameSelect::Start() {
  Form.OnKey = MakeHook<&TGameSelect::Key>(this);
  Form.OnDraw = MakeHook<&TGameSelect::Draw>(this);
}

void TGameSelect::Key(unsigned char button, unsigned char state) {
  if (button == 5 && state == 0) {
    Form.OnKey.Clear();
    Form.QuitGame();
  }
}

void TGameSelect::Draw() {
  if (Form.DXDraw) Form.DXDraw->Surface().Fill(0);
}
