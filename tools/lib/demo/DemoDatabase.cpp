// The demo's database: terms, items, spells, map names, enemies, the party and the gaiji.
#include "platform/Encoding.h"
#include "tools/lib/EnemyFile.h"
#include "tools/lib/GaijiFile.h"
#include "tools/lib/ItemFile.h"
#include "tools/lib/MagicFile.h"
#include "tools/lib/MapNameFile.h"
#include "tools/lib/PlayerFile.h"
#include "tools/lib/WordFile.h"
#include "tools/lib/demo/DemoParts.h"

namespace Demo {
namespace {

// Terms are found by number, so a text must keep its place. Terms 19 to 25 name seven statuses,
// and each has four messages from 26 on: status k starts at 26 + 4k, so sleep (term 23, k = 4)
// owns 42 to 45. A text that opens with a particle such as は or の is the tail of a sentence and
// needs a name in front.
void WriteTerms(const GameWriter& game) {
  WordFile w;
  w.Term(0, SJ(u8"ＨＰ")).Term(1, SJ(u8"ＭＰ")).Term(2, SJ(u8"攻撃力")).Term(3, SJ(u8"防御力"));
  w.Term(4, SJ(u8"魔力")).Term(5, SJ(u8"素早さ"));
  w.Term(6, SJ(u8"武器"))
      .Term(7, SJ(u8"鎧"))
      .Term(8, SJ(u8"盾"))
      .Term(9, SJ(u8"兜"))
      .Term(10, SJ(u8"装飾品"));
  w.Term(11, SJ(u8"ゴールド"));
  w.Term(12, SJ(u8"戦う")).Term(13, SJ(u8"オート")).Term(14, SJ(u8"逃げる"));
  w.Term(15, SJ(u8"攻撃")).Term(16, SJ(u8"魔法")).Term(17, SJ(u8"道具")).Term(18, SJ(u8"防御"));
  w.Term(19, SJ(u8"毒")).Term(20, SJ(u8"呪い")).Term(21, SJ(u8"暗闇")).Term(22, SJ(u8"混乱"));
  w.Term(23, SJ(u8"睡眠")).Term(24, SJ(u8"麻痺")).Term(25, SJ(u8"戦闘不能"));
  // Per status: a member got it, an enemy got it, already has it, cured.
  w.Term(26, SJ(u8"は毒におかされた！")).Term(27, SJ(u8"は毒におかされた！"));
  w.Term(28, SJ(u8"はすでに毒におかされている")).Term(29, SJ(u8"の毒が消えた！"));
  w.Term(30, SJ(u8"は呪われた！")).Term(31, SJ(u8"は呪われた！"));
  w.Term(32, SJ(u8"はすでに呪われている")).Term(33, SJ(u8"の呪いがとけた！"));
  w.Term(34, SJ(u8"は目が見えなくなった！")).Term(35, SJ(u8"は目が見えなくなった！"));
  w.Term(36, SJ(u8"は目が見えない！")).Term(37, SJ(u8"の目が見えるようになった！"));
  w.Term(38, SJ(u8"は混乱した！")).Term(39, SJ(u8"は混乱した！"));
  w.Term(40, SJ(u8"は混乱している！")).Term(41, SJ(u8"は正気にもどった！"));
  w.Term(42, SJ(u8"は眠ってしまった！")).Term(43, SJ(u8"は眠ってしまった！"));
  w.Term(44, SJ(u8"は眠っている…")).Term(45, SJ(u8"は目を覚ました！"));
  w.Term(46, SJ(u8"はしびれて動けない！")).Term(47, SJ(u8"はしびれて動けない！"));
  w.Term(48, SJ(u8"はしびれている！")).Term(49, SJ(u8"のしびれがとれた！"));
  w.Term(50, SJ(u8"はたおれた…")).Term(51, SJ(u8"をたおした！"));
  w.Term(52, SJ(u8"はもうたおれている")).Term(53, SJ(u8"は生き返った！"));
  w.Term(54, SJ(u8"魔物があらわれた！")).Term(55, SJ(u8"うまく逃げきれた！"));
  w.Term(56, SJ(u8"しかし回りこまれた！")).Term(57, SJ(u8"の攻撃！"));
  w.Term(58, SJ(u8"はひらりとかわした！")).Term(59, SJ(u8"は身を守っている。"));
  w.Term(60, SJ(u8"は力をためている！")).Term(61, SJ(u8"は逃げ出した！"));
  w.Term(62, SJ(u8"は様子を見ている。")).Term(63, SJ(u8"しかし何も起こらない。"));
  w.Term(64, SJ(u8"しかし効かなかった！")).Term(65, SJ(u8"には効かなかった！"));
  w.Term(66, SJ(u8"会心の一撃！")).Term(67, SJ(u8"痛恨の一撃！"));
  w.Term(68, SJ(u8"魔物たちをやっつけた！")).Term(69, SJ(u8"全滅してしまった…"));
  w.Term(70, SJ(u8"いらっしゃいませ！")).Term(71, SJ(u8"どれを買いますか？"));
  // The C++ escape leaves a single backslash before the @. That mark stands where the sentence
  // needs a value: a price here, an item's name in terms 75 and 76.
  w.Term(72, SJ(u8"どれを売りますか？")).Term(73, SJ(u8"\\@ゴールドで買い取ります。"));
  w.Term(74, SJ(u8"売りますか？")).Term(75, SJ(u8"\\@ですね。まいど！"));
  w.Term(76, SJ(u8"\\@を買い取りました。")).Term(77, SJ(u8"お金が足りません。"));
  w.Term(78, SJ(u8"またどうぞ。")).Term(79, SJ(u8"それは買い取れません。"));
  game.Write("dat_rpg\\word.dat", w.Image());
}

// The shop, the chests and the enemies' drops refer to items by these same constants. The
// consumables carry spell number 255, which matches neither demo spell, whereas 0 would be Heal.
void WriteItems(const GameWriter& game) {
  ItemFile f;
  f.Item(Herb).Name(SJ(u8"やくそう")).Kind(6).Price(8).Droppable(true).UseUp(1).SpellNumber(255).Gains(30, 0);
  // Cures is a bit set in the order of the status terms: 0x01 is the first, poison (term 19), and
  // the 0x40 of the last item is bit 6, term 25.
  f.Item(Antidote)
      .Name(SJ(u8"どくけしそう"))
      .Kind(6)
      .Price(10)
      .Droppable(true)
      .UseUp(1)
      .SpellNumber(255)
      .Cures(0x01);
  f.Item(MagicWater)
      .Name(SJ(u8"まほうの水"))
      .Kind(6)
      .Price(30)
      .Droppable(true)
      .UseUp(1)
      .SpellNumber(255)
      .Gains(0, 12);
  f.Item(WoodenSword)
      .Name(SJ(u8"木の剣"))
      .Kind(1)
      .Price(60)
      .Droppable(true)
      .EquipMask(0x0FFF)
      .Bonuses(6, 0, 0, 0)
      .HitRate(95);
  f.Item(LeatherArmour)
      .Name(SJ(u8"革の鎧"))
      .Kind(2)
      .Price(50)
      .Droppable(true)
      .EquipMask(0x0FFF)
      .Bonuses(0, 5, 0, 0);
  f.Item(WoodenShield)
      .Name(SJ(u8"木の盾"))
      .Kind(3)
      .Price(30)
      .Droppable(true)
      .EquipMask(0x0FFF)
      .Bonuses(0, 3, 0, -1);
  // In spite of its constant's name this is a consumable like the herb: it restores 20, lifts
  // status bit 6 and is used up. No map script asks for it.
  f.Item(CaveKey)
      .Name(SJ(u8"いのちの石"))
      .Kind(6)
      .Price(0)
      .Droppable(false)
      .UseUp(1)
      .SpellNumber(255)
      .Gains(20, 0)
      .Cures(0x40);
  game.Write("dat_rpg\\item.dat", f.Image());
}

void WriteSpells(const GameWriter& game) {
  MagicFile m;
  m.Spell(Heal)
      .Name(SJ(u8"ヒール"))
      .Kind(0)
      .Effect(0x80, 0, 0)
      .Power(20)
      .Factors(0, 2)
      .Variance(3)
      .HitRate(100)
      .Cost(3)
      .MessageKind(0)
      .Sound(8)
      .Message(SJ(u8"はヒールをとなえた！"));
  m.Spell(Fire)
      .Name(SJ(u8"ファイア"))
      .Kind(2)
      .Effect(0x80, 0x01, 0)
      .Power(12)
      .Factors(0, 3)
      .Variance(4)
      .HitRate(95)
      .Cost(4)
      .Flash(1)
      .FlashColour(15, 7, 1)
      .MessageKind(2)
      .Sound(9)
      .Message(SJ(u8"はファイアをとなえた！"));
  game.Write("dat_rpg\\magic.dat", m.Image());
}

// The constants are also the numbers in the map file names, so CaveMap = 2 names map002.dat.
void WriteMapNames(const GameWriter& game) {
  MapNameFile n;
  n.Name(VillageMap, SJ(u8"ミレロの村"))
      .Name(FieldMap, SJ(u8"ひだまり平原"))
      .Name(CaveMap, SJ(u8"静かな洞窟"));
  game.Write("dat_rpg\\mapname.dat", n.Image());
}

void WriteEnemies(const GameWriter& game) {
  // Enemy(n) called again goes on with the same record, so long entries can be split. Group
  // numbers are separate: enemy 1 is the bat, while group 1 holds two bats and a slime.
  EnemyFile e;
  e.Enemy(0).Name(SJ(u8"スライム")).Picture(0, false).Rewards(4, 3).HP(12).MP(0).Stats(7, 3, 0, 4);
  e.Enemy(0).EscapeRate(60).Drop(20, Herb);
  e.Enemy(1).Name(SJ(u8"コウモリ")).Picture(1, false).Rewards(6, 5).HP(10).MP(0).Stats(9, 2, 0, 12);
  e.Enemy(1).EscapeRate(50).Drop(10, Antidote).Action(0, 0, 0).Action(1, 6, 0).Resistance(19, 3);
  // Picture 0 is also the slime's number; the second argument tells the two apart. With Fire
  // costing 4, 9999 MP would pay for 2499 castings.
  e.Enemy(2).Name(SJ(u8"岩のゴーレム")).Picture(0, true).Rewards(60, 100).HP(120).MP(9999).Stats(16, 8, 6, 5);
  e.Enemy(2)
      .EscapeRate(0)
      .Drop(100, MagicWater)
      .Action(0, 0, 0)
      .Action(1, 0, 0)
      .Action(2, 5, 0)
      .Action(3, 1, Fire);
  e.Enemy(2).Action(4, 9, 0).Resistance(8, 2).Resistance(16, 1);
  e.Group(Slimes, SJ(u8"スライムたち"), {0, 0});
  e.Group(Bats, SJ(u8"コウモリの群れ"), {1, 0, 1});
  e.Group(Guardian, SJ(u8"洞窟の番人"), {2});
  game.Write("dat_rpg\\enemy.dat", e.Image());
}

void WriteParty(const GameWriter& game) {
  PlayerFile p;
  CharacterRecord hero = p.Character(0);
  hero.Sprite(0, HeroFigure).Name(SJ(u8"アルト")).Levels(1, 20, 99).ExpCurve(6, 8, 0);
  // Base and growth are parallel arrays in the order of terms 0 to 5. Mira's second and fifth
  // columns (12/45 and 9/35) outrun the hero's 4/20 and 3/10, as suits a caster.
  const int heroBase[6] = {30, 4, 8, 6, 3, 6}, heroGrowth[6] = {120, 20, 30, 25, 10, 20};
  for (int k = 0; k < 6; ++k) hero.Stat(k, heroBase[k], heroGrowth[k]);
  hero.Spell(0, 3, Heal);

  // Character 1 is written in full although the party starts with character 0 alone: the village
  // script adds her later by this number.
  CharacterRecord mira = p.Character(1);
  mira.Sprite(0, MiraFigure).Name(SJ(u8"ミラ")).Levels(2, 20, 99).ExpCurve(5, 9, 0);
  const int miraBase[6] = {22, 12, 4, 4, 9, 8}, miraGrowth[6] = {90, 45, 15, 18, 35, 24};
  for (int k = 0; k < 6; ++k) mira.Stat(k, miraBase[k], miraGrowth[k]);
  mira.Spell(0, 1, Heal).Spell(1, 2, Fire);

  // (9, 16) lies on the village path, three chips above the gate row at 19, so the game does not
  // open on a doorway.
  p.Start(VillageMap, 9, 16).Party({0}).Gold(50);
  p.Ship(1, ShipFigure, -1, 0, 0, 0).Airship(1, ShipFigure, -1, 0, 0, 1);
  p.Music("FIELD", "FIELD", "BATTLE", "VILLAGE");
  game.Write("dat_rpg\\player.dat", p.Image());
}

}  // namespace

// Each step fills its own file and passes nothing to the next, so their order is free; what ties
// them together is the shared numbers of DemoParts.
void WriteDatabase(const GameWriter& game) {
  WriteTerms(game);
  WriteItems(game);
  WriteSpells(game);
  WriteMapNames(game);
  WriteEnemies(game);
  WriteParty(game);
  game.Write("dat_rpg\\gaiji.dat", GaijiFile().StandardGlyphs().Image());
}

}  // namespace Demo
