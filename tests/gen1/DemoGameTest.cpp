// mkgame --gen1 writes a first-generation game that the player recognises and plays to its field.
#include <functional>

#include "O1FieldFixture.h"
#include "tools/lib/gen1/O1DemoGame.h"

namespace {

class O1DemoGame : public O1Fixture {};

TEST_F(O1DemoGame, IsAFirstGenerationGameThatStartsOnItsIsland) {
  Game = MakeO1DemoGame();
  EXPECT_EQ(DetectGameType(Folder.Path()), KNoGame);
  StartToTitle();
  EXPECT_EQ(DetectGameType(Folder.Path()), KFirstGeneration);
  ASSERT_NE(Engine(), nullptr);
  EXPECT_NE(Engine()->TitleSurface, nullptr);
  NewGameFromTheTitle();
  TOrvane1* e = Engine();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(App.Messages.empty());
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(27, 20));
  EXPECT_EQ(PatternAt(*e->World, e->PlayerPos), 2);  // grass
  EXPECT_EQ(PatternAt(*e->World, e->ShipPos), 5);    // the ship on the water
  EXPECT_EQ(e->EventFiles[0].Count, 5);
  EXPECT_EQ(e->PartyCount, 1);
  Frames(2);
  // The island's grass under the hero's feet, the sea at the screen's top.
  const uint8_t grass = Picture().GetPixel(7 * 32 + 1, 8 * 32 + 8 + 1);
  EXPECT_TRUE(grass == 32 + 2 || grass == 32 + 13) << int(grass);
  EXPECT_EQ(Picture().GetPixel(300, 30), 32 + 5);
  EXPECT_EQ(App.Display()->ScreenPalette()[37], RGB(2 * 17, 5 * 17, 13 * 17));
}

}  // namespace

namespace {

// Walks the demo's island by keys: towards a cell, around whatever stands in the way.
class O1DemoEvents : public O1FieldFixture {
 protected:
  bool Running() { return Engine()->EngineState == TOrvane1::StateEvent; }
  static TKeyCode KeyToward(int dx, int dy) {
    if (dx != 0) return dx > 0 ? vk::Right : vk::Left;
    return dy > 0 ? vk::Down : vk::Up;
  }
  void Tap(TKeyCode key) {
    App.PressKey(key);
    Frame();
    App.ReleaseKey(key);
    Frame();
  }
  // Steps towards the cell until the player stands on it (distance 0) or beside it (distance 1),
  // round whatever stands in the way. False when it was not reached.
  bool Approach(const std::function<int32_t()>& where, int distance) {
    for (int tries = 0; tries < 300; ++tries) {
      const int32_t p = Engine()->PlayerPos, t = where();
      const int dx = PosX(t) - PosX(p), dy = PosY(t) - PosY(p);
      if (std::abs(dx) + std::abs(dy) == distance) return true;
      const bool horizontal = std::abs(dx) >= std::abs(dy) && dx != 0;
      Walk(horizontal ? KeyToward(dx, 0) : KeyToward(0, dy));
      if (Engine()->PlayerPos == p)
        Walk(horizontal ? (dy != 0 ? KeyToward(0, dy) : vk::Up) : (dx != 0 ? KeyToward(dx, 0) : vk::Left));
    }
    return false;
  }
  // Approaches an event, faces it when beside it, and confirms. True when an event started.
  bool ApproachAndConfirm(const std::function<int32_t()>& where, int distance) {
    for (int tries = 0; tries < 20; ++tries) {
      if (!Approach(where, distance)) return false;
      const int32_t p = Engine()->PlayerPos, t = where();
      if (distance == 1) Tap(KeyToward(PosX(t) - PosX(p), PosY(t) - PosY(p)));
      if (Stepping()) {
        Frames(16);  // it had walked away, and so did we
        continue;
      }
      Tap(vk::Return);
      if (Running()) return true;
    }
    return false;
  }
  // The demo written and played into a new game.
  void StartDemo() {
    Game = MakeO1DemoGame();
    StartToTitle();
    NewGameFromTheTitle();
  }
  std::string ReadAndClose() {
    Frames(60);
    const std::string text = MessageText();
    Tap(vk::Return);
    Frames(2);
    return text;
  }
};

TEST_F(O1DemoEvents, TheVillageSignTheOldManAndTheVillagerSpeak) {
  StartDemo();
  TOrvane1* e = Engine();
  ASSERT_NE(e, nullptr);
  auto eventPos = [e](int i) {
    return [e, i] { return e->EventFiles[0].Events[static_cast<std::size_t>(i)].Pos; };
  };

  ASSERT_TRUE(ApproachAndConfirm(eventPos(2), 0));  // the sign is walked onto
  EXPECT_EQ(ReadAndClose(), "THE VILLAGE OF MIRELO.\\!");
  EXPECT_FALSE(Running());
  ASSERT_TRUE(ApproachAndConfirm(eventPos(1), 1));
  EXPECT_EQ(ReadAndClose(), "THE SEA WAITS BEYOND THE SHORE.\\!");
  ASSERT_TRUE(ApproachAndConfirm(eventPos(0), 1));  // the villager walks about
  EXPECT_EQ(ReadAndClose(), "WELCOME TO THE ISLAND.\\!");
  EXPECT_FALSE(Running());
  EXPECT_TRUE(App.Messages.empty());
}

TEST_F(O1DemoEvents, TheShipSailsFromTheWestShore) {
  Game = MakeO1DemoGame();
  StartToTitle();
  NewGameFromTheTitle();
  TOrvane1* e = Engine();
  const int32_t shore = MakeWorldPos(22, 22);  // the sand east of the ship
  ASSERT_TRUE(Approach([shore] { return shore; }, 0));
  Walk(vk::Left);  // faces the ship
  Tap(vk::Return);
  Frames(10);
  EXPECT_EQ(e->Riding, 1);
  EXPECT_EQ(e->PlayerPos, e->ShipPos);
  for (int i = 0; i < 3; ++i) Walk(vk::Left);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(18, 22));  // out at sea, across into screen 32
  EXPECT_EQ(e->Screen, 32);
}

TEST_F(O1DemoEvents, TheVillageShopSellsAHerbAndTheInnGivesANightsRest) {
  StartDemo();
  TOrvane1* e = Engine();
  ASSERT_NE(e, nullptr);
  auto eventPos = [e](int i) {
    return [e, i] { return e->EventFiles[0].Events[static_cast<std::size_t>(i)].Pos; };
  };
  ASSERT_TRUE(ApproachAndConfirm(eventPos(3), 1));
  EXPECT_EQ(ReadAndClose(), "FRESH GOODS FROM THE MAINLAND!\\!");
  ASSERT_NE(e->SelectSlots[0], nullptr);  // buy or sell
  Tap(vk::Return);
  Frames(2);
  ASSERT_NE(e->SelectSlots[2], nullptr);
  EXPECT_EQ(e->SelectSlots[2]->Count, 3);
  Tap(vk::Return);  // a herb
  Frames(2);
  EXPECT_EQ(e->Gold, 40);
  Tap(vk::Return);
  Frames(2);
  Tap(vk::Escape);  // the goods
  Frames(2);
  Tap(vk::Escape);  // the shop
  Frames(4);
  EXPECT_FALSE(Running());
  ASSERT_EQ(e->InventoryCount, 1);
  EXPECT_EQ(e->Inventory[0].first, 0);

  e->Members[0].HP = 1;
  ASSERT_TRUE(ApproachAndConfirm(eventPos(4), 1));
  EXPECT_EQ(ReadAndClose(), "REST HERE FOR 20 GOLD.\\!");
  Frames(2);
  ASSERT_NE(e->SelectSlots[3], nullptr);  // stay or leave
  Tap(vk::Return);
  Frames(200);
  EXPECT_FALSE(Running());
  EXPECT_EQ(e->Gold, 20);
  EXPECT_EQ(e->Members[0].HP, e->Members[0].MaxHP);
  EXPECT_TRUE(App.Messages.empty());
}

}  // namespace
