// The first-generation field menu: opening it by cancel or the right mouse button and closing it
// again, the field standing still under it, its gold and map-position windows and the party status
// window.
#include "O1MenuFixture.h"
#include "platform/Encoding.h"
#include "shell/Settings.h"

namespace {

class O1FieldMenu : public O1MenuFixture {};

TEST_F(O1FieldMenu, CancelOpensTheMenuOverAStillFieldAndCancelGivesTheFieldBack) {
  StartMenuField();
  TOrvane1* e = Engine();
  SetMember(0, 3, 20, 38, 4, 6);
  Log.clear();
  OpenMenu();
  EXPECT_EQ(e->EngineState, TOrvane1::StateMenu);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"15"});
  TSelectWindow* menu = MainMenu();
  ExpectAt(menu, 24, 32, 15, 18);
  EXPECT_EQ(Items(menu), (std::vector<std::string>{SJ(u8"アイテム"), SJ(u8"魔法"), SJ(u8"装備"),
                                                   SJ(u8"並び替え"), SJ(u8"システム")}));
  EXPECT_TRUE(Holds(menu));
  // The pointer glides onto the first entry.
  EXPECT_EQ(Form->GlideTargetX, 24 + 6 * 8);
  EXPECT_EQ(Form->GlideTargetY, 32 + 3 * 8);
  ExpectAt(GoldWindow(), 24, 32 + 144 + 8, 15, 4);
  EXPECT_EQ(PositionWindow(), nullptr);  // debug mode only
  // Beside the menu: "HERO" + 2, the state word, HP in 2 digits, MP in 1.
  ExpectAt(PartyWindow(), 24 + 120 + 8, 32, 4 + 2 * 1 + 2 * 0 + 20, 6);
  EXPECT_EQ(WindowText(PartyWindow(), 2, 2), SJ(u8"HERO  Ｌ 3  20/38  4/6"));

  // The keys move the menu's cursor, not the player, and nothing on the field starts.
  const int32_t at = e->PlayerPos;
  Press(vk::Down);
  Press(vk::Right);
  Frames(40);
  EXPECT_EQ(e->PlayerPos, at);
  EXPECT_EQ(menu->Index, 1);
  EXPECT_EQ(e->EngineState, TOrvane1::StateMenu);
  // A second open changes nothing.
  const size_t shown = Form->WindowList.size();
  e->OpenMainMenu();
  EXPECT_EQ(MainMenu(), menu);
  EXPECT_EQ(Form->WindowList.size(), shown);

  const std::vector<TWindow*> windows = {menu, GoldWindow(), PartyWindow()};
  Log.clear();
  Press(vk::Escape);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
  for (const TWindow* w : windows) EXPECT_FALSE(Listed(w));
  EXPECT_EQ(MainMenu(), nullptr);
  EXPECT_EQ(GoldWindow(), nullptr);
  EXPECT_EQ(PartyWindow(), nullptr);
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_TRUE(FieldHoldsKeys());
  Walk(vk::Right);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX + 1, StartY));
}

TEST_F(O1FieldMenu, ClosingTheMenuLooksForAnAutomaticEventAgain) {
  // An automatic event whose page turns on with flag 5: set while the menu is open, it starts as
  // soon as the menu closes.
  Game.Events[0].Event(Home(StartX + 3, StartY, 0, 0, 0),
                       O1Page::Conditions(128, 0, 5, 0, 0, 0, 2, Cat({Text("AUTO"), {':'}})));
  StartMenuField();
  OpenMenu();
  Engine()->Flags[5] = 1;
  Engine()->RefreshEventPages(Engine()->Screen);
  Frames(10);
  EXPECT_EQ(Message(), nullptr);
  Press(vk::Escape);
  Frames(2);
  EXPECT_EQ(Engine()->EngineState, TOrvane1::StateEvent);
  ASSERT_NE(Message(), nullptr);
  EXPECT_NE(MessageText().find("AUTO"), std::string::npos);
}

TEST_F(O1FieldMenu, TheRightMouseButtonOpensAndClosesTheMenu) {
  StartMenuField();
  auto click = [this] {
    App.Events.MouseDown(TMouseButton::Right);
    App.Events.MouseUp(TMouseButton::Right);
    Frame();
    Frame();
  };
  click();
  ASSERT_NE(MainMenu(), nullptr);
  EXPECT_EQ(Form->OnMouse.Data, static_cast<void*>(MainMenu()));
  EXPECT_EQ(Engine()->EngineState, TOrvane1::StateMenu);
  click();
  EXPECT_EQ(MainMenu(), nullptr);
  EXPECT_EQ(Engine()->EngineState, TOrvane1::StateField);
  EXPECT_TRUE(FieldHoldsKeys());
}

TEST_F(O1FieldMenu, TheGoldIsRightAlignedToTheMenusWidth) {
  struct TCase {
    int32_t Gold;
    std::string Text;
  };
  const TCase cases[] = {
      {1234, "    1234" + SJ(u8" Ｇ")},
      {99999, "   99999" + SJ(u8" Ｇ")},
      {0, "       0" + SJ(u8" Ｇ")},
  };
  StartMenuField();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Gold);
    Engine()->Gold = c.Gold;
    OpenMenu();
    ExpectAt(GoldWindow(), 24, 184, 15, 4);
    EXPECT_EQ(PictureText(GoldWindow()->Surface, 16, 8, 11), c.Text);
    Press(vk::Escape);
  }
}

TEST_F(O1FieldMenu, DebugModeShowsTheMapAndPositionBelowTheGold) {
  StartMenuField();
  DebugMode = 1;
  TOrvane1* e = Engine();
  OpenMenu();
  const int file = EventFileOfXY(e->PlayerPos);
  const std::string line1 = "MAP: 0033 (" + std::string(file < 10 ? "0" : "") + std::to_string(file) + ")";
  // The second line is the longer: both start in column 2.
  ExpectAt(PositionWindow(), 24, 184 + 32 + 8, 15 + 4, 6);
  EXPECT_EQ(WindowText(PositionWindow(), 2, 1), line1);
  EXPECT_EQ(WindowText(PositionWindow(), 2, 3), "(X:0025,Y:0017)");
  // The shop's gold window in the same slot keeps the menu from making either.
  Press(vk::Escape);
  e->WindowSlots[TOrvane1::GoldSlot] = new TWindow(*Form, 10, 4);
  Form->AddWindow(e->WindowSlots[TOrvane1::GoldSlot]);
  OpenMenu();
  EXPECT_EQ(GoldWindow()->Width, 10);
  EXPECT_EQ(PositionWindow(), nullptr);
}

TEST_F(O1FieldMenu, ReorderWithoutAPartyDoesNothingAndTheMenuStaysActive) {
  StartMenuField();
  Engine()->PartyCount = 0;
  OpenMenu();
  Choose(3);
  EXPECT_EQ(Engine()->MenuCommand, 3);
  EXPECT_TRUE(Holds(MainMenu()));
  EXPECT_EQ(Form->WindowList.size(), 3u);
}

}  // namespace
