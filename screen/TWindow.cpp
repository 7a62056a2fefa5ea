/*
 * Builds each window's picture out of 8-pixel cells: frame tiles cut from the form's shared frame
 * picture, with characters from the form's font drawn over them. The constructor and Resize both
 * go through MakeSurface, which derives the pixel size from the cell size, and then ClearRect,
 * which lays the tiles. Tiles and text change only the window's own picture; Draw later copies it
 * to the display.
 */
#include "screen/TWindow.h"

#include <algorithm>

#include "platform/Display.h"
#include "screen/Blit.h"
#include "screen/ShiftJIS.h"
#include "screen/TFontDIB.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

int ClampCells(int cells) {
  return std::clamp(cells, 0, TWindow::MaxCells);
}

}  // namespace

TWindow::TWindow(TGameForm& form, int width, int height)
    : Form(form), DXDraw(form.DXDraw.get()), Width(ClampCells(width)), Height(ClampCells(height)) {
  Translucent = TranslucentWindows != 0;
  MakeSurface();
  ClearRect(TRect{0, 0, Width, Height});
}

TWindow::~TWindow() = default;

void TWindow::MakeSurface() {
  PixelWidth = Width * 8;
  PixelHeight = Height * 8;
  Surface.SetSize(PixelWidth, PixelHeight);
  Surface.ColorKey = 0;
}

void TWindow::Resize(int width, int height) {
  width = ClampCells(width);
  height = ClampCells(height);
  // The interior: inside the 8-pixel border, cut to the smaller of the old and the new size.
  const int keepW = std::min(PixelWidth, width * 8) - 16;
  const int keepH = std::min(PixelHeight, height * 8) - 16;
  TSurface kept;
  // A window two cells wide or high is all border and keeps nothing; going from 10 to 6 cells wide
  // keeps 48 - 16 = 32 pixels.
  if (keepW > 0 && keepH > 0) {
    kept.SetSize(keepW, keepH);
    // The copy has to be taken before MakeSurface resizes the picture and ClearRect draws tiles
    // over it.
    kept.BltFast(0, 0, Surface, TRect{8, 8, 8 + keepW, 8 + keepH}, false);
  }
  Width = width;
  Height = height;
  MakeSurface();
  ClearRect(TRect{0, 0, Width, Height});
  if (!kept.Empty()) Surface.BltFast(8, 8, kept, kept.ClientRect(), false);
}

void TWindow::DrawFrameCell(int cellX, int cellY) {
  if (!Form.FrameSurface || Form.FrameSurface->Width() < 24 || Form.FrameSurface->Height() < 24) return;
  if (cellX < 0 || cellY < 0 || cellX >= Width || cellY >= Height) return;
  // In a window one cell wide (or high) the left (top) tile wins.
  const int tx = cellX == 0 ? 0 : (cellX == Width - 1 ? 16 : 8);
  // With a height of 5, cell 0 takes tile row 0, cells 1 to 3 take row 8 and cell 4 takes row 16.
  const int ty = cellY == 0 ? 0 : (cellY == Height - 1 ? 16 : 8);
  Surface.BltFast(cellX * 8, cellY * 8, *Form.FrameSurface, TRect{tx, ty, tx + 8, ty + 8}, false);
}

void TWindow::ClearRect(const TRect& cells) {
  const int left = std::max(cells.Left, 0), top = std::max(cells.Top, 0);
  const int right = std::min(cells.Right, Width), bottom = std::min(cells.Bottom, Height);
  for (int cy = top; cy < bottom; ++cy)
    for (int cx = left; cx < right; ++cx) DrawFrameCell(cx, cy);
}

void TWindow::DrawCharAt(std::string_view text) {
  if (!Form.FontDIB) return;
  // A cursor far outside the picture draws nothing (and its pixel position must not overflow).
  if (CursorX < 0 || CursorY < 0 || CursorX > Width || CursorY > Height) return;
  Form.FontDIB->DrawChar(Surface, CursorX * 8, CursorY * 8, text, TextColour);
}

void TWindow::Write(std::string_view text) {
  for (size_t p = 0; p < text.size();) {
    // If a lead byte ends the text, substr yields just that byte, and p steps past the end, which
    // stops the loop.
    const size_t n = IsSJISLeadByte(static_cast<uint8_t>(text[p])) ? 2 : 1;
    DrawCharAt(text.substr(p, n));
    if (CursorX < INT32_MAX - 2) CursorX += static_cast<int32_t>(n);
    p += n;
  }
}

void TWindow::TextOut(int cellX, int cellY, std::string_view text) {
  CursorX = cellX;
  CursorY = cellY;
  Write(text);
}

void TWindow::Draw() {
  if (!Visible || !DXDraw || Surface.Empty()) return;
  TSurface& dest = DXDraw->Surface();
  // The shake is added to local copies, so X and Y keep the window's resting position.
  const int x = X + Form.ShakeX;
  const int y = Y + Form.ShakeY;
  if (Translucent)
    DrawTranslucent(x, y, dest, Surface, Surface.ClientRect(), true);
  else
    dest.Draw(x, y, Surface, Surface.ClientRect(), true);
}
