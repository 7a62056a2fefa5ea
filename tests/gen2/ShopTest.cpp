// Shops opened by event scripts, driven by keys: the greeting and the buy-or-sell choice, the goods
// list with its prices, buying within the party's limits, the sell list with its offer and
// question, and the kinds of shop that only buy or only sell.
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"
#include "tests/gen2/EventFixture.h"

namespace {

using namespace events;
using S = ScriptBuilder;

constexpr uint8_t Confirm = 4, Cancel = 5, Down = 1;

class Shop : public EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    Engine->Terms[11] = "G";
    Engine->Terms[70] = "Welcome";
    Engine->Terms[71] = "Buy what?";
    Engine->Terms[72] = "Sell what?";
    Engine->Terms[73] = "I pay \\@ for it.";
    Engine->Terms[74] = "Sell?";
    Engine->Terms[75] = "\\@, thank you!";
    Engine->Terms[76] = "Bought your \\@.";
    Engine->Terms[77] = "Not enough gold.";
    Engine->Terms[79] = "Cannot buy that.";
    Good(0, "Herb", 8);
    Good(1, "Sword", 60);
    Good(2, "Rock", 0);
    Good(3, "Gem", 3);
    Good(4, "Pebble", 1);
  }
  void Good(int n, const std::string& name, int32_t price) {
    TItemData& item = Engine->Items[static_cast<std::size_t>(n)];
    item.Name = name;
    item.Price = price;
  }
  // A script: the shop, then switch 1 on, and switch 2 when something was bought or sold.
  static S ShopScript(S shop) {
    return shop.If(Condition::Bought(), [](S& s) { s.SwitchOn(2); }).SwitchOn(1);
  }
  void Key(uint8_t button) { Form->OnKey(button, 0); }
  std::string Text() const { return Engine->MessageWindow ? Engine->MessageWindow->Text : std::string(); }
  // Types the message window's text, answering its wait, until the step it names is taken.
  void Read() {
    struct Tap {
      TNotifyHook Next;
      bool Fired = false;
      void Fire() {
        Fired = true;
        Next();
      }
    };
    TMessageWindow* w = Engine->MessageWindow;
    ASSERT_NE(w, nullptr);
    Tap tap{w->OnFinished};
    w->OnFinished = MakeHook<&Tap::Fire>(&tap);
    for (int i = 0; i < 10000 && !tap.Fired; ++i) {
      if (w->Waiting)
        w->WaitKey(Confirm, 0);
      else
        w->Update();
    }
    ASSERT_TRUE(tap.Fired);
  }
  static std::string Padded(const std::string& s, std::size_t n) {
    return s + std::string(n - s.size(), ' ');
  }
  static std::string GoldText(int32_t n) {
    const std::string digits = std::to_string(n);
    return std::string(8 - digits.size(), ' ') + digits + "G";
  }
  // Chooses row n of the active list by keys.
  void Choose(int n) {
    for (int i = 0; i < n; ++i) Key(Down);
    Key(Confirm);
  }
  int Count(int item) const {
    for (std::size_t i = 0; i < Engine->InventoryCount; ++i)
      if (Engine->Inventory[i].first == item) return Engine->Inventory[i].second;
    return 0;
  }
  // After the buy prompt: the goods list is up and takes the keys.
  void ExpectBuyListActive() {
    TSelectWindow* list = Engine->BuyListWindow;
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Disabled);
    EXPECT_EQ(Form->OnKey, MakeHook<&TSelectWindow::KeyPress>(list));
  }
  // The script ran on past the shop.
  void ExpectShopEnded() {
    EXPECT_EQ(Run().WaitState, EventWait::Running);
    EXPECT_EQ(Engine->ChoiceWindow, nullptr);
    EXPECT_EQ(Engine->BuyListWindow, nullptr);
    EXPECT_EQ(Engine->SellListWindow, nullptr);
    ReadAll();
    EXPECT_FALSE(Engine->EventRunning);
    EXPECT_TRUE(SwitchOn(1));
  }
};

TEST_F(Shop, BuyingWalksThroughGreetingChoiceListAndThanks) {
  Engine->Player.Gold = 100;
  Start(ShopScript(S().Shop({0, 1})));
  EXPECT_EQ(Run().WaitState, EventWait::Held);
  EXPECT_EQ(Run().ShopKind, EventWait::BuyAndSell);
  EXPECT_EQ(Text(), "\\>Welcome");
  for (int i = 0; i < 10; ++i) Engine->MapTick();
  EXPECT_FALSE(SwitchOn(1));  // held by the shop
  Read();
  TSelectWindow* choice = Engine->ChoiceWindow;
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->Items, (std::vector<std::string>{SJ(u8"買う"), SJ(u8"売る")}));
  EXPECT_EQ(choice->X, 640 - choice->PixelWidth - 56);
  EXPECT_EQ(choice->Y, 52);
  Key(Confirm);
  EXPECT_EQ(Engine->ChoiceWindow, nullptr);
  EXPECT_EQ(Text(), "\\>\\$Buy what?");
  EXPECT_EQ(Engine->MessageWindow->Name, GoldText(100));
  Read();
  ExpectBuyListActive();
  TSelectWindow* list = Engine->BuyListWindow;
  EXPECT_EQ(list->Items,
            (std::vector<std::string>{Padded("Herb", 16) + "       8", Padded("Sword", 16) + "      60"}));
  EXPECT_EQ(list->X, 48);
  EXPECT_EQ(list->Y, 56);
  EXPECT_EQ(list->Count, 2);

  Choose(1);
  EXPECT_TRUE(list->Disabled);  // shown while the message answers
  EXPECT_EQ(Engine->Player.Gold, 40);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(Run().ResultFlag, 1);
  EXPECT_EQ(Text(), "\\>Sword, thank you!\\!");
  EXPECT_EQ(Engine->MessageWindow->Name, GoldText(40));
  Read();
  // The prompt comes back and the same list takes the keys again.
  EXPECT_EQ(Text(), "\\>\\$Buy what?");
  Read();
  EXPECT_EQ(Engine->BuyListWindow, list);
  ExpectBuyListActive();

  // Cancelling the list greets again; cancelling the choice ends the shop.
  Key(Cancel);
  EXPECT_EQ(Engine->BuyListWindow, nullptr);
  EXPECT_EQ(Text(), "\\>Welcome");
  Read();
  ASSERT_NE(Engine->ChoiceWindow, nullptr);
  Key(Cancel);
  EXPECT_EQ(Engine->MessageWindow, nullptr);
  ExpectShopEnded();
  EXPECT_TRUE(SwitchOn(2));
}

TEST_F(Shop, APurchaseKeepsThePartysLimits) {
  struct Case {
    const char* Name;
    int32_t Gold;
    int Carried;     // Swords carried before
    int OtherPairs;  // pairs of other items carried before
    bool Sold;
    int32_t GoldAfter;
    std::string Said;  // "" when no message answers
  };
  const Case cases[] = {
      {"enough gold", 100, 0, 0, true, 40, "\\>Sword, thank you!\\!"},
      {"exactly the price", 60, 0, 0, true, 0, "\\>Sword, thank you!\\!"},
      {"one short", 59, 0, 0, false, 59, "\\>Not enough gold.\\!"},
      {"98 carried", 100, 98, 0, true, 40, "\\>Sword, thank you!\\!"},
      // The party cannot carry a hundredth or a 256th pair: the gold stays and no thanks are said.
      {"99 carried", 100, 99, 0, false, 100, ""},
      {"255 pairs", 100, 0, 255, false, 100, ""},
      {"254 pairs", 100, 0, 254, true, 40, "\\>Sword, thank you!\\!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine->Switches.fill(0);
    Engine->Player.Gold = c.Gold;
    Engine->InventoryCount = 0;
    if (c.Carried) Carry({{1, c.Carried}});
    for (int i = 0; i < c.OtherPairs; ++i)
      Engine->Inventory[Engine->InventoryCount++] = {static_cast<uint8_t>(10 + i % 200), 1};
    const int before = Count(1);
    Start(ShopScript(S().Shop({0, 1}, true)));
    Read();
    ExpectBuyListActive();
    Choose(1);
    EXPECT_EQ(Engine->Player.Gold, c.GoldAfter);
    EXPECT_EQ(Count(1), before + (c.Sold ? 1 : 0));
    EXPECT_EQ(Run().ResultFlag, c.Sold ? 1 : 0);
    if (!c.Said.empty()) {
      EXPECT_EQ(Text(), c.Said);
      Read();
    }
    // Either way the prompt and the list come back.
    EXPECT_EQ(Text(), "\\>\\$Buy what?");
    Read();
    ExpectBuyListActive();
    Key(Cancel);
    ExpectShopEnded();
    EXPECT_EQ(SwitchOn(2), c.Sold);
  }
}

TEST_F(Shop, ShopKindsStartAndEndWhereTheyShould) {
  struct Case {
    const char* Name;
    S Script;
    int Carried;            // Herbs carried
    std::string FirstText;  // "" when the shop ends at once
    bool ListEndsShop;      // cancelling the first list ends the shop
  };
  const Case cases[] = {
      {"buy only", S().Shop({0}, true), 1, "\\>\\$Buy what?", true},
      {"sell only", S().SellOnlyShop(), 1, "\\>\\$Sell what?", true},
      {"sell only with nothing to sell", S().SellOnlyShop(), 0, "", true},
      {"buy and sell", S().Shop({0}), 1, "\\>Welcome", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine->Switches.fill(0);
    Engine->InventoryCount = 0;
    if (c.Carried) Carry({{0, c.Carried}});
    Start(ShopScript(c.Script));
    if (c.FirstText.empty()) {
      ExpectShopEnded();
      continue;
    }
    EXPECT_EQ(Text(), c.FirstText);
    Read();
    if (!c.ListEndsShop) {
      Key(Confirm);  // buy
      Read();
    }
    ASSERT_TRUE(Engine->BuyListWindow || Engine->SellListWindow);
    Key(Cancel);
    if (c.ListEndsShop) {
      ExpectShopEnded();
    } else {
      EXPECT_EQ(Text(), "\\>Welcome");
      Read();
      Key(Cancel);
      ExpectShopEnded();
    }
    EXPECT_FALSE(SwitchOn(2));
  }
}

TEST_F(Shop, ABuyAndSellShopWithNothingToSellGreetsAgain) {
  Start(ShopScript(S().Shop({0})));
  Read();
  Key(Down);
  Key(Confirm);  // sell, with nothing carried
  EXPECT_EQ(Text(), "\\>Welcome");
  Read();
  ASSERT_NE(Engine->ChoiceWindow, nullptr);
  Key(Cancel);
  ExpectShopEnded();
}

TEST_F(Shop, SellingOffersHalfThePriceAndAsks) {
  struct Case {
    int Item;
    int32_t Offer;  // 0: cannot be sold
  };
  // Herb 8, Rock 0, Gem 3, Pebble 1.
  for (Case c : {Case{0, 4}, Case{2, 0}, Case{3, 2}, Case{4, 1}}) {
    SCOPED_TRACE(c.Item);
    Engine->Switches.fill(0);
    Engine->Player.Gold = 10;
    Carry({{c.Item, 2}});
    Start(ShopScript(S().SellOnlyShop()));
    EXPECT_EQ(Engine->MessageWindow->Name, GoldText(10));
    Read();
    TSelectWindow* list = Engine->SellListWindow;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->X, 48);
    EXPECT_EQ(list->Y, 56);
    Key(Confirm);
    EXPECT_TRUE(list->Disabled);
    if (c.Offer == 0) {
      EXPECT_EQ(Text(), "\\>Cannot buy that.\\!");
      Read();
    } else {
      EXPECT_EQ(Text(), "\\>I pay " + std::to_string(c.Offer) + " for it.\r\\>Sell?");
      Read();
      TSelectWindow* q = Engine->ChoiceWindow;
      ASSERT_NE(q, nullptr);
      EXPECT_EQ(q->Items, (std::vector<std::string>{SJ(u8"はい"), SJ(u8"いいえ")}));
      Key(Confirm);
      EXPECT_EQ(Engine->ChoiceWindow, nullptr);
      EXPECT_EQ(Engine->Player.Gold, 10 + c.Offer);
      EXPECT_EQ(Count(c.Item), 1);
      EXPECT_EQ(Text(), "\\>\\$Bought your " + Engine->Items[static_cast<std::size_t>(c.Item)].Name + ".\\!");
      EXPECT_EQ(Engine->MessageWindow->Name, GoldText(10 + c.Offer));
      Read();
    }
    // Back to the prompt and a new list.
    EXPECT_EQ(Text(), "\\>\\$Sell what?");
    Read();
    ASSERT_NE(Engine->SellListWindow, nullptr);
    Key(Cancel);
    ExpectShopEnded();
    EXPECT_EQ(SwitchOn(2), c.Offer != 0);
  }
}

TEST_F(Shop, SayingNoOrCancellingTheOfferSellsNothing) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    Engine->Player.Gold = 10;
    Carry({{0, 1}});
    Start(ShopScript(S().SellOnlyShop()));
    Read();
    Key(Confirm);
    Read();
    ASSERT_NE(Engine->ChoiceWindow, nullptr);
    if (cancel)
      Key(Cancel);
    else
      Choose(1);
    EXPECT_EQ(Engine->ChoiceWindow, nullptr);
    EXPECT_EQ(Engine->Player.Gold, 10);
    EXPECT_EQ(Count(0), 1);
    EXPECT_EQ(Text(), "\\>\\$Sell what?");
    Read();
    Key(Cancel);
    ExpectShopEnded();
    EXPECT_EQ(Run().ResultFlag, 0);
  }
}

TEST_F(Shop, TheSellListKeepsItsPlaceAndFollowsAShorterInventory) {
  Engine->Player.Gold = 0;
  Carry({{10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {0, 1}});
  Start(ShopScript(S().SellOnlyShop()));
  Read();
  TSelectWindow* list = Engine->SellListWindow;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Columns, 2);
  EXPECT_EQ(list->Rows, 5);
  EXPECT_EQ(list->Items[6], Padded("Herb", 16) + ": 1");
  // The Herb is the last pair, in the second column.
  Key(3);
  Key(Down);
  EXPECT_EQ(list->Index, 6);
  Key(Confirm);
  Read();
  Key(Confirm);  // yes
  EXPECT_EQ(Engine->Player.Gold, 4);
  Read();
  Read();
  // Built anew for the shorter inventory: the cursor falls to its last pair.
  TSelectWindow* again = Engine->SellListWindow;
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Count, 6);
  EXPECT_EQ(again->Index, 5);
  EXPECT_EQ(Engine->ItemListIndex, 6);
  Key(Cancel);
  ExpectShopEnded();
}

TEST_F(Shop, ASaleMayNotRaiseTheGoldPastItsLimit) {
  Good(1, "Sword", 60);
  Engine->Player.Gold = 9999990;
  Carry({{1, 1}});
  Start(ShopScript(S().SellOnlyShop()));
  Read();
  Key(Confirm);
  Read();
  Key(Confirm);
  EXPECT_EQ(Engine->Player.Gold, 9999999);
  EXPECT_EQ(Count(1), 0);
  Read();
  // Nothing left to sell: the sell-only shop ends.
  ExpectShopEnded();
}

TEST_F(Shop, MarkersTakeTheNameOnceEachAndNeverTwice) {
  Engine->Terms[75] = "\\@ and \\@!";
  Good(0, "A\\@B", 1);
  Engine->Player.Gold = 5;
  Start(ShopScript(S().Shop({0}, true)));
  Read();
  Key(Confirm);
  EXPECT_EQ(Text(), "\\>A\\@B and A\\@B!\\!");
  Read();
  Read();
  Key(Cancel);
  ExpectShopEnded();
}

TEST_F(Shop, ADoubleByteCharacterEndingInABackslashStartsNoMarker) {
  // "ソ" is 83 5C in Shift-JIS: its second byte is no marker's backslash.
  Engine->Terms[75] = SJ(u8"ソ@") + "\\@";
  Engine->Player.Gold = 50;
  Start(ShopScript(S().Shop({0}, true)));
  Read();
  Key(Confirm);
  EXPECT_EQ(Text(), "\\>" + SJ(u8"ソ@") + "Herb\\!");
  Read();
  Read();
  Key(Cancel);
  ExpectShopEnded();
}

TEST_F(Shop, PricesAndNamesFillTheirColumns) {
  Good(0, "A very long item name", 12345);
  Good(1, "Dear", 123456789);
  Start(ShopScript(S().Shop({0, 1}, true)));
  Read();
  ASSERT_NE(Engine->BuyListWindow, nullptr);
  EXPECT_EQ(Engine->BuyListWindow->Items,
            (std::vector<std::string>{"A very long item name   12345", Padded("Dear", 16) + "12345678"}));
  Key(Cancel);
  ExpectShopEnded();
}

TEST_F(Shop, ReturningToTheTitleClosesTheShopLists) {
  Start(ShopScript(S().Shop({0}, true)));
  Read();
  ASSERT_NE(Engine->BuyListWindow, nullptr);
  Engine->ReturnToTitle();
  EXPECT_EQ(Engine->BuyListWindow, nullptr);
  EXPECT_EQ(Engine->SellListWindow, nullptr);
}

TEST_F(Shop, AnEventEndedByTheDebugSkipTakesItsShopListsAlong) {
  for (bool selling : {false, true}) {
    SCOPED_TRACE(selling);
    Carry({{0, 1}});
    Start(ShopScript(selling ? S().SellOnlyShop() : S().Shop({0}, true)));
    Read();
    TSelectWindow* list = selling ? Engine->SellListWindow : Engine->BuyListWindow;
    ASSERT_NE(list, nullptr);
    Form->DebugSkip = 1;
    Engine->MapTick();
    Form->DebugSkip = 0;
    EXPECT_FALSE(Engine->EventRunning);
    EXPECT_TRUE(list->Removed());
    EXPECT_EQ(Engine->BuyListWindow, nullptr);
    EXPECT_EQ(Engine->SellListWindow, nullptr);
    EXPECT_NE(Form->OnKey, MakeHook<&TSelectWindow::KeyPress>(list));
  }
}

TEST_F(Shop, TheSellListStartsAtTheTopOnEachVisitToIt) {
  Carry({{0, 1}, {3, 1}, {4, 1}});
  Start(ShopScript(S().Shop({0})));
  Read();
  Choose(1);  // sell
  Read();
  ASSERT_NE(Engine->SellListWindow, nullptr);
  Choose(2);
  Read();
  Choose(1);  // no
  Read();
  // Built anew at the same place while the visit lasts.
  ASSERT_NE(Engine->SellListWindow, nullptr);
  EXPECT_EQ(Engine->SellListWindow->Index, 2);
  Key(Cancel);
  Read();
  Choose(1);  // sell again
  Read();
  ASSERT_NE(Engine->SellListWindow, nullptr);
  EXPECT_EQ(Engine->SellListWindow->Index, 0);
  Key(Cancel);
  Read();
  Key(Cancel);
  ExpectShopEnded();
}

}  // namespace
