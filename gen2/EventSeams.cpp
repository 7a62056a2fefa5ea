// The event message window and its question window: messages typed as pages, yes/no questions
// and choices, whose answers come back to the running event through its wait state.
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

namespace {

constexpr int MessageWidth = 60;
constexpr int MessageHeight = 16;
constexpr int MessageBottom = 376;
constexpr int QuestionRight = 56;
constexpr int QuestionTop = 72;
constexpr std::size_t ChoiceTextMax = 32;
// Lies outside 0 to 3, so ChoiceChosen's range test turns a cancel away when no choice was marked
// for it.
constexpr int16_t NoCancelChoice = 255;

}  // namespace

// Messages and questions.

void TOrvane2::OpenMessageWindow() {
  // Any earlier window goes first; otherwise its pointer would be overwritten while the form still
  // held the window.
  CloseMessageWindow();
  auto* w = new TMessageWindow(Form, MessageWidth, MessageHeight);
  w->X = (640 - w->PixelWidth) / 2;
  // The top is worked back from the lower edge, which stays at 376 whatever height the window
  // gets.
  w->Y = MessageBottom - w->PixelHeight;
  w->Speed = 1;
  MessageWindow = w;
  Form.AddWindow(w);
}

void TOrvane2::CloseMessageWindow() {
  TMessageWindow* w = MessageWindow;
  // Cleared before the removal, so code reached from RemoveWindow already finds no message window.
  MessageWindow = nullptr;
  if (w) Form.RemoveWindow(w);
}

void TOrvane2::ShowEventMessage(std::span<const uint8_t> text, bool newPage, uint8_t nextCode) {
  if (!MessageWindow) {
    OpenMessageWindow();
  } else if (newPage) {
    MessageWindow->Clear();
    MessageWindow->HideNameBox();
  } else {
    MessageWindow->NewLine();
  }
  MessageWindow->AddText(std::string(text.begin(), text.end()));
  MessageWindow->SetName(GetGoldText());
  // Before a command with code 101 the wait is left out and the wait state untouched, so this
  // message does not hold the script. Otherwise RunEvent stays on Message until the window is gone
  // or inactive.
  if (nextCode != 101) {
    MessageWindow->AddWait();
    EventRun.WaitState = EventWait::Message;
  }
}

void TOrvane2::ShowYesNoChoice() {
  if (ChoiceWindow) return;
  TSelectWindow* w = CreateSelectWindow(1, 2, 1, 2, 6, {SJ(u8"はい"), SJ(u8"いいえ")}, 0, 0, false);
  w->X = 640 - w->PixelWidth - QuestionRight;
  w->Y = QuestionTop;
  w->OnSelect = MakeHook<&TOrvane2::YesNoChosen>(this);
  ChoiceWindow = w;
  Form.AddWindow(w);
  // Held stops RunEvent from running commands until YesNoChosen stores the answer, which branch
  // marker 102 or 103 then consumes.
  EventRun.WaitState = EventWait::Held;
  w->PointMouse();
}

void TOrvane2::YesNoChosen(int32_t index, bool confirmed) {
  // Cancel is ignored: the question stays open until one of its two rows is confirmed.
  if (!confirmed) return;
  EventRun.WaitState = index == 0 ? EventWait::Yes : EventWait::No;
  TSelectWindow* w = ChoiceWindow;
  ChoiceWindow = nullptr;
  Form.RemoveWindow(w);
}

bool TOrvane2::AddChoiceText(std::span<const uint8_t> text) {
  TEventRunData& run = EventRun;
  if (run.ChoiceCount >= run.Choices.size()) return false;
  // The limit counts bytes, a leading dot included.
  const std::size_t n = std::min(text.size(), ChoiceTextMax);
  run.Choices[run.ChoiceCount++] = std::string(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
  return true;
}

void TOrvane2::ShowChoices() {
  TEventRunData& run = EventRun;
  if (ChoiceWindow) return;
  run.Scratch = NoCancelChoice;
  std::vector<std::string> items;
  int width = 0;
  for (int i = 0; i < run.ChoiceCount; ++i) {
    std::string& text = run.Choices[static_cast<std::size_t>(i)];
    // A leading dot marks the choice that cancel takes; it is not shown.
    if (!text.empty() && text[0] == '.') {
      text.erase(0, 1);
      // If several choices carry a dot, the last one wins. With "Go" and ".Stay", Scratch becomes
      // 1 and the width 4, because the dot is removed before measuring.
      run.Scratch = static_cast<int16_t>(i);
    }
    width = std::max(width, static_cast<int>(text.size()));
    items.push_back(text);
  }
  TSelectWindow* w = CreateSelectWindow(1, run.ChoiceCount, 1, run.ChoiceCount, width, items, 0, 0, false);
  w->X = 640 - w->PixelWidth - QuestionRight;
  w->Y = QuestionTop;
  w->OnSelect = MakeHook<&TOrvane2::ChoiceChosen>(this);
  ChoiceWindow = w;
  Form.AddWindow(w);
  w->PointMouse();
  run.WaitState = EventWait::Held;
}

void TOrvane2::ChoiceChosen(int32_t index, bool confirmed) {
  TEventRunData& run = EventRun;
  // A cancel becomes a confirmed pick of the marked choice; without one the window stays open.
  if (!confirmed && run.Scratch >= 0 && run.Scratch < 4) {
    index = run.Scratch;
    confirmed = true;
  }
  if (!confirmed) return;
  // The sum matches the branch markers 106 to 109: index 2 gives FirstChoice + 2, which marker 108
  // waits for.
  run.WaitState = index >= 0 && index <= 3 ? static_cast<uint8_t>(EventWait::FirstChoice + index) : 0;
  TSelectWindow* w = ChoiceWindow;
  ChoiceWindow = nullptr;
  Form.RemoveWindow(w);
}

std::string TOrvane2::GetGoldText() {
  std::string gold = std::to_string(Player.Gold);
  // Right-aligns the amount in eight places: 1234 gets four leading spaces. Longer amounts are
  // kept whole.
  if (gold.size() < 8) gold.insert(0, 8 - gold.size(), ' ');
  return gold + Terms[11];
}
