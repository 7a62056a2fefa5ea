// Field magic: the spell list of the magic command, what can be cast now, recovery on one member
// or the whole party with its reports, the amount of a spell, spells cast by items, switch
// spells, and the teleport and return warps.
#include <cmath>
#include <filesystem>

#include "gen2/ItemMenuFixture.h"
#include "platform/Encoding.h"
#include "shell/Random.h"

namespace {

using namespace menutest;
using walk::Confirm;
using walk::Down;

// Spell numbers, used as indices into Engine->Magics. They are not list positions: Cast() takes
// the place in the spell list, so with the order learned in SetUp, Cast(2) casts Warp, whose
// number is 5.
constexpr uint8_t Heal = 3, Group = 4, Warp = 5, Home = 6, Bell = 7, Odd = 8;

// Builds a party and a small spell book on top of the item menu fixture, so that a test can open
// the spell list from the map, cast by list position and compare the whole message text. SetUp
// gives ALTO the spells, and the tests then alter single fields of Engine->Magics or of the
// characters before opening the menu. With no variance in these spells the amounts are fixed,
// which lets HP be checked exactly.
class FieldMagic : public ItemMenuFixture {
 protected:
  void SetUp() override {
    ItemMenuFixture::SetUp();
    // Sound numbers and music paths are recorded as they are played; the tests read the last entry
    // or count them.
    Form->Trace = [this](const std::string& kind, const std::string& text) {
      if (kind == "PlaySE") Sounds.push_back(std::stoi(text));
      if (kind == "PlayBGM") Music.push_back(text);
    };
    // Name, HP, maximum HP, MP, maximum MP, level, status. ALTO is at full HP, MIRA is hurt and
    // KAI is dead with status 0x40, so one party covers the whole, the wounded and the dead
    // target.
    SetParty({{"ALTO", 40, 40, 10, 20, 3, 0}, {"MIRA", 5, 30, 1, 9, 4, 0}, {"KAI", 0, 25, 0, 9, 3, 0x40}});
    // 255 marks an empty slot. Without this fill, slots that Learn() does not write would keep
    // whatever number they held.
    for (int c = 0; c < 3; ++c) Character(c).SpellList.fill(255);
    // With Factor2 at 10 this adds 5 x 10 / 10 = 5 to each amount ALTO casts: HEAL restores 10 + 5
    // = 15 and GROUP 6 + 5 = 11.
    Character(0).Magic = 5;
    // The second value is the kind: 0 for one member, 1 for the whole party, 4 for the teleport
    // list, 5 for the return point, 6 for a switch. ODD has kind 2, which the field menu refuses.
    Spell(Heal, {"HEAL", 0, 3, {0x80, 0, 0}, 10});
    Spell(Group, {"GROUP", 1, 4, {0x80, 0x80, 0}, 6});
    Spell(Warp, {"WARP", 4, 5});
    Spell(Home, {"HOME", 5, 5});
    Spell(Bell, {"BELL", 6, 1});
    Spell(Odd, {"ODD", 2, 1});
    // This order fixes the list positions the tests cast by: HEAL 0, GROUP 1, WARP 2, HOME 3, BELL
    // 4, ODD 5.
    Learn(0, {Heal, Group, Warp, Home, Bell, Odd});
  }

  // What a test states about a spell; the fields with defaults may be left off the end of the
  // initializer, as the warp and switch spells do.
  struct TSpell {
    std::string name;
    uint8_t kind;
    uint8_t cost;
    std::array<uint8_t, 3> effect{};
    uint16_t power = 0;
    uint8_t variance = 0;
    uint8_t messageKind = 0;
  };
  TMagicData& Spell(uint8_t n, const TSpell& s) {
    TMagicData& d = Engine->Magics[n];
    // The whole record is reset first, so fields not set below, such as Flash, Factor1 and
    // SwitchNumber, start from their defaults.
    d = TMagicData{};
    d.Name = s.name;
    d.Kind = s.kind;
    d.Cost = s.cost;
    d.Effect = s.effect;
    d.Power = s.power;
    d.Variance = s.variance;
    d.MessageKind = s.messageKind;
    d.Factor2 = 10;  // the caster's magic adds to the power
    d.Sound = 255;
    d.Message = SJ(u8"は呪文を唱えた！");
    return d;
  }
  // The spells in the character's first slots, learned.
  void Learn(int c, std::initializer_list<uint8_t> spells) {
    // Fills from slot 0 and touches no slot past the given spells. Both the number and the Learned
    // flag are set, since a spell is listed only when it has both.
    size_t i = 0;
    for (uint8_t s : spells) {
      Character(c).SpellList[i] = s;
      Character(c).Learned[i++] = 1;
    }
  }
  // From the map to the spell list of the member at party position p.
  void OpenSpells(int p = 0) {
    // Starts from the map, so a menu that is still open has to be closed before calling this
    // again.
    OpenMenu();
    Choose(1);
    Choose(p);
    ASSERT_NE(Engine->ListWindow, nullptr);
  }
  // The spell at index of the list, confirmed.
  void Cast(int index) {
    Engine->ListWindow->SetIndex(index);
    Press(Confirm);
  }
  // The line that opens the message of a spell cast by a member. Spells cast by items begin with
  // the item's own line instead.
  std::string Cast0(const std::string& caster) const {
    return "\\>" + caster + SJ(u8"は呪文を唱えた！") + "\r";
  }
  std::string Healed(const std::string& name) const { return "\\>" + name + SJ(u8"のＨＰが回復した！"); }

  std::vector<std::string> Music;
};

TEST_F(FieldMagic, TheSpellListShowsTheLearnedSpellsWithTheirCosts) {
  Character(0).SpellList = {};
  // Clears the six spells from SetUp, so that only the slots written below can reach the list.
  Character(0).SpellList.fill(255);
  Character(0).Learned = {};
  // A name of 17 letters, one more than the list has room for: it is cut to 16 so that the cost
  // column stays aligned with that of shorter names.
  Spell(9, {"ABCDEFGHIJKLMNOPQ", 0, 12});
  Character(0).SpellList[0] = Heal;
  Character(0).Learned[0] = 1;
  Character(0).SpellList[1] = Group;  // not learned
  Character(0).Learned[2] = 1;        // learned, but an empty slot
  // Slot 7 comes after empty slots and must still be listed, as the second entry: gaps are skipped
  // and do not end the list.
  Character(0).SpellList[7] = 9;
  Character(0).Learned[7] = 1;
  OpenSpells();
  TSelectWindow* list = Engine->ListWindow;
  ExpectAt(list, 152, 24, 50, 18);
  EXPECT_EQ(Engine->EntryCount, 2);
  EXPECT_EQ(Engine->EntryIds[0], Heal);
  EXPECT_EQ(Engine->EntryIds[1], 9);
  Frame();
  EXPECT_EQ(Items(list)[0], "HEAL            [ 3]");
  EXPECT_EQ(Items(list)[1], "ABCDEFGHIJKLMNOP[12]");
  EXPECT_TRUE(Holds(list));
  EXPECT_EQ(Engine->SubWindow, nullptr);
  // The status window sits 8 pixels below the list, whose 18 cells of 8 pixels make the 144.
  EXPECT_EQ(Engine->PartyStatusWindow->Y, 24 + 144 + 8);

  CancelWithSound();
  EXPECT_FALSE(Listed(list));
  EXPECT_EQ(Engine->ListWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SubWindow));  // the member list again
  EXPECT_EQ(Engine->PartyStatusWindow->Y, 24 + Engine->SubWindow->PixelHeight + 8);

  // More than ten spells: the list has room for the arrows.
  Press(Cancel);
  Engine->CloseMainMenu();
  // The same spell in eleven slots is enough, because the list does not merge duplicates. One more
  // than ten widens it from 50 to 51 cells.
  for (size_t i = 0; i < 11; ++i) {
    Character(0).SpellList[i] = Heal;
    Character(0).Learned[i] = 1;
  }
  OpenSpells();
  EXPECT_EQ(Engine->ListWindow->Width, 51);
  EXPECT_EQ(Engine->ListWindow->Count, 11);
}

TEST_F(FieldMagic, AHealingSpellOnOneMemberIsPaidWithMPAndTheListComesBackForMore) {
  Engine->Magics[Heal].Sound = 5;
  OpenSpells();
  Cast(0);
  TSelectWindow* targets = Engine->TargetWindow;
  // Right-aligned with the spell list, at its top.
  ExpectAt(targets, 152 + 400 - 88, 24, 11, 12);
  EXPECT_TRUE(Engine->ListWindow->Disabled);
  EXPECT_TRUE(Holds(targets));
  Sounds.clear();
  Press(Down);
  Press(Confirm);  // MIRA
  // No key handler is attached at this point, so keys cannot reach the lists while the spell is
  // carried out.
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_EQ(Character(0).MP, 7);
  // 5 HP, plus the power 10, plus 5 from ALTO's magic.
  EXPECT_EQ(Character(1).HP, 5 + 10 + 5);
  // The sound played for a spell whose Sound is 5 arrives in the trace as 15.
  EXPECT_EQ(Sounds.back(), 15);
  EXPECT_EQ(MessageText(), Cast0("ALTO") + Healed("MIRA") + "\\!");
  Frame();
  EXPECT_EQ(Text(Engine->PartyStatusWindow, 2, 5), SJ(u8"MIRA  Ｌ 4      20/30   1/ 9"));
  ReadMessage();
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->ListWindow));

  // A dead member may be chosen; the HP bit alone does nothing for him.
  Cast(0);
  Choose(2);
  EXPECT_EQ(Character(2).HP, 0);
  EXPECT_EQ(MessageText(), Cast0("ALTO") + "\\>" + Engine->Terms[63] + "\\!");
  ReadMessage();

  // Cancelling the target list gives the spell list back; a spell dearer than the MP left is not cast.
  Cast(0);
  Press(Cancel);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->ListWindow));
  // One less than HEAL needs at a cost of 3. The refusal comes before the target list opens, and
  // nothing is paid.
  Character(0).MP = 2;
  Cast(0);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->ListWindow));
  EXPECT_EQ(Character(0).MP, 2);
}

TEST_F(FieldMagic, AFlashingSpellTakesEffectWhenTheFlashEnds) {
  Engine->Magics[Group].Flash = 1;
  Engine->Magics[Group].FlashColour = TRGBQuad{0, 0, 255, 0};
  OpenSpells();
  Cast(1);
  // The effect hangs on the end of the flash. The cost is taken at once, 10 - 4 = 6, while HP and
  // the report wait until ApplyFieldMagic has run.
  EXPECT_EQ(Form->OnFlashEnd, MakeHook<&TOrvane2::ApplyFieldMagic>(Engine));
  EXPECT_EQ(Character(0).MP, 6);
  EXPECT_EQ(Character(1).HP, 5);
  EXPECT_EQ(MessageText(), Cast0("ALTO"));
  Frames(12);
  EXPECT_FALSE(Form->OnFlashEnd.Assigned());
  EXPECT_EQ(Character(1).HP, 5 + 11);
}

TEST_F(FieldMagic, AWholePartySpellRevivesTheDeadAndHealsTheLivingEvenWhenWhole) {
  Engine->Magics[Group].Effect = {0xA1, 0x80, 0};  // HP, poison, immobile; revive
  // Both ailments that 0xA1 cures: 0x20 and 0x01. The remaining bit, 0x80, is the HP recovery.
  Character(1).Status = 0x21;
  OpenSpells();
  Cast(1);
  const std::string next = "\\.\\.\\<\\.";
  // Reports follow party order, and within a member HP comes before the cures. ALTO gets an HP
  // line although he is already at 40 of 40.
  EXPECT_EQ(MessageText(), Cast0("ALTO") + Healed("ALTO") + next + Healed("MIRA") + next + "\\>MIRA" +
                               Engine->Terms[29] + next + "\\>MIRA" + Engine->Terms[49] + next + "\\>KAI" +
                               Engine->Terms[53] + "\\!");
  EXPECT_EQ(Character(0).HP, 40);
  EXPECT_EQ(Character(1).HP, 5 + 11);
  EXPECT_EQ(Character(1).Status, 0);
  // Revived with the amount and no second HP line.
  EXPECT_EQ(Character(2).HP, 11);
  EXPECT_EQ(Character(2).Status, 0);
  EXPECT_EQ(Character(0).MP, 6);
}

// A spell's MessageKind picks the text shown when it changes nothing; kinds 2 and 3 put the
// target's name in front, and kind 4 adds no text at all.
TEST_F(FieldMagic, TheMessageKindSaysWhatNoEffectLooksLike) {
  struct Case {
    uint8_t kind;
    std::string report;
  };
  const Case cases[] = {
      {0, "\\>" + Engine->Terms[63]},
      {1, "\\>" + Engine->Terms[64]},
      {2, "\\>MIRA" + Engine->Terms[65]},
      {3, "\\>MIRA" + Engine->Terms[58]},
      {4, "\\>"},
  };
  Engine->Magics[Heal].Effect = {0x20, 0, 0};  // a cure MIRA does not need
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.kind});
    Engine->Magics[Heal].MessageKind = c.kind;
    // Refilled in each round: five casts at 3 MP would need 15, and the fourth would be refused
    // with 1 MP left.
    Character(0).MP = 10;
    OpenSpells();
    Cast(0);
    Choose(1);
    EXPECT_EQ(MessageText(), Cast0("ALTO") + c.report + "\\!");
    ReadMessage();
    Engine->CloseMainMenu();
  }
  // With a result for one member and none for another, only the other gets the text.
  Engine->Magics[Group].Effect = {0x40, 0, 0};
  Engine->Magics[Group].MessageKind = 2;
  Character(0).MP = 10;
  OpenSpells();
  Cast(1);
  EXPECT_EQ(MessageText(), Cast0("ALTO") + "\\>ALTO" + SJ(u8"のＭＰが回復した！") + "\\.\\.\\<\\.\\>MIRA" +
                               SJ(u8"のＭＰが回復した！") + "\\.\\.\\<\\.\\>KAI" + Engine->Terms[65] + "\\!");
}

// Recomputes the amount independently from the seed and compares it with ComputeMagicPower, then
// checks the spread over many draws. Caster 255 stands for no caster, as with an item, and leaves
// the power bare.
TEST_F(FieldMagic, TheAmountIsThePowerWithTheCastersPartSpreadByTheVariance) {
  TCharacterData& k = Character(0);
  k.Attack = 25;
  k.Magic = -7;
  TMagicData& s = Engine->Magics[Heal];
  s.Power = 100;
  s.Factor1 = 4;
  s.Factor2 = 3;
  struct Case {
    uint8_t variance;
    int caster;
    uint32_t seed;
  };
  const Case cases[] = {{0, 0, 1}, {0, 255, 2}, {5, 0, 77}, {20, 0, 12345}, {20, 255, 999}, {30, 0, 4242}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    s.Variance = c.variance;
    RandSeed = c.seed;
    // Attack 25 x 4 / 10 = 10; magic -7 x 3 / 10 = -2 (toward zero).
    const double p = c.caster == 255 ? 100 : 108;
    // One step of the random generator, wrapping at 32 bits on purpose; dividing by 2^32 then
    // gives r from 0 up to but not including 1.
    const uint32_t next = c.seed * 134775813u + 1u;
    const double r = next / 4294967296.0;
    // The factor runs from 20 - variance to 20 + variance twentieths, so variance 5 gives 75 to
    // 125 percent. Above 20 it can go below zero: seed 4242 with variance 30 makes r about 0.1137,
    // the product -343.2, and the amount -343 / 20 = -17. Both the truncation and the division go
    // toward zero.
    const auto expected = static_cast<int32_t>(
        static_cast<int64_t>(std::trunc((r * c.variance * 2 + 20 - c.variance) * p)) / 20);
    EXPECT_EQ(Engine->ComputeMagicPower(c.caster, Heal), expected);
    if (c.variance == 0) {
      EXPECT_EQ(expected, p);
    }
  }
  // Variance 20 stays between nothing and twice the power.
  s.Variance = 20;
  int low = 1000, high = -1;
  // The draws continue from the last seed set above, so the same 200 amounts come up in each run
  // and the limits below cannot fail by chance.
  for (int i = 0; i < 200; ++i) {
    const int a = Engine->ComputeMagicPower(255, Heal);
    low = std::min(low, a);
    high = std::max(high, a);
  }
  EXPECT_GE(low, 0);
  EXPECT_LE(high, 200);
  EXPECT_LT(low, 20);
  EXPECT_GT(high, 180);
}

TEST_F(FieldMagic, SpellsThatCannotBeCastNowAreRefusedSilently) {
  struct Case {
    const char* what;
    int index;
    std::function<void(TPlayerData&)> set;
  };
  const Case cases[] = {
      {"not a field spell", 5, [](TPlayerData&) {}},
      {"no teleport point", 2, [](TPlayerData& p) { p.TeleportCount = 0; }},
      {"teleport forbidden", 2, [](TPlayerData& p) { p.TeleportForbidden = 1; }},
      {"teleport from the ship", 2, [](TPlayerData& p) { p.Riding = 1; }},
      {"no return point", 3, [](TPlayerData& p) { p.ReturnPoint.Map = -1; }},
      {"return forbidden", 3, [](TPlayerData& p) { p.ReturnForbidden = 1; }},
      {"return from the airship", 3, [](TPlayerData& p) { p.Riding = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlayerData& p = Engine->Player;
    // A state in which both warps are allowed, so that a refusal can come only from the one thing
    // the case changes.
    p.TeleportCount = 1;
    p.TeleportPoints[0] = TTelepoPos{walk::TestMap, 1, 1, ""};
    p.ReturnPoint = TTelepoPos{walk::TestMap, 1, 1, ""};
    p.TeleportForbidden = p.ReturnForbidden = 0;
    OpenSpells();
    // Changed after the list is open: the conditions are tested when the spell is confirmed.
    c.set(p);
    Cast(c.index);
    EXPECT_EQ(Engine->MessageWindow, nullptr);
    EXPECT_EQ(Engine->TargetWindow, nullptr);
    EXPECT_TRUE(Holds(Engine->ListWindow));
    // Never refilled between cases, so a cost taken by any refusal would show here.
    EXPECT_EQ(Character(0).MP, 10);
    // The lines at the top of the loop restore the other fields but not this one, and the next
    // round opens the menu from the map.
    p.Riding = 0;
    Engine->CloseMainMenu();
  }
}

TEST_F(FieldMagic, ASwitchSpellTurnsItsSwitchOnAndClosesTheMenu) {
  // 40 is an ordinary switch; 1000 lies one past the last index checked below, where no switch may
  // turn on. The spell still shows its message and costs its 1 MP both times, hence 8 at the end.
  for (int number : {40, 1000}) {
    SCOPED_TRACE(number);
    Engine->Switches.fill(0);
    Engine->Magics[Bell].SwitchNumber = static_cast<uint16_t>(number);
    OpenSpells();
    Cast(4);
    EXPECT_EQ(MessageText(), Cast0("ALTO") + "\\!");
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(Engine->Switches[n], n == number ? 1 : 0) << n;
    ReadMessage();
    // Reading the message closes the whole menu here, so the loop needs no CloseMainMenu before
    // the next round.
    EXPECT_FALSE(Engine->MenuOpen);
    EXPECT_EQ(Engine->MainMenuWindow, nullptr);
    Ticks(1);
    EXPECT_TRUE(InputOn());
  }
  EXPECT_EQ(Character(0).MP, 8);
}

TEST_F(FieldMagic, AnItemCastsItsSpellWithoutFlashSoundOrCasterAndReopensTheItemList) {
  TMagicData& heal = Engine->Magics[Heal];
  heal.Flash = 1;
  heal.Sound = 5;
  // The last value is the spell the item casts. WAND carries a spell that works in the field, ROD
  // one that does not.
  Usable(1, {"WAND", 8, 0, 0, 0, 1, Heal});
  Usable(2, {"ROD", 8, 0, 0, 0, 0, Odd});
  // Pairs of item and count: ROD is at list position 0 and WAND, with two pieces, at position 1.
  Carry({{2, 1}, {1, 2}});
  OpenItems();
  ChooseAction(1, 0);
  ASSERT_NE(Engine->TargetWindow, nullptr);
  // The item list is 384 pixels wide, so the target list again ends at its right edge: 152 + 384 -
  // 88.
  ExpectAt(Engine->TargetWindow, 152 + 384 - 88, 24, 11, 12);
  Sounds.clear();
  Choose(1);
  EXPECT_FALSE(Form->OnFlashEnd.Assigned());
  // 15 is what the spell's own sound would appear as.
  EXPECT_EQ(std::count(Sounds.begin(), Sounds.end(), 15), 0);
  EXPECT_EQ(Character(1).HP, 5 + 10);  // no caster part
  EXPECT_EQ(Character(0).MP, 10);
  EXPECT_EQ(MessageText(), "\\>WAND" + SJ(u8"を使った！") + "\r" + Healed("MIRA") + "\\!");
  EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}}));
  ReadMessage();
  EXPECT_EQ(Engine->SubWindow, nullptr);
  ASSERT_NE(Engine->ListWindow, nullptr);
  // One WAND is left, so the cursor returns to it.
  EXPECT_EQ(Engine->ListWindow->Index, 1);
  EXPECT_TRUE(Holds(Engine->ListWindow));

  // A spell that cannot be cast leaves the item and the action list as they were; cancelling the
  // target list also goes back to the actions.
  ChooseAction(0, 0);
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SubWindow));
  Press(Cancel);
  ChooseAction(1, 0);
  Press(Cancel);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SubWindow));
  EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}}));
}

// A spell for one member needs somebody to choose, so the item is refused before any list opens. A
// spell for all needs no choice: the item is used and its message ends in the no-effect text.
TEST_F(FieldMagic, WithAnEmptyPartyASpellItemForOneIsRefusedAndOneForAllFindsNobody) {
  Usable(1, {"WAND", 8, 0, 0, 0, 1, Heal});
  Usable(2, {"HORN", 8, 0, 0, 0, 1, Group});
  Carry({{1, 1}, {2, 1}});
  SetParty({});
  OpenItems();
  ChooseAction(0, 0);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SubWindow));
  Press(Cancel);
  ChooseAction(1, 0);
  EXPECT_EQ(MessageText(), "\\>HORN" + SJ(u8"を使った！") + "\r\\>" + Engine->Terms[63] + "\\!");
}

// Adds a second map and six teleport points to the spell book. Only point 1 leads to the map
// written here, 901; the others serve to fill the list.
class MagicWarp : public FieldMagic {
 protected:
  void SetUp() override {
    FieldMagic::SetUp();
    Writer().Write("dat_map\\map901.dat", Plain(8).Build());
    TPlayerData& p = Engine->Player;
    for (int i = 0; i < 6; ++i) {
      p.TeleportPoints[static_cast<size_t>(i)] = TTelepoPos{static_cast<int16_t>(910 + i), 0, 0, ""};
      Engine->MapNames[static_cast<size_t>(910 + i)] = "TOWN" + std::to_string(i);
    }
    // Replaces the TOWN1 entry from the loop. (6, 5) lies inside the 8 by 8 map.
    p.TeleportPoints[1] = TTelepoPos{901, 6, 5, "castle.mml"};
    Engine->MapNames[901] = "CASTLE";
    p.TeleportCount = 6;
    Engine->CurrentBGM = "field.mml";
  }
  // The message read, the fade out run and the new place fading in.
  void ReadAndFadeOut() {
    ReadMessage();
    EXPECT_EQ(Form->OnFadeEnd, MakeHook<&TOrvane2::WarpToTelepoPos>(Engine));
    // The hook changes when the fade out ends and the warp has run, which stops the loop in that
    // frame; the limit of 40 keeps a fade that never ends from hanging the test.
    for (int i = 0; i < 40 && Form->OnFadeEnd == MakeHook<&TOrvane2::WarpToTelepoPos>(Engine); ++i) Frame();
  }
};

TEST_F(MagicWarp, TheTeleportListNamesThePointsAndTheWarpGoesThereWithItsMusic) {
  OpenSpells();
  Cast(2);
  TSelectWindow* points = Engine->TargetWindow;
  ExpectAt(points, 152 + 128, 24 + 32, 24, 18);
  // Six points but five rows, so TOWN5 is not among the items drawn below.
  EXPECT_EQ(points->Rows, 5);
  EXPECT_TRUE(Holds(points));
  Frame();
  EXPECT_EQ(Items(points), (std::vector<std::string>{"TOWN0", "CASTLE", "TOWN2", "TOWN3", "TOWN4"}));
  Press(Cancel);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->ListWindow));

  Cast(2);
  Choose(1);
  EXPECT_FALSE(Form->OnKey.Assigned());
  EXPECT_EQ(Character(0).MP, 5);
  EXPECT_EQ(MessageText(), Cast0("ALTO") + "\\!");
  // Turned up beforehand, so that facing down afterwards must come from the warp.
  Engine->Player.Facing = 1;
  ReadAndFadeOut();
  EXPECT_EQ(Engine->MainMenuWindow, nullptr);
  EXPECT_EQ(Engine->ListWindow, nullptr);
  EXPECT_TRUE(Engine->MenuOpen);  // still during the fade in
  EXPECT_EQ(Engine->Player.Map, 901);
  EXPECT_EQ(X(), 6);
  EXPECT_EQ(Y(), 5);
  EXPECT_EQ(Engine->Player.Facing, 3);
  EXPECT_EQ(Engine->Player.FrameRow / 2, 2);
  EXPECT_EQ(Engine->CurrentBGM, "castle.mml");
  EXPECT_EQ(Engine->PreviousBGM, "field.mml");
  ASSERT_FALSE(Music.empty());
  EXPECT_EQ(Music.back(), "\\dat_bgm\\castle.mml");
  // The fade in has a hook of its own. Input stays off until WarpDone has cleared MenuOpen and one
  // more tick has passed.
  EXPECT_EQ(Form->OnFadeEnd, MakeHook<&TOrvane2::WarpDone>(Engine));
  Ticks(1);
  EXPECT_FALSE(InputOn());
  Frames(20);
  EXPECT_FALSE(Engine->MenuOpen);
  Ticks(1);
  EXPECT_TRUE(InputOn());
}

TEST_F(MagicWarp, ReturningOnTheSameMapOnlyMovesThePlayer) {
  Engine->Player.ReturnPoint = TTelepoPos{walk::TestMap, 4, 1, "home.mml"};
  // Reading the map again would fail now: a warp on the same map must not.
  std::filesystem::remove(std::filesystem::path(Folder.Path()) / "dat_map" / "map900.dat");
  OpenSpells();
  Cast(3);
  EXPECT_EQ(MessageText(), Cast0("ALTO") + "\\!");
  ReadAndFadeOut();
  EXPECT_EQ(Engine->Player.Map, walk::TestMap);
  EXPECT_EQ(X(), 4);
  EXPECT_EQ(Y(), 1);
  EXPECT_EQ(Engine->Player.Facing, 3);
  EXPECT_EQ(Music.back(), "\\dat_bgm\\home.mml");
  EXPECT_EQ(Engine->CurrentBGM, "home.mml");
}

TEST_F(MagicWarp, ATeleportItemUsesItsPieceAndWarps) {
  Usable(1, {"WING", 8, 0, 0, 0, 1, Warp});
  Carry({{1, 1}});
  OpenItems();
  ChooseAction(0, 0);
  TSelectWindow* points = Engine->TargetWindow;
  ExpectAt(points, 152 + 128, 24 + 32, 24, 18);
  Press(Cancel);
  EXPECT_TRUE(Holds(Engine->SubWindow));
  // The cancel went back to the action list, so the action is picked again before the second point
  // is chosen.
  Choose(0);
  Choose(1);
  EXPECT_EQ(Engine->InventoryCount, 0);
  // The item's line is followed directly by the end of the message, without a caster's line, and
  // the caster's MP stays at 10.
  EXPECT_EQ(MessageText(), "\\>WING" + SJ(u8"を使った！") + "\r\\!");
  ReadAndFadeOut();
  EXPECT_EQ(Engine->Player.Map, 901);
  EXPECT_EQ(Character(0).MP, 10);
}

// A teleport point from a damaged save: a map that is not there, or a place outside its map.
class DamagedWarp : public MagicWarp, public ::testing::WithParamInterface<TTelepoPos> {};

// The bad point is listed and chosen like any other; the fault appears only when the fade out ends
// and the warp tries to go there. One message box is expected, not a series.
TEST_P(DamagedWarp, EndsInTheGameDataMessage) {
  Engine->Player.TeleportPoints[1] = GetParam();
  OpenSpells();
  Cast(2);
  Choose(1);
  ReadMessage();
  Frames(20);
  ASSERT_EQ(App.Messages.size(), 1u);
  EXPECT_EQ(App.Messages[0], SJ(u8"ゲームデータが異常です"));
}

// No map 950 is written, column 8 is the first one beyond map 901, whose columns run from 0 to 7,
// and -1 is no map number at all.
INSTANTIATE_TEST_SUITE_P(Points, DamagedWarp,
                         ::testing::Values(TTelepoPos{950, 1, 1, ""}, TTelepoPos{901, 8, 2, ""},
                                           TTelepoPos{-1, 0, 0, ""}));

}  // namespace
