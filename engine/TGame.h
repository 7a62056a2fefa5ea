#pragma once
// Every object that runs a screen of the player: the game chooser, the seasonal effect, the engines.
class TGameForm;
class TDisplay;

class TGame {
 public:
  explicit TGame(TGameForm& form);
  virtual ~TGame() = default;
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;
  virtual void Start() = 0;

  TGameForm& Form;
  TDisplay* DXDraw;
};
