// The item command of the field menu: the inventory list and its actions, using items on the
// party with their reports, sorting, discarding and equipping.
#include "gen2/ItemMenuFixture.h"
#include "platform/Encoding.h"
#include "tools/lib/ScriptBuilder.h"

namespace {

using namespace menutest;
using walk::Confirm;
using walk::Down;
using PairList = std::vector<std::pair<int, int>>;

// Opens the item list from the field menu and follows key presses through the actions to targets,
// questions and messages, checking inventory, members and windows at each stop. Items and carried
// pairs are prepared before OpenItems. Windows further back stay open but disabled while the front
// one holds the keys, and finishing or cancelling hands the keys back. A used or sorted item
// brings a rebuilt list, so the tests read Engine->ListWindow again. ItemEquip starts from the
// same party with equipment worn and the member list already open.
class ItemMenu : public ItemMenuFixture {
 protected:
  void SetUp() override {
    ItemMenuFixture::SetUp();
    // After the name come HP, maximum HP, MP, maximum MP, level and status. MIRA starts with full
    // HP and MP, ALTO does not.
    SetParty({{"ALTO", 10, 50, 2, 20, 3, 0}, {"MIRA", 30, 30, 5, 5, 4, 0}});
  }
};

TEST_F(ItemMenu, TheListShowsEveryPairBesideTheMenuWithThePartyStatusUnderIt) {
  Usable(1, {"HERB", 6});
  Usable(2, {"ABCDEFGHIJKLMNOPQRS", 6});
  // Names are cut to 16 columns. This one has 19 letters and loses its last three; the next fills
  // 16 with eight double-byte characters and loses the X.
  Usable(3, {SJ(u8"あいうえおかきく") + "X", 6});
  // Counts have two digits, so 99 is shown as it is and 100 becomes two question marks.
  Carry({{1, 3}, {2, 99}, {3, 100}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  // Ten pairs fill five rows of two columns; the eleventh makes the window one cell wider.
  for (int pairs : {10, 11}) {
    SCOPED_TRACE(pairs);
    // Only the count is raised, so the eleventh pair is the empty slot left by the fixture.
    Engine->InventoryCount = static_cast<uint8_t>(pairs);
    OpenItems();
    TSelectWindow* list = Engine->ListWindow;
    ExpectAt(list, 152, 24, pairs > 10 ? 49 : 48, 18);
    EXPECT_EQ(list->Count, pairs);
    Frame();
    const std::vector<std::string> shown = Items(list);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], "HERB            : 3");
    EXPECT_EQ(shown[1], "ABCDEFGHIJKLMNOP:99");
    // A double-byte character is never cut in half.
    EXPECT_EQ(shown[2], SJ(u8"あいうえおかきく") + ":??");
    EXPECT_TRUE(Engine->MainMenuWindow->Disabled);
    EXPECT_TRUE(Holds(list));
    // The status window moves below the list: 18 cells of 8 pixels are 144, plus a gap of 8.
    // Cancelling puts it back at 24.
    ExpectAt(Engine->PartyStatusWindow, 152, 24 + 144 + 8, Engine->PartyStatusWindow->Width, 9);

    CancelWithSound();
    EXPECT_FALSE(Listed(list));
    EXPECT_EQ(Engine->ListWindow, nullptr);
    EXPECT_TRUE(Holds(Engine->MainMenuWindow));
    EXPECT_EQ(Engine->PartyStatusWindow->Y, 24);
    // The next round opens the menu from the map again, so it must be closed here.
    Engine->CloseMainMenu();
  }
}

TEST_F(ItemMenu, AnEmptyInventoryShowsTheNoticeAndTheMainMenuStaysActive) {
  OpenItems();
  EXPECT_EQ(Engine->ListWindow, nullptr);
  ExpectAt(Engine->InfoWindow, 152, 24, 20, 4);
  Frame();
  EXPECT_EQ(Text(Engine->InfoWindow, 2, 1), SJ(u8"道具がありません"));
  EXPECT_EQ(Engine->PartyStatusWindow->X, 152);
  // The notice is 4 cells high, 32 pixels, and the status window follows after a gap of 8.
  EXPECT_EQ(Engine->PartyStatusWindow->Y, 24 + 32 + 8);
  // There is no list to take the keys, so the main menu keeps them and the next command can be
  // chosen at once.
  EXPECT_TRUE(Holds(Engine->MainMenuWindow));
  // The next command closes the notice.
  Choose(4);
  EXPECT_EQ(Engine->InfoWindow, nullptr);
}

TEST_F(ItemMenu, ARecoveryItemHealsTheChosenMemberReportsAndReopensTheList) {
  Usable(1, {"POTION", 6, 30});
  // Kind 6 works on one chosen member, so a target list must open after the action. A gain of 30
  // takes ALTO from 10 to 40.
  Usable(2, {"OTHER", 6});
  Carry({{2, 1}, {1, 2}});
  OpenItems();
  ChooseAction(1, 0);  // POTION, use
  TSelectWindow* actions = Engine->SubWindow;
  ASSERT_NE(Engine->TargetWindow, nullptr);
  // The actions stay on screen behind the targets but take no keys.
  EXPECT_TRUE(actions->Disabled);
  EXPECT_TRUE(Holds(Engine->TargetWindow));
  Frame();
  EXPECT_EQ(Items(Engine->TargetWindow), (std::vector<std::string>{"ALTO", "MIRA"}));
  Press(Confirm);  // ALTO

  EXPECT_EQ(Character(0).HP, 40);
  // The item is applied and one piece removed before the message has been typed out.
  EXPECT_EQ(Pairs(), (PairList{{2, 1}, {1, 1}}));
  // No window takes keys while the message types, so the item cannot be used twice.
  EXPECT_FALSE(Form->OnKey.Assigned());
  ExpectAt(Engine->MessageWindow, 80, 376 - 104, 60, 13);
  EXPECT_EQ(MessageText(),
            "\\>POTION" + SJ(u8"を 使った！") + "\r\\.\\>ALTO" + SJ(u8"の ＨＰ が回復した！") + "\r\\*0\\!");
  // The checks below read drawn text, so the message must be typed out and a frame drawn first.
  TypeOut();
  Frame();
  EXPECT_EQ(Text(Engine->PartyStatusWindow, 2, 2), SJ(u8"ALTO  Ｌ 3  40/50   2/20"));
  EXPECT_EQ(Text(Engine->MessageWindow, 2, 2), "POTION" + SJ(u8"を 使った！"));
  EXPECT_EQ(Text(Engine->MessageWindow, 2, 5), "ALTO" + SJ(u8"の ＨＰ が回復した！"));
  ReadMessage();

  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  ASSERT_NE(Engine->ListWindow, nullptr);
  // The rebuilt list puts the cursor back on the pair that was used, not on the top.
  EXPECT_EQ(Engine->ListWindow->Index, 1);
  EXPECT_TRUE(Holds(Engine->ListWindow));
  Frame();
  EXPECT_EQ(Items(Engine->ListWindow)[1], "POTION          : 1");
}

// Kinds 1 and 5 offer equipping, 7 and 10 offer using and 11 neither. Sorting is there in each
// row, and a droppable item adds discarding as the last action.
TEST_F(ItemMenu, TheActionsFollowTheKindAndSitBesideTheChosenPair) {
  struct Case {
    const char* what;
    uint8_t kind;
    bool droppable;
    int pair;
    std::vector<std::string> actions;
    int x, y;
  };
  // The list is 48 cells (384 pixels) wide at (152, 24); pairs 0 to 4 are its first column.
  const Case cases[] = {
      {"equipment", 1, true, 0, {SJ(u8"装備"), SJ(u8"整理"), SJ(u8"捨てる")}, 152 + 192, 24},
      {"usable, second row", 7, false, 1, {SJ(u8"使う"), SJ(u8"整理")}, 152 + 192, 24 + 24},
      {"fourth row is kept inside the list",
       10,
       true,
       3,
       {SJ(u8"使う"), SJ(u8"整理"), SJ(u8"捨てる")},
       152 + 192,
       24 + 48},
      {"second column", 5, false, 6, {SJ(u8"装備"), SJ(u8"整理")}, 152 + 192 - 96, 24 + 24},
      {"neither", 11, false, 0, {SJ(u8"整理")}, 152 + 192, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The zeros stand for fields that do not matter here; the last value decides whether
    // discarding is offered.
    Usable(1, {"THING", c.kind, 0, 0, 0, 1, 0, 0, c.droppable});
    Carry({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    OpenItems();
    Engine->ListWindow->SetIndex(c.pair);
    Press(Confirm);
    TSelectWindow* actions = Engine->SubWindow;
    const int n = static_cast<int>(c.actions.size());
    // The height is three cells for each action plus three. For the fourth row, three actions make
    // 96 pixels, and a top at 24 + 72 would end at 192, below the list's end at 168, so the window
    // moves up to 72. Pair 6 lies in the second column, and its actions open to the left of the
    // middle.
    ExpectAt(actions, c.x, c.y, c.droppable ? 13 : 11, 3 * n + 3);
    Frame();
    EXPECT_EQ(Items(actions), c.actions);
    EXPECT_EQ(Engine->ListChoice, c.pair);
    EXPECT_EQ(Engine->ItemListIndex, c.pair);
    EXPECT_TRUE(Engine->ListWindow->Disabled);
    EXPECT_TRUE(Holds(actions));
    CancelWithSound();
    EXPECT_FALSE(Listed(actions));
    EXPECT_TRUE(Holds(Engine->ListWindow));
    Engine->CloseMainMenu();
  }
}

TEST_F(ItemMenu, AWholePartyItemReportsEveryMemberAndErasesTheLinesBeforeTheNext) {
  // One member with full HP, one weak and poisoned and one dead cover the cases of a single use.
  // The status bits are 0x01 for poison and 0x40 for dead.
  SetParty({{"ALTO", 50, 50, 0, 20, 3, 0}, {"MIRA", 1, 30, 0, 5, 4, 0x01}, {"KAI", 0, 9, 0, 9, 3, 0x40}});
  Usable(1, {"ELIXIR", 7, 20, 3, 0x01});
  Carry({{1, 5}});
  OpenItems();
  ChooseAction(0, 0);
  // Kind 7 works on the whole party, so no target list opens.
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  const std::string hp = SJ(u8"の ＨＰ が回復した！") + "\r", mp = SJ(u8"の ＭＰ が回復した！") + "\r";
  // ALTO is whole but still gets both lines; MIRA's third line erases her first two; KAI is dead.
  EXPECT_EQ(MessageText(), "\\>ELIXIR" + SJ(u8"を 使った！") + "\r\\." +                         //
                               "\\>ALTO" + hp + "\\>ALTO" + mp +                                 //
                               "\\.\\.\\/\\<\\/\\<\\." +                                         //
                               "\\>MIRA" + hp + "\\>MIRA" + mp +                                 //
                               "\\.\\.\\/\\<\\/\\<\\.\\>MIRA" + SJ(u8"の毒が消えた！") + "\r" +  //
                               "\\.\\.\\/\\<\\." +                                               //
                               "\\*0\\!");
  // The gain of 20 stops at the maximum of 50, while MIRA goes from 1 to 21.
  EXPECT_EQ(Character(0).HP, 50);
  EXPECT_EQ(Character(0).MP, 3);
  EXPECT_EQ(Character(1).HP, 21);
  EXPECT_EQ(Character(1).MP, 3);
  EXPECT_EQ(Character(1).Status, 0);
  // The item lacks the 0x40 bit, so the dead member gets no HP, no MP and no line in the report.
  EXPECT_EQ(Character(2).HP, 0);
  EXPECT_EQ(Character(2).Status, 0x40);
  // One piece serves the whole party: 5 becomes 4.
  EXPECT_EQ(Pairs(), (PairList{{1, 4}}));
  ReadMessage();
  EXPECT_TRUE(Holds(Engine->ListWindow));
}

TEST_F(ItemMenu, RevivingRaisesTheDeadToOneAndThenAddsTheGain) {
  SetParty({{"KAI", 0, 40, 0, 9, 3, 0x41}});
  Usable(1, {"PHOENIX", 6, 25, 0, 0x40});
  Usable(2, {"LEAF", 6, 0, 0, 0x01});
  Carry({{2, 1}, {1, 1}});
  OpenItems();
  ChooseAction(1, 0);
  Press(Confirm);
  // Reviving sets HP to 1 before the gain is added, so the result is 1 + 25 = 26.
  EXPECT_EQ(Character(0).HP, 26);
  // Reviving clears the whole status. The poison bit goes as well, although the item's cures hold
  // only 0x40.
  EXPECT_EQ(Character(0).Status, 0);
  EXPECT_EQ(MessageText(), "\\>PHOENIX" + SJ(u8"を 使った！") + "\r\\.\\>KAI" + SJ(u8"は生き返った！") +
                               "\r" + "\\>KAI" + SJ(u8"の ＨＰ が回復した！") + "\r\\*0\\!");
  ReadMessage();
  // The last PHOENIX, the last pair, is gone: the cursor comes to the new last pair.
  ASSERT_NE(Engine->ListWindow, nullptr);
  // The remembered place stays at 1 although only one pair is left; the new list limits its own
  // Index to 0.
  EXPECT_EQ(Engine->ItemListIndex, 1);
  EXPECT_EQ(Engine->ListWindow->Count, 1);
  EXPECT_EQ(Engine->ListWindow->Index, 0);

  // A cure for a condition the member does not have: no effect, and the piece is still used.
  Press(Confirm);
  Choose(0);
  Press(Confirm);
  EXPECT_EQ(MessageText(),
            "\\>LEAF" + SJ(u8"を 使った！") + "\r\\." + SJ(u8"\\>効果がなかった！") + "\\*0\\!");
  // The last pair is gone although the cure did nothing, so the next list has nothing to show.
  EXPECT_EQ(Engine->InventoryCount, 0);
  ReadMessage();
  // Nothing left: the notice, and the main menu takes the keys.
  EXPECT_EQ(Engine->ListWindow, nullptr);
  ASSERT_NE(Engine->InfoWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->MainMenuWindow));
}

TEST_F(ItemMenu, ADeadMemberGetsNothingWithoutTheReviveBitAndAKeptItemStays) {
  SetParty({{"KAI", 0, 40, 0, 9, 3, 0x40}});
  // The last value is UseUp: at 0 the item stays in the inventory after use. Its cures hold only
  // the poison bit, so the 25 HP do not reach a dead member.
  Usable(1, {"HERB", 6, 25, 0, 0x01, 0});
  Carry({{1, 1}});
  OpenItems();
  ChooseAction(0, 0);
  Press(Confirm);
  EXPECT_EQ(Character(0).HP, 0);
  EXPECT_EQ(Pairs(), (PairList{{1, 1}}));
  EXPECT_NE(MessageText().find(SJ(u8"効果がなかった！")), std::string::npos);
}

TEST_F(ItemMenu, ASpellBookTeachesOnlyThoseWhoHaveTheSpellUnlearned) {
  SetParty({{"ALTO", 10, 50, 2, 20, 3, 0}, {"MIRA", 30, 30, 5, 5, 4, 0}, {"KAI", 9, 9, 9, 9, 3, 0}});
  Engine->Magics[7].Name = "FIRE";
  // Kind 9 teaches the spell in its last value, here 7, to a member who has a slot for it.
  Usable(1, {"BOOK", 9, 0, 0, 0, 1, 7});
  Carry({{1, 2}});
  Character(0).SpellList.fill(255);
  Character(1).SpellList.fill(255);
  Character(2).SpellList.fill(255);
  // Learned runs parallel to SpellList: slot 3 holds the spell, and the flag at the same index
  // says that ALTO knows it.
  Character(0).SpellList[3] = 7;
  Character(0).Learned[3] = 1;  // ALTO knows it already
  Character(1).SpellList[0] = 7;
  Character(1).SpellList[9] = 7;  // MIRA has it twice
  OpenItems();
  ChooseAction(0, 0);
  // Each place tells whether that party member may be chosen. ALTO has learned the spell and KAI
  // has no slot for it, so only MIRA is open.
  EXPECT_EQ(Engine->TargetAllowed, (std::array<uint8_t, 5>{0, 1, 0, 0, 0}));
  Press(Confirm);  // ALTO: nothing
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  // Choosing a member who is not allowed does nothing, and the target list keeps the keys.
  EXPECT_TRUE(Holds(Engine->TargetWindow));
  Choose(2);  // KAI: no such spell slot
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  Press(walk::Up);
  Press(Confirm);  // MIRA
  // Both slots that hold the spell are marked; one left unlearned would let a second book be used
  // on her.
  EXPECT_EQ(Character(1).Learned[0], 1);
  EXPECT_EQ(Character(1).Learned[9], 1);
  EXPECT_EQ(MessageText(),
            "\\>BOOK" + SJ(u8"を 使った！") + "\r\\>MIRA" + SJ(u8"は FIREを覚えた！") + "\r\\!");
  EXPECT_EQ(Pairs(), (PairList{{1, 1}}));
  ReadMessage();
  EXPECT_TRUE(Holds(Engine->ListWindow));

  // Cancelling the target list goes back to the actions.
  Press(Confirm);
  Press(Confirm);
  CancelWithSound();
  EXPECT_EQ(Engine->TargetWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->SubWindow));

  // Spell 255 marks an empty slot: a book of it teaches no one, not even KAI, whose slots are all
  // empty.
  Character(1).Learned = {};
  // The item changes while its actions are open, and the next Confirm works out the allowed
  // members anew.
  Engine->Items[1].SpellNumber = 255;
  Press(Confirm);
  ASSERT_NE(Engine->TargetWindow, nullptr);
  // Without a check for 255 the empty slots would match this book, and each member with an
  // unlearned empty slot would be allowed.
  EXPECT_EQ(Engine->TargetAllowed, (std::array<uint8_t, 5>{0, 0, 0, 0, 0}));
  Choose(2);
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_EQ(Character(2).Learned, (std::array<uint8_t, 30>{}));
}

TEST_F(ItemMenu, ASwitchItemTurnsItsSwitchOnAndClosesTheMenuForTheEvent) {
  // 999 is the last switch in the table and 1000 lies just past it. In that round no switch may
  // change, yet the item still reports its use and closes the menu.
  for (int number : {12, 999, 1000}) {
    SCOPED_TRACE(number);
    Engine->Switches.fill(0);
    Usable(1, {"KEY", 10, 0, 0, 0, 0, 0, static_cast<uint16_t>(number)});
    Carry({{1, 1}});
    OpenItems();
    ChooseAction(0, 0);
    EXPECT_EQ(MessageText(), "\\>KEY" + SJ(u8"を 使った！") + "\r\\!");
    EXPECT_EQ(Pairs(), (PairList{{1, 1}}));  // kept: UseUp is 0
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(Engine->Switches[n], n == number ? 1 : 0) << n;
    // Cleared here so that the 1 found after the message can only come from the closing menu. That
    // check lets an event waiting for the switch start.
    Engine->AutoStartCheck = 0;
    ReadMessage();
    EXPECT_FALSE(Engine->MenuOpen);
    EXPECT_EQ(Engine->MainMenuWindow, nullptr);
    EXPECT_EQ(Engine->ListWindow, nullptr);
    EXPECT_EQ(Engine->MessageWindow, nullptr);
    EXPECT_EQ(Engine->AutoStartCheck, 1);
    // The menu leaves input to the map, which gives it back on its next tick.
    Ticks(1);
    EXPECT_TRUE(InputOn());
  }
}

// The chosen pair goes to the end and those behind it move up: choosing the first of 1, 2, 3
// leaves 2, 3, 1. Choosing the last changes no order, but the list is rebuilt all the same.
TEST_F(ItemMenu, SortingMovesThePairToTheEndAndKeepsTheCursorPlace) {
  Usable(1, {"A", 6});
  Usable(2, {"B", 6});
  Usable(3, {"C", 6});
  struct Case {
    int pair;
    PairList after;
  };
  const Case cases[] = {
      {0, {{2, 2}, {3, 3}, {1, 1}}}, {1, {{1, 1}, {3, 3}, {2, 2}}}, {2, {{1, 1}, {2, 2}, {3, 3}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair);
    Carry({{1, 1}, {2, 2}, {3, 3}});
    OpenItems();
    TSelectWindow* old = Engine->ListWindow;
    ChooseAction(c.pair, 1);
    EXPECT_EQ(Pairs(), c.after);
    EXPECT_FALSE(Listed(old));
    EXPECT_EQ(Engine->SubWindow, nullptr);
    ASSERT_NE(Engine->ListWindow, nullptr);
    // The cursor keeps its place in the list and does not follow the moved pair, so choosing again
    // sorts the pair that moved up.
    EXPECT_EQ(Engine->ListWindow->Index, c.pair);
    EXPECT_TRUE(Holds(Engine->ListWindow));
    Frame();
    EXPECT_EQ(Items(Engine->ListWindow)[2].substr(0, 1), Engine->Items[c.after[2].first].Name);
    Engine->CloseMainMenu();
  }
}

TEST_F(ItemMenu, DiscardingAsksFirstAndThrowsOnePieceAwayOnYes) {
  Usable(1, {"ROCK", 6, 0, 0, 0, 1, 0, 0, true});
  Carry({{1, 2}});
  OpenItems();
  // Action 2 exists only because the item is droppable; it comes after using and sorting.
  ChooseAction(0, 2);
  // The party status is hidden while the question is asked and returns with the list.
  EXPECT_FALSE(Engine->PartyStatusWindow->Visible);
  EXPECT_TRUE(Engine->SubWindow->Disabled);
  EXPECT_EQ(MessageText(), SJ(u8"\\>本当に捨ててもいいですか？"));
  TypeOut();
  Frame();
  TSelectWindow* question = Engine->ChoiceWindow;
  // The question ends at x 560 like the message window below it. Its 72 pixels reach down to 280,
  // overlapping the top of the message at 272 by 8.
  ExpectAt(question, 560 - 104, 272 - 72 + 8, 13, 9);
  EXPECT_TRUE(Holds(question));
  Frame();
  EXPECT_EQ(Items(question), (std::vector<std::string>{SJ(u8"はい"), SJ(u8"いいえ")}));

  // No, then cancel: back to the list, nothing thrown away.
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    if (cancel)
      CancelWithSound();
    else
      Choose(1);
    EXPECT_EQ(Engine->ChoiceWindow, nullptr);
    EXPECT_EQ(Engine->MessageWindow, nullptr);
    EXPECT_EQ(Engine->SubWindow, nullptr);
    EXPECT_TRUE(Engine->PartyStatusWindow->Visible);
    EXPECT_TRUE(Holds(Engine->ListWindow));
    EXPECT_EQ(Pairs(), (PairList{{1, 2}}));
    ChooseAction(0, 2);
    TypeOut();
    Frame();
    ASSERT_NE(Engine->ChoiceWindow, nullptr);
  }

  Press(Confirm);  // yes
  EXPECT_EQ(Engine->ChoiceWindow, nullptr);
  // The piece is gone as soon as yes is chosen, before the report is read, and only one of the two
  // is taken.
  EXPECT_EQ(Pairs(), (PairList{{1, 1}}));
  TypeOut();
  Frame();
  EXPECT_EQ(Text(Engine->MessageWindow, 2, 5), "ROCK" + SJ(u8"を捨てた！"));
  ReadMessage();
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  EXPECT_TRUE(Engine->PartyStatusWindow->Visible);
  ASSERT_NE(Engine->ListWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->ListWindow));
  Frame();
  EXPECT_EQ(Items(Engine->ListWindow)[0], "ROCK            : 1");
}

// Prepares a member who already wears a club and opens the equip list for a carried sword, so each
// test begins with the stat comparison on screen. Compare draws a frame before it reads the four
// rows, because the window's text exists only once drawn.
class ItemEquip : public ItemMenu {
 protected:
  void SetUp() override {
    ItemMenu::SetUp();
    TCharacterData& alto = Character(0);
    alto.Attack = 10;
    alto.Defense = 8;
    alto.Magic = 5;
    alto.Agility = 7;
    Wearable(20, "SWORD", 1, 0x0001, {12, 0, 1, -2});
    Wearable(21, "CLUB", 1, 0x0001, {4, 0, 3, 0});
    Engine->EquipItem(0, 21);
    Carry({{20, 1}});
    OpenItems();
    ChooseAction(0, 0);
  }
  std::vector<std::string> Compare() {
    Frame();
    std::vector<std::string> rows;
    for (int s = 0; s < 4; ++s) rows.push_back(Text(Engine->DetailWindow, 2, 3 * s + 2));
    return rows;
  }
};

// The comparison is the new item's gain minus the worn item's: attack 12 - 4 = 8 and magic 1 - 3 =
// -2. The left number already includes what is worn, so magic shows 5 + 3 = 8.
TEST_F(ItemEquip, TheMemberListComparesTheStatsWithWhatIsWorn) {
  TSelectWindow* members = Engine->SubWindow;
  ExpectAt(members, 152 + 64, 24, 11, 9);
  EXPECT_TRUE(Holds(members));
  ExpectAt(Engine->DetailWindow, 152 + 64 + 88 + 8, 24, 24, 15);
  // Attack 10 + 4 worn; the sword gives 8 more attack, 2 less magic and 2 less agility.
  EXPECT_EQ(Compare(),
            (std::vector<std::string>{SJ(u8"攻撃力    :  14 +  8"), SJ(u8"防御力    :   8 +  0"),
                                      SJ(u8"魔力      :   8 -  2"), SJ(u8"素早さ    :   7 -  2")}));
  Press(Down);  // MIRA may not wear it
  EXPECT_EQ(Compare(), (std::vector<std::string>{SJ(u8"装備不可"), "", "", ""}));
  Press(Confirm);
  // Refusing a member who may not wear the item leaves the list open and her equipment slot at
  // 255, which is empty.
  EXPECT_TRUE(Holds(members));
  EXPECT_EQ(Character(1).Equipment[0], 255);

  Press(walk::Up);
  Press(Confirm);
  EXPECT_EQ(Character(0).Equipment[0], 20);
  // Sword and club change places: the carried sword is taken out and the club that was worn comes
  // back as a pair.
  EXPECT_EQ(Pairs(), (PairList{{21, 1}}));
  EXPECT_EQ(Engine->DetailWindow, nullptr);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  ASSERT_NE(Engine->ListWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->ListWindow));
  Frame();
  EXPECT_EQ(Items(Engine->ListWindow)[0], "CLUB            : 1");
}

TEST_F(ItemEquip, TheSameItemAsTheOneWornShowsNoChangeAndCancelGoesBackToTheList) {
  // Cancelling here skips the actions and returns straight to the inventory list.
  Press(Cancel);
  EXPECT_EQ(Engine->DetailWindow, nullptr);
  EXPECT_EQ(Engine->SubWindow, nullptr);
  EXPECT_TRUE(Holds(Engine->ListWindow));
  Carry({{21, 99}});
  // The inventory was replaced under an open list, so the menu is closed and opened again to show
  // the new pair.
  Engine->CloseMainMenu();
  OpenItems();
  ChooseAction(0, 0);
  // The worn club is taken off in the comparison, so the difference is 4 - 4 = 0 and not another
  // 4.
  EXPECT_EQ(Compare()[0], SJ(u8"攻撃力    :  14 +  0"));
  // Putting on the club worn already loses none of the 99 carried.
  Press(Confirm);
  EXPECT_EQ(Character(0).Equipment[0], 21);
  EXPECT_EQ(Pairs(), (PairList{{21, 99}}));
}

TEST_F(ItemMenu, WithAnEmptyPartyEquippingAndTargetedUsesLeaveTheActionsActive) {
  // Equipping, a healing item and a spell book each need a member to choose. With no one in the
  // party no further window may open, and the actions keep the keys so the player is not stuck.
  SetParty({});
  Wearable(20, "SWORD", 1, 0x0fff, {1, 0, 0, 0});
  Usable(1, {"HERB", 6, 5});
  Usable(2, {"BOOK", 9, 0, 0, 0, 1, 3});
  Carry({{20, 1}, {1, 1}, {2, 1}});
  for (int pair : {0, 1, 2}) {
    SCOPED_TRACE(pair);
    OpenItems();
    ChooseAction(pair, 0);
    EXPECT_EQ(Engine->TargetWindow, nullptr);
    EXPECT_EQ(Engine->DetailWindow, nullptr);
    EXPECT_EQ(Engine->MessageWindow, nullptr);
    EXPECT_TRUE(Holds(Engine->SubWindow));
    Engine->CloseMainMenu();
  }
  EXPECT_EQ(Pairs(), (PairList{{20, 1}, {1, 1}, {2, 1}}));
}

TEST_F(ItemMenu, AnEventThatTheSwitchItemEnablesStartsAsTheMenuCloses) {
  ScriptBuilder script;
  // The script erases its own event, so it runs once although its switch stays on. Switch 13 is
  // the trace it leaves.
  script.SwitchOn(13).EraseEvent();
  MapFile map = Plain(5);
  // The page waits for switch 12, the same number the KEY item turns on below.
  map.Event(4, 0, 0).Page(4, 0).WhenSwitch(12).Trigger(4).Script(script);
  Enter(map, 2, 3);
  // Without the switch the event has no page to start.
  Engine->AutoStartCheck = 1;
  Ticks(1);
  EXPECT_EQ(Engine->Switches[13], 0);
  // UseUp is 1 here, so the only piece is gone and InventoryCount falls to 0.
  Usable(1, {"KEY", 10, 0, 0, 0, 1, 0, 12});
  Carry({{1, 1}});
  OpenItems();
  ChooseAction(0, 0);
  ReadMessage();
  EXPECT_FALSE(Engine->MenuOpen);
  EXPECT_EQ(Engine->InventoryCount, 0);
  // Closing the menu asks for the auto start check, so a single tick is enough to start the event
  // and run it as far as switch 13.
  Ticks(1);
  EXPECT_EQ(Engine->Switches[13], 1);
}

}  // namespace
