// Behind the black screen: the battle's pictures, the enemy row and the combat records, then the
// fade into the battle scene.
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "screen/Helpers.h"
#include "screen/ImageLoad.h"
#include "screen/TMessageWindow.h"
#include "shell/TGameForm.h"

namespace {

constexpr int ScreenWidth = 640;
constexpr int EnemyGap = 16;
// Equal to BackgroundY + BackgroundHeight (104 + 128), so enemies stand on the picture's bottom
// edge: a large one starts at y 104, a small one at y 136.
constexpr int Baseline = 232;
constexpr int BackgroundY = 104;
constexpr int BackgroundWidth = 640, BackgroundHeight = 128;
constexpr int LargeWidth = 160, LargeHeight = 128;
constexpr int SmallWidth = 80, SmallHeight = 96;
constexpr uint8_t SceneColour = 46;
constexpr int32_t FadeInSpeed = 64;
constexpr std::size_t EncounterTerm = 54;

}  // namespace

// Runs as the fade-end hook set by ShutterWipeTick, so everything here happens on a black screen.
// The order matters: the background and enemy pictures fill BattleColours before SetGameColours
// uses it, and the name and status windows read LivingEnemies and BattleMembers, which the two
// setup calls fill.
void TOrvane2::BattleBegin(bool) {
  BattleResultCode = 0;
  Form.OnDraw = MakeHook<&TOrvane2::DrawBattleScene>(this);
  LoadBattleBackground();
  CloseMessageWindow();
  if (BattleMessageWindow) Form.RemoveWindow(BattleMessageWindow);
  auto* w = new TMessageWindow(Form, 64, 12);
  w->X = (ScreenWidth - w->PixelWidth) / 2;
  w->Y = 0;
  w->Speed = 1;
  w->Pause = 48;
  w->AddText("\\>" + Terms[EncounterTerm]);
  BattleMessageWindow = w;
  Form.AddWindow(w);
  SetupEnemies();
  SetupPartyCombatants();
  Form.SetGameColours(BattleColours.data());
  Form.FadeTo(Form.BasePalette, FadeInSpeed);
  // Takes the place of the hook that led here, so stepping and the first command wait until the
  // picture has faded in.
  Form.OnFadeEnd = MakeHook<&TOrvane2::BattleOpened>(this);
  ShowBattleNoticeWindow("");
  // 255 matches no party position, so the status window below draws no inverted row.
  HighlightedMember = 255;
  DrawEnemyNameWindow();
  DrawPartyStatusWindow();
}

// The step hook is set only now, so BattleTick does not run during the fade. A group that yields
// no enemy at all goes straight to victory, since there would be nothing to target.
void TOrvane2::BattleOpened(bool) {
  Form.OnStep = MakeHook<&TOrvane2::BattleTick>(this);
  const bool anyPresent = std::any_of(BattleEnemies.begin(), BattleEnemies.end(),
                                      [](const TBattleEnemy& e) { return e.Present; });
  if (anyPresent)
    ShowPartyCommand();
  else
    BattleVictory();
}

void TOrvane2::DrawBattleScene() {
  if (!Form.DXDraw) return;
  TSurface& s = Form.DXDraw->Surface();
  s.Fill(SceneColour);
  // The scene is painted back to front: fill colour, background, then enemies in slot order.
  if (BattleBackgroundSurface)
    s.Draw(0, BackgroundY, *BattleBackgroundSurface, BattleBackgroundSurface->ClientRect(), false);
  for (std::size_t i = 0; i < BattleEnemies.size(); ++i) {
    const TBattleEnemy& e = BattleEnemies[i];
    // Surfaces are kept from one battle to the next, so a slot may still hold an old picture;
    // Visible is what keeps it off the screen.
    if (e.Visible && EnemySurfaces[i])
      s.Draw(e.X, e.Y, *EnemySurfaces[i], EnemySurfaces[i]->ClientRect(), true);
  }
}

// Places enemies from x 0 rightwards, then centres the row. Small, small, large gives x 0, 96 and
// 192 and leaves x at 368; without the last gap the row is 352 wide, the shift is 144, and the row
// runs from 144 to 496.
void TOrvane2::SetupEnemies() {
  const TEnemyGroupData& group = EnemyGroups[BattleGroup];
  int x = 0;
  for (std::size_t slot = 0; slot < BattleEnemies.size(); ++slot) {
    TBattleEnemy& e = BattleEnemies[slot];
    // Cleared before the skips below, so a slot left empty this time cannot pass for an enemy of
    // the previous battle.
    e.Present = 0;
    e.HP = 0;
    e.Visible = 0;
    e.ReviveCountdown = 0;
    const uint8_t number = group.Enemies[slot];
    if (number == 255) continue;
    const TEnemyData& d = Enemies[number];
    const int width = d.Large() ? LargeWidth : SmallWidth;
    const int height = d.Large() ? LargeHeight : SmallHeight;
    // An enemy that does not fit on the row is not fought; a smaller one after it may still fit.
    if (x + width > ScreenWidth) continue;
    // Example of the fit: three large enemies take x 0, 176 and 352 and leave x at 528. A fourth
    // large one would end at 688 and is skipped, while a small one would end at 608 and is placed.
    e.Present = 1;
    e.X = x;
    e.Y = Baseline - height;
    e.EnemyNumber = number;
    TakeEnemyRecord(e, d);
    // Each picture loaded here overwrites BattleColours, so the last one that loads decides the
    // battle's colours.
    LoadEnemyGraphic(static_cast<int>(slot), d.Picture, d.Large(), true);
    e.Visible = 1;
    e.Status = 0;
    e.Charged = 0;
    e.BlinkCounter = 0;
    e.ActionsLeft = 0;
    e.ForcedSpell = 255;
    x += width + EnemyGap;
  }
  // Centres the row of pictures with their 16-pixel gaps. Only the slots in the battle move: the
  // position of an empty slot is never read.
  const int shift = (ScreenWidth - (x - EnemyGap)) / 2;
  for (TBattleEnemy& e : BattleEnemies)
    if (e.Present) e.X += shift;
  // Must follow the loop, because it selects by Present and HP.
  BuildLivingEnemyList();
}

// Shared with CheckEnemyTransform, so it touches only what comes from the record. Position,
// visibility and Status are left to the caller, and a transformed enemy therefore keeps its
// statuses while its HP and MP are full again.
void TOrvane2::TakeEnemyRecord(TBattleEnemy& e, const TEnemyData& d) {
  e.HP = e.MaxHP = d.HP;
  e.MP = e.MaxMP = d.MP;
  e.Attack = e.BaseAttack = d.Attack;
  e.Defense = e.BaseDefense = d.Defense;
  e.Magic = e.BaseMagic = d.Magic;
  e.Agility = e.BaseAgility = d.Agility;
  for (int r = 0; r < Resistance::Count; ++r)
    e.Resistances[static_cast<std::size_t>(r)] = d.ResistanceLevel(r);
  // Properties, counters and the action count are rebuilt from the action slots, which hold traits
  // as well as actions. The maximum makes slot order irrelevant for two or three actions a round;
  // for a repeated counter kind the last slot wins.
  e.Properties.fill(0);
  e.ActionsPerRound = 1;
  e.CounterSpell = 255;
  e.ElementCounterSpells.fill(255);
  for (const TEnemyAction& a : d.Actions) {
    if (a.Kind >= EnemyKind::FirstProperty && a.Kind <= EnemyKind::LastFlag)
      e.Properties[a.Kind - EnemyKind::FirstProperty] = 1;
    else if (a.Kind == EnemyKind::TwiceARound)
      e.ActionsPerRound = std::max<uint8_t>(e.ActionsPerRound, 2);
    else if (a.Kind == EnemyKind::ThriceARound)
      e.ActionsPerRound = std::max<uint8_t>(e.ActionsPerRound, 3);
    else if (a.Kind == EnemyKind::CounterSpell)
      e.CounterSpell = a.Value;
    else if (a.Kind >= EnemyKind::FirstElementCounter && a.Kind <= EnemyKind::LastElementCounter)
      e.ElementCounterSpells[a.Kind - EnemyKind::FirstElementCounter] = a.Value;
  }
}

void TOrvane2::SetupPartyCombatants() {
  const std::size_t count = PartyCount();
  for (std::size_t p = 0; p < BattleMembers.size(); ++p) {
    TBattleMember& m = BattleMembers[p];
    // Resets the whole record first, so positions beyond the party, or without a character, hold
    // defaults and nothing from an earlier battle.
    m = TBattleMember{};
    if (p >= count) continue;
    const int c = Player.Party[p];
    const TCharacterData* member = Member(c);
    if (!member) continue;
    const TCharacterData& character = *member;
    m.Attack = m.BaseAttack = GetMemberAttack(c);
    m.Defense = m.BaseDefense = GetMemberDefense(c);
    m.Magic = m.BaseMagic = GetMemberMagic(c);
    m.Agility = m.BaseAgility = GetMemberAgility(c);
    // HP, MP and Status are copies; the battle changes these and not the character's own values.
    m.HP = character.HP;
    m.MP = character.MP;
    m.Status = character.Status;
    m.Resistances.fill(Resistance::Normal);
    // Armour (every slot but the weapon's) halves the elements it names; two pieces with the same
    // element still only halve it once.
    for (std::size_t slot = 1; slot < character.Equipment.size(); ++slot) {
      const uint8_t item = character.Equipment[slot];
      if (item == 255) continue;
      const uint8_t elements = Items[item].Elements;
      for (int bit = 0; bit < 6; ++bit) {
        uint8_t& level = m.Resistances[static_cast<std::size_t>(Resistance::FirstElement + bit)];
        // Levels are only ever lowered, so the order of the pieces does not matter. Elements 0x05,
        // for example, halves elements 0 and 2.
        if ((elements >> bit & 1) && level > Resistance::Half) level = Resistance::Half;
      }
    }
  }
  LastAutoTarget = 255;
}

// Packs the standing slots to the front and leaves 255 behind them: with slots 1 and 3 alive the
// list starts 1, 3, 255. It is a snapshot, so it has to be rebuilt after an enemy falls, leaves or
// returns.
void TOrvane2::BuildLivingEnemyList() {
  LivingEnemies.fill(255);
  std::size_t n = 0;
  for (std::size_t slot = 0; slot < BattleEnemies.size(); ++slot)
    if (BattleEnemies[slot].Present && BattleEnemies[slot].HP > 0)
      LivingEnemies[n++] = static_cast<uint8_t>(slot);
}

// On failure BattleColours keeps its former contents.
bool TOrvane2::LoadBattleBackground() {
  if (!BattleBackgroundSurface) BattleBackgroundSurface = std::make_unique<TSurface>();
  TColours16 colours{};
  if (!LoadPlanarImage(*BattleBackgroundSurface, colours, BackgroundWidth, BackgroundHeight, 1,
                       "\\ebd_bkg\\bkg" + ThreeDigits(BattleBackground) + ".ebd", false, false, 0, 0))
    return false;
  std::copy(colours.begin(), colours.end(), BattleColours.begin());
  return true;
}

// The surface is created once per slot and reused. CheckEnemyTransform passes takeColours as
// false, so a new picture in mid-battle leaves BattleColours alone.
bool TOrvane2::LoadEnemyGraphic(int slot, int picture, bool large, bool takeColours) {
  if (slot < 0 || slot >= static_cast<int>(EnemySurfaces.size())) return false;
  std::unique_ptr<TSurface>& surface = EnemySurfaces[static_cast<std::size_t>(slot)];
  if (!surface) surface = std::make_unique<TSurface>();
  const std::string name = large ? "\\egd_enl\\enl" + ThreeDigits(picture & 255) + ".egd"
                                 : "\\egd_ens\\ens" + ThreeDigits(picture & 255) + ".egd";
  TColours16 colours{};
  const bool ok = LoadPlanarImage(*surface, colours, large ? LargeWidth : SmallWidth,
                                  large ? LargeHeight : SmallHeight, 1, name, false, true, 0, 2);
  surface->ColorKey = 0;
  if (ok && takeColours) std::copy(colours.begin(), colours.end(), BattleColours.begin());
  return ok;
}
