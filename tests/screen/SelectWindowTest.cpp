#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "screen/TO1SelectWindow.h"
#include "screen/TO2SelectWindow.h"
#include "screen/TSelectWindow.h"
#include "screen/WindowFixture.h"
#include "shell/Settings.h"

namespace {

std::vector<std::string> Names(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("I" + std::to_string(i));
  return items;
}

// The owner of the windows in these tests: it logs the callbacks and does what a test asks.
struct TOwner {
  std::vector<std::string>* Log = nullptr;
  std::vector<std::pair<int, bool>> Selected;
  std::vector<int> Changed;
  std::function<void(int, bool)> AfterSelect;
  void Select(int32_t index, bool confirmed) {
    Selected.emplace_back(index, confirmed);
    if (Log) Log->push_back("Select " + std::to_string(index) + (confirmed ? " confirmed" : " cancelled"));
    if (AfterSelect) AfterSelect(index, confirmed);
  }
  void Change(int32_t index) { Changed.push_back(index); }
};

class SelectWindow : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    Owner.Log = &Log;
  }
  // Made, placed, wired and added the way the engines do it.
  template <class T = TO2SelectWindow>
  T* Open(int columns, int rows, int margin, int count, int itemWidth, int index = 0, int firstColumn = 0,
          bool arrows = true, int x = 80, int y = 40) {
    auto* w = new T(*Form, columns, rows, margin, count, itemWidth, Names(count), index, firstColumn, arrows);
    w->X = x;
    w->Y = y;
    w->OnSelect = MakeHook<&TOwner::Select>(&Owner);
    w->OnChange = MakeHook<&TOwner::Change>(&Owner);
    Form->AddWindow(w);
    return w;
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> s;
    for (const std::string& l : Log)
      if (l.rfind("PlaySE", 0) == 0) s.push_back(l);
    return s;
  }
  // Puts the pointer on the screen point, shown and still.
  void PointAt(int x, int y) {
    Form->MouseX = static_cast<int16_t>(x);
    Form->MouseY = static_cast<int16_t>(y);
    Form->PointerVisible = 1;
    Form->PointerIdle = 0;
    Form->GlideSteps = 0;
  }
  void Click(TMouseButton b) {
    Form->DXDrawMouseDown(b);
    Frame();
    Form->DXDrawMouseUp(b);
  }
  // Cell of the cursor glyph for the selected item.
  int CursorCellX(const TSelectWindow& w) const {
    return (w.Index / w.Rows - w.FirstColumn) * (w.ItemWidth + 3) + 2 + w.LeftOffset;
  }
  int CursorCellY(const TSelectWindow& w) const { return (w.Index % w.Rows) * 3 + 2; }
  bool CursorShown(const TSelectWindow& w) const { return Ink(w, CursorCellX(w), CursorCellY(w), 2, 2) > 0; }

  TOwner Owner;
};

TEST_F(SelectWindow, LayoutFollowsColumnsRowsMarginAndArrows) {
  struct TCase {
    int Columns, Rows, Margin, Count, ItemWidth;
    bool Arrows;
    int Width, Height, LeftOffset;
  } cases[] = {
      {1, 3, 1, 3, 14, false, 21, 12, 0},  // all fit, no arrows: one cell less on the left
      {1, 3, 1, 3, 14, true, 22, 12, 1},   // arrows asked for keep the margin
      {1, 3, 1, 5, 14, false, 22, 12, 1},  // more items than fit keep it too
      {2, 4, 2, 7, 6, false, 24, 15, 1},  {3, 2, 0, 6, 4, false, 23, 9, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Columns << "x" << c.Rows << " margin " << c.Margin);
    TSelectWindow w(*Form, c.Columns, c.Rows, c.Margin, c.Count, c.ItemWidth, Names(c.Count), 0, 0, c.Arrows);
    EXPECT_EQ(w.Width, c.Width);
    EXPECT_EQ(w.Height, c.Height);
    EXPECT_EQ(w.LeftOffset, c.LeftOffset);
  }
  // The first item's text at cell x 4 (plus the offset), its cursor two cells left of it.
  TSelectWindow w(*Form, 1, 3, 1, 3, 14, Names(3), 1, 0, false);
  Raster->Calls.clear();
  EXPECT_GT(Ink(w, 4, 2), 0);
  EXPECT_EQ(Ink(w, 3, 2), 0);
  EXPECT_EQ(Ink(w, 2, 2, 2, 2), 0);  // the cursor sits on item 1
  EXPECT_GT(Ink(w, 2, 5, 2, 2), 0);
  EXPECT_GT(Ink(w, 4, 5), 0);
  EXPECT_GT(Ink(w, 4, 8), 0);
}

TEST_F(SelectWindow, CursorKeysMoveOverColumnsAndWrapInTheirColumn) {
  struct TCase {
    int From, Button, To;
  } cases[] = {
      {3, 1, 0},             // down from the bottom of column 0 wraps to its top
      {0, 0, 3},             // up from the top wraps to the bottom
      {4, 0, 6},             // up in the short last column: its last item
      {6, 1, 4},             // down from the last item of the short column: its top
      {5, 1, 6}, {1, 3, 5},  // right
      {3, 3, 6},             // right onto a missing item: the last one
      {5, 2, 1},             // left
      {2, 2, 2},             // left in the first column: nothing
      {5, 3, 5},             // right in the last column: nothing
      {1, 4, 1},             // confirm and cancel do not move
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.From << " button " << c.Button);
    Log.clear();
    auto* w = Open(2, 4, 1, 7, 4, c.From);
    w->OnSelect.Clear();
    w->KeyPress(static_cast<unsigned char>(c.Button), 0);
    EXPECT_EQ(w->Index, c.To);
    EXPECT_TRUE(CursorShown(*w));
    // A move plays the cursor sound; no move plays nothing.
    EXPECT_EQ(Sounds(), c.To != c.From ? std::vector<std::string>{"PlaySE 11"} : std::vector<std::string>{});
    Form->RemoveWindow(w);
  }
}

TEST_F(SelectWindow, HeldButtonsMoveOnPressAndRepeatOnly) {
  auto* w = Open(1, 10, 1, 10, 4, 9);
  App.PressKey(vk::Up);
  Frames(27);
  // Frame 1 (the press), 18 and 27 (repeats) move; the held frames between do not.
  EXPECT_EQ(w->Index, 6);
  EXPECT_EQ(Owner.Changed, (std::vector<int>{8, 7, 6}));
  EXPECT_EQ(Sounds().size(), 3u);
  App.ReleaseKey(vk::Up);
  Frame();

  Log.clear();
  App.PressKey(vk::Return);
  Frames(40);
  // Held confirm confirms once: the repeats never confirm.
  EXPECT_EQ(Owner.Selected, (std::vector<std::pair<int, bool>>{{6, true}}));
  EXPECT_EQ(Log, (std::vector<std::string>{"PlaySE 12", "Select 6 confirmed"}));
}

TEST_F(SelectWindow, EachGenerationPlaysItsOwnSounds) {
  struct TCase {
    std::function<TSelectWindow*()> Make;
    std::vector<std::string> Expected;
  } cases[] = {
      {[&] { return Open<TSelectWindow>(1, 3, 1, 3, 4); }, {"Select 1 confirmed", "Select 1 cancelled"}},
      {[&] { return Open<TO1SelectWindow>(1, 3, 1, 3, 4); },
       {"PlaySE 11", "PlaySE 15", "Select 1 confirmed", "Select 1 cancelled"}},
      {[&] { return Open<TO2SelectWindow>(1, 3, 1, 3, 4); },
       {"PlaySE 11", "PlaySE 12", "Select 1 confirmed", "Select 1 cancelled"}},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    Log.clear();
    TSelectWindow* w = cases[k].Make();
    w->KeyPress(1, 0);
    w->KeyPress(4, 0);
    w->KeyPress(5, 0);
    EXPECT_EQ(Log, cases[k].Expected);
    Form->RemoveWindow(w);
  }
}

TEST_F(SelectWindow, CancelReportsUnconfirmedWithoutSoundAndEmptyListsReportMinusOne) {
  auto* w = Open(1, 3, 1, 3, 4, 2);
  App.PressKey(vk::Escape);
  Frame();
  App.ReleaseKey(vk::Escape);
  EXPECT_EQ(Log, (std::vector<std::string>{"Select 2 cancelled"}));
  Form->RemoveWindow(w);

  Log.clear();
  auto* empty = Open(1, 3, 1, 0, 4, 0);
  EXPECT_EQ(empty->Index, -1);
  for (unsigned char b = 0; b < 4; ++b) empty->KeyPress(b, 0);
  empty->KeyPress(4, 0);
  empty->KeyPress(5, 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"PlaySE 12", "Select -1 confirmed", "Select -1 cancelled"}));
  EXPECT_EQ(Ink(*empty, 1, 1, empty->Width - 2, empty->Height - 2), 0);  // no cursor, no items
}

TEST_F(SelectWindow, StartIndexAndFirstColumnOutsideTheListAreBroughtIntoIt) {
  struct TCase {
    int Count, Index, FirstColumn, WantIndex, WantFirst;
  } cases[] = {
      {7, -5, 0, 0, 0},   {7, 100, 0, 6, 0}, {7, 3, -2, 3, 0}, {7, 0, 9, 0, 0},
      {20, 19, 0, 19, 2}, {20, 0, 3, 0, 0},  {0, 4, 2, -1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Count << " items, index " << c.Index << ", first " << c.FirstColumn);
    Log.clear();
    auto* w = Open(2, 5, 1, c.Count, 4, c.Index, c.FirstColumn);
    EXPECT_EQ(w->Index, c.WantIndex);
    EXPECT_EQ(w->FirstColumn, c.WantFirst);
    w->KeyPress(4, 0);
    EXPECT_EQ(Owner.Selected.back().first, c.WantIndex);
    if (c.Count > 0) {
      EXPECT_TRUE(CursorShown(*w));
    }
    Form->RemoveWindow(w);
  }
}

TEST_F(SelectWindow, MovingPastTheViewScrollsAndShowsTheArrows) {
  auto* w = Open(2, 5, 1, 20, 4, 9);
  const int arrowRow = w->Rows * 3;
  auto arrows = [&] { return std::make_pair(Ink(*w, 1, arrowRow) > 0, Ink(*w, w->Width - 2, arrowRow) > 0); };
  EXPECT_EQ(w->FirstColumn, 0);
  EXPECT_EQ(arrows(), std::make_pair(false, true));
  w->KeyPress(3, 0);
  EXPECT_EQ(w->Index, 14);
  EXPECT_EQ(w->FirstColumn, 1);
  EXPECT_EQ(arrows(), std::make_pair(true, true));
  EXPECT_TRUE(CursorShown(*w));
  w->KeyPress(3, 0);
  EXPECT_EQ(w->FirstColumn, 2);
  EXPECT_EQ(arrows(), std::make_pair(true, false));  // the last column is in view
  w->KeyPress(2, 0);
  EXPECT_EQ(w->FirstColumn, 2);  // 14 is still in view
  w->KeyPress(2, 0);
  EXPECT_EQ(w->Index, 9);
  EXPECT_EQ(w->FirstColumn, 1);
  EXPECT_EQ(arrows(), std::make_pair(true, true));
  w->KeyPress(2, 0);
  EXPECT_EQ(w->Index, 4);
  EXPECT_EQ(w->FirstColumn, 0);
  EXPECT_EQ(arrows(), std::make_pair(false, true));
  // The items in view are the ones drawn: after scrolling back, item 4's cell has its text again.
  EXPECT_GT(Ink(*w, 4 + w->LeftOffset, 4 * 3 + 2), 0);
}

TEST_F(SelectWindow, SetItemsKeepsTheSizeAndSelectsTheLastItemWhenTheListShrinks) {
  auto* w = Open(2, 5, 1, 20, 4, 17);
  ASSERT_EQ(w->FirstColumn, 2);
  const int width = w->Width, height = w->Height;
  w->SetItems(4, Names(4));
  EXPECT_EQ(w->Count, 4);
  EXPECT_EQ(w->Index, 3);
  EXPECT_EQ(w->FirstColumn, 0);
  EXPECT_EQ(w->Width, width);
  EXPECT_EQ(w->Height, height);
  EXPECT_EQ(Ink(*w, w->Width - 2, w->Rows * 3), 0);  // no arrows any more
  w->KeyPress(1, 0);
  EXPECT_EQ(w->Index, 0);
}

TEST_F(SelectWindow, BlinksTwelveTicksOnAndEightOff) {
  auto* w = Open(1, 3, 1, 3, 4);
  std::vector<bool> shown;
  for (int t = 0; t < 40; ++t) {
    Frame();
    shown.push_back(CursorShown(*w));
  }
  for (int t = 0; t < 40; ++t) EXPECT_EQ(shown[t], (t + 1) % 20 < 12) << "tick " << t + 1;
  // Disabled: no blink at all.
  w->Disabled = true;
  const int counter = w->BlinkCounter;
  Frames(30);
  EXPECT_EQ(w->BlinkCounter, counter);
}

TEST_F(SelectWindow, PointerHoverSelectsWithoutSoundAndArrowsChangeItsShape) {
  auto* w = Open(2, 5, 1, 20, 4, 0, 0, true, 80, 40);
  const int left = w->X + (w->LeftOffset + 2) * 8, colW = (w->ItemWidth + 3) * 8, top = w->Y + 12;
  PointAt(left + colW + 2, top + 24 * 3 + 5);  // column 1, row 3: item 8
  Frame();
  EXPECT_EQ(w->Index, 8);
  EXPECT_EQ(Owner.Changed, (std::vector<int>{8}));
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Form->PointerShape, 0);

  // Over the right arrow: shape 2 (the left arrow is not shown yet, so its zone gives nothing).
  PointAt(w->X + w->PixelWidth - 12, w->Y + 20);
  Frame();
  EXPECT_EQ(Form->PointerShape, 2);
  PointAt(w->X + 12, w->Y + 20);
  Frame();
  EXPECT_EQ(Form->PointerShape, 0);

  // While gliding or hidden the pointer selects nothing.
  PointAt(left + 2, top + 2);
  Form->GlideSteps = 3;
  Form->GlideTargetX = Form->MouseX;
  Form->GlideTargetY = Form->MouseY;
  Frame();
  EXPECT_EQ(w->Index, 8);
  PointAt(left + 2, top + 2);
  Form->PointerVisible = 0;
  Frame();
  EXPECT_EQ(w->Index, 8);
  // Disabled: no hover.
  w->Disabled = true;
  PointAt(left + 2, top + 2);
  Frame();
  EXPECT_EQ(w->Index, 8);
  // Without the mouse setting nothing follows the pointer.
  w->Disabled = false;
  UseMouse = 0;
  Frame();
  EXPECT_EQ(w->Index, 8);
}

TEST_F(SelectWindow, ClicksConfirmOnTheSelectedItemCancelWithTheRightButtonAndScrollOnArrows) {
  auto* w = Open(2, 5, 1, 20, 4, 2, 0, true, 80, 40);
  const int boxX = w->X + (2 + w->LeftOffset) * 8, boxY = w->Y + (2 * 3 + 2) * 8 - 4;
  PointAt(boxX + 3, boxY + 2);
  Click(TMouseButton::Left);
  EXPECT_EQ(Log, (std::vector<std::string>{"PlaySE 12", "Select 2 confirmed"}));

  Log.clear();
  Form->DXDrawDblClick();
  Frame();
  EXPECT_TRUE(Log.empty());  // a double click does nothing

  PointAt(600, 390);  // anywhere
  Click(TMouseButton::Right);
  EXPECT_EQ(Log, (std::vector<std::string>{"Select 2 cancelled"}));

  // The right arrow moves a column on, scrolling as needed, without sound.
  Log.clear();
  PointAt(w->X + w->PixelWidth - 12, w->Y + 30);
  for (int k = 0; k < 3; ++k) Click(TMouseButton::Left);
  EXPECT_EQ(w->Index, 17);
  EXPECT_EQ(w->FirstColumn, 2);
  PointAt(w->X + 12, w->Y + 30);
  Click(TMouseButton::Left);
  EXPECT_EQ(w->Index, 12);
  EXPECT_EQ(Log, std::vector<std::string>{});
  // Below the band an arrow column click does nothing.
  PointAt(w->X + 12, w->Y + w->Rows * 24 + 16);
  Click(TMouseButton::Left);
  EXPECT_EQ(w->Index, 12);

  // A disabled window ignores clicks; a right click no longer cancels.
  w->Disabled = true;
  Click(TMouseButton::Right);
  EXPECT_TRUE(Owner.Selected.size() == 2u);
}

TEST_F(SelectWindow, KeysPutAShownPointerOnTheItemAndPointMouseGlidesIt) {
  auto* w = Open(2, 5, 1, 20, 4, 0, 0, true, 80, 40);
  PointAt(10, 10);
  w->KeyPress(3, 0);  // to item 5
  EXPECT_EQ(Form->MouseX, 80 + ((1 - 0) * 7 + w->LeftOffset + 6) * 8);
  EXPECT_EQ(Form->MouseY, 40 + 3 * 8);
  // PointMouse glides instead.
  w->KeyPress(1, 0);  // item 6
  PointAt(10, 10);
  w->PointMouse();
  EXPECT_EQ(Form->GlideTargetX, 80 + (7 + w->LeftOffset + 6) * 8);
  EXPECT_EQ(Form->GlideTargetY, 40 + (3 + 3) * 8);
  EXPECT_GT(Form->GlideSteps, 0);
  UseMouse = 0;
  Form->GlideSteps = 0;
  w->PointMouse();
  EXPECT_EQ(Form->GlideSteps, 0);
}

TEST_F(SelectWindow, HeldConfirmDoesNotChooseInTheWindowThatItsConfirmOpened) {
  TSelectWindow* first = Open(1, 3, 1, 3, 4);
  TSelectWindow* second = nullptr;
  Owner.AfterSelect = [&](int, bool confirmed) {
    if (!confirmed || second) return;
    // The handler removes its own window and opens the next one.
    Form->RemoveWindow(first);
    second = Open(1, 3, 1, 3, 4, 1);
  };
  App.PressKey(vk::Return);
  Frames(40);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(Listed(first));
  EXPECT_EQ(Owner.Selected, (std::vector<std::pair<int, bool>>{{0, true}}));
  App.ReleaseKey(vk::Return);
  Frame();
  App.PressKey(vk::Return);
  Frame();
  EXPECT_EQ(Owner.Selected.back(), std::make_pair(1, true));
}

TEST_F(SelectWindow, NestedWindowsHandTheInputBackThroughActivate) {
  TSelectWindow* parent = Open(1, 4, 1, 4, 6, 0, 0, false, 40, 40);
  TSelectWindow* child = nullptr;
  TOwner childOwner;
  childOwner.AfterSelect = [&](int, bool confirmed) {
    if (confirmed) return;
    Form->RemoveWindow(child);
    child = nullptr;
    EXPECT_FALSE(Form->OnKey.Assigned());  // the removed window cleared the hooks
    parent->Activate();
  };
  Owner.AfterSelect = [&](int, bool confirmed) {
    if (!confirmed) return;
    parent->Disabled = true;
    child = new TO2SelectWindow(*Form, 1, 2, 1, 2, 4, Names(2), 0, 0, false);
    child->X = 200;
    child->Y = 40;
    child->OnSelect = MakeHook<&TOwner::Select>(&childOwner);
    Form->AddWindow(child);
  };
  parent->KeyPress(1, 0);
  parent->KeyPress(4, 0);
  ASSERT_NE(child, nullptr);
  // Keys go to the child now; the parent stays where it was.
  App.PressKey(vk::Down);
  Frame();
  App.ReleaseKey(vk::Down);
  EXPECT_EQ(child->Index, 1);
  EXPECT_EQ(parent->Index, 1);
  // Clicks on the disabled parent do nothing.
  PointAt(parent->X + (2 + parent->LeftOffset) * 8 + 2, parent->Y + (3 + 2) * 8);
  Click(TMouseButton::Left);
  EXPECT_EQ(Owner.Selected.size(), 1u);
  Frame();
  EXPECT_EQ(parent->Index, 1);  // nor does the pointer over it

  App.PressKey(vk::Escape);
  Frame();
  App.ReleaseKey(vk::Escape);
  EXPECT_EQ(child, nullptr);
  EXPECT_FALSE(parent->Disabled);
  EXPECT_TRUE(CursorShown(*parent));
  EXPECT_EQ(Form->GlideTargetY, parent->Y + (3 + 3) * 8);  // Activate points the mouse again
  Form->GlideSteps = 0;
  Frame();
  App.PressKey(vk::Down);
  Frame();
  EXPECT_EQ(parent->Index, 2);
}

TEST_F(SelectWindow, RemovedWindowsLeaveNoHookBehindAndIgnoreActivate) {
  auto* w = Open(1, 3, 1, 3, 4);
  Form->RemoveWindow(w);
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_FALSE(Form->OnMouse.Assigned());
  w->Activate();  // a stale reference, until the end of the timer event
  EXPECT_FALSE(Form->OnKey.Assigned());
  Frame();  // frees it
  App.PressKey(vk::Return);
  Form->DXDrawMouseDown(TMouseButton::Left);
  Frame();
  EXPECT_TRUE(Owner.Selected.empty());

  // One freed without ever being in the list clears the hooks that point at it, and only those.
  {
    TSelectWindow loose(*Form, 1, 3, 1, 3, 4, Names(3), 0, 0, false);
    EXPECT_TRUE(Form->OnKey.Assigned());
  }
  EXPECT_FALSE(Form->OnKey.Assigned());
  auto* kept = Open(1, 3, 1, 3, 4);
  auto* loose = new TSelectWindow(*Form, 1, 2, 1, 2, 4, Names(2), 0, 0, false);
  kept->Activate();
  delete loose;
  EXPECT_EQ(Form->OnKey, MakeHook<&TSelectWindow::KeyPress>(static_cast<TSelectWindow*>(kept)));
}

TEST_F(SelectWindow, OnSelectMayCloseTheWindowOrQuitTheGame) {
  auto* w = Open(1, 3, 1, 3, 4);
  Owner.AfterSelect = [&](int, bool) { Form->RemoveWindow(w); };
  PointAt(w->X + (2 + w->LeftOffset) * 8 + 2, w->Y + 2 * 8);
  Click(TMouseButton::Left);
  EXPECT_EQ(Owner.Selected.size(), 1u);
  EXPECT_TRUE(Form->WindowList.empty());
  Frames(3);

  auto* q = Open(1, 3, 1, 3, 4);
  q->OnChange = {};
  Owner.AfterSelect = [&](int, bool) { Form->QuitGame(); };
  App.PressKey(vk::Return);
  Frame();
  EXPECT_TRUE(Form->WindowList.empty());
  Frames(10);
  EXPECT_TRUE(Form->Closed());
}

TEST_F(SelectWindow, OnChangeReportsMovesOnlyAndMayCloseTheWindow) {
  auto* w = Open(1, 5, 1, 5, 4, 0);
  w->KeyPress(1, 0);
  w->KeyPress(4, 0);
  w->SetIndex(1);
  w->SetIndex(7);  // past the list: nothing
  EXPECT_EQ(Owner.Changed, (std::vector<int>{1}));
  struct TCloser {
    TGameForm* Form;
    TSelectWindow* W;
    void Change(int32_t) { Form->RemoveWindow(W); }
  } closer{Form.get(), w};
  w->OnChange = MakeHook<&TCloser::Change>(&closer);
  Log.clear();
  w->KeyPress(1, 0);
  EXPECT_FALSE(Listed(w));
  Frame();
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
