// The switch grid: the 1000 switches on ten pages of 10 x 10 cells, "O" on and "-" off, toggled
// under a cursor that runs over the page edges onto the next page, until cancel hands back
// through EditDone.
#include <algorithm>
#include <string>

#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TFontDIB.h"
#include "screen/TWindow.h"
#include "shell/TGameForm.h"

namespace {

// Keys and mouse reach the grid through the Form hooks that StartSwitchGrid installs, and mouse
// buttons are passed on as key presses, so toggling and leaving each have one path. Page, row and
// column together give the switch number for drawing and toggling alike. EditDigits tells
// DrawSwitchGrid how much to redraw, so it is set before each draw.
constexpr uint8_t PressUp = 0, PressDown = 1, PressLeft = 2, PressRight = 3, PressConfirm = 4,
                  PressCancel = 5;
constexpr int32_t DrawAll = 0, DrawPage = 1, DrawCursorPlain = 3, DrawCursorInverse = 4;
constexpr int GridSide = 10;
constexpr int CellWidth = 8, CellHeight = 16;

// One step along a row or column of ten; true when it went over the edge.
bool Step(int32_t& v, bool forward) {
  // Adding GridSide - 1 steps back without a negative remainder: 0 becomes 9, not -1.
  v = forward ? (v + 1) % GridSide : (v + GridSide - 1) % GridSide;
  // Only a wrap can reach 0 going forward or 9 going back: 9 to 0 reports true, 8 to 9 does not.
  return v == (forward ? 0 : GridSide - 1);
}

// The pixels of the grid's cells on the picture, for a grid at cell (x, y) of the window.
TRect GridArea(const TWindow& w, int x, int y) {
  // Five columns of row labels and two text rows of heading come before the cells. With window and
  // grid at 0, the area runs from (40, 16) to (120, 176).
  const int left = w.X + (x + 5) * 8, top = w.Y + (y + 2) * 8;
  return TRect{left, top, left + GridSide * CellWidth, top + GridSide * CellHeight};
}

bool Inside(const TRect& r, int x, int y) {
  // Right and Bottom are excluded; a pixel there would give column or row 10.
  return x >= r.Left && y >= r.Top && x < r.Right && y < r.Bottom;
}

}  // namespace

void TOrvane2::StartSwitchGrid(TWindow* window, int x, int y) {
  EditWindow = window;
  EditX = x;
  EditY = y;
  GridPage = std::clamp<int32_t>(SwitchGridPage, 0, GridSide - 1);
  // The remembered cell is split into column and row: 37 gives column 7, row 3. Clamping keeps a
  // stored value outside the grid from putting the cursor off it.
  const int32_t cell = std::clamp<int32_t>(SwitchGridCell, 0, GridSide * GridSide - 1);
  EditCursor = cell % GridSide;
  GridRow = cell / GridSide;
  EditDigits = DrawAll;
  Form.OnKey = MakeHook<&TOrvane2::SwitchGridKey>(this);
  Form.OnMouse = MakeHook<&TOrvane2::SwitchGridMouseButton>(this);
  Form.OnMouseMove = MakeHook<&TOrvane2::SwitchGridMouseMove>(this);
  DrawSwitchGrid();
}

void TOrvane2::DrawSwitchGrid() {
  if (!EditWindow) return;
  TWindow& w = *EditWindow;
  auto drawCell = [&](int row, int column, bool inverse) {
    const int cx = EditX + 5 + column, cy = EditY + 2 * row + 2;
    // Page 4, row 3, column 7 is switch 437. A number past the end of Switches is drawn as off.
    const size_t n = static_cast<size_t>(GridPage * 100 + row * GridSide + column);
    w.ClearRect(TRect{cx, cy, cx + 1, cy + 2});
    if (Form.FontDIB) Form.FontDIB->Inverse = inverse;
    w.TextOut(cx, cy, n < Switches.size() && Switches[n] ? "O" : "-");
    // The font is shared, so inverse is switched off again before other text is drawn.
    if (Form.FontDIB) Form.FontDIB->Inverse = false;
  };
  if (EditDigits == DrawCursorPlain || EditDigits == DrawCursorInverse) {
    drawCell(GridRow, EditCursor, EditDigits == DrawCursorInverse);
    return;
  }
  if (EditDigits == DrawAll) w.TextOut(EditX + 5, EditY, "0123456789");
  // The heading digits lie above this area and are the same on every page, so a page change leaves
  // them alone.
  w.ClearRect(TRect{EditX, EditY + 2, EditX + 5 + GridSide, EditY + 2 + 2 * GridSide});
  for (int r = 0; r < GridSide; ++r) {
    w.TextOut(EditX, EditY + 2 * r + 2, std::to_string(GridPage) + std::to_string(r) + "x" + SJ(u8"："));
    for (int c = 0; c < GridSide; ++c) drawCell(r, c, r == GridRow && c == EditCursor);
  }
}

void TOrvane2::SwitchGridKey(unsigned char button, unsigned char state) {
  if (state != 0 && state != 1) return;
  // The highlight must be taken off while GridRow and EditCursor still name the old cell.
  EditDigits = DrawCursorPlain;
  DrawSwitchGrid();
  bool pageChanged = false;
  switch (button) {
    case PressUp:
    case PressDown:
      pageChanged = Step(GridRow, button == PressDown);
      break;
    case PressLeft:
    case PressRight:
      pageChanged = Step(EditCursor, button == PressRight);
      break;
    case PressConfirm: {
      const size_t n = static_cast<size_t>(GridPage * 100 + GridRow * GridSide + EditCursor);
      if (n < Switches.size()) Switches[n] = Switches[n] ? 0 : 1;
      Form.PlaySE(12);
      // The position is remembered on confirm alone, so the next opening starts at the cell last
      // confirmed, not where the cursor was left.
      SwitchGridPage = static_cast<int16_t>(GridPage);
      SwitchGridCell = static_cast<int16_t>(GridRow * GridSide + EditCursor);
      break;
    }
    case PressCancel:
      // The hooks are cleared before EditDone runs, so that any it installs stay in place.
      Form.OnKey.Clear();
      Form.OnMouse.Clear();
      Form.OnMouseMove.Clear();
      EditDone();
      return;
    default:
      break;
  }
  if (pageChanged) {
    const bool forward = button == PressDown || button == PressRight;
    // Right from column 9 of page 2 leads to column 0 of page 3 in the same row; page 9 leads on
    // to page 0. The page redraw includes the cursor.
    GridPage = forward ? (GridPage + 1) % GridSide : (GridPage + GridSide - 1) % GridSide;
    EditDigits = DrawPage;
  } else {
    EditDigits = DrawCursorInverse;
  }
  DrawSwitchGrid();
}

void TOrvane2::SwitchGridMouseMove(short x, short y) {
  if (!EditWindow) return;
  const TRect area = GridArea(*EditWindow, EditX, EditY);
  if (!Inside(area, x, y)) return;
  const int column = (x - area.Left) / CellWidth, row = (y - area.Top) / CellHeight;
  // Movement within one cell needs no redraw.
  if (column == EditCursor && row == GridRow) return;
  EditDigits = DrawCursorPlain;
  DrawSwitchGrid();
  EditCursor = column;
  GridRow = row;
  EditDigits = DrawCursorInverse;
  DrawSwitchGrid();
}

void TOrvane2::SwitchGridMouseButton(unsigned char button, unsigned char state) {
  if (state != 0 || !EditWindow) return;
  if (button == 1) {
    SwitchGridKey(PressCancel, 0);
    return;
  }
  if (button != 0) return;
  if (!Inside(GridArea(*EditWindow, EditX, EditY), Form.MouseX, Form.MouseY)) return;
  // The switch toggled is the one under the cursor, which SwitchGridMouseMove has brought to the
  // pointer; the click position itself only decides whether the click counts.
  SwitchGridKey(PressConfirm, 0);
}
