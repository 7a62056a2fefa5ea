// The shop of command 's' through the keys: the buy/sell choice, buying from the goods, selling
// from the inventory at half the price, and the gold window beside them.
#include <string>
#include <vector>

#include "ShopFixture.h"

namespace {

class O1Shop : public O1ShopFixture {
 protected:
  // A shop of herbs, swords and the long-named item; gold 1 is added once the shop is over.
  void OpenShop(const std::function<void(TOrvane1&)>& setup = {}) {
    Run({'s', 0, 200, 1, 4, 'g', 1, 0, ':'}, setup);
  }
  void ExpectChoiceOpen() {
    ASSERT_NE(Choice(), nullptr);
    EXPECT_FALSE(Choice()->Disabled);
    EXPECT_EQ(Choice()->X, 320 - Choice()->PixelWidth / 2);
    EXPECT_TRUE(HasKeys(Choice()));
  }
  // Cancel on the choice ends the shop and the event goes on.
  void ExpectShopCloses() {
    Key(vk::Escape);
    EXPECT_EQ(Choice(), nullptr);
    EXPECT_EQ(GoldWindow(), nullptr);
    EXPECT_FALSE(E()->Blocked);
    Finish();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Message(), nullptr);
  }
};

TEST_F(O1Shop, BuyingPaysForTheGoodsAndReturnsToTheList) {
  OpenShop();
  ASSERT_TRUE(Running());
  EXPECT_EQ(E()->ShopCount, 3);
  ExpectChoiceOpen();
  EXPECT_EQ(Choice()->Items, (std::vector<std::string>{SJ(u8"買う"), SJ(u8"売る")}));
  ASSERT_NE(Message(), nullptr);
  const int below = Message()->Y + Message()->PixelHeight + 8;
  EXPECT_EQ(Choice()->Y, below);
  ASSERT_NE(GoldWindow(), nullptr);

  Key(vk::Return);  // buy
  EXPECT_TRUE(Choice()->Disabled);
  EXPECT_EQ(Choice()->X, Message()->X);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->X, 224);
  EXPECT_EQ(List()->Y, below);
  // A name longer than 16 stays whole; the price stands right-aligned in 8.
  EXPECT_EQ(List()->Items,
            (std::vector<std::string>{Padded("HERB", 16) + "       7", Padded("SWORD", 16) + "     100",
                                      "ABCDEFGHIJKLMNOPQ      40"}));
  EXPECT_TRUE(HasKeys(List()));

  Key(vk::Return);  // a herb
  EXPECT_EQ(E()->Gold, 43);
  EXPECT_EQ(Held(0), 1);
  ASSERT_TRUE(Waiting());
  EXPECT_EQ(MessageText(), SJ(u8"\\>HERBを購入しました\\!"));
  Key(vk::Return);
  EXPECT_TRUE(HasKeys(List()));
  EXPECT_FALSE(List()->Disabled);

  Key(vk::Down);
  Key(vk::Return);  // a sword is too dear
  ASSERT_TRUE(Waiting());
  EXPECT_EQ(MessageText(), SJ(u8"\\>お金が足りません。\\!"));
  EXPECT_EQ(E()->Gold, 43);
  EXPECT_EQ(Held(1), 0);
  Key(vk::Return);
  EXPECT_TRUE(HasKeys(List()));
  EXPECT_EQ(List()->Index, 1);  // the list was kept

  Log.clear();
  Key(vk::Escape);
  EXPECT_TRUE(Logged("PlaySE", "12"));
  EXPECT_EQ(List(), nullptr);
  ExpectChoiceOpen();
  ExpectShopCloses();
  EXPECT_EQ(E()->Gold, 44);
}

TEST_F(O1Shop, AShopWithoutGoodsReturnsAtOnceFromBuying) {
  Run({'s', 128, 200, 255, 129, ':'});
  EXPECT_EQ(E()->ShopCount, 0);
  ExpectChoiceOpen();
  Key(vk::Return);
  EXPECT_EQ(List(), nullptr);
  ExpectChoiceOpen();
  ExpectShopCloses();
}

// A purchase the party cannot carry is refused with the cancel sound and costs nothing.
TEST_F(O1Shop, WhatThePartyCannotCarryIsNotSold) {
  const std::function<void(TOrvane1&)> full[] = {
      // 128 entries, none of them herbs.
      [](TOrvane1& e) {
        for (int i = 0; i < 128; ++i)
          e.Inventory[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i + 1), 3};
        e.InventoryCount = 128;
      },
      // The herb's count is at its limit.
      [](TOrvane1& e) {
        Give(e, {{0, 255}});
      },
  };
  for (const auto& setup : full) {
    Restart();
    OpenShop(setup);
    const auto before = E()->Inventory;
    Key(vk::Return);
    Log.clear();
    Key(vk::Return);  // a herb
    EXPECT_TRUE(Logged("PlaySE", "12"));
    EXPECT_EQ(E()->Gold, 50);
    EXPECT_EQ(E()->Inventory, before);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(HasKeys(List()));
    EXPECT_FALSE(List()->Disabled);
  }
}

TEST_F(O1Shop, SellingPaysHalfThePriceRoundedUpAtMostTo99999) {
  struct TCase {
    uint8_t Item;
    int32_t Gold, Expected;
  };
  const TCase cases[] = {{0, 50, 54}, {3, 50, 51}, {4, 99990, 99999}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item);
    Restart();
    OpenShop([&c](TOrvane1& e) {
      Give(e, {{c.Item, 2}});
      e.Gold = c.Gold;
    });
    Key(vk::Down);
    Key(vk::Return);  // sell
    ASSERT_NE(List(), nullptr);
    Key(vk::Return);
    ASSERT_NE(Question(), nullptr);
    EXPECT_TRUE(HasKeys(Question()));
    Key(vk::Return);  // yes
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(E()->Gold, c.Expected);
    EXPECT_EQ(Held(c.Item), 1);
    ASSERT_TRUE(Waiting());
    EXPECT_EQ(MessageText(), "\\>\\$" + E()->ItemData[c.Item].Name + SJ(u8"を売りました\\!"));
  }
}

TEST_F(O1Shop, TheOfferNamesTheSalePriceAndAPricelessItemIsRefused) {
  OpenShop([](TOrvane1& e) { Give(e, {{0, 1}, {2, 1}}); });
  E()->OfferSellPrice(0);
  EXPECT_EQ(E()->BaseValue, 0);
  EXPECT_EQ(MessageText(), SJ(u8"\\>ひとつ 4 になります\r\\>よろしいですか？"));
  E()->OfferSellPrice(2);
  EXPECT_EQ(MessageText(), SJ(u8"\\>この品物は買い取れません\\!"));

  Restart();
  OpenShop([](TOrvane1& e) { Give(e, {{0, 1}, {2, 1}}); });
  Key(vk::Down);
  Key(vk::Return);
  Key(vk::Down);
  Key(vk::Return);  // the rock
  ASSERT_TRUE(Waiting());
  EXPECT_EQ(Question(), nullptr);
  Key(vk::Return);
  ASSERT_NE(List(), nullptr);
  EXPECT_TRUE(HasKeys(List()));
  EXPECT_EQ(List()->Index, 1);
  EXPECT_EQ(Held(2), 1);
  EXPECT_EQ(E()->Gold, 50);
}

TEST_F(O1Shop, TheSellListKeepsItsCursorBetweenSalesAndStartsAgainOnReEntry) {
  for (int i = 5; i < 12; ++i) Game.Items.Item(i, "WARE" + std::to_string(i), 2, 0, 0, 0);
  OpenShop([](TOrvane1& e) {
    Give(
        e,
        {{0, 1}, {2, 1}, {3, 5}, {4, 120}, {1, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}});
  });
  Key(vk::Down);
  Key(vk::Return);  // sell
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->X, Choice()->X + Choice()->PixelWidth + 8);
  EXPECT_EQ(Choice()->X, Message()->X - 48);
  EXPECT_EQ(List()->Y, Message()->Y + Message()->PixelHeight + 8);
  EXPECT_EQ(List()->Columns, 2);
  EXPECT_EQ(List()->Rows, 5);
  // The long name is cut to 16; a count above 99 is not shown.
  EXPECT_EQ(List()->Items[3], "ABCDEFGHIJKLMNOP:??");
  EXPECT_EQ(List()->Items[2], Padded("GEM", 16) + ": 5");

  Key(vk::Down);
  Key(vk::Down);
  Key(vk::Return);  // a gem
  Key(vk::Return);  // yes
  Key(vk::Return);  // the thanks
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->Index, 2);
  EXPECT_EQ(List()->Items[2], Padded("GEM", 16) + ": 4");

  // The last entry, two columns on: selling it leaves the cursor on the entry before.
  Key(vk::Right);
  Key(vk::Right);
  EXPECT_EQ(List()->Index, 11);
  EXPECT_EQ(List()->FirstColumn, 1);
  Key(vk::Return);
  Key(vk::Return);
  Key(vk::Return);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(E()->SellCursor, 11);
  EXPECT_EQ(E()->SellCursorColumn, 1);
  EXPECT_EQ(List()->Count, 11);
  EXPECT_EQ(List()->Index, 10);
  EXPECT_EQ(List()->FirstColumn, 1);

  Key(vk::Return);
  Key(vk::Down);  // no
  Key(vk::Return);
  EXPECT_EQ(List()->Index, 10);
  EXPECT_EQ(List()->Count, 11);
  Key(vk::Escape);
  EXPECT_EQ(List(), nullptr);
  ExpectChoiceOpen();
  Key(vk::Down);
  Key(vk::Return);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->Index, 0);
  EXPECT_EQ(List()->FirstColumn, 0);
}

TEST_F(O1Shop, SellingTheLastItemOrHavingNoneReturnsToTheChoice) {
  OpenShop([](TOrvane1& e) { Give(e, {{0, 1}}); });
  Key(vk::Down);
  Key(vk::Return);
  Key(vk::Return);
  Key(vk::Return);
  Key(vk::Return);
  EXPECT_EQ(E()->InventoryCount, 0);
  EXPECT_EQ(List(), nullptr);
  ExpectChoiceOpen();
  Key(vk::Down);
  Key(vk::Return);  // nothing to sell
  EXPECT_EQ(List(), nullptr);
  ExpectChoiceOpen();
  ExpectShopCloses();
  EXPECT_EQ(E()->Gold, 55);
}

TEST_F(O1Shop, TheGoldWindowStandsAtTheBottomRightTenBytesWideAtLeast) {
  OpenShop([](TOrvane1& e) { e.Gold = 12345; });
  TWindow* w = GoldWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Width, 14);
  EXPECT_EQ(w->Height, 4);
  EXPECT_EQ(w->X, 592 - 14 * 8);
  EXPECT_EQ(w->Y, 360 - 32);
  // The digits in cells 4..8 (the text is right-aligned from cell 2), the blank cells 2 and 3 clear.
  auto inked = [w](int cell) {
    for (int y = 8; y < 24; ++y)
      for (int x = cell * 8; x < cell * 8 + 8; ++x)
        if (w->Surface.GetPixel(x, y) == TWindow::TextColour) return true;
    return false;
  };
  EXPECT_FALSE(inked(2));
  EXPECT_FALSE(inked(3));
  EXPECT_TRUE(inked(4));
  EXPECT_TRUE(inked(8));
  E()->HideGoldWindow();
  EXPECT_EQ(GoldWindow(), nullptr);
  E()->HideGoldWindow();
}

}  // namespace
