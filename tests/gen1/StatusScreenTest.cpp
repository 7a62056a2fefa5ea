// The first-generation status and equipment screen: the status lines, the slot list, the
// candidates with the change of the slot's stat, equipping and taking off, and the steps back.
#include "O1ScreensFixture.h"
#include "gen1/LevelTable.h"
#include "platform/Encoding.h"

namespace {

constexpr uint8_t Sword = 1, Blade = 2, Stick = 3, Mail = 4, Ring = 5, Hers = 6, NoItem = 128;

class O1StatusScreen : public O1ScreensFixture {
 protected:
  void SetUp() override {
    O1ScreensFixture::SetUp();
    ThreeCharacters(2);
    Game.Items.Item(Blade, "BLADE", 50, 1, 12, 0x01)
        .Item(Stick, "STICK", 5, 1, 5, 0x01)
        .Item(Mail, "MAIL", 40, 2, 6, 0x01)
        .Item(Ring, "RING", 40, 5, 3, 0x01)
        .Item(Hers, "HERS", 40, 1, 20, 0x02);
  }
  // ALTO at level 3 with the sword on and the rest carried; the status screen open on it.
  void OpenAlto(std::vector<uint8_t> carried = {Blade, Hers, Mail, Stick, Ring}) {
    StartMenuField();
    TOrvane1* e = Engine();
    SetMember(0, 3, 25, 38, 4, 6);
    TO1MemberState& m = e->Members[0];
    m.Equipment[0] = Sword;
    m.Attack = 9 + 5;
    m.Defence = 9;
    m.BaseDefence = 9;
    m.Agility = 6;
    m.Luck = 3;
    m.Exp = 40;
    for (uint8_t i : carried) e->AddItem(i);
    OpenMenu();
    Choose(2);
    Press(vk::Return);  // ALTO
    ASSERT_NE(StatusWindow(), nullptr);
  }
  std::string Line(int row) { return WindowText(StatusWindow(), 2, row); }
  // The four cells where the change of a stat stands, for the status row of the stat.
  std::string Change(int row) { return Cells(StatusWindow(), 17, row, 4); }
  int Carried(uint8_t item) {
    for (int i = 0; i < Engine()->InventoryCount; ++i)
      if (Engine()->Inventory[static_cast<size_t>(i)].first == item)
        return Engine()->Inventory[static_cast<size_t>(i)].second;
    return 0;
  }
};

TEST_F(O1StatusScreen, ShowsTheMembersLinesBesideTheMenuAndTheSlotsBesideThem) {
  OpenAlto();
  ExpectAt(StatusWindow(), BesideMenuX, MenuY, 24, 27);
  EXPECT_FALSE(PartyWindow()->Visible);
  EXPECT_EQ(MemberList(), nullptr);
  EXPECT_EQ(Line(2), "ALTO");
  EXPECT_EQ(Line(5), SJ(u8"レベル  ：   3"));
  EXPECT_EQ(Line(7), SJ(u8"ＨＰ    ：  25/  38"));
  EXPECT_EQ(Line(9), SJ(u8"ＭＰ    ：   4/   6"));
  // Attack and agility beside level x growth, defence beside its base.
  EXPECT_EQ(Line(12), SJ(u8"攻撃力  ：  14 (  9)"));
  EXPECT_EQ(Line(14), SJ(u8"防御力  ：   9 (  9)"));
  EXPECT_EQ(Line(16), SJ(u8"素早さ  ：   6 (  6)"));
  EXPECT_EQ(Line(18), SJ(u8"運      ：   3"));
  EXPECT_EQ(Line(21), SJ(u8"経験値            40"));
  const std::string next = std::to_string(LevelTable()[3] - 40);
  EXPECT_EQ(Line(23), SJ(u8"次レベルまで") + std::string(8 - next.size(), ' ') + next);

  TSelectWindow* slots = SlotList();
  ExpectAt(slots, BesideMenuX + 24 * 8 + 8, MenuY, 27, 18);
  EXPECT_TRUE(Holds(slots));
  EXPECT_EQ(Items(slots), (std::vector<std::string>{SJ(u8"武器：SWORD"), SJ(u8"鎧　："), SJ(u8"盾　："),
                                                    SJ(u8"兜　："), SJ(u8"指輪：")}));
}

TEST_F(O1StatusScreen, AtLevel99TheNextLevelIsADash) {
  StartMenuField();
  SetMember(0, 99, 25, 38, 4, 6);
  Engine()->Members[0].Exp = 9999999;
  OpenMenu();
  Choose(2);
  Press(vk::Return);
  EXPECT_EQ(Line(5), SJ(u8"レベル  ：  99"));
  EXPECT_EQ(Line(23), SJ(u8"次レベルまで") + "       -");
}

TEST_F(O1StatusScreen, TheCandidatesShowTheChangeOfTheSlotsStatUnderTheCursor) {
  OpenAlto();
  TWindow* status = StatusWindow();
  Press(vk::Return);  // the weapon
  TSelectWindow* list = Candidates();
  ASSERT_NE(list, nullptr);
  // ALTO's weapons in inventory order, HERS not (another's), then none.
  EXPECT_EQ(AllItems(list), (std::vector<std::string>{"BLADE", "STICK", SJ(u8"（なし）")}));
  ExpectAt(list, SlotList()->X + 32, SlotList()->Y + 32, 21, 18);
  EXPECT_TRUE(Holds(list));
  EXPECT_TRUE(SlotList()->Disabled);
  struct TCase {
    int Index;
    std::string Attack;
  };
  // Power 12 against the sword's 5, the same power, and nothing worn instead.
  for (const TCase& c : {TCase{0, "+  7"}, TCase{1, ""}, TCase{2, "-  5"}, TCase{0, "+  7"}}) {
    SCOPED_TRACE(c.Index);
    while (list->Index != c.Index) Press(vk::Down);
    EXPECT_EQ(Change(12), c.Attack);
    // The bracketed bases give way to the change while the candidates are open.
    EXPECT_EQ(Change(14), "");
    EXPECT_EQ(Cells(status, 2, 12, 15), SJ(u8"攻撃力  ：  14"));
  }
  Log.clear();
  Press(vk::Escape);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
  EXPECT_EQ(Candidates(), nullptr);
  EXPECT_FALSE(Listed(list));
  EXPECT_TRUE(Holds(SlotList()));
  EXPECT_EQ(Line(12), SJ(u8"攻撃力  ：  14 (  9)"));
  EXPECT_EQ(Line(14), SJ(u8"防御力  ：   9 (  9)"));
}

TEST_F(O1StatusScreen, EachSlotShowsItsChangeOnItsStatsRow) {
  struct TCase {
    int Slot, Row;
    std::string Change;
  };
  const TCase cases[] = {{1, 14, "+  6"}, {4, 16, "+  3"}, {2, 14, ""}};
  OpenAlto();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Slot);
    while (SlotList()->Index != c.Slot) Press(vk::Down);
    Press(vk::Return);
    ASSERT_NE(Candidates(), nullptr);
    EXPECT_EQ(Candidates()->Y, SlotList()->Y + 32 + 24 * c.Slot);
    for (const int row : {12, 14, 16}) EXPECT_EQ(Change(row), row == c.Row ? c.Change : "") << row;
    Press(vk::Escape);
  }
}

TEST_F(O1StatusScreen, ChoosingACandidateWearsItAndRebuildsTheSlots) {
  OpenAlto();
  Press(vk::Return);  // the weapon
  Press(vk::Return);  // BLADE
  TO1MemberState& m = Engine()->Members[0];
  EXPECT_EQ(m.Equipment[0], Blade);
  EXPECT_EQ(m.Attack, 9 + 12);
  EXPECT_EQ(Carried(Blade), 0);
  EXPECT_EQ(Carried(Sword), 1);
  EXPECT_EQ(Candidates(), nullptr);
  EXPECT_EQ(Line(12), SJ(u8"攻撃力  ：  21 (  9)"));
  EXPECT_TRUE(Holds(SlotList()));
  EXPECT_EQ(Items(SlotList())[0], SJ(u8"武器：BLADE"));

  // Taking it off: the weapon goes back to the inventory.
  Choose(0);
  Choose(2);  // BLADE gone from the candidates: SWORD, STICK, none
  EXPECT_EQ(m.Equipment[0], NoItem);
  EXPECT_EQ(m.Attack, 9);
  EXPECT_EQ(Carried(Blade), 1);
  EXPECT_EQ(Items(SlotList())[0], SJ(u8"武器："));
}

TEST_F(O1StatusScreen, AMemberNoItemFitsGetsOnlyNoneWhichTakesTheItemOff) {
  OpenAlto();
  Log.clear();
  Press(vk::Escape);  // back to the member list, silently
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(StatusWindow(), nullptr);
  EXPECT_EQ(SlotList(), nullptr);
  EXPECT_TRUE(PartyWindow()->Visible);
  ASSERT_TRUE(Holds(MemberList()));
  TOrvane1* e = Engine();
  e->Members[1].Equipment[1] = Mail;  // BRAN wears the mail, which is ALTO's only
  e->Members[1].Defence = 6;
  Choose(1);  // BRAN
  Choose(1);  // armour
  EXPECT_EQ(AllItems(Candidates()), std::vector<std::string>{SJ(u8"（なし）")});
  EXPECT_EQ(Change(14), "-  6");
  const int mails = Carried(Mail);
  Press(vk::Return);
  EXPECT_EQ(e->Members[1].Equipment[1], NoItem);
  EXPECT_EQ(e->Members[1].Defence, 0);
  EXPECT_EQ(Carried(Mail), mails + 1);
  EXPECT_EQ(Items(SlotList())[1], SJ(u8"鎧　："));
}

}  // namespace
