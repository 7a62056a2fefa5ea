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
#include "screen/TSelectWindow.h"
#include "shell/FormFixture.h"
#include "shell/Random.h"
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
// Enemies to fight: WEAK falls to any blow and never acts; BRUTE strikes hard and never lets the
// party run.
// PHOENIX comes back three rounds after it falls, BOSS takes every enemy with it, COWARD only runs.
// MAGE casts spell MageSpell and nothing else; SHIFTER turns into LARGE at 60 HP or less.
constexpr unsigned Weak = 8, Brute = 9, Phoenix = 10, Boss = 11, Coward = 12, Mage = 13, Shifter = 14;
constexpr unsigned MageSpell = 60;
// Groups.
constexpr unsigned FiveSmall = 1, FourLarge = 2, LargeAndSmall = 3, Empty = 4, TwoDrops = 5, FiveRich = 6,
                   Unpictured = 7, FiftyExp = 8, NoReward = 9, AllFallen = 10, OneSmall = 11, TwoWeak = 12,
                   OneBrute = 13, WeakAndBrute = 14, PhoenixAndSmall = 15, BossAndSmall = 16, OneCoward = 17,
                   OneMage = 18, OneShifter = 19;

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
    e.Enemy(Weak).Name("WEAK").Picture(SmallPicture, false).Rewards(5, 0).HP(1).Stats(0, 0, 0, 0);
    e.Enemy(Brute).Name("BRUTE").Picture(SmallPicture, false).HP(30000).Stats(400, 900, 0, 1).Action(0, 0, 0);
    e.Enemy(Phoenix).Name("PHOENIX").Picture(SmallPicture, false).Rewards(7, 0).HP(1).Action(0, 8, 0);
    e.Enemy(Boss).Name("BOSS").Picture(SmallPicture, false).Rewards(9, 0).HP(1).Action(0, 9, 0);
    e.Enemy(Coward).Name("COWARD").Picture(SmallPicture, false).Rewards(11, 0).HP(50).Stats(0, 0, 0, 200);
    e.Enemy(Coward).Action(3, 3, 0);
    // Slots left 0 are attacks: these enemies do nothing but what their own slots say.
    e.Enemy(Shifter).Name("SHIFTER").Picture(SmallPicture, false).HP(100).Transform(60, Large);
    for (unsigned n : {Weak, Phoenix, Boss, Coward, Shifter})
      for (int slot = 0; slot < 8; ++slot)
        if (!(n == Phoenix && slot == 0) && !(n == Boss && slot == 0) && !(n == Coward && slot == 3))
          e.Enemy(static_cast<int>(n)).Action(slot, 21, 0);
    e.Enemy(Mage).Name("MAGE").Picture(SmallPicture, false).HP(50).MP(9999).Stats(0, 0, 20, 0);
    for (int slot = 0; slot < 8; ++slot) e.Enemy(Mage).Action(slot, 1, MageSpell);
    // Every enemy but the brute lets the party run.
    for (unsigned n = Small; n <= Shifter; ++n)
      if (n != Brute) e.Enemy(static_cast<int>(n)).EscapeRate(100);
    e.Group(TwoWeak, "", {Weak, Weak});
    e.Group(PhoenixAndSmall, "", {Phoenix, Small});
    e.Group(BossAndSmall, "", {Boss, Small});
    e.Group(OneCoward, "", {Coward});
    e.Group(OneMage, "", {Mage});
    e.Group(OneShifter, "", {Shifter});
    e.Group(OneBrute, "", {Brute});
    e.Group(WeakAndBrute, "", {Weak, Brute});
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
  // The random generator is seeded once the battle has opened, so every draw of the battle
  // repeats from run to run.
  void OpenBattle(unsigned group, unsigned background = Background, bool lossAllowed = false,
                  uint32_t seed = 1) {
    Engine->RequestBattle(static_cast<uint8_t>(group), static_cast<uint16_t>(background), 1, lossAllowed);
    ASSERT_TRUE(FramesUntil([this] { return InBattle(); }));
    RandSeed = seed;
  }
  // The battle's selection window that holds the keys, or null.
  TSelectWindow* ActiveChoice() const {
    for (TSelectWindow* w : {Engine->BattleCommandWindow, Engine->EnemyTargetWindow, Engine->AllyTargetWindow,
                             Engine->BattleListWindow})
      if (w && Form->OnKey == MakeHook<&TSelectWindow::KeyPress>(w)) return w;
    return nullptr;
  }
  bool AtPartyCommand() const {
    return ActiveChoice() && ActiveChoice() == Engine->BattleCommandWindow &&
           Engine->BattleCommandWindow->OnSelect == MakeHook<&TOrvane2::PartyCommandChosen>(Engine);
  }
  // Moves the active choice's cursor down n items and confirms.
  void Choose(int n) {
    for (int i = 0; i < n; ++i) Press(vk::Down);
    Press(vk::Return);
  }
  // Confirms every wait of the battle's texts until the condition holds; with fight set every
  // choice is confirmed as well (fight, attack, the first target), else the party command runs.
  bool ReadUntil(const std::function<bool()>& done, int limit = 3000, bool fight = false) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (Engine->BattleMessageWindow && Engine->BattleMessageWindow->Waiting)
        Press(vk::Return);
      else if (Engine->BattleResultCode == 0 && AtPartyCommand())
        Choose(fight ? 0 : 2);
      else if (Engine->BattleResultCode == 0 && ActiveChoice())
        Press(vk::Return);
      else
        Frame();
    }
    return done();
  }
  // Reads the battle to its end, running at every party command.
  bool ReadToMap() {
    return ReadUntil([this] { return OnMap(); });
  }
  // Fights the battle to its end.
  bool FightToMap() {
    return ReadUntil([this] { return OnMap(); }, 6000, true);
  }

  // Reads the texts of the round until the party is asked again (or the battle is decided).
  bool ReadRound() {
    return ReadUntil([this] { return ReadsBack(); });
  }
  bool ReadsBack() const { return AtPartyCommand() || Engine->BattleResultCode != 0; }
  // The battle message window's pending text.
  std::string Pending() const { return Engine->BattleMessageWindow ? Engine->BattleMessageWindow->Text : ""; }
  // Every text typed from now until the condition holds.
  std::string TextsUntil(const std::function<bool()>& done) {
    std::string all, last;
    ReadUntil([&] {
      const std::string now = Pending();
      if (now != last && now.size() >= last.size() && now.compare(0, last.size(), last) == 0)
        all += now.substr(last.size());
      else if (now != last)
        all += now;
      last = now;
      return done();
    });
    return all;
  }
  std::string TermText(int n) const { return Engine->Terms[static_cast<std::size_t>(n)]; }

  TCharacterData& Character(int position) {
    return Engine->Player.Characters[Engine->Player.Party[static_cast<std::size_t>(position)]];
  }

  TOrvane2* Engine = nullptr;
};

}  // namespace battle
