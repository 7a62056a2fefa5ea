// The status and equipment screen: its texts, the slot list, the candidates best first with the
// change each makes to the stats, and putting items on and taking them off.
#include "gen2/MenuFixture.h"
#include "platform/Encoding.h"

namespace {

using namespace menutest;
using walk::Confirm;
using walk::Down;

// Drives the equipment screen through key presses and checks the drawn text cells, the window
// places and the engine's character and inventory data. The fixture gives the first member known
// stats, empty slots and six carried items, then leaves the slot list open with the focus, so a
// test starts one Confirm away from the weapon candidates. Tests that read the detail window need
// a frame drawn after a change, which the candidate and difference helpers do themselves. Opening
// a slot creates the candidate list, and choosing or cancelling closes it and returns the focus to
// the slots.
constexpr uint8_t Sword = 10, Axe = 11, Club = 12, Cursed = 13, Armour = 14, OthersSword = 15;

class StatusScreen : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    SetParty({{"ALTO", 25, 30, 4, 9, 3, 0}, {"MIRA", 9, 9, 9, 9, 5, 0}});
    TCharacterData& alto = Engine->Player.Characters[0];
    alto.Attack = 10;
    alto.Defense = 8;
    alto.Magic = 5;
    alto.Agility = 7;
    alto.Exp = 40;
    alto.ExpCurve = {6, 8, 0};
    // 255 marks an empty slot, so the total stats start out equal to the member's own stats.
    alto.Equipment.fill(255);
    Item(Sword, "SWORD", 1, 0x0001, {12, 0, 0, 0});
    Item(Axe, "AXE", 1, 0x0003, {5, 5, 0, 0});
    Item(Club, "CLUB", 1, 0x0001, {10, 0, 0, 0});
    Item(Cursed, "CURSED", 1, 0x0001, {-3, 0, 0, 0});
    Item(Armour, "ARMOUR", 2, 0x0001, {0, 6, 0, 0});
    Item(OthersSword, "HERS", 1, 0x0002, {20, 0, 0, 0});
    Engine->InventoryCount = 0;
    // The order matters: AXE comes before CLUB to settle their tie, and SWORD comes last although
    // it is the best, so a list left in inventory order would fail.
    for (uint8_t i : {Axe, Cursed, Club, OthersSword, Armour, Sword}) Engine->AddItem(i);
    OpenMenu();
    Choose(2);       // equipment
    Press(Confirm);  // ALTO
    ASSERT_NE(Engine->DetailWindow, nullptr);
    Frame();
  }
  void Item(uint8_t n, const std::string& name, uint8_t kind, uint16_t mask, std::array<int16_t, 4> bonus) {
    TItemData& d = Engine->Items[n];
    // Clearing the record first keeps values of an item already stored under this number from
    // reaching the kind, mask or bonus checks.
    d = TItemData{};
    d.Name = name;
    d.Kind = kind;
    d.EquipMask = mask;
    d.AttackBonus = bonus[0];
    d.DefenseBonus = bonus[1];
    d.MagicBonus = bonus[2];
    d.AgilityBonus = bonus[3];
  }
  std::string Status(int cx, int cy) { return Text(Engine->DetailWindow, cx, cy); }
  // Gives the count of the first entry holding the item, or 0 when no entry holds it, so an item
  // that has left the inventory reads as 0.
  int Carried(uint8_t item) const {
    for (int i = 0; i < Engine->InventoryCount; ++i)
      if (Engine->Inventory[i].first == item) return Engine->Inventory[i].second;
    return 0;
  }
  // Needs an open candidate list, since ListWindow is null while only the slots are shown.
  std::vector<std::string> Candidates() {
    Frame();
    std::vector<std::string> names;
    for (int i = 0; i < Engine->ListWindow->Count; ++i) names.push_back(Engine->ListWindow->Items[i]);
    return names;
  }
  // The four "+ n" or "- n" texts, attack to agility.
  std::vector<std::string> Diffs() {
    Frame();
    std::vector<std::string> d;
    // Reads rows 12, 14, 16 and 18. Column 18 is where the bracketed own stat starts when no
    // candidate is shown: ":  10 ( 10)" begins in column 12 and its bracket is the seventh
    // character.
    for (int s = 0; s < 4; ++s) d.push_back(Status(18, 2 * s + 12));
    return d;
  }
};

TEST_F(StatusScreen, ShowsTheMemberWithTheSlotListBesideItAndTheStatusWindowHidden) {
  ExpectAt(Engine->DetailWindow, 104, 24, 25, 27);
  EXPECT_FALSE(Engine->PartyStatusWindow->Visible);
  EXPECT_EQ(Status(2, 2), "ALTO");
  EXPECT_EQ(Status(2, 5), SJ(u8"レベル    :    3"));
  // Two full-width characters take four bytes in Shift-JIS, so this compares the label alone; the
  // numbers are read separately from column 12.
  EXPECT_EQ(Status(2, 7).substr(0, 4), SJ(u8"ＨＰ"));
  EXPECT_EQ(Status(12, 7), ":   25/  30");
  EXPECT_EQ(Status(2, 9).substr(0, 4), SJ(u8"ＭＰ"));
  EXPECT_EQ(Status(12, 9), ":    4/   9");
  const std::string stats[4] = {SJ(u8"攻撃力"), SJ(u8"防御力"), SJ(u8"魔力"), SJ(u8"素早さ")};
  const std::string values[4] = {":  10 ( 10)", ":   8 (  8)", ":   5 (  5)", ":   7 (  7)"};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(Status(2, 2 * s + 12).substr(0, stats[s].size()), stats[s]);
    EXPECT_EQ(Status(12, 2 * s + 12), values[s]);
  }
  EXPECT_EQ(Status(2, 21), SJ(u8"経験値           40"));
  const int next = Engine->GetLevelExp(0, 4) - 40;
  // Without points left to earn the line would show a dash, and the padded number expected below
  // would not apply.
  ASSERT_GT(next, 0);
  // The number is right-aligned in seven characters, so 120 would follow four spaces. More than
  // seven digits would make the unsigned subtraction wrap.
  EXPECT_EQ(Status(2, 23),
            SJ(u8"次レベルまで") + std::string(7 - std::to_string(next).size(), ' ') + std::to_string(next));

  TSelectWindow* slots = Engine->SubWindow;
  ExpectAt(slots, 312, 24, 33, 18);
  EXPECT_TRUE(Holds(slots));
  EXPECT_EQ(Items(slots), (std::vector<std::string>{SJ(u8"武器    :"), SJ(u8"鎧      :"), SJ(u8"盾      :"),
                                                    SJ(u8"兜      :"), SJ(u8"装飾品  :")}));
}

TEST_F(StatusScreen, TheNextLevelLineShowsADashWhenNothingOrTooMuchIsLeft) {
  TCharacterData& alto = Engine->Player.Characters[0];
  struct Case {
    const char* what;
    int level;
    int32_t exp;
    bool dash;
  };
  // The points left are 0, -5 and 1 in the first three cases, so the dash must give way to a
  // number exactly at 1. Level 99 gives a dash even with no experience at all.
  const Case cases[] = {
      {"reached", 3, Engine->GetLevelExp(0, 4), true},
      {"passed", 3, Engine->GetLevelExp(0, 4) + 5, true},
      {"one point", 3, Engine->GetLevelExp(0, 4) - 1, false},
      {"beyond the last level", 99, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alto.Level = static_cast<uint8_t>(c.level);
    alto.Exp = c.exp;
    // The text is built from the character when the window is shown, so it is shown anew after
    // level and experience change.
    Engine->ShowStatusWindow();
    Frame();
    const std::string line = Status(2, 23);
    // Five spaces and the two-byte dash fill the same seven bytes as six spaces and the digit 1.
    EXPECT_EQ(line == SJ(u8"次レベルまで     －"), c.dash) << line;
    if (!c.dash) {
      EXPECT_EQ(line, SJ(u8"次レベルまで      1"));
    }
  }
}

TEST_F(StatusScreen, SlotNamesAreCutOrPaddedToEightBytesWithoutSplittingACharacter) {
  Engine->Terms[6] = "ABCDEFGHIJ";
  // Five two-byte characters make ten bytes, and the first four fit the eight bytes exactly.
  Engine->Terms[7] = SJ(u8"あいうえお");
  // One single-byte and four two-byte characters make nine bytes. A cut at eight would halve the
  // last one, so seven bytes remain and a space fills the eighth.
  Engine->Terms[8] = SJ(u8"Aあいうえ");
  Engine->Player.Characters[0].Equipment[0] = Club;
  Engine->ShowStatusWindow();
  const std::vector<std::string> items = Engine->SubWindow->Items;
  EXPECT_EQ(items[0], "ABCDEFGH: CLUB");
  EXPECT_EQ(items[1], SJ(u8"あいうえ: "));
  EXPECT_EQ(items[2], SJ(u8"Aあいう : "));
  EXPECT_TRUE(Holds(Engine->SubWindow));
}

TEST_F(StatusScreen, CandidatesComeBestFirstWithEqualSumsInInventoryOrderAndNoneLast) {
  Press(Confirm);  // the weapon slot
  EXPECT_TRUE(Engine->SubWindow->Disabled);
  ExpectAt(Engine->ListWindow, 312 + 64, 24 + 32, 23, 18);
  EXPECT_TRUE(Holds(Engine->ListWindow));
  // The bonus sums are 12, 10, 10 and -3. ARMOUR is of another kind and HERS has a mask without
  // this member's bit, so both stay out.
  EXPECT_EQ(Candidates(), (std::vector<std::string>{"SWORD", "AXE", "CLUB", "CURSED", SJ(u8"（なし）")}));
  EXPECT_EQ(Diffs(), (std::vector<std::string>{"+ 12", "+  0", "+  0", "+  0"}));
  Press(Down);
  EXPECT_EQ(Diffs(), (std::vector<std::string>{"+  5", "+  5", "+  0", "+  0"}));
  // Cancel brings the bracketed own stats back.
  Press(Cancel);
  EXPECT_EQ(Engine->ListWindow, nullptr);
  Frame();
  EXPECT_EQ(Status(12, 12), ":  10 ( 10)");
  EXPECT_TRUE(Holds(Engine->SubWindow));
  // A sixth entry makes the list scroll: a cell wider, with its arrows.
  Item(20, "KNIFE", 1, 0x0001, {1, 0, 0, 0});
  Engine->AddItem(20);
  Press(Confirm);
  ExpectAt(Engine->ListWindow, 376, 56, 24, 18);
  EXPECT_EQ(Candidates(),
            (std::vector<std::string>{"SWORD", "AXE", "CLUB", "KNIFE", "CURSED", SJ(u8"（なし）")}));
  Press(Cancel);
  // A slot with nothing to wear lists only "none", below the slot it belongs to.
  Engine->SubWindow->SetIndex(2);
  Press(Confirm);
  // The list moves down 24 pixels a slot: index 2 gives 24 + 48 + 32 = 104, against 56 for the
  // weapon slot.
  ExpectAt(Engine->ListWindow, 376, 24 + 24 * 2 + 32, 23, 18);
  EXPECT_EQ(Candidates(), std::vector<std::string>{SJ(u8"（なし）")});
  // Choosing "none" for a slot that is already empty is accepted: the list closes and the slot
  // stays at 255.
  Press(Confirm);
  EXPECT_TRUE(Holds(Engine->SubWindow));
  EXPECT_EQ(Engine->Player.Characters[0].Equipment[2], 255);
}

TEST_F(StatusScreen, PuttingOnAndTakingOffGoesThroughTheInventory) {
  Press(Confirm);
  Press(Confirm);  // SWORD
  const TCharacterData& alto = Engine->Player.Characters[0];
  EXPECT_EQ(alto.Equipment[0], Sword);
  EXPECT_EQ(Carried(Sword), 0);
  EXPECT_EQ(Engine->ListWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SubWindow));
  Frame();
  // The first number is the total with equipment, 10 + 12, while the bracket keeps the member's
  // own attack.
  EXPECT_EQ(Status(12, 12), ":  22 ( 10)");
  EXPECT_EQ(Items(Engine->SubWindow)[0], SJ(u8"武器    : SWORD"));

  // Changing to the club gives the sword back; "none" shows what taking the club off would cost.
  Press(Confirm);
  // SWORD is missing because the worn piece has left the inventory, which moves CLUB up to index
  // 1.
  EXPECT_EQ(Candidates(), (std::vector<std::string>{"AXE", "CLUB", "CURSED", SJ(u8"（なし）")}));
  Engine->ListWindow->SetIndex(1);
  Press(Confirm);
  EXPECT_EQ(alto.Equipment[0], Club);
  EXPECT_EQ(Carried(Sword), 1);
  EXPECT_EQ(Carried(Club), 0);
  Press(Confirm);
  Engine->ListWindow->SetIndex(Engine->ListWindow->Count - 1);
  // Differences are measured against what is worn now: going from the club's 10 to nothing costs
  // 10.
  EXPECT_EQ(Diffs(), (std::vector<std::string>{"- 10", "+  0", "+  0", "+  0"}));
  Press(Confirm);
  EXPECT_EQ(alto.Equipment[0], 255);
  EXPECT_EQ(Carried(Club), 1);
  Frame();
  EXPECT_EQ(Status(12, 12), ":  10 ( 10)");
}

TEST_F(StatusScreen, CancelGoesBackToTheMemberListWithThePartyStatusShownAgain) {
  // The engine clears its own pointer on closing, so the address is kept to check that this window
  // has left the list.
  TWindow* detail = Engine->DetailWindow;
  CancelWithSound();
  EXPECT_FALSE(Listed(detail));
  EXPECT_EQ(Engine->DetailWindow, nullptr);
  EXPECT_TRUE(Engine->PartyStatusWindow->Visible);
  ASSERT_NE(Engine->SubWindow, nullptr);
  // SubWindow held the slot list before and now holds the member list; its selection hook tells
  // the two apart.
  EXPECT_EQ(Engine->SubWindow->OnSelect, MakeHook<&TOrvane2::PartyMemberChosen>(Engine));
  EXPECT_TRUE(Holds(Engine->SubWindow));
  // The other member's screen, and out to the field.
  Press(Down);
  Press(Confirm);
  Frame();
  EXPECT_EQ(Status(2, 2), "MIRA");
  // Closing the whole menu from inside a member's screen must also drop the detail window, without
  // cancelling back step by step first.
  Engine->CloseMainMenu();
  EXPECT_EQ(Engine->DetailWindow, nullptr);
  EXPECT_FALSE(Listed(detail));
}

}  // namespace
