#include "O1Fixture.h"
#include "screen/TFontDIB.h"
#include "shell/Settings.h"

namespace {

class O1FieldState : public O1Fixture {
 protected:
  // Pages 2..4 of an event on screen 0 at cell 50, page 1 an action-key event.
  void SetUp() override {
    O1Fixture::SetUp();
    Game.Items.Item(9, "KEY", 0, 0, 0, 0);
    Game.Events[0]
        .Event(O1Page::Home(0, 50, 1, 0, 0),
               O1Page::Conditions(9, 0, 200, 0, 2, 0, 0),      // page 2: item 9 held
               O1Page::Conditions(128, 0x06, 12, 0, 3, 0, 1),  // page 3: characters 1 and 2, flag 12
               O1Page::Conditions(128, 0, 200, 500, 4, 0, 2))  // page 4: 500 gold
        .Event(O1Page::Home(0, 51, 1, 0, 1), O1Page::Never(), O1Page::Never(), O1Page::Never())
        .Event(O1Page::Home(1, 0, 1, 0, 2));  // automatic, on screen 1
    Game.Player.Party({255, 2, 255, 3});
  }
  TO1EventEntry& Ev(TOrvane1& e, int i) { return e.EventFiles[0].Events[static_cast<std::size_t>(i)]; }
};

TEST_F(O1FieldState, TheStartPartyKeepsItsCharactersInOrderWithoutGaps) {
  WriteGame();
  auto e = MakeEngine();
  e->NewGame();
  EXPECT_EQ(e->PartyCount, 2);
  EXPECT_EQ(e->Party, (std::array<uint8_t, 4>{2, 3, 255, 255}));
  // Repeated characters count once.
  e->SetParty({1, 1, 7, 8});
  EXPECT_EQ(e->PartyCount, 2);
  EXPECT_EQ(e->Party, (std::array<uint8_t, 4>{1, 7, 255, 255}));
}

TEST_F(O1FieldState, PagesAreChosenFromFourDownToTwoByTheirConditions) {
  WriteGame();
  auto e = MakeEngine();
  e->NewGame();
  EXPECT_EQ(Ev(*e, 0).Page, 1);
  EXPECT_EQ(Ev(*e, 1).Page, 1);  // pages whose conditions are all none are never taken
  e->InventoryCount = 1;
  e->Inventory[0] = {9, 1};
  e->RefreshEventPages(0);
  EXPECT_EQ(Ev(*e, 0).Page, 2);
  e->Flags[12] = 1;
  e->RefreshEventPages(0);
  EXPECT_EQ(Ev(*e, 0).Page, 2);  // page 3 also wants character 1
  e->SetParty({1, 2, 255, 255});
  e->RefreshEventPages(0);
  EXPECT_EQ(Ev(*e, 0).Page, 3);
  e->Gold = 500;
  e->RefreshEventPages(0);
  EXPECT_EQ(Ev(*e, 0).Page, 4);
  e->Gold = 499;
  e->Flags[12] = 0;
  e->InventoryCount = 0;
  e->RefreshEventPages(0);
  EXPECT_EQ(Ev(*e, 0).Page, 1);
  // Only events of that home screen change.
  Ev(*e, 2).Page = 3;
  e->RefreshEventPages(0);
  EXPECT_EQ(Ev(*e, 2).Page, 3);
}

TEST_F(O1FieldState, ErasedEventsComeBackWithTheirScreenAndEveryGameStartsThemAtHome) {
  WriteGame();
  auto e = MakeEngine();
  e->NewGame();
  EXPECT_EQ(Ev(*e, 1).Pos, MapPosToXY(0, 51));
  Ev(*e, 1).Page = 0;
  Ev(*e, 2).Page = 0;
  e->RefreshEventPages(0);
  EXPECT_EQ(Ev(*e, 1).Page, 0);  // erased stays erased
  e->RestoreScreenEvents(0);
  EXPECT_EQ(Ev(*e, 1).Page, 1);
  EXPECT_EQ(Ev(*e, 2).Page, 0);  // another screen
  Ev(*e, 1).Pos = MakeWorldPos(3, 3);
  Ev(*e, 1).OffsetX = -12;
  e->NewGame();
  EXPECT_EQ(Ev(*e, 1).Pos, MapPosToXY(0, 51));
  EXPECT_EQ(Ev(*e, 1).OffsetX, 0);
  EXPECT_EQ(Ev(*e, 2).Page, 1);
}

TEST_F(O1FieldState, EventsAreFoundByTriggerOnTheirScreenAndCell) {
  WriteGame();
  auto e = MakeEngine();
  e->NewGame();
  EXPECT_EQ(e->FindAutoEvent(0), -1);  // the automatic event lives on screen 1
  e->SetPlayerPosition(MapPosToXY(1, 5));
  e->RefreshEventPages(1);
  EXPECT_EQ(e->FindAutoEvent(0), 2);
  EXPECT_EQ(e->FindAutoEvent(7), 2);  // a start beyond the count starts at 0
  e->SetPlayerPosition(MapPosToXY(0, 50));
  EXPECT_EQ(e->FindTouchEvent(0), -1);  // an action-key event
  EXPECT_EQ(e->FindTouchEvent(2), 1);   // the touch event to the right
  Ev(*e, 1).Page = 0;
  EXPECT_EQ(e->FindTouchEvent(2), -1);
  // A cell of another block's event file is never searched from here.
  e->SetPlayerPosition(MakeWorldPos(159, 0));
  Ev(*e, 1).Page = 1;
  Ev(*e, 1).Pos = MakeWorldPos(160, 0);
  EXPECT_EQ(e->FindTouchEvent(2), -1);
}

TEST_F(O1FieldState, NeighboursWrapAroundTheWorld) {
  WriteGame();
  auto e = MakeEngine();
  EXPECT_EQ(e->NeighbourPos(MakeWorldPos(639, 0), 2), MakeWorldPos(0, 0));
  EXPECT_EQ(e->NeighbourPos(MakeWorldPos(0, 0), 4), MakeWorldPos(639, 0));
  EXPECT_EQ(e->NeighbourPos(MakeWorldPos(5, 0), 1), MakeWorldPos(5, 383));
  EXPECT_EQ(e->NeighbourPos(MakeWorldPos(5, 383), 3), MakeWorldPos(5, 0));
  EXPECT_EQ(e->NeighbourPos(MakeWorldPos(5, 6), 0), MakeWorldPos(5, 6));
  EXPECT_TRUE(e->GetFlag(200));
  EXPECT_FALSE(e->GetFlag(199));
}

TEST_F(O1FieldState, TheViewRangeAtRestAndAcrossTheWorldsEdge) {
  WriteGame();
  auto e = MakeEngine();
  e->SetPlayerPosition(MakeWorldPos(0, 0));
  e->UpdateViewRange();
  EXPECT_EQ(e->ScrollX, 0);
  EXPECT_EQ(e->ScrollY, -8);
  EXPECT_EQ(e->ViewLeft, 0);
  EXPECT_EQ(e->ViewRight, 19);
  EXPECT_EQ(e->ViewTop, 0);
  EXPECT_EQ(e->ViewBottom, 11);
  e->ScrollX = -320;
  e->UpdateViewRange();
  EXPECT_EQ(e->ViewLeft, -10);
  EXPECT_EQ(e->ViewRight, 9);
}

TEST_F(O1FieldState, TheViewSlidingOverTheWorldsEdgeShowsTheLastColumns) {
  Game.World.Fill(620, 0, 20, 384, 6);
  // Events are drawn where they stand, unwrapped: one of the screen at the world's end stays out
  // of the slide, one of the first screen shows.
  Game.Events[3].Event(O1Page::Home(31, 5 * 20 + 10, 64, 0, 0));
  Game.Events[0].Event(O1Page::Home(0, 5 * 20 + 2, 64, 0, 0));
  StartToTitle();
  NewGameFromTheTitle();
  TOrvane1* e = Engine();
  e->ScrollX = -320;  // half-way across the world's left edge
  Frames(1);
  EXPECT_EQ(Picture().GetPixel(20, 200), 32 + 6);   // world column 630
  EXPECT_EQ(Picture().GetPixel(400, 220), 32 + 2);  // world column 2
  EXPECT_EQ(Picture().GetPixel(20, 180), 32 + 6);   // no event over column 630
  EXPECT_EQ(Picture().GetPixel(400, 180), 32 + 1);  // the event at column 2: pattern 1
}

TEST_F(O1FieldState, TheRunningEventIsDrawnFromItsOwnPictureOnlyOnItsScreen) {
  Game.Events = {};
  Game.Events[0].Event(O1Page::Home(0, 3 * 20 + 4, 7, 0, 0));
  Game.Events[1].Event(O1Page::Home(1, 3 * 20 + 0, 7, 0, 0));  // world (20, 3), block 0 column 1
  StartToTitle();
  NewGameFromTheTitle();
  TOrvane1* e = Engine();
  e->EventSprite.Fill(32 + 14);
  e->EventSpriteLoaded = true;
  e->RunningEvent = 0;
  e->RunningScreen = static_cast<int16_t>(e->Screen);
  e->EventFacing = 2;
  e->AnimFrame = 0;
  Frames(1);
  const int y = 3 * 32 + 8 + 12;
  EXPECT_EQ(Picture().GetPixel(4 * 32 + 2, y), 32 + 14);
  // Started on another screen: the sheet's picture again.
  e->RunningScreen = static_cast<int16_t>(e->Screen + 1);
  Frames(1);
  EXPECT_EQ(Picture().GetPixel(4 * 32 + 2, y), 32 + 2);  // the map beside the figure
  EXPECT_EQ(Picture().GetPixel(4 * 32 + 12, y), 32 + 1 + 7 % 15);
}

TEST_F(O1FieldState, InSpecialDebugModeEveryPlacingShowsTheMapScreen) {
  WriteGame();
  std::vector<std::string> debug;
  Form->Trace = [&debug](const std::string& kind, const std::string& text) {
    if (kind == "Debug") debug.push_back(text);
  };
  auto e = MakeEngine();
  e->SetPlayerPosition(MapPosToXY(33, 0));
  EXPECT_TRUE(debug.empty());
  DebugMode = 2;
  e->SetPlayerPosition(MapPosToXY(1023, 0));
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_EQ(debug[0], "MAP 1023");
}

TEST_F(O1FieldState, TheEnginesGlyphsReplaceTheBuiltInOnes) {
  WriteGame();
  Start();  // the form makes its text renderer
  auto e = MakeEngine();
  const TFontDIB::TGaijiTable* t = Form->FontDIB->GaijiTable();
  ASSERT_NE(t, nullptr);
  auto row = [t](int code, int r) {
    return (*t)[32 + 32 * code + 2 * r] << 8 | (*t)[32 + 32 * code + 2 * r + 1];
  };
  EXPECT_EQ(row(0x21, 0), 0x0200);
  EXPECT_EQ(row(0x21, 7), 0x3FFC);
  EXPECT_EQ(row(0x40, 7), 0x1FE0);
  EXPECT_EQ(row(0x41, 10), 0x1F7C);
  EXPECT_EQ(row(0x42, 14), 0x2008);
}

}  // namespace
