// The demo's chip set attributes and its three maps with their people and events.
#include "platform/Encoding.h"
#include "tools/lib/ChipSetFile.h"
#include "tools/lib/MapFile.h"
#include "tools/lib/demo/DemoParts.h"

namespace Demo {
namespace {

using S = ScriptBuilder;

// Closes all 256 chips first and then opens the walkable ones by writing over their entries, so
// the order counts. A chip that gets no entry of its own, such as Tree, Counter or Sign, stays
// closed.
void WriteChipSet(const GameWriter& game) {
  using namespace ChipBits;
  ChipSetFile f;
  for (int chip = 0; chip < 256; ++chip) f.Chip(chip, Closed, 0, 0);
  const unsigned water = Water | Closed;
  for (unsigned chip : {Demo::Water, Shallows, DeepWater, Foam}) f.Chip(static_cast<int>(chip), water, 0, 0);
  for (int chip = 192; chip < 256; ++chip) f.Chip(chip, water, 0, 0);
  f.Chip(Grass, UpperFloor, 8, 0).Chip(Path, UpperFloor, 4, 0).Chip(Flowers, UpperFloor, 8, 0);
  f.Chip(Sand, UpperFloor, 6, 0).Chip(Floor, UpperFloor, 0, 0).Chip(Door, UpperFloor, 0, 0);
  f.Chip(CaveFloor, UpperFloor, 8, 1).Chip(CaveMouth, UpperFloor, 0, 0).Chip(VillageMark, UpperFloor, 0, 0);
  game.Write("dat_mcp\\mcp000.dat", f.Image());
}

// A person standing at (x, y) facing down, turning to whoever talks to them.
EventPage& Person(MapFile& map, int event, unsigned x, unsigned y, unsigned figure) {
  // The returned page is page 0, so the caller chains the script straight onto it; further pages
  // are reached through map.Page.
  map.Event(event, x, y);
  return map.Page(event, 0).Graphic(FigureGraphic(0, figure, 3));
}

// A thing that never turns and never animates.
EventPage& Thing(EventPage& page, unsigned column, unsigned row) {
  return page.Graphic(CellGraphic(1, column, row)).DirectionFixed(2).Animation(1);
}

// An invisible event that runs its script when the player steps onto its chip.
void Doorway(MapFile& map, int event, unsigned x, unsigned y, const char* bgm, unsigned toMap, unsigned toX,
             unsigned toY) {
  // The tune starts before the teleport, so callers pass the music of the map they lead to, not of
  // the one they stand on.
  map.Event(event, x, y);
  map.Page(event, 0).Trigger(3).Passability(1).Script(S().PlayBGM(bgm).Teleport(toMap, toX, toY));
}

MapFile Village() {
  MapFile m(20, Grass);
  m.ChipSet(0).CharaSets(0, 1, 0, 1).OutsideChip(Tree).BattleBGM("BATTLE").CheckWord(0x5601);
  // Closed trees ring the village. This has to come before the paths, whose first strip runs from
  // row 7 to 19 and so cuts the gate at (9, 19) and (10, 19) out of the bottom edge.
  m.FillChips(0, 0, 20, 1, Tree)
      .FillChips(0, 19, 20, 1, Tree)
      .FillChips(0, 0, 1, 20, Tree)
      .FillChips(19, 0, 1, 20, Tree);
  m.FillChips(9, 7, 2, 13, Path).FillChips(3, 7, 14, 2, Path).FillChips(4, 9, 1, 5, Path);
  // Inn (left) and shop (right).
  m.FillChips(2, 2, 6, 2, Roof).FillChips(2, 4, 6, 2, HouseWall).Chip(3, 5, Door).Chip(6, 5, Door);
  m.FillChips(12, 2, 6, 2, Roof).FillChips(12, 4, 6, 2, HouseWall).Chip(14, 5, Door);
  m.Chip(13, 6, Counter).Chip(15, 6, Counter);
  // A pond, flowers, the old wall with its painting and the sign by the gate.
  m.FillChips(13, 13, 4, 3, Water).FillChips(12, 12, 6, 1, Sand).FillChips(12, 16, 6, 1, Sand);
  // Only the first pair names its type; the rest of the list takes it from there.
  for (auto [x, y] : {std::pair{2, 16}, {3, 17}, {6, 15}, {16, 9}, {17, 10}, {7, 11}, {12, 18}})
    m.Chip(x, y, Flowers);
  // The painting replaces the middle chip of the wall, so the fill goes first; event 8 sits on the
  // same chip.
  m.FillChips(1, 10, 3, 1, StoneWall).Chip(2, 10, Painting);
  m.Chip(11, 17, Sign);

  // The story begins.
  m.Event(0, 0, 0);
  m.Page(0, 0).Trigger(4).Script(
      S().Say({SJ(u8"ここはミレロの村。"), SJ(u8"北の洞窟で岩の番人が目を覚まし、"),
               SJ(u8"村の井戸が涸れはじめた…。")})
          .Say({SJ(u8"アルト「長老に話を聞いてみよう。」")})
          .SwitchOn(IntroSeen));
  // Once IntroSeen is on, this empty page takes over from page 0, so the opening is told once.
  m.Page(0, 1).WhenSwitch(IntroSeen);

  // The elder: a choice of three, the last one also taken by cancel.
  Person(m, 1, 10, 9, ElderFigure)
      .Script(S().Say({SJ(u8"長老「よく来たな、アルト。"), SJ(u8"何が聞きたい？」")})
                  .Choice({SJ(u8"洞窟のこと"), SJ(u8"仲間のこと"), SJ(u8".なんでもない")},
                          {[](S& s) {
                             // Answers pair with labels by position. The directions given must fit
                             // the field map, where the cave mouth is at (26, 25) of 32 x 32.
                             s.Say({SJ(u8"長老「洞窟は平原の南東じゃ。"), SJ(u8"番人は岩の体をもつ。"),
                                    SJ(u8"ミラの魔法が役に立つじゃろう。」")});
                           },
                           [](S& s) {
                             s.Say({SJ(u8"長老「魔法使いのミラが"), SJ(u8"村の西で待っておるぞ。」")});
                           },
                           [](S& s) { s.Say({SJ(u8"長老「気をつけて行くのじゃぞ。」")}); }}));
  // A page stands alone, so the graphic has to be given again here.
  m.Page(1, 1)
      .WhenSwitch(GuardianBeaten)
      .Graphic(FigureGraphic(0, ElderFigure, 3))
      .Script(S().Say({SJ(u8"長老「番人を鎮めてくれたか！"), SJ(u8"井戸に水がもどったぞ。ありがとう！」")}));

  // Mira asks to come along.
  Person(m, 2, 4, 14, MiraFigure)
      .Script(S().Say({SJ(u8"ミラ「洞窟へ行くの？"), SJ(u8"わたしも連れていって！」")})
                  .YesNo(
                      [](S& s) {
                        // Character 1 is Mira in the player file. Only a yes sets MiraJoined, so
                        // after a no she can be asked again.
                        s.JoinParty(1).SwitchOn(MiraJoined).Sound(11).Say({SJ(u8"ミラが仲間になった！")});
                      },
                      [](S& s) { s.Say({SJ(u8"ミラ「そう…気が変わったら声をかけてね。」")}); }));
  // With neither graphic nor script, this page makes Mira vanish from the map once she has joined.
  m.Page(2, 1).WhenSwitch(MiraJoined);

  // The shop and the inn.
  Person(m, 3, 14, 6, ShopFigure)
      .DirectionFixed(1)
      .Script(S().Shop({Herb, Antidote, MagicWater, WoodenSword, LeatherArmour})
                  .If(Condition::Bought(), [](S& s) { s.Say({SJ(u8"「ありがとうございました！」")}); }));
  // The morning greeting hangs on Bought, so it is skipped if the guest declines. The starting
  // gold of 50 covers five stays at 10.
  Person(m, 4, 5, 6, InnFigure)
      .Script(S().Say({SJ(u8"「旅の宿へようこそ。」")}).Inn(10).If(Condition::Bought(), [](S& s) {
        s.Say({SJ(u8"「おはようございます。"), SJ(u8"いってらっしゃいませ！」")});
      }));

  // Villagers who walk about.
  Person(m, 5, 7, 12, WomanFigure).Movement(1).Script(S().Say({SJ(u8"「きれいな花でしょう？」")}));
  m.Page(5, 1)
      .WhenSwitch(GuardianBeaten)
      .Graphic(FigureGraphic(0, WomanFigure, 3))
      .Movement(1)
      .Script(S().Say({SJ(u8"「洞窟が静かになったわね！」")}));
  Person(m, 6, 15, 11, ChildFigure)
      .Movement(2)
      .Script(S().Say({SJ(u8"「ぼく、大きくなったら"), SJ(u8"冒険者になるんだ！」")}));

  // A treasure chest: closed until its switch says it was opened.
  m.Event(7, 17, 17);
  // Two AddItem calls make the two herbs of the message. The switch brings in the next page, an
  // open chest with no script, so the herbs are given once.
  Thing(m.Page(7, 0), 0, 0)
      .Script(S().Sound(10)
                  .Say({SJ(u8"宝箱を開けた！"), SJ(u8"やくそうを２つ手に入れた！")})
                  .AddItem(Herb)
                  .AddItem(Herb)
                  .SwitchOn(VillageChestOpened));
  Thing(m.Page(7, 1).WhenSwitch(VillageChestOpened), 1, 0);

  // The painting on the old wall and the sign.
  m.Event(8, 2, 10);
  m.Page(8, 0).Script(
      S().Say({SJ(u8"古い壁画がある…。")}).Picture(1).Say({SJ(u8"岩の番人が光を守る絵だ。")}));
  m.Event(9, 11, 17);
  m.Page(9, 0).Script(S().Say({SJ(u8"『ミレロの村』"), SJ(u8"南へ出ると、ひだまり平原。")}));

  // One doorway for each chip of the gate. Both lead to (5, 6), one below the village mark at (5,
  // 5), because that chip is itself the doorway back.
  Doorway(m, 10, 9, 19, "FIELD", FieldMap, 5, 6);
  Doorway(m, 11, 10, 19, "FIELD", FieldMap, 5, 6);
  return m;
}

MapFile Field() {
  MapFile m(32, Grass);
  m.ChipSet(0)
      .CharaSets(0, 1, 0, 1)
      .OutsideChip(Mountain)
      .EncounterRate(80)
      .BattleBGM("BATTLE")
      .CheckWord(0x5602);
  m.FillChips(0, 0, 32, 1, Mountain).FillChips(0, 31, 32, 1, Mountain);
  m.FillChips(0, 0, 1, 32, Mountain).FillChips(31, 0, 1, 32, Mountain);
  // Nested fills from the outside in: sand at columns 11 to 19, water at 12 to 18, deep water at
  // 14 to 16. In reverse order the sand would bury the lake.
  m.FillChips(11, 11, 9, 8, Sand).FillChips(12, 12, 7, 6, Water).FillChips(14, 14, 3, 2, DeepWater);
  m.FillChips(20, 3, 8, 5, Tree).FillChips(3, 20, 6, 7, Tree).FillChips(22, 20, 9, 3, Mountain);
  m.FillChips(24, 23, 7, 3, Mountain);
  // Drawn after the mountains, since the last strip, column 25 from row 19 to 25, cuts through
  // them to reach the cave mouth beside it.
  m.FillChips(5, 6, 1, 14, Path).FillChips(5, 19, 21, 1, Path).FillChips(25, 19, 1, 7, Path);
  for (auto [x, y] : {std::pair{8, 9}, {9, 12}, {20, 12}, {23, 15}, {14, 25}, {17, 27}})
    m.Chip(x, y, Flowers);
  m.Chip(5, 5, VillageMark).Chip(26, 25, CaveMouth).Chip(25, 25, Path).Chip(26, 26, Path);
  for (int a : {0, 1, 10, 11}) m.AreaGroups(a, {Slimes, Slimes, Bats});

  Doorway(m, 0, 5, 5, "VILLAGE", VillageMap, 9, 18);
  Doorway(m, 1, 26, 25, "CAVE", CaveMap, 7, 13);
  Person(m, 2, 8, 18, GuardFigure)
      .Script(S().Say({SJ(u8"兵士「洞窟は南東の山のふもとだ。"), SJ(u8"弱ったら村の宿屋で休むといい。」")}));
  return m;
}

MapFile Cave() {
  MapFile m(16, CaveWall);
  m.ChipSet(0)
      .CharaSets(0, 1, 0, 1)
      .OutsideChip(CaveWall)
      .EncounterRate(60)
      .BattleBGM("BATTLE")
      .CheckWord(0x5603);
  // Floor is carved out of a map full of wall: a corridor at columns 7 and 8, the guardian's hall
  // above it in rows 2 to 6, and a side room at columns 9 to 13 with the chest.
  m.FillChips(7, 7, 2, 9, CaveFloor).FillChips(3, 2, 10, 5, CaveFloor).FillChips(9, 9, 5, 3, CaveFloor);
  m.AreaGroups(0, {Bats, Slimes});

  Doorway(m, 0, 7, 15, "FIELD", FieldMap, 26, 26);
  Doorway(m, 1, 8, 15, "FIELD", FieldMap, 26, 26);

  m.Event(2, 12, 10);
  Thing(m.Page(2, 0), 0, 0)
      .Script(S().Sound(10)
                  .Say({SJ(u8"宝箱を開けた！"), SJ(u8"いのちの石と 100ゴールドを手に入れた！")})
                  .AddItem(CaveKey)
                  .AddGold(100)
                  .SwitchOn(CaveChestOpened));
  Thing(m.Page(2, 1).WhenSwitch(CaveChestOpened), 1, 0);

  // The guardian: a battle that must be won, and the picture of what it kept.
  m.Event(3, 7, 3);
  m.Page(3, 0)
      .Graphic(CellGraphic(1, 0, 6))
      .DirectionFixed(1)
      .Script(S().Say({SJ(u8"ゴゴゴゴ…"), SJ(u8"岩の番人「ここから先へは通さぬ！」")})
                  .Say({SJ(u8"戦いますか？")})
                  .YesNo(
                      [](S& s) {
                        // The inner script runs on a win, and nothing else sets GuardianBeaten.
                        // That switch clears the guardian away and changes what the elder and the
                        // woman in the village say.
                        s.Shake().Battle(Guardian, 1, [](S& won) {
                          won.Say({SJ(u8"番人は静かに崩れ落ちた…。")})
                              .WhiteFlash()
                              .SwitchOn(GuardianBeaten)
                              .Say({SJ(u8"奥から光があふれ出す！")})
                              .Picture(1)
                              .Say({SJ(u8"村へ帰って長老に知らせよう。")});
                        });
                      },
                      [](S& s) { s.Say({SJ(u8"アルト「…準備をしてから来よう。」")}); }));
  m.Page(3, 1).WhenSwitch(GuardianBeaten);
  return m;
}

}  // namespace

// The digits in each map's file name are its constant, which the teleports use; chip set 0 is the
// one all three maps select.
void WriteMaps(const GameWriter& game) {
  WriteChipSet(game);
  game.Write("dat_map\\map000.dat", Village().Build());
  game.Write("dat_map\\map001.dat", Field().Build());
  game.Write("dat_map\\map002.dat", Cave().Build());
}

}  // namespace Demo
