#pragma once
// The window of all running text: it takes text with embedded control codes and types it over the
// following ticks from a typing budget, wraps lines with hanging punctuation, stops at wait codes
// with a blinking marker until a button or a click, shows an optional name box, plays sound
// effects and calls its owner back for numbered commands. When everything pending is typed it
// calls its one-shot OnFinished.
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/TWindow.h"
#include "shell/Hooks.h"

class TMessageWindow : public TWindow {
 public:
  using TCommandHook = THook<unsigned char>;

  TMessageWindow(TGameForm& form, int width, int height);
  ~TMessageWindow() override;

  // While text is pending: the wait marker's blink when waiting, else typing.
  void Update() override;

  void SetMargin(int32_t m);
  void AddText(std::string_view s);
  void NewLine();
  void AddWait();
  void Clear();
  void ShowNameBox();
  void HideNameBox();
  void SetName(const std::string& name);
  // Writes one character (one or two bytes) with the line-wrap rule.
  void PutChar(std::string_view character);
  void DrawMarker();
  void EraseMarker();
  void TypeText();

  // The form hooks of a wait.
  void WaitKey(unsigned char button, unsigned char state);
  void WaitClick(unsigned char button, unsigned char state);

  std::string Text;
  int32_t Position = 0;  // 1-based, of the next byte to type; 0 before typing starts
  int32_t Budget = 0;
  bool Waiting = false;
  bool Instant = false;
  bool NoWait = false;
  std::string Name;
  TWindow* NameBox = nullptr;
  int32_t Margin = 2;
  uint8_t Speed = 0;
  uint8_t Pause = 74;
  bool Active = false;
  bool Narrow = false;
  TNotifyHook OnFinished;
  TCommandHook OnCommand;

 protected:
  void Closing() override;

 private:
  // Acts on the item at Position and moves past it; false when a wait began (Position stays on
  // the code) or when a callback closed or cleared the window.
  bool TypeItem();
  void EndWait();
  void NextLine();
  void ReleaseHooks();
  bool HoldsMouse() const;
  uint32_t FClears = 0;  // counts Clear calls, so typing notices one made from a callback
};
