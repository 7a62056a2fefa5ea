#pragma once
// A menu or list: text items in a grid of columns and rows, a blinking cursor before the selected
// item and scroll arrows when more columns exist than fit. While it is active it holds the form's
// OnKey and OnMouse hooks; it reports through OnSelect (confirm or cancel) and OnChange (moved).
#include <cstdint>
#include <string>
#include <vector>

#include "screen/TWindow.h"
#include "shell/Hooks.h"

class TSelectWindow : public TWindow {
 public:
  using TSelectHook = THook<int32_t, bool>;  // index, confirmed
  using TChangeHook = THook<int32_t>;        // the index the selection moved to

  // Sound-effect events for GetSound.
  static constexpr int SoundMoved = 0;
  static constexpr int SoundConfirmed = 1;
  static constexpr uint8_t NoSound = 255;

  // columns visible at once, rows per column, margin in cells, count items of itemWidth cells,
  // the selected index and the leftmost list column. Items missing from the vector are empty; an
  // index or first column outside the list is brought into it.
  TSelectWindow(TGameForm& form, int columns, int rows, int margin, int count, int itemWidth,
                const std::vector<std::string>& items, int index, int firstColumn, bool showArrows);
  ~TSelectWindow() override;

  // Once per tick: the cursor's blink and the pointer's hover.
  void Update() override;
  // The sound effect for an event (SoundMoved, SoundConfirmed); NoSound plays nothing.
  virtual uint8_t GetSound(int event);

  void DrawItems();
  void Redraw();
  void DrawCursor();
  void EraseCursor();
  void SetIndex(int32_t i);
  void SetItems(int count, const std::vector<std::string>& items);
  // Takes the input back after a nested window closed.
  void Activate();
  // Glides the pointer onto the selected item when the mouse is in use.
  void PointMouse();

  // The form hooks while the window is active.
  void KeyPress(unsigned char button, unsigned char state);
  void MouseClick(unsigned char button, unsigned char state);

  int32_t Count = 0;
  int32_t Index = 0;
  int32_t ItemWidth = 0;
  int32_t Columns = 1;
  int32_t Rows = 1;
  int32_t FirstColumn = 0;
  int32_t LeftOffset = 0;
  std::vector<std::string> Items;
  int32_t BlinkCounter = 0;
  bool Disabled = false;
  TSelectHook OnSelect;
  TChangeHook OnChange;

 protected:
  void Closing() override;

 private:
  struct TLayout {
    int Columns, Rows, Count, ItemWidth, LeftOffset, Width, Height;
  };
  static TLayout MakeLayout(int columns, int rows, int margin, int count, int itemWidth, bool showArrows);
  TSelectWindow(TGameForm& form, const TLayout& layout, const std::vector<std::string>& items, int index,
                int firstColumn);
  // Whether the item's list column is in view.
  bool InView(int32_t i) const;
  // The pointer position that PointMouse aims at for the selected item.
  int ItemPointX() const;
  int ItemPointY() const;
  // Whether the scroll arrows apply.
  bool LeftArrowShown() const { return FirstColumn > 0; }
  bool RightArrowShown() const;
  bool InArrowBand(int y) const;
  bool OverLeftArrow(int x) const;
  bool OverRightArrow(int x) const;
  void TakeHooks();
};
