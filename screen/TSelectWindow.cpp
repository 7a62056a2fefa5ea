#include "screen/TSelectWindow.h"

#include <algorithm>

#include "platform/Encoding.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

// Far beyond any menu, small enough that no cell or pixel position can overflow.
constexpr int KMaxGrid = 1024;
constexpr int KMaxCount = 1 << 20;

const std::string& CursorGlyph() {
  static const std::string g("\xEB\x9F");
  return g;
}
const std::string& LeftArrowGlyph() {
  static const std::string g("\xEB\xB4");
  return g;
}
const std::string& RightArrowGlyph() {
  static const std::string g("\xEB\xB5");
  return g;
}

}  // namespace

TSelectWindow::TLayout TSelectWindow::MakeLayout(int columns, int rows, int margin, int count, int itemWidth,
                                                 bool showArrows) {
  TLayout l;
  l.Columns = std::clamp(columns, 1, KMaxGrid);
  l.Rows = std::clamp(rows, 1, KMaxGrid);
  l.Count = std::clamp(count, 0, KMaxCount);
  l.ItemWidth = std::clamp(itemWidth, 0, KMaxGrid);
  margin = std::clamp(margin, 0, KMaxGrid);
  l.LeftOffset = !showArrows && l.Columns * l.Rows >= l.Count ? margin - 1 : margin;
  l.Width = (l.ItemWidth + 3) * l.Columns + 3 + margin + l.LeftOffset;
  l.Height = l.Rows * 3 + 3;
  return l;
}

TSelectWindow::TSelectWindow(TGameForm& form, int columns, int rows, int margin, int count, int itemWidth,
                             const std::vector<std::string>& items, int index, int firstColumn,
                             bool showArrows)
    : TSelectWindow(form, MakeLayout(columns, rows, margin, count, itemWidth, showArrows), items, index,
                    firstColumn) {}

TSelectWindow::TSelectWindow(TGameForm& form, const TLayout& layout, const std::vector<std::string>& items,
                             int index, int firstColumn)
    : TWindow(form, layout.Width, layout.Height),
      Count(layout.Count),
      ItemWidth(layout.ItemWidth),
      Columns(layout.Columns),
      Rows(layout.Rows),
      LeftOffset(layout.LeftOffset) {
  Items.assign(static_cast<size_t>(Count), std::string());
  for (size_t i = 0; i < Items.size() && i < items.size(); ++i) Items[i] = items[i];
  // An index outside the list would reach the owner's tables through OnSelect: the nearest item is
  // selected instead; an empty list has none (-1).
  Index = Count > 0 ? std::clamp(index, 0, Count - 1) : -1;
  FirstColumn = std::clamp(firstColumn, 0, Count > 0 ? (Count - 1) / Rows : 0);
  DrawItems();
  // Scrolls the view onto the index when it lies outside, and draws the cursor.
  SetIndex(Index);
  TakeHooks();
}

TSelectWindow::~TSelectWindow() {
  // A window freed without ever being in the list still leaves no hook pointing at it; one that
  // was in the list cleared them when it was removed, and they belong to others by now.
  void* self = static_cast<TSelectWindow*>(this);
  if (Form.OnKey.Data == self) Form.OnKey.Clear();
  if (Form.OnMouse.Data == self) Form.OnMouse.Clear();
}

void TSelectWindow::Closing() {
  // Whichever window holds them: the owner hands the input on with Activate.
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
}

void TSelectWindow::TakeHooks() {
  Form.OnKey = MakeHook<&TSelectWindow::KeyPress>(this);
  Form.OnMouse = MakeHook<&TSelectWindow::MouseClick>(this);
}

uint8_t TSelectWindow::GetSound(int) {
  return NoSound;
}

bool TSelectWindow::InView(int32_t i) const {
  const int32_t column = i / Rows;
  return column >= FirstColumn && column < FirstColumn + Columns;
}

bool TSelectWindow::RightArrowShown() const {
  return static_cast<int64_t>(FirstColumn + Columns) * Rows < Count;
}

void TSelectWindow::DrawItems() {
  for (int c = 0; c < Columns; ++c)
    for (int r = 0; r < Rows; ++r) {
      const int64_t i = static_cast<int64_t>(FirstColumn + c) * Rows + r;
      if (i < 0 || i >= Count) continue;
      TextOut(c * (ItemWidth + 3) + 4 + LeftOffset, r * 3 + 2, Items[static_cast<size_t>(i)]);
    }
  if (LeftArrowShown()) TextOut(1, Rows * 3, LeftArrowGlyph());
  if (RightArrowShown()) TextOut(Width - 2, Rows * 3, RightArrowGlyph());
}

void TSelectWindow::Redraw() {
  ClearRect(TRect{0, 0, Width, Height});
  DrawItems();
}

void TSelectWindow::DrawCursor() {
  if (Count <= 0 || Index < 0 || Index >= Count || !InView(Index)) return;
  TextOut((Index / Rows - FirstColumn) * (ItemWidth + 3) + 2 + LeftOffset, (Index % Rows) * 3 + 2,
          CursorGlyph());
}

void TSelectWindow::EraseCursor() {
  if (Count <= 0 || Index < 0 || Index >= Count || !InView(Index)) return;
  const int x = (Index / Rows - FirstColumn) * (ItemWidth + 3) + 2 + LeftOffset;
  const int y = (Index % Rows) * 3 + 2;
  ClearRect(TRect{x, y, x + 2, y + 2});
}

void TSelectWindow::SetIndex(int32_t i) {
  if (i < 0 || i >= Count) return;
  const int32_t column = i / Rows;
  if (column < FirstColumn) {
    FirstColumn = column;
    Redraw();
  } else if (column >= FirstColumn + Columns) {
    FirstColumn = column - Columns + 1;
    Redraw();
  }
  EraseCursor();
  const int32_t old = Index;
  Index = i;
  if (i != old && OnChange.Assigned()) {
    OnChange(i);
    // The owner may have closed the window, or moved the selection itself.
    if (Removed() || Index != i) return;
  }
  BlinkCounter = 0;
  DrawCursor();
}

void TSelectWindow::SetItems(int count, const std::vector<std::string>& items) {
  EraseCursor();
  Count = std::clamp(count, 0, KMaxCount);
  Items.assign(static_cast<size_t>(Count), std::string());
  for (size_t i = 0; i < Items.size() && i < items.size(); ++i) Items[i] = items[i];
  if (Index >= Count) {
    Index = Count - 1;
    if (Index >= 0 && Index / Rows < FirstColumn) FirstColumn = Index / Rows;
  }
  // A list that was empty selects its first item once it has one.
  if (Index < 0 && Count > 0) Index = 0;
  // A first column past the shorter list would show nothing and never come back into view.
  if (Count > 0 && FirstColumn > (Count - 1) / Rows) FirstColumn = (Count - 1) / Rows;
  Redraw();
}

int TSelectWindow::ItemPointX() const {
  const int32_t i = std::max(Index, 0);
  return X + ((i / Rows - FirstColumn) * (ItemWidth + 3) + LeftOffset + 6) * 8;
}

int TSelectWindow::ItemPointY() const {
  const int32_t i = std::max(Index, 0);
  return Y + ((i % Rows) * 3 + 3) * 8;
}

void TSelectWindow::PointMouse() {
  if (!UseMouse) return;
  Form.GlideMouse(static_cast<int16_t>(std::clamp(ItemPointX(), -32768, 32767)),
                  static_cast<int16_t>(std::clamp(ItemPointY(), -32768, 32767)));
}

void TSelectWindow::Activate() {
  // A stale reference to a removed window must not take the hooks: its memory is on its way out.
  if (Removed()) return;
  Disabled = false;
  DrawCursor();
  BlinkCounter = 0;
  TakeHooks();
  PointMouse();
}

void TSelectWindow::KeyPress(unsigned char button, unsigned char state) {
  if (state == 2) return;
  const int32_t old = Index;
  int64_t n = Index;
  if (Count > 0 && Index >= 0) {
    switch (button) {
      case 0:  // up: from the top row to the bottom of the same column
        if (Index % Rows == 0) {
          n = static_cast<int64_t>(Index) + Rows - 1;
          if (n >= Count) n = Count - 1;
        } else {
          n = Index - 1;
        }
        break;
      case 1:  // down: from the bottom (or the last item of a short column) to the top
        if (Index % Rows == Rows - 1) {
          n = static_cast<int64_t>(Index) - Rows + 1;
        } else {
          n = Index + 1;
          if (n >= Count) n -= Count % Rows;
        }
        break;
      case 2:
        n = static_cast<int64_t>(Index) - Rows;
        break;
      case 3:
        if (Index / Rows < (Count - 1) / Rows) {
          n = static_cast<int64_t>(Index) + Rows;
          if (n >= Count) n = Count - 1;
        }
        break;
      default:
        break;
    }
  }
  if (n != Index) {
    SetIndex(static_cast<int32_t>(std::clamp<int64_t>(n, -1, KMaxCount)));
    if (Removed()) return;
    if (UseMouse && Form.PointerVisible) {
      Form.MouseX = static_cast<int16_t>(std::clamp(ItemPointX(), 0, 639));
      Form.MouseY = static_cast<int16_t>(std::clamp(ItemPointY(), 0, 399));
      Form.GlideSteps = 0;
    }
  }
  if (Index != old) {
    const uint8_t se = GetSound(SoundMoved);
    if (se != NoSound) Form.PlaySE(se);
  }
  if (state != 0 || !OnSelect.Assigned()) return;
  const int32_t reported = Count > 0 ? Index : -1;
  if (button == 4) {
    BlinkCounter = 0;
    DrawCursor();
    const uint8_t se = GetSound(SoundConfirmed);
    if (se != NoSound) Form.PlaySE(se);
    OnSelect(reported, true);
  } else if (button == 5) {
    // No sound here: the owner plays its own cancel sound.
    OnSelect(reported, false);
  }
}

bool TSelectWindow::InArrowBand(int y) const {
  return Y + 8 <= y && y < Y + Rows * 24 + 16;
}

bool TSelectWindow::OverLeftArrow(int x) const {
  return X + 8 <= x && x < X + 16;
}

bool TSelectWindow::OverRightArrow(int x) const {
  return X + PixelWidth - 16 <= x && x < X + PixelWidth - 8;
}

void TSelectWindow::MouseClick(unsigned char button, unsigned char state) {
  if (Disabled || Index < 0 || state != 0) return;
  if (button == 1) {
    KeyPress(5, 0);
    return;
  }
  const int px = Form.MouseX, py = Form.MouseY;
  const int boxX = X + ((Index / Rows - FirstColumn) * (ItemWidth + 3) + 2 + LeftOffset) * 8;
  const int boxY = Y + ((Index % Rows) * 3 + 2) * 8 - 4;
  if (boxX <= px && px < boxX + (ItemWidth + 2) * 8 && boxY <= py && py < boxY + 24) {
    KeyPress(4, 0);
    return;
  }
  if (!InArrowBand(py)) return;
  // Arrow clicks move a column at a time and play no sound.
  if (LeftArrowShown() && OverLeftArrow(px)) {
    SetIndex(std::max(Index - Rows, 0));
    if (Removed()) return;
  }
  if (RightArrowShown() && OverRightArrow(px)) SetIndex(Count - Rows > Index ? Index + Rows : Count - 1);
}

void TSelectWindow::Update() {
  if (Disabled) return;
  ++BlinkCounter;
  if (BlinkCounter == 12) {
    EraseCursor();
  } else if (BlinkCounter >= 20) {
    DrawCursor();
    BlinkCounter = 0;
  }
  if (!UseMouse) return;
  Form.PointerShape = 0;
  if (!Form.PointerVisible || Form.GlideSteps > 0) return;
  const int px = Form.MouseX, py = Form.MouseY;
  const int left = X + (LeftOffset + 2) * 8;
  const int w = (ItemWidth + 3) * 8;
  const int top = Y + 12;
  if (left <= px && px < left + w * Columns - 8 && top <= py && py < top + Rows * 24) {
    const int64_t item = static_cast<int64_t>((px - left + 4) / w + FirstColumn) * Rows + (py - top) / 24;
    // SetIndex passes over numbers past the list.
    if (item != Index && item < Count) SetIndex(static_cast<int32_t>(item));
    return;
  }
  if (!InArrowBand(py)) return;
  if (LeftArrowShown() && OverLeftArrow(px))
    Form.PointerShape = 4;
  else if (RightArrowShown() && OverRightArrow(px))
    Form.PointerShape = 2;
}
