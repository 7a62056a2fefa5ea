#pragma once
// Filled by a later change: the screen objects and the engine base of both generations.
class TGameForm;

class TGame {
 public:
  explicit TGame(TGameForm& form) : Form(form) {}
  virtual ~TGame() = default;
  virtual void Start() = 0;
  TGameForm& Form;
};

class TOrvane : public TGame {
 public:
  using TGame::TGame;
};
