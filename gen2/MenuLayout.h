#pragma once
// Small measures and steps that every menu screen of the field uses: text lengths in cells, the
// edges of windows, padded texts, and adding and removing the windows the engine keeps.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "screen/ShiftJIS.h"
#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

namespace menu {

// Bytes of a Shift-JIS text, which are its width in cells; no window is wider than MaxCells.
inline int TextLength(const std::string& s) {
  return static_cast<int>(std::min<size_t>(s.size(), TWindow::MaxCells));
}

inline int LongestText(const std::vector<std::string>& items) {
  int n = 0;
  for (const std::string& s : items) n = std::max(n, TextLength(s));
  return n;
}

inline int RightEdge(const TWindow& w) {
  return w.X + w.PixelWidth;
}
inline int BottomEdge(const TWindow& w) {
  return w.Y + w.PixelHeight;
}

// The text with blanks after it (PadRight) or before it (PadLeft) up to n bytes; a longer text stays.
inline std::string PadRight(std::string s, int n) {
  if (TextLength(s) < n) s.append(static_cast<size_t>(n - TextLength(s)), ' ');
  return s;
}
inline std::string PadLeft(std::string s, int n) {
  if (TextLength(s) < n) s.insert(0, static_cast<size_t>(n - TextLength(s)), ' ');
  return s;
}

// The text cut to at most n bytes without splitting a double-byte character, then padded with
// blanks to n bytes.
inline std::string FitText(const std::string& s, int n) {
  size_t end = 0;
  while (end < s.size()) {
    const size_t len = IsSJISLeadByte(static_cast<uint8_t>(s[end])) ? 2 : 1;
    if (end + len > static_cast<size_t>(std::max(n, 0))) break;
    end += len;
  }
  return PadRight(s.substr(0, end), n);
}

// The commands of the system menu's rows, the same in both generations, and their texts.
constexpr uint8_t SaveCommand = 0, LoadCommand = 1, DebugCommand = 2, QuitCommand = 3;
inline const std::string& SystemCommandText(uint8_t command) {
  static const std::string texts[4] = {SJ(u8"セーブ"), SJ(u8"ロード"), SJ(u8"デバッグ"), SJ(u8"ゲーム終了")};
  return texts[command & 3];
}

// The commands of the item menu's action rows, the same in both generations, and their texts.
constexpr uint8_t EquipAction = 0, UseAction = 1, SortAction = 2, DiscardAction = 3;
inline const std::string& ItemActionText(uint8_t action) {
  static const std::string texts[4] = {SJ(u8"装備"), SJ(u8"使う"), SJ(u8"整理"), SJ(u8"捨てる")};
  return texts[action & 3];
}

// A plain window of the size in cells at (x, y), added to the form's list.
inline TWindow* AddPlainWindow(TGameForm& form, int width, int height, int x, int y) {
  auto* w = new TWindow(form, width, height);
  w->X = x;
  w->Y = y;
  form.AddWindow(w);
  return w;
}

// Puts a new list at (x, y) with its handler, adds it and glides the pointer onto its entry.
inline void ShowList(TGameForm& form, TSelectWindow* list, int x, int y,
                     TSelectWindow::TSelectHook onSelect) {
  list->X = x;
  list->Y = y;
  list->OnSelect = onSelect;
  form.AddWindow(list);
  list->PointMouse();
}

// Fades the screen to black from a list that stays on it but takes no more input: a second
// confirm or a cancel during the fade would act on a game that the fade's end replaces.
inline void FadeOutFromList(TGameForm& form, TSelectWindow& list, int speed, TEndHook onFaded) {
  list.Disabled = true;
  list.OnSelect.Clear();
  form.OnKey.Clear();
  form.OnMouse.Clear();
  TPaletteTable black{};
  MakeSolidPalette(TRGBQuad{}, black);
  form.FadeTo(black, speed);
  form.OnFadeEnd = onFaded;
}

// Forgets the reference before the window goes, so nothing its removal reaches can see a window
// on its way out. A null reference removes nothing.
template <class W>
void RemoveWindowRef(TGameForm& form, W*& window) {
  TWindow* w = window;
  window = nullptr;
  form.RemoveWindow(w);
}

}  // namespace menu
