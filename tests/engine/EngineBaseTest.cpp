/*
 * Drives the title and start menu of TOrvane from the fade-in to the start of a game, with key
 * presses and counted frames on a form. TTestEngine takes the place of a real generation: it
 * paints a flat title, answers which slots are saved and records starts and cancel sounds.
 * StartEngine puts it into the form instead of the game selection, and the tests then compare
 * windows, fade speeds and shown pixels. Frame counts matter, since a fade takes 512 / speed
 * frames and the next screen follows it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/TOrvane.h"
#include "platform/Encoding.h"
#include "screen/TO2SelectWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/FormFixture.h"
#include "shell/TGameSelect.h"

namespace {

// An engine of our own that records what the base asks of it.
class TTestEngine : public TOrvane {
 public:
  using TOrvane::TOrvane;
  TSelectWindow* CreateSelectWindow(int columns, int rows, int margin, int count, int itemWidth,
                                    const std::vector<std::string>& items, int index, int firstColumn,
                                    bool showArrows) override {
    return new TO2SelectWindow(Form, columns, rows, margin, count, itemWidth, items, index, firstColumn,
                               showArrows);
  }
  // The colour count set by the test picks the path: 0 reports that there is no title, 16 gives a
  // plain one, and a count above 16 is also left in BaseValue.
  bool LoadTitle() override {
    if (TitleColours == 0) return false;
    TitleSurface = std::make_unique<TSurface>(640, 400);
    TitleSurface->Fill(40);
    TitlePalette.fill(RGB(10, 20, 30));
    if (TitleColours > 16) BaseValue = TitleColours;
    return true;
  }
  void StartGame() override {
    CloseWindows();
    // By now BaseValue holds the chosen slot, 0 for a new game, even if LoadTitle had put a colour
    // count there.
    Started.push_back(BaseValue);
  }
  bool SaveExists(int slot) override { return Saves.count(slot) > 0; }
  void PlayCancelSound() override {
    ++CancelSounds;
    Form.PlaySE(13);
  }
  int TitleColours = 0;
  std::set<int> Saves;
  std::vector<int> Started;
  int CancelSounds = 0;
};

class EngineBase : public FormFixture {
 protected:
  // The game selection and its key hook must go before the engine takes over the form. The raw
  // pointer is taken before the move, because e is empty afterwards. TitleColours has to be set
  // before Engine->Start, which loads the title.
  void StartEngine(int titleColours) {
    Start();
    auto e = std::make_unique<TTestEngine>(*Form);
    Engine = e.get();
    Engine->TitleColours = titleColours;
    Form->GameSelect.reset();
    Form->OnKey.Clear();
    Form->Engine = std::move(e);
    Engine->Start();
  }
  // Takes two frames, one with the key down and one after its release, so that the same key can be
  // pressed again at once.
  void Press(TKeyCode key) {
    App.PressKey(key);
    Frame();
    App.ReleaseKey(key);
    Frame();
  }
  bool InList(TWindow* w) const {
    return std::find(Form->WindowList.begin(), Form->WindowList.end(), w) != Form->WindowList.end();
  }
  TTestEngine* Engine = nullptr;
};

TEST_F(EngineBase, WithoutATitlePictureTheMenuComesAtOnce) {
  StartEngine(0);
  TSelectWindow* menu = Engine->SelectSlots[0];
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(InList(menu));
  EXPECT_EQ(menu->X, 232);
  EXPECT_EQ(menu->Y, 152);
  EXPECT_EQ(menu->Count, 3);
  EXPECT_EQ(Form->OnDraw, MakeHook<&TOrvane::DrawMenuBackground>(static_cast<TOrvane*>(Engine)));
  Frames(20);
  EXPECT_EQ(App.Display()->Shown().GetPixel(5, 5), 46);
  EXPECT_EQ(App.Display()->ScreenPalette()[47], Form->PatDIB.ColorTable[47]);
}

TEST_F(EngineBase, AKeyDuringTheFadeInEndsTheTitleWithAFadeToBlack) {
  StartEngine(16);
  EXPECT_EQ(Form->FadeSpeed, 16);
  EXPECT_EQ(Engine->SelectSlots[0], nullptr);
  // At speed 16 the fade-in lasts 512 / 16 = 32 frames, so it is still running when the key comes.
  Frames(3);
  EXPECT_EQ(App.Display()->Shown().GetPixel(100, 100), 40);  // the title picture
  App.PressKey(vk::Return);
  Frame();
  EXPECT_EQ(Form->FadeSpeed, 32);
  EXPECT_FALSE(Form->OnKey.Assigned());
  App.ReleaseKey(vk::Return);
  Frames(16);  // 512 / 32
  ASSERT_NE(Engine->SelectSlots[0], nullptr);
  EXPECT_EQ(Engine->TitleSurface, nullptr);
}

TEST_F(EngineBase, ABigTitleFadesInFullPaletteModeAndTheMenuReturnsToSixteenColours) {
  StartEngine(256);
  EXPECT_EQ(Form->FullPalette, 1);
  Press(vk::Space);
  // More than the 16 frames of a fade at speed 32, so the menu has taken over by then.
  Frames(20);
  EXPECT_EQ(Form->FullPalette, 0);
}

TEST_F(EngineBase, NewGameFadesOutThenStartsSlotZero) {
  StartEngine(0);
  Frames(10);
  std::vector<std::string> sounds;
  // Hooked in after the opening frames, so the list holds just the sounds that follow the choice.
  Form->Trace = [&](const std::string& kind, const std::string& text) {
    if (kind == "PlaySE") sounds.push_back(text);
  };
  Press(vk::Return);
  EXPECT_EQ(sounds, std::vector<std::string>{"12"});  // the second generation's choice sound
  Frames(8);                                          // 512 / 64
  ASSERT_EQ(Engine->Started.size(), 1u);
  EXPECT_EQ(Engine->Started[0], 0);
  EXPECT_EQ(Engine->SelectSlots[0], nullptr);
}

TEST_F(EngineBase, LoadMenuOffersOnlySavedSlotsAndCancelReturnsToTheTitleMenu) {
  StartEngine(0);
  Engine->Saves = {3};
  Frames(10);
  Press(vk::Down);
  Press(vk::Return);  // "コンティニュー"
  TSelectWindow* load = Engine->SelectSlots[1];
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->X, 376);
  EXPECT_EQ(load->Y, 184);
  EXPECT_TRUE(Engine->SelectSlots[0]->Disabled);
  Press(vk::Return);  // slot 1 has no save: nothing happens
  EXPECT_EQ(Engine->SelectSlots[1], load);
  Press(vk::Escape);
  EXPECT_EQ(Engine->CancelSounds, 1);
  EXPECT_EQ(Engine->SelectSlots[1], nullptr);
  EXPECT_FALSE(Engine->SelectSlots[0]->Disabled);
  EXPECT_EQ(Engine->SelectSlots[0]->Index, 1);  // the cursor where it was
  Press(vk::Escape);                            // cancel in the title menu does nothing
  EXPECT_NE(Engine->SelectSlots[0], nullptr);
  // The list opens again with its cursor on the first slot, so two steps down reach index 2, which
  // is slot 3, the saved one.
  Press(vk::Return);
  Press(vk::Down);
  Press(vk::Down);
  Press(vk::Return);  // "データ３"
  Frames(8);
  ASSERT_EQ(Engine->Started.size(), 1u);
  EXPECT_EQ(Engine->Started[0], 3);
}

TEST_F(EngineBase, QuitFadesToBlackAndEnds) {
  StartEngine(0);
  Frames(10);
  Press(vk::Up);  // wraps to "ゲーム終了"
  Press(vk::Return);
  Frames(8);
  EXPECT_TRUE(App.Terminated());
}

}  // namespace
