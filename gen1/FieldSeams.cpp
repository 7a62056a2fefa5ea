// Parts of the field that later changes fill: walking and its keys, and the event interpreter.
// Until then the field shows the map, its events and the party, animated, and takes no input.
#include "gen1/TOrvane1.h"
#include "shell/TGameForm.h"

void TOrvane1::MapTick() {
  if (Animate) {
    ++AnimCounter;
    AnimFrame = AnimCounter % 20 >= 10 ? 1 : 0;
  }
  if (QuitRequested) Form.QuitGame();  // frees this engine: nothing may follow
}

void TOrvane1::MapKey(uint8_t, uint8_t) {}

void TOrvane1::MapMouse(uint8_t, uint8_t) {}

void TOrvane1::StartEvent(int) {}
