#pragma once
// A framed window of 8 x 8-pixel cells. It owns a picture of exactly its size on which its frame
// and text are drawn once and kept; every frame the form copies it onto the drawing surface.
#include <cstdint>
#include <string_view>

#include "platform/Surface.h"
#include "platform/Types.h"

class TGameForm;
class TDisplay;

class TWindow {
 public:
  static constexpr uint8_t TextColour = 47;
  // Sizes beyond this many cells are cut to it: no screen needs more, and the picture stays small.
  static constexpr int MaxCells = 512;

  // Width and height in cells. The frame is drawn over every cell; the creator then sets X and Y
  // and adds the window to the form's window list, which owns it from then on.
  TWindow(TGameForm& form, int width, int height);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Once per tick while the window is in the list.
  virtual void Update() {}
  // Asks for the picture's memory back after the display lost it; nothing is redrawn.
  virtual bool RestoreSurface() { return true; }

  // Re-makes the window at a new size, keeping the interior inside the 8-pixel border.
  void Resize(int width, int height);
  // Copies the frame tile that belongs to the cell onto it, opaque.
  void DrawFrameCell(int cellX, int cellY);
  // Frame tiles over every cell of the rectangle (in cells, right and bottom exclusive).
  void ClearRect(const TRect& cells);
  // The character at the start of text, at the text cursor, in the text colour.
  void DrawCharAt(std::string_view text);
  // The string from the text cursor on; the cursor moves by the bytes drawn and never wraps.
  void Write(std::string_view text);
  void TextOut(int cellX, int cellY, std::string_view text);
  // Copies the picture onto the display's drawing surface at the position plus the shake offset.
  void Draw();

  // Whether RemoveWindow (or FreeWindows) has taken the window out of the list. Code that called
  // out to a handler checks it and returns at once when it is set: the window is gone for good.
  bool Removed() const { return FRemoved; }

  TGameForm& Form;
  TSurface Surface;
  TDisplay* DXDraw;
  int32_t Width = 0, Height = 0;
  int32_t CursorX = 0, CursorY = 0;
  int32_t X = 0, Y = 0;
  int32_t PixelWidth = 0, PixelHeight = 0;
  bool Visible = true;
  bool Translucent = false;

 protected:
  // The visible part of the window's end, run by RemoveWindow the moment the window leaves the
  // list: a window that holds form hooks clears them here, one that owns other windows removes
  // them here. The destructor runs later (at the end of the timer event) and must not touch the
  // form's hooks or list, which may belong to newer windows by then.
  virtual void Closing() {}

 private:
  friend class TGameForm;
  void MakeSurface();
  bool FRemoved = false;
};
