#pragma once
// The demo game with a battle database of our own: enemies, groups, a background and enemy
// pictures whose colours tell them apart. The party stands on the demo's start map, field input on,
// when a test begins; battles are requested and then driven frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gen2/TOrvane2.h"
#include "platform/Keys.h"
#include "screen/TMessageWindow.h"
#include "shell/FormFixture.h"
#include "tools/lib/Canvas.h"
#include "tools/lib/EnemyFile.h"
#include "tools/lib/GameWriter.h"
#include "tools/lib/PlanarPicture.h"
#include "tools/lib/demo/DemoGame.h"

namespace battle {

// Pictures: background 7 is colour 1 all over; small picture 10 is colour 2 with a clear 8 x 8
// corner at its top-left; large picture 11 is colour 3. Their header colours differ.
constexpr int Background = 7, SmallPicture = 10, LargePicture = 11, MissingPicture = 99;
// Items the enemies drop.
constexpr unsigned DropA = 200, DropB = 201;

// Enemies.
constexpr unsigned Small = 0, Large = 1, Fallen = 2, LargeDropper = 3, Rich = 4, NoPicture = 5;
constexpr unsigned Fifty = 6, Nothing = 7;
// Groups.
constexpr unsigned FiveSmall = 1, FourLarge = 2, LargeAndSmall = 3, Empty = 4, TwoDrops = 5, FiveRich = 6,
                   Unpictured = 7, FiftyExp = 8, NoReward = 9, AllFallen = 10, OneSmall = 11;

inline Colours16 PictureColours(int tint) {
  Colours16 c{};
  for (int i = 0; i < 16; ++i)
    c[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(tint),
                                      static_cast<uint8_t>(15 - tint)};
  return c;
}

class BattleFixture : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteDemoGame(Folder.Path());
    WriteBattleData();
    Start();
    Engine = dynamic_cast<TOrvane2*>(Form->Engine.get());
    ASSERT_NE(Engine, nullptr);
    Press(vk::Return);  // leaves the title picture
    Frames(20);
    Press(vk::Return);  // "ニューゲーム"
    Frames(30);
    ASSERT_TRUE(OnMap());
    // The story's opening event runs first; its messages are read through.
    for (int i = 0; i < 40 && Engine->EventRunning; ++i) {
      Press(vk::Return);
      Frames(30);
    }
    ASSERT_FALSE(Engine->EventRunning);
    Engine->Items[DropA].Name = "DROPA";
    Engine->Items[DropB].Name = "DROPB";
  }

  GameWriter Writer() const { return GameWriter(Folder.Path()); }

  static EnemyFile BattleEnemies() {
    EnemyFile e;
    e.Enemy(Small)
        .Name("SMALL")
        .Picture(SmallPicture, false)
        .Rewards(30, 20)
        .HP(40)
        .MP(5)
        .Stats(11, 12, 13, 14);
    e.Enemy(Small).Resistance(0, 1).Resistance(3, 2).Resistance(19, 3).Drop(100, DropA);
    e.Enemy(Large)
        .Name("LARGE")
        .Picture(LargePicture, true)
        .Rewards(100, 0)
        .HP(300)
        .MP(9999)
        .Stats(1, 2, 3, 4);
    e.Enemy(Large).Action(0, 12, 0).Action(1, 13, 0).Action(2, 14, 7).Action(3, 17, 9).Action(4, 8, 0);
    e.Enemy(Large).Action(5, 9, 0).Action(6, 0, 0).Action(7, 21, 3);
    e.Enemy(Fallen).Name("FALLEN").Picture(SmallPicture, false).HP(0);
    e.Enemy(LargeDropper).Name("DROPPER").Picture(LargePicture, true).Rewards(70, 0).HP(10).Drop(100, DropB);
    e.Enemy(Rich).Name("RICH").Picture(SmallPicture, false).Rewards(2147483647, 2147483647).HP(1);
    e.Enemy(NoPicture).Name("NOPIC").Picture(MissingPicture, false).HP(5);
    e.Enemy(Fifty).Name("FIFTY").Picture(SmallPicture, false).Rewards(50, 0).HP(5);
    e.Enemy(Nothing).Name("NOTHING").Picture(SmallPicture, false).HP(5);
    e.Group(FiveSmall, "", {Small, Small, Small, Small, Small});
    e.Group(FourLarge, "", {Large, Large, Large, Large});
    e.Group(LargeAndSmall, "", {Large, Small});
    e.Group(Empty, "", {});
    e.Group(TwoDrops, "", {Small, LargeDropper});
    e.Group(FiveRich, "", {Rich, Rich, Rich, Rich, Rich});
    e.Group(Unpictured, "", {NoPicture});
    e.Group(FiftyExp, "", {Fifty});
    e.Group(NoReward, "", {Nothing});
    e.Group(AllFallen, "", {Fallen, Fallen});
    e.Group(OneSmall, "", {Small});
    return e;
  }

  void WriteBattleData() const {
    Writer().Write("dat_rpg\\enemy.dat", BattleEnemies().Image());
    Writer().Write("ebd_bkg\\bkg" + Digits3(Background) + ".ebd",
                   EncodePlanar(Canvas(640, 128, 1), PlanarLayout{640, 128, false}, PictureColours(1)));
    Canvas small(80, 96, 2);
    small.FillRect(0, 0, 8, 8, Canvas::Clear);
    Writer().Write("egd_ens\\ens" + Digits3(SmallPicture) + ".egd",
                   EncodePlanar(small, PlanarLayout{80, 96, true, 2}, PictureColours(2)));
    Writer().Write("egd_enl\\enl" + Digits3(LargePicture) + ".egd",
                   EncodePlanar(Canvas(160, 128, 3), PlanarLayout{160, 128, true, 2}, PictureColours(3)));
  }

  void Press(TKeyCode key) {
    App.PressKey(key);
    Frame();
    App.ReleaseKey(key);
    Frame();
  }
  // Frames until the condition holds; false when it never did.
  bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  bool OnMap() const { return Form->OnStep == MakeHook<&TOrvane2::MapTick>(Engine); }
  bool InBattle() const { return Form->OnStep == MakeHook<&TOrvane2::BattleTick>(Engine); }

  // Requests the battle and runs the transition and set-up until the battle has opened.
  void OpenBattle(unsigned group, unsigned background = Background, bool lossAllowed = false) {
    Engine->RequestBattle(static_cast<uint8_t>(group), static_cast<uint16_t>(background), 1, lossAllowed);
    ASSERT_TRUE(FramesUntil([this] { return InBattle(); }));
  }
  // Confirms every wait of the battle's texts until the condition holds.
  bool ReadUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (Engine->BattleMessageWindow && Engine->BattleMessageWindow->Waiting)
        Press(vk::Return);
      else
        Frame();
    }
    return done();
  }
  bool ReadToMap() {
    return ReadUntil([this] { return OnMap(); });
  }

  TCharacterData& Character(int position) {
    return Engine->Player.Characters[Engine->Player.Party[static_cast<std::size_t>(position)]];
  }

  TOrvane2* Engine = nullptr;
};

}  // namespace battle
