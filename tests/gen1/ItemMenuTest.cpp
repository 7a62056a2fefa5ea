// The first-generation item menu through the keys: the inventory list beside the main menu, the
// actions of each kind of item, sorting, discarding after one or two questions, equipping on a
// member and using an item on one, each window stepping back on cancel and the cursor kept.
#include <string>
#include <utility>
#include <vector>

#include "O1MenuFixture.h"
#include "platform/Encoding.h"

namespace {

constexpr uint8_t Sword = 0, Herb = 1, Rock = 2, Antidote = 3, Ether = 4, Charm = 5, Ore = 6, Balm = 7,
                  Ring = 8, Shield = 9, Dagger = 10, Mail = 11, Helm = 12;

class O1ItemMenu : public O1MenuFixture {
 protected:
  void SetUp() override {
    O1MenuFixture::SetUp();
    Game.Player.Name(1, "ARIN").StartLevel(1, 2).Growth(1, 2, 3, 6, 4, 2).Picture(1, 0);
    Game.Player.Party({0, 1, 255, 255});
    // Item(number, name, price, kind, power, equip mask)
    Game.Items.Item(Sword, "SWORD", 100, 1, 5, 0x01).Item(Herb, "HERB", 7, 7, 30, 0);
    Game.Items.Item(Rock, "ROCK", 0, 0, 0, 0).Item(Antidote, "ANTIDOTE", 10, 9, 0, 0);
    Game.Items.Item(Ether, "ETHER", 20, 8, 5, 0).Item(Charm, "CHARM", 5, 11, 0, 0);
    Game.Items.Item(Ore, "ORE", 5, 6, 0, 0).Item(Balm, "BALM", 10, 10, 0, 0);
    Game.Items.Item(Ring, "RING", 50, 5, 3, 0x03).Item(Shield, "SHIELD", 30, 3, 2, 0x03);
    Game.Items.Item(Dagger, "DAGGER", 20, 1, 2, 0x03).Item(Mail, "MAIL", 40, 2, 4, 0x03);
    Game.Items.Item(Helm, "HELM", 0, 4, 1, 0x02);
  }
  // The field with this inventory, the menu open and its item command chosen.
  void OpenItems(std::initializer_list<std::pair<uint8_t, uint8_t>> items) {
    StartMenuField();
    Give(items);
    OpenMenu();
    Choose(0);
  }
  void Give(std::initializer_list<std::pair<uint8_t, uint8_t>> items) {
    TOrvane1* e = Engine();
    e->InventoryCount = 0;
    e->Inventory = {};
    for (const auto& entry : items) e->Inventory[e->InventoryCount++] = entry;
  }
  // Inventory entry i chosen on the list.
  void ChooseEntry(int i) {
    ASSERT_NE(List(), nullptr);
    List()->SetIndex(i);
    Press(vk::Return);
  }
  std::vector<std::pair<uint8_t, uint8_t>> Inventory() {
    TOrvane1* e = Engine();
    return {e->Inventory.begin(), e->Inventory.begin() + e->InventoryCount};
  }
  // Frames until the bottom message has typed and waits for a key.
  void UntilWaiting() {
    for (int i = 0; i < 200 && !(Message() && Message()->Waiting); ++i) Frame();
    ASSERT_TRUE(Message() && Message()->Waiting);
  }
  // The lines the bottom message window shows, blanks at their ends dropped.
  std::vector<std::string> MessageLines() {
    std::vector<std::string> lines;
    for (int row = 2; Message() && row + 4 <= Message()->Height; row += 3) {
      std::string line = WindowText(Message(), 4, row);
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  // Frames until the question of a discard is shown.
  void UntilAsked() {
    for (int i = 0; i < 200 && !Question(); ++i) Frame();
    ASSERT_NE(Question(), nullptr);
  }

  TSelectWindow* List() { return Engine()->SelectSlots[TOrvane1::ItemListSlot]; }
  TSelectWindow* Actions() { return Engine()->SelectSlots[TOrvane1::ItemActionSlot]; }
  TSelectWindow* Question() { return Engine()->SelectSlots[TOrvane1::DiscardQuestionSlot]; }
  TSelectWindow* MemberList() { return Engine()->SelectSlots[TOrvane1::ItemMemberSlot]; }
  static std::string Entry(const std::string& name, int count) {
    return name + std::string(16 - name.size(), ' ') + ":" + (count < 10 ? " " : "") + std::to_string(count);
  }
  // The party window below the list, or beside the main menu without it.
  void ExpectPartyWindowPlaced() {
    ASSERT_NE(PartyWindow(), nullptr);
    if (const TSelectWindow* list = List()) {
      EXPECT_EQ(PartyWindow()->X, list->X);
      EXPECT_EQ(PartyWindow()->Y, list->Y + list->PixelHeight + 8);
    } else {
      EXPECT_EQ(PartyWindow()->X, MainMenu()->X + MainMenu()->PixelWidth + 8);
      EXPECT_EQ(PartyWindow()->Y, MainMenu()->Y);
    }
  }
};

TEST_F(O1ItemMenu, TheListOpensBesideTheMainMenuAndCancelStepsBackToIt) {
  OpenItems({{Herb, 3}, {Sword, 1}, {Rock, 12}});
  TSelectWindow* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(MainMenu()->Disabled);
  EXPECT_TRUE(Holds(list));
  EXPECT_EQ(list->X, MainMenu()->X + MainMenu()->PixelWidth + 8);
  EXPECT_EQ(list->Y, MainMenu()->Y);
  EXPECT_EQ(list->Items, (std::vector<std::string>{Entry("HERB", 3), Entry("SWORD", 1), Entry("ROCK", 12)}));
  EXPECT_EQ(Items(list)[0], Entry("HERB", 3));
  ExpectPartyWindowPlaced();

  Press(vk::Down);
  Press(vk::Return);
  ASSERT_NE(Actions(), nullptr);
  EXPECT_TRUE(list->Disabled);
  EXPECT_EQ(Engine()->ItemCursor, 1);
  EXPECT_EQ(Engine()->MenuIndex, 1);
  EXPECT_TRUE(Holds(Actions()));

  Log.clear();
  Press(vk::Escape);  // the actions go, the list takes the keys again
  EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
  EXPECT_EQ(Actions(), nullptr);
  EXPECT_TRUE(Holds(list));
  EXPECT_EQ(list->Index, 1);

  Press(vk::Escape);  // the list goes, the main menu takes the keys again
  EXPECT_FALSE(Listed(list));
  EXPECT_EQ(List(), nullptr);
  EXPECT_TRUE(Holds(MainMenu()));
  ExpectPartyWindowPlaced();

  // Opened again, the list starts on the entry chosen last.
  Press(vk::Return);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->Index, 1);
}

TEST_F(O1ItemMenu, AnEmptyInventoryLeavesTheMainMenuActive) {
  OpenItems({});
  EXPECT_EQ(List(), nullptr);
  EXPECT_TRUE(Holds(MainMenu()));
  EXPECT_EQ(Engine()->EngineState, TOrvane1::StateMenu);
}

TEST_F(O1ItemMenu, TheActionsFollowTheKindAndStandBesideTheEntry) {
  const std::vector<std::string> equip = {SJ(u8"装備"), SJ(u8"整理"), SJ(u8"捨てる")};
  const std::vector<std::string> use = {SJ(u8"使う"), SJ(u8"整理"), SJ(u8"捨てる")};
  const std::vector<std::string> plain = {SJ(u8"整理"), SJ(u8"捨てる")};
  // Entries 0..12: kinds 1, 7, 0, 9, 8, 11, 6, 10, 5, 3, 1, 2, 4.
  OpenItems({{Sword, 1},
             {Herb, 1},
             {Rock, 1},
             {Antidote, 1},
             {Ether, 1},
             {Charm, 1},
             {Ore, 1},
             {Balm, 1},
             {Ring, 1},
             {Shield, 1},
             {Dagger, 1},
             {Mail, 1},
             {Helm, 1}});
  struct TCase {
    int Entry;
    std::vector<std::string> Rows;
    int Column;  // the entry's visible column
    int Depth;   // pixels below the list's top
  };
  const TCase cases[] = {
      {0, equip, 0, 0}, {1, use, 0, 24},   {2, plain, 0, 48}, {3, use, 0, 48},   {4, use, 0, 48},
      {5, plain, 1, 0}, {6, plain, 1, 24}, {7, use, 1, 48},   {8, equip, 1, 48}, {9, equip, 1, 48},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Entry);
    ChooseEntry(c.Entry);
    ASSERT_NE(Actions(), nullptr);
    EXPECT_EQ(Items(Actions()), c.Rows);
    const TSelectWindow* list = List();
    EXPECT_EQ(list->FirstColumn, 0);
    EXPECT_EQ(Actions()->X, list->X + list->PixelWidth / 2 - 104 * c.Column);
    EXPECT_EQ(Actions()->Y, list->Y + c.Depth);
    EXPECT_TRUE(Holds(Actions()));
    Press(vk::Escape);
    ASSERT_TRUE(Holds(List()));
  }
  // The third list column scrolls in on the right; the second one is then the left visible column.
  ChooseEntry(11);
  ASSERT_NE(Actions(), nullptr);
  EXPECT_EQ(List()->FirstColumn, 1);
  EXPECT_EQ(Engine()->ItemCursorColumn, 1);
  EXPECT_EQ(Items(Actions()), equip);
  EXPECT_EQ(Actions()->X, List()->X + List()->PixelWidth / 2 - 104);
  EXPECT_EQ(Actions()->Y, List()->Y + 24);
  Press(vk::Escape);
  ChooseEntry(5);
  EXPECT_EQ(List()->FirstColumn, 1);
  EXPECT_EQ(Actions()->X, List()->X + List()->PixelWidth / 2);
  EXPECT_EQ(Actions()->Y, List()->Y);
}

TEST_F(O1ItemMenu, SortingMovesTheEntryToTheEndAndKeepsTheCursorInPlace) {
  OpenItems({{Herb, 1}, {Sword, 2}, {Rock, 3}, {Charm, 4}, {Ore, 5}});
  Press(vk::Down);
  Press(vk::Return);
  Choose(1);  // 整理: the sword's row below 装備
  EXPECT_EQ(Inventory(), (std::vector<std::pair<uint8_t, uint8_t>>{
                             {Herb, 1}, {Rock, 3}, {Charm, 4}, {Ore, 5}, {Sword, 2}}));
  EXPECT_EQ(Actions(), nullptr);
  ASSERT_NE(List(), nullptr);
  EXPECT_TRUE(Holds(List()));
  EXPECT_EQ(List()->Index, 1);
  EXPECT_EQ(Items(List())[1], Entry("ROCK", 3));
  EXPECT_EQ(Items(List())[4], Entry("SWORD", 2));
  ExpectPartyWindowPlaced();

  // The last entry sorted stays where it is.
  ChooseEntry(4);
  Choose(1);
  EXPECT_EQ(Inventory().back(), (std::pair<uint8_t, uint8_t>{Sword, 2}));
  EXPECT_EQ(List()->Index, 4);
}

TEST_F(O1ItemMenu, DiscardingAsksOnceOrTwiceForWhatNoShopBuys) {
  OpenItems({{Sword, 1}, {Rock, 2}});
  ChooseEntry(1);
  Choose(1);  // 捨てる
  EXPECT_TRUE(Actions()->Disabled);
  ASSERT_NE(PartyWindow(), nullptr);
  EXPECT_FALSE(PartyWindow()->Visible);
  UntilAsked();
  const TMessageWindow* message = Message();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(MessageLines(), std::vector<std::string>{SJ(u8"ROCKを捨ててもいいですか？")});
  EXPECT_EQ(Items(Question()), (std::vector<std::string>{SJ(u8"はい"), SJ(u8"いいえ")}));
  EXPECT_EQ(Question()->X + Question()->PixelWidth, message->X + message->PixelWidth);
  EXPECT_EQ(Question()->Y + Question()->PixelHeight, message->Y + 8);
  EXPECT_TRUE(Holds(Question()));

  Press(vk::Return);  // yes: asked again
  UntilAsked();
  EXPECT_EQ(MessageLines(), (std::vector<std::string>{SJ(u8"ROCKを捨ててもいいですか？"),
                                                      SJ(u8"本当に捨ててもいいんですね？")}));
  Press(vk::Down);
  Press(vk::Return);  // no to the second question: kept
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(Actions(), nullptr);
  EXPECT_TRUE(PartyWindow()->Visible);
  EXPECT_TRUE(Holds(List()));
  EXPECT_EQ(Inventory(), (std::vector<std::pair<uint8_t, uint8_t>>{{Sword, 1}, {Rock, 2}}));

  // Asked anew from the first question, yes twice throws one away.
  Press(vk::Return);
  Choose(1);
  UntilAsked();
  Press(vk::Return);
  UntilAsked();
  Press(vk::Return);
  UntilWaiting();
  EXPECT_EQ(MessageLines(),
            (std::vector<std::string>{SJ(u8"ROCKを捨ててもいいですか？"),
                                      SJ(u8"本当に捨ててもいいんですね？"), SJ(u8"ROCKを捨てた！")}));
  EXPECT_EQ(Inventory(), (std::vector<std::pair<uint8_t, uint8_t>>{{Sword, 1}, {Rock, 1}}));
  Press(vk::Return);
  Frames(2);
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(Actions(), nullptr);
  ASSERT_NE(List(), nullptr);
  EXPECT_TRUE(Holds(List()));
  EXPECT_EQ(List()->Index, 1);
  EXPECT_TRUE(PartyWindow()->Visible);
  ExpectPartyWindowPlaced();

  // A priced item goes after one yes.
  ChooseEntry(0);
  Choose(2);
  UntilAsked();
  Press(vk::Return);
  UntilWaiting();
  EXPECT_EQ(MessageLines(),
            (std::vector<std::string>{SJ(u8"SWORDを捨ててもいいですか？"), SJ(u8"SWORDを捨てた！")}));
  EXPECT_EQ(Inventory(), (std::vector<std::pair<uint8_t, uint8_t>>{{Rock, 1}}));
}

TEST_F(O1ItemMenu, CancellingTheQuestionKeepsTheItem) {
  OpenItems({{Sword, 1}});
  Press(vk::Return);
  Choose(2);
  UntilAsked();
  Log.clear();
  Press(vk::Escape);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
  EXPECT_EQ(Message(), nullptr);
  EXPECT_TRUE(Holds(List()));
  EXPECT_TRUE(PartyWindow()->Visible);
  EXPECT_EQ(Inventory().size(), 1u);
}

// Discarding or using up the last entry leaves an empty inventory: the list does not come back
// and the party window returns beside the main menu.
TEST_F(O1ItemMenu, TheLastEntryGoneGivesTheMainMenuBack) {
  const bool discards[] = {true, false};
  for (const bool discard : discards) {
    SCOPED_TRACE(discard);
    Restart();
    OpenItems({{Herb, 1}});
    Press(vk::Return);
    if (discard) {
      Choose(2);
      UntilAsked();
    } else {
      Choose(0);
    }
    Press(vk::Return);  // yes, or the hero
    UntilWaiting();
    Press(vk::Return);
    Frames(2);
    EXPECT_EQ(Engine()->InventoryCount, 0);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(Actions(), nullptr);
    EXPECT_EQ(MemberList(), nullptr);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_TRUE(Holds(MainMenu()));
    EXPECT_TRUE(PartyWindow()->Visible);
    ExpectPartyWindowPlaced();
  }
}

TEST_F(O1ItemMenu, EquippingShowsWhatChangesAndSkipsWhoMayNotWearIt) {
  OpenItems({{Herb, 1}, {Dagger, 1}, {Sword, 1}, {Ring, 1}});
  TOrvane1* e = Engine();
  TO1MemberState& hero = e->Members[0];
  hero.Attack = 7;
  hero.Agility = 12;
  hero.Equipment = {Dagger, 128, 128, 128, 128};
  e->Members[1].Attack = 4;
  e->Members[1].Agility = 6;
  e->Members[1].Equipment = {128, 128, 128, 128, 128};

  ChooseEntry(2);  // the sword, for the hero only
  Choose(0);
  EXPECT_EQ(Actions(), nullptr);
  TSelectWindow* members = MemberList();
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->X, List()->X + 64);
  EXPECT_EQ(members->Y, List()->Y);
  EXPECT_EQ(members->ItemWidth, 35);
  // The sword's 5 against the worn dagger's 2.
  EXPECT_EQ(Items(members), (std::vector<std::string>{SJ(u8"HERO 攻撃力   7 + 3"), SJ(u8"ARIN 装備不可")}));
  EXPECT_TRUE(Holds(members));

  Press(vk::Down);
  Press(vk::Return);  // ARIN may not: nothing happens
  EXPECT_EQ(MemberList(), members);
  EXPECT_TRUE(Holds(members));
  EXPECT_EQ(e->Members[1].Equipment[0], 128);
  EXPECT_EQ(Inventory().size(), 4u);

  Press(vk::Up);
  Press(vk::Return);  // the hero wears it; the dagger goes back into the inventory
  EXPECT_EQ(MemberList(), nullptr);
  EXPECT_EQ(hero.Equipment[0], Sword);
  EXPECT_EQ(hero.Attack, 10);
  EXPECT_EQ(Inventory(), (std::vector<std::pair<uint8_t, uint8_t>>{{Herb, 1}, {Dagger, 2}, {Ring, 1}}));
  ASSERT_NE(List(), nullptr);
  EXPECT_TRUE(Holds(List()));
  EXPECT_EQ(List()->Index, 2);
  EXPECT_TRUE(MainMenu()->Disabled);

  // A weaker weapon shows a loss; a ring shows agility; an empty slot the whole power.
  ChooseEntry(1);
  Choose(0);
  EXPECT_EQ(Items(MemberList())[0], SJ(u8"HERO 攻撃力  10 - 3"));
  Log.clear();
  Press(vk::Escape);  // back to the list, not to the actions
  EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
  EXPECT_EQ(MemberList(), nullptr);
  EXPECT_EQ(Actions(), nullptr);
  EXPECT_TRUE(Holds(List()));
  ChooseEntry(2);
  Choose(0);
  EXPECT_EQ(Items(MemberList()),
            (std::vector<std::string>{SJ(u8"HERO 素早さ  12 + 3"), SJ(u8"ARIN 素早さ   6 + 3")}));
}

TEST_F(O1ItemMenu, UsingAnItemReportsItsEffectAndUsesItUpOnlyWhenItHadOne) {
  struct TCase {
    uint8_t Item;
    uint8_t Status;      // the hero's status before
    int16_t HP, MP;      // the hero's HP and MP before, of 40 and 10
    std::string Result;  // the line after the first
    uint8_t StatusAfter;
    int16_t HPAfter, MPAfter;
    bool UsedUp;
  };
  const uint8_t poisoned = TO1MemberState::Poisoned, paralysed = TO1MemberState::Paralysed;
  const TCase cases[] = {
      {Herb, 0, 20, 5, SJ(u8"HEROのＨＰが回復した！\\!"), 0, 40, 5, true},
      {Herb, 0, 40, 5, SJ(u8"HEROのＨＰが回復した！\\!"), 0, 40, 5, true},  // at full HP still used
      {Ether, 0, 40, 3, SJ(u8"HEROのＭＰが回復した！\\!"), 0, 40, 8, true},
      {Antidote, poisoned | paralysed, 40, 5, SJ(u8"HEROの毒が消えた！\\!"), paralysed, 40, 5, true},
      {Antidote, paralysed, 40, 5, SJ(u8"効果がなかった！\\!"), paralysed, 40, 5, false},
      {Balm, paralysed, 40, 5, SJ(u8"HEROの麻痺が治った！\\!"), 0, 40, 5, true},
      {Balm, poisoned, 40, 5, SJ(u8"効果がなかった！\\!"), poisoned, 40, 5, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Item) * 1000 + c.HP + c.Status);
    Restart();
    StartMenuField();
    SetMember(0, 3, c.HP, 40, c.MP, 10, c.Status);
    Give({{Sword, 1}, {c.Item, 2}});
    OpenMenu();
    Choose(0);
    ChooseEntry(1);
    Choose(0);  // 使う
    EXPECT_TRUE(Actions()->Disabled);
    TSelectWindow* members = MemberList();
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(Items(members), (std::vector<std::string>{"HERO", "ARIN"}));
    // The actions of the left column's entries stand too far right for it there.
    EXPECT_EQ(members->X, Actions()->X - members->PixelWidth - 8);
    EXPECT_EQ(members->Y, Actions()->Y);
    EXPECT_TRUE(Holds(members));
    Press(vk::Return);
    EXPECT_EQ(Engine()->UseTarget, 0);
    UntilWaiting();
    const std::string& name = Engine()->ItemData[c.Item].Name;
    EXPECT_EQ(MessageText(), name + SJ(u8"を使った！") + "\\.\r" + c.Result);
    const TO1MemberState& hero = Engine()->Members[0];
    EXPECT_EQ(hero.Status, c.StatusAfter);
    EXPECT_EQ(hero.HP, c.HPAfter);
    EXPECT_EQ(hero.MP, c.MPAfter);
    EXPECT_EQ(Inventory()[1].second, c.UsedUp ? 1 : 2);

    Press(vk::Return);
    Frames(2);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(MemberList(), nullptr);
    EXPECT_EQ(Actions(), nullptr);
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(Holds(List()));
    EXPECT_EQ(List()->Index, 1);
    // The party window shows the HP after the use.
    EXPECT_NE(WindowText(PartyWindow(), 2, 2).find(std::to_string(c.HPAfter) + "/40"), std::string::npos);
  }
}

TEST_F(O1ItemMenu, TheMemberListOfAUseOpensLeftNearTheRightEdgeAndStepsBack) {
  OpenItems({{Herb, 1}, {Rock, 1}, {Charm, 1}, {Ore, 1}, {Sword, 1}, {Ether, 1}});
  // An entry of the right column: the actions stand 104 pixels further left, the members fit on
  // their right.
  ChooseEntry(5);
  Choose(0);
  const TSelectWindow* actions = Actions();
  const TSelectWindow* members = MemberList();
  ASSERT_NE(members, nullptr);
  ASSERT_LE(actions->X + actions->PixelWidth + members->PixelWidth, 608);
  EXPECT_EQ(members->X, actions->X + actions->PixelWidth + 8);
  EXPECT_EQ(members->Y, actions->Y);
  Log.clear();
  Press(vk::Escape);  // back to the actions
  EXPECT_EQ(Sounds(), std::vector<std::string>{"12"});
  EXPECT_EQ(MemberList(), nullptr);
  ASSERT_EQ(Actions(), actions);
  EXPECT_TRUE(Holds(actions));
  Press(vk::Escape);  // back to the list
  EXPECT_EQ(Actions(), nullptr);
  EXPECT_TRUE(Holds(List()));

  // An entry of the left column: past the edge on the right, so on the left.
  ChooseEntry(0);
  Choose(0);
  actions = Actions();
  members = MemberList();
  ASSERT_NE(members, nullptr);
  ASSERT_GT(actions->X + actions->PixelWidth + members->PixelWidth, 608);
  EXPECT_EQ(members->X, actions->X - members->PixelWidth - 8);
  EXPECT_EQ(members->Y, actions->Y);
  EXPECT_TRUE(Holds(members));
}

TEST_F(O1ItemMenu, WithoutAPartyEquipAndUseDoNothing) {
  Game.Player.Party({255, 255, 255, 255});
  OpenItems({{Sword, 1}, {Herb, 1}});
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    ChooseEntry(entry);
    TSelectWindow* actions = Actions();
    ASSERT_NE(actions, nullptr);
    Press(vk::Return);  // 装備 or 使う
    EXPECT_EQ(Actions(), actions);
    EXPECT_TRUE(Holds(actions));
    EXPECT_EQ(MemberList(), nullptr);
    Press(vk::Escape);
  }
  EXPECT_EQ(Inventory().size(), 2u);
}

}  // namespace
