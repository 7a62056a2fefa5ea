#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Keys.h"
#include "screen/TMessageWindow.h"
#include "screen/TO2SelectWindow.h"
#include "screen/WindowFixture.h"
#include "shell/Settings.h"

namespace {

struct TOwner {
  std::vector<std::string>* Log = nullptr;
  int Finished = 0;
  std::function<void()> AfterFinished;
  std::function<void(int)> AfterCommand;
  void Finish() {
    ++Finished;
    Log->push_back("Finished");
    if (AfterFinished) AfterFinished();
  }
  void Command(unsigned char n) {
    Log->push_back("Command " + std::to_string(n));
    if (AfterCommand) AfterCommand(n);
  }
};

class MessageWindow : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    Owner.Log = &Log;
  }
  TMessageWindow* Open(int w = 30, int h = 12, uint8_t speed = 0, int x = 40, int y = 200) {
    auto* m = new TMessageWindow(*Form, w, h);
    m->X = x;
    m->Y = y;
    m->Speed = speed;
    m->OnFinished = MakeHook<&TOwner::Finish>(&Owner);
    m->OnCommand = MakeHook<&TOwner::Command>(&Owner);
    Form->AddWindow(m);
    return m;
  }
  // Characters typed in each of the next ticks.
  std::vector<size_t> TypedPerTick(int ticks) {
    std::vector<size_t> n;
    Typed();
    for (int t = 0; t < ticks; ++t) {
      Frame();
      n.push_back(Raster->Calls.size());
      Raster->Calls.clear();
    }
    return n;
  }
  void Press(TKeyCode key) {
    App.PressKey(key);
    Frame();
    App.ReleaseKey(key);
  }
  bool MarkerShown(const TMessageWindow& m) const { return Ink(m, m.Width / 2 - 1, m.Height - 2, 2, 2) > 0; }

  TOwner Owner;
};

TEST_F(MessageWindow, ControlCodesActAsTheyAreTyped) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Typed;  // characters drawn, in order
    int CursorX, CursorY;
    bool Waiting, Active;
    std::vector<std::string> Log;
  } cases[] = {
      {"plain", "ABC", "ABC", 5, 2, false, false, {"Finished"}},
      {"new line", "AB\rC", "ABC", 3, 5, false, false, {"Finished"}},
      {"wait", "A\\!B", "A", 3, 2, true, true, {}},
      {"no wait", "A\\^\\!B\\!C", "ABC", 5, 2, false, false, {"Finished"}},
      {"pause stops the tick", "A\\.B", "A", 3, 2, false, true, {}},
      {"sound", "\\@12X", "X", 3, 2, false, false, {"PlaySE 12", "Finished"}},
      {"sound wraps", "\\@300", "", 2, 2, false, false, {"PlaySE 44", "Finished"}},
      {"sound without digits", "\\@X", "X", 3, 2, false, false, {"Finished"}},
      {"sound at the end", "A\\@", "A", 3, 2, false, false, {"Finished"}},
      {"other backslash", "\\q", "\\q", 4, 2, false, false, {"Finished"}},
      {"lone backslash at the end", "A\\", "A\\", 4, 2, false, false, {"Finished"}},
      {"command", "\\*5AB", "AB", 4, 2, false, false, {"Command 5", "Finished"}},
      {"command at the end", "A\\*", "A", 3, 2, false, false, {"Command 208", "Finished"}},
      {"up a line", "A\r\rB\\/C", "ABC", 4, 5, false, false, {"Finished"}},
      {"not above the first line", "A\\/B", "AB", 4, 2, false, false, {"Finished"}},
      {"clear the line", "A\rBCD\\<E", "ABCDE", 3, 5, false, false, {"Finished"}},
      {"trail byte 5C is no code", "\x83\x5C!", "\x83\x5C!", 5, 2, false, false, {"Finished"}},
      {"lead byte cut off", "A\x82", "A", 3, 2, false, false, {"Finished"}},
      {"name box without a name", "\\$A", "A", 3, 2, false, false, {"Finished"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    TMessageWindow* m = Open();
    m->AddText(c.Text);
    Typed();
    Frame();
    EXPECT_EQ(Typed(), c.Typed);
    EXPECT_EQ(m->CursorX, c.CursorX);
    EXPECT_EQ(m->CursorY, c.CursorY);
    EXPECT_EQ(m->Waiting, c.Waiting);
    EXPECT_EQ(m->Active, c.Active);
    EXPECT_EQ(Log, c.Log);
    EXPECT_EQ(m->NameBox, nullptr);
    Form->RemoveWindow(m);
  }
}

TEST_F(MessageWindow, ClearingALineErasesItsInk) {
  TMessageWindow* m = Open();
  m->AddText("ABCD\\<E");
  Frame();
  EXPECT_GT(Ink(*m, 2, 2), 0);  // E
  EXPECT_EQ(Ink(*m, 3, 2), 0);  // B, C and D are gone
  EXPECT_EQ(Ink(*m, 5, 2), 0);
}

TEST_F(MessageWindow, TypingSpeedFollowsTheBudget) {
  const std::string tenWide = SJ(u8"あいうえおかきくけこ");
  struct TCase {
    const char* Name;
    bool HoldConfirm;
    std::vector<size_t> PerTick;
  } cases[] = {
      {"speed 1", false, {2, 1, 1, 2, 1, 1, 1, 1, 0}},
      {"speed 1 with confirm held", true, {3, 3, 2, 2, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    TMessageWindow* m = Open(30, 12, 1);
    if (c.HoldConfirm) App.PressKey(vk::Return);
    m->AddText(tenWide);
    EXPECT_EQ(TypedPerTick(static_cast<int>(c.PerTick.size())), c.PerTick);
    EXPECT_EQ(Log, (std::vector<std::string>{"Finished"}));
    if (c.HoldConfirm) App.ReleaseKey(vk::Return);
    Form->RemoveWindow(m);
  }
  // The left mouse button held speeds typing up as confirm does.
  Log.clear();
  TMessageWindow* m = Open(30, 12, 1);
  Form->MouseButtons = 0x0400;
  m->AddText(tenWide);
  EXPECT_EQ(TypedPerTick(2), (std::vector<size_t>{3, 3}));
  Form->MouseButtons = 0;
  // Half-width characters cost half: 2 or 3 a tick.
  Form->RemoveWindow(m);
  m = Open(30, 12, 1);
  m->AddText("ABCDEFGHIJ");
  EXPECT_EQ(TypedPerTick(5), (std::vector<size_t>{3, 3, 2, 2, 0}));
}

TEST_F(MessageWindow, PauseInstantModeAndDebugShift) {
  // At speed 1 a pause is 74 units of budget, 15 ticks.
  TMessageWindow* m = Open(30, 12, 1);
  m->AddText("A\\.B");
  std::vector<size_t> ticks = TypedPerTick(17);
  EXPECT_EQ(ticks[0], 1u);
  for (int t = 1; t < 15; ++t) EXPECT_EQ(ticks[t], 0u) << t;
  EXPECT_EQ(ticks[15], 1u);
  m->Pause = 48;  // battle messages wait less
  m->AddText("A\\.B");
  ticks = TypedPerTick(12);
  EXPECT_EQ(ticks[0], 1u);
  EXPECT_EQ(ticks[8], 0u);
  EXPECT_EQ(ticks[9], 1u);

  // Instant mode makes the rest of the line appear at once; the next line types at speed again.
  Form->RemoveWindow(m);
  m = Open(30, 12, 1);
  m->AddText("\\>ABCDEFGH\rIJKLMNOP");
  EXPECT_EQ(TypedPerTick(2), (std::vector<size_t>{8 + 3, 3}));
  EXPECT_FALSE(m->Instant);

  // In debug mode, Shift makes the typing instant.
  Form->RemoveWindow(m);
  m = Open(30, 12, 1);
  m->AddText("ABCDEFGHIJKLMNOP");
  Form->ShiftHeld = 1;
  EXPECT_EQ(TypedPerTick(1), (std::vector<size_t>{3}));  // not without debug mode
  DebugMode = 1;
  EXPECT_EQ(TypedPerTick(1), (std::vector<size_t>{13}));
}

TEST_F(MessageWindow, WaitsForANewPressAndBlinksItsMarker) {
  TMessageWindow* m = Open(41, 10, 0);
  m->AddText("ABC\\!DEF");
  Frame();
  EXPECT_EQ(Typed(), "ABC");
  ASSERT_TRUE(m->Waiting);
  // The marker at cell 19 of the second row from the bottom: shown 10 ticks of 16, from at once.
  std::vector<bool> shown{MarkerShown(*m)};
  for (int t = 0; t < 32; ++t) {
    Frame();
    shown.push_back(MarkerShown(*m));
  }
  for (int t = 0; t <= 32; ++t) EXPECT_EQ(shown[t], t % 16 < 10) << "tick " << t;
  EXPECT_EQ(Ink(*m, 18, m->Height - 2), 0);
  EXPECT_EQ(Ink(*m, 21, m->Height - 2), 0);

  // Held and repeated buttons do not end the wait; a new press does, and typing goes on next tick.
  Form->DXDrawMouseDown(TMouseButton::Left);  // a held left button is no click
  Form->MouseButtons &= ~0x0100;
  Frames(8);
  Form->DXDrawMouseUp(TMouseButton::Left);
  Form->DXDrawDblClick();
  Frame();
  EXPECT_TRUE(m->Waiting);
  EXPECT_EQ(Typed(), "");
  // The press comes before the tick's window updates, so typing goes on in the same frame.
  Press(vk::Escape);
  EXPECT_FALSE(m->Waiting);
  EXPECT_FALSE(MarkerShown(*m));
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_FALSE(Form->OnMouse.Assigned());
  EXPECT_EQ(Typed(), "DEF");
  EXPECT_EQ(Log, (std::vector<std::string>{"Finished"}));
  Frames(5);
  EXPECT_EQ(Owner.Finished, 1);
}

TEST_F(MessageWindow, ConfirmHeldWhileTypingNeverPassesAWait) {
  TMessageWindow* m = Open(30, 12, 1);
  App.PressKey(vk::Return);
  m->AddText("AB\\!C\\!");
  Frames(60);
  EXPECT_TRUE(m->Waiting);
  EXPECT_EQ(Typed(), "AB");
  App.ReleaseKey(vk::Return);
  Frame();
  // A click answers a wait as a confirm press does; the last wait ends the message.
  Form->DXDrawMouseDown(TMouseButton::Left);
  Frame();
  Form->DXDrawMouseUp(TMouseButton::Left);
  Frames(2);
  EXPECT_EQ(Typed(), "C");
  EXPECT_TRUE(m->Waiting);
  Form->DXDrawMouseDown(TMouseButton::Right);
  Frame();
  Form->DXDrawMouseUp(TMouseButton::Right);
  EXPECT_FALSE(m->Waiting);
  EXPECT_FALSE(m->Active);
  EXPECT_EQ(Log, (std::vector<std::string>{"Finished"}));
}

TEST_F(MessageWindow, AMessageThatNeverEndsItsWaitKeepsAnsweringButtons) {
  // Nothing follows the wait: the window waits as long as no new press comes, however long
  // buttons are held, and OnFinished waits with it.
  TMessageWindow* m = Open(30, 12, 0);
  m->AddText("END\\!");
  Frame();
  App.PressKey(vk::Return);
  Frames(3);
  EXPECT_FALSE(m->Waiting);  // a new press while waiting ends it
  App.ReleaseKey(vk::Return);
  EXPECT_EQ(Owner.Finished, 1);

  EXPECT_FALSE(m->OnFinished.Assigned());  // one-shot
  m->OnFinished = MakeHook<&TOwner::Finish>(&Owner);
  m->AddText("MORE\\!");
  App.PressKey(vk::Letter('Z'));  // held from before the wait
  Frames(100);
  EXPECT_TRUE(m->Waiting);
  EXPECT_EQ(Owner.Finished, 1);
  App.ReleaseKey(vk::Letter('Z'));
  Frame();
  Press(vk::Up);  // any button, cancel and cursor keys too
  Frame();
  EXPECT_EQ(Owner.Finished, 2);
}

TEST_F(MessageWindow, OnFinishedFiresOnceAndMayCloseTheWindowOrContinue) {
  TMessageWindow* m = Open(30, 12, 0);
  // The handler adds more text and installs itself again: it runs again when that is typed.
  Owner.AfterFinished = [&] {
    if (Owner.Finished == 1) {
      m->OnFinished = MakeHook<&TOwner::Finish>(&Owner);
      m->AddText("B");
    }
  };
  m->AddText("A");
  Frames(4);
  EXPECT_EQ(Owner.Finished, 2);

  // A handler that removes the window and opens a selection window, during the update pass: the
  // windows after it still get their update in that tick.
  TOwner bystander;
  bystander.Log = &Log;
  TMessageWindow* before = Open(20, 6, 0, 40, 20);
  TMessageWindow* closing = Open(30, 12, 0);
  TMessageWindow* after = Open(20, 6, 0, 40, 100);
  before->OnFinished = MakeHook<&TOwner::Finish>(&bystander);
  after->OnFinished = MakeHook<&TOwner::Finish>(&bystander);
  TSelectWindow* choice = nullptr;
  closing->AddText("X");
  after->AddText("Y");
  before->AddText("Z");
  Owner.AfterFinished = [&] {
    Form->RemoveWindow(closing);
    choice = new TO2SelectWindow(*Form, 1, 2, 1, 2, 4, {"A", "B"}, 0, 0, false);
    Form->AddWindow(choice);
  };
  Owner.Finished = 0;
  Frame();
  EXPECT_FALSE(Listed(closing));
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(Listed(choice));
  EXPECT_FALSE(after->Active);
  EXPECT_EQ(Owner.Finished, 1);
  EXPECT_EQ(bystander.Finished, 2);
  EXPECT_EQ(Form->OnKey, MakeHook<&TSelectWindow::KeyPress>(choice));
  Frame();
}

TEST_F(MessageWindow, CommandsMayCloseOrClearTheWindow) {
  TMessageWindow* m = Open(30, 12, 0);
  Owner.AfterCommand = [&](int) { Form->RemoveWindow(m); };
  m->AddText("A\\*1BC");
  Frame();
  EXPECT_EQ(Typed(), "A");
  EXPECT_EQ(Log, (std::vector<std::string>{"Command 1"}));
  Frames(2);

  Log.clear();
  m = Open(30, 12, 0);
  Owner.AfterCommand = [&](int) {
    m->Clear();
    m->AddText("NEW");
  };
  m->AddText("A\\*2OLD");
  Frame();
  EXPECT_EQ(Typed(), "A");
  Frame();
  EXPECT_EQ(Typed(), "NEW");
  EXPECT_EQ(Log, (std::vector<std::string>{"Command 2", "Finished"}));
}

TEST_F(MessageWindow, ClearEndsEverythingButTheNameBox) {
  TMessageWindow* m = Open(30, 12, 0);
  m->Name = "GOLD";
  m->AddText("\\^\\$\\>ABC\\!");
  Frame();
  ASSERT_NE(m->NameBox, nullptr);
  EXPECT_TRUE(m->NoWait);
  EXPECT_TRUE(m->Instant);
  EXPECT_EQ(Owner.Finished, 1);  // the wait was passed over
  m->AddText("\\!");
  m->NoWait = false;
  Frame();
  ASSERT_TRUE(m->Waiting);
  m->Clear();
  EXPECT_FALSE(m->Waiting);
  EXPECT_FALSE(m->Instant);
  EXPECT_FALSE(m->NoWait);
  EXPECT_FALSE(m->Active);
  EXPECT_TRUE(m->Text.empty());
  EXPECT_EQ(m->Position, 0);
  EXPECT_EQ(m->CursorX, 2);
  EXPECT_EQ(m->CursorY, 2);
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_FALSE(Form->OnMouse.Assigned());
  EXPECT_EQ(Ink(*m, 1, 1, m->Width - 2, m->Height - 2), 0);
  EXPECT_NE(m->NameBox, nullptr);
  Frames(3);
  EXPECT_EQ(Owner.Finished, 1);
}

TEST_F(MessageWindow, NameBoxSitsAboveTheRightEdgeAndFollowsSetName) {
  TMessageWindow* m = Open(30, 12, 0, 40, 200);
  m->SetName("GOLD");
  EXPECT_EQ(m->NameBox, nullptr);  // shown only when the text asks for it
  m->AddText("\\$Hi");
  Typed();
  Frame();
  TWindow* box = m->NameBox;
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Listed(box));
  EXPECT_EQ(box->Width, 8);
  EXPECT_EQ(box->Height, 4);
  EXPECT_EQ(box->X + box->PixelWidth, m->X + m->PixelWidth);
  EXPECT_EQ(box->Y, m->Y - 32 - 8);
  Typed();
  // The same length: rewritten in place.
  m->SetName("SILV");
  EXPECT_EQ(m->NameBox, box);
  EXPECT_EQ(Typed(), "SILV");
  // A longer one: the box is made again, wider.
  m->SetName("PLATINUM");
  ASSERT_NE(m->NameBox, nullptr);
  EXPECT_EQ(m->NameBox->Width, 12);
  EXPECT_FALSE(Listed(box));
  // An empty one: no box.
  box = m->NameBox;
  m->SetName("");
  EXPECT_EQ(m->NameBox, nullptr);
  EXPECT_FALSE(Listed(box));
  m->SetName("GOLD");
  m->ShowNameBox();
  box = m->NameBox;
  // Removing the message window removes its name box.
  Form->RemoveWindow(m);
  EXPECT_FALSE(Listed(box));
  EXPECT_TRUE(Form->WindowList.empty());
  Frame();
}

TEST_F(MessageWindow, LinesWrapAtTheMarginWithHangingPunctuation) {
  struct TCase {
    std::string Char;
    bool Narrow;
    int FromX;
    int ToX, ToY;  // where it was written
  } cases[] = {
      {SJ(u8"。"), false, 45, 45, 2}, {SJ(u8"」"), false, 45, 45, 2}, {SJ(u8"あ"), false, 45, 2, 5},
      {SJ(u8"あ"), false, 44, 44, 2}, {SJ(u8"あ"), true, 45, 45, 2},  {SJ(u8"あ"), true, 46, 2, 5},
      {"A", false, 45, 45, 2},        {"A", false, 46, 2, 5},         {SJ(u8"。"), false, 46, 2, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.FromX << (c.Narrow ? " narrow" : ""));
    TMessageWindow m(*Form, 48, 10);
    m.Narrow = c.Narrow;
    m.CursorX = c.FromX;
    m.PutChar(c.Char);
    EXPECT_EQ(m.CursorY, c.ToY);
    EXPECT_EQ(m.CursorX, c.ToX + static_cast<int>(c.Char.size()));
  }
  // Typed text wraps the same way, and the margin can be changed.
  TMessageWindow* m = Open(12, 12, 0);
  m->SetMargin(3);
  EXPECT_EQ(m->CursorX, 3);
  m->AddText("ABCDEFGHIJ");
  Frame();
  EXPECT_EQ(m->CursorX, 3 + 4);
  EXPECT_EQ(m->CursorY, 5);
}

TEST_F(MessageWindow, TextLongerThanTheWindowStaysInsideItsPicture) {
  TMessageWindow* m = Open(10, 6, 0, 600, 380);  // reaches past the screen too
  std::string text;
  for (int i = 0; i < 400; ++i) text += SJ(u8"長い文章") + "ABC\r";
  text += "\\<\\/\\/";
  m->AddText(text);
  Frame();
  EXPECT_EQ(Owner.Finished, 1);
  // The frame is intact: nothing was written over the border cells.
  for (int cx = 0; cx < m->Width; ++cx) EXPECT_EQ(Ink(*m, cx, 0), 0);
  for (int cx = 0; cx < m->Width; ++cx) EXPECT_EQ(Ink(*m, cx, m->Height - 1), 0);
  for (int cy = 0; cy < m->Height; ++cy) EXPECT_EQ(Ink(*m, m->Width - 1, cy), 0);
  // Lines below the window are simply not shown; the cursor keeps counting rows.
  EXPECT_GT(m->CursorY, m->Height);
  Frames(2);
}

TEST_F(MessageWindow, RemovingAWaitingWindowLeavesNoHookAtIt) {
  TMessageWindow* m = Open(30, 12, 0);
  m->AddText("A\\!B");
  Frame();
  ASSERT_TRUE(m->Waiting);
  Form->RemoveWindow(m);
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_FALSE(Form->OnMouse.Assigned());
  Frame();
  Form->DXDrawMouseDown(TMouseButton::Left);
  App.PressKey(vk::Return);
  Frame();
  EXPECT_EQ(Owner.Finished, 0);

  // A message removed while a selection window holds the mouse leaves that window its mouse; the
  // key hook goes whoever holds it, and the owner activates the window to take it back.
  App.ReleaseKey(vk::Return);
  Form->DXDrawMouseUp(TMouseButton::Left);
  TMessageWindow* note = Open(30, 12, 0);
  auto* list = Form->AddWindow(new TO2SelectWindow(*Form, 1, 2, 1, 2, 4, {"A", "B"}, 0, 0, false));
  Form->RemoveWindow(note);
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_EQ(Form->OnMouse, MakeHook<&TSelectWindow::MouseClick>(static_cast<TSelectWindow*>(list)));

  // One freed without being in the list clears only what points at it, and frees its name box.
  auto* loose = new TMessageWindow(*Form, 30, 12);
  loose->Name = "N";
  loose->AddText("\\$\\!");
  loose->Update();
  ASSERT_TRUE(loose->Waiting);
  ASSERT_NE(loose->NameBox, nullptr);
  delete loose;
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_FALSE(Form->OnMouse.Assigned());
  EXPECT_EQ(Form->WindowList.size(), 1u);
}

}  // namespace
