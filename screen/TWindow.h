#pragma once
// Filled by a later change: framed windows of 8 x 8 cells.
#include <cstdint>

#include "platform/Surface.h"

class TGameForm;

class TWindow {
 public:
  TWindow(TGameForm& form, int width, int height);
  virtual ~TWindow();
  virtual void Update() {}
  virtual bool RestoreSurface() { return true; }
  void Draw();

  TGameForm& Form;
  TSurface Surface;
  int32_t Width = 0, Height = 0;
  int32_t CursorX = 0, CursorY = 0;
  int32_t X = 0, Y = 0;
  bool Visible = true;
  bool Translucent = false;
};
