// The shop: a greeting, the buy-or-sell choice, the goods with their prices and the inventory for
// selling, all in the event's message window with small selection windows. The running event is
// held until the shop ends; every purchase or sale sets the result flag that scripts test.
#include <cstdint>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/ShiftJIS.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

namespace {

using namespace menu;

constexpr int QuestionRight = 56;
constexpr int QuestionTop = 52;
constexpr int ListX = 48;
constexpr int ListY = 56;
constexpr int NameColumns = 16;
constexpr std::size_t PriceColumns = 8;
constexpr std::size_t TailMax = 99;

// Each marker "\@" of the term, from left to right, becomes the value. The inserted text is not
// searched again, and a double-byte character whose second byte is a backslash starts no marker.
std::string ReplaceMarkers(const std::string& term, const std::string& value) {
  std::string out;
  std::string rest = term;
  std::size_t i = 0;
  while (i < rest.size()) {
    const auto b = static_cast<uint8_t>(rest[i]);
    if (IsSJISLeadByte(b)) {
      i += 2;
    } else if (b == '\\' && i + 1 < rest.size() && rest[i + 1] == '@') {
      out.append(rest, 0, i);
      out += value;
      rest = rest.substr(i + 2, TailMax);
      i = 0;
    } else {
      ++i;
    }
  }
  return out + rest;
}

// The sale price of an item: half its price, rounded up.
int32_t SellPrice(const TItemData& item) {
  return static_cast<int32_t>((static_cast<int64_t>(item.Price) + 1) / 2);
}

}  // namespace

void TOrvane2::ShowShopText(const std::string& text, TNotifyHook next) {
  if (!MessageWindow)
    OpenMessageWindow();
  else
    MessageWindow->Clear();
  MessageWindow->AddText(text);
  MessageWindow->OnFinished = next;
}

void TOrvane2::ShowShopQuestion(const std::vector<std::string>& items, int itemWidth,
                                THook<int32_t, bool> next) {
  CloseShopQuestion();
  TSelectWindow* w = CreateSelectWindow(1, 2, 1, 2, itemWidth, items, 0, 0, false);
  ChoiceWindow = w;
  ShowList(Form, w, 640 - w->PixelWidth - QuestionRight, QuestionTop, next);
}

void TOrvane2::CloseShopQuestion() {
  RemoveWindowRef(Form, ChoiceWindow);
}

bool TOrvane2::TakeShopAnswer(int32_t index, bool confirmed) {
  CloseShopQuestion();
  if (!confirmed) PlayCancelSound();
  return confirmed && index == 0;
}

void TOrvane2::OpenShop() {
  ShowShopText("\\>" + Terms[70], MakeHook<&TOrvane2::ShowBuySellChoice>(this));
}

void TOrvane2::ShowBuySellChoice() {
  ShowShopQuestion({SJ(u8"買う"), SJ(u8"売る")}, 4, MakeHook<&TOrvane2::BuySellChosen>(this));
}

void TOrvane2::BuySellChosen(int32_t index, bool confirmed) {
  CloseShopQuestion();
  if (!confirmed) {
    PlayCancelSound();
    CloseShop();
  } else if (index == 0) {
    ShowBuyPrompt();
  } else {
    ShowSellPrompt();
  }
}

void TOrvane2::CloseShop() {
  CloseShopQuestion();
  EventRun.WaitState = EventWait::Running;
  CloseMessageWindow();
}

// Buying.

void TOrvane2::ShowBuyPrompt() {
  if (EventRun.ShopCount == 0) {
    CloseBuyList();
    return;
  }
  ShowShopText("\\>\\$" + Terms[71], MakeHook<&TOrvane2::ShowBuyList>(this));
  MessageWindow->SetName(GetGoldText());
}

void TOrvane2::ShowBuyList() {
  if (BuyListWindow) {
    BuyListWindow->Activate();
    return;
  }
  const TEventRunData& run = EventRun;
  const int count = std::min<int>(run.ShopCount, static_cast<int>(run.ShopItems.size()));
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) {
    const TItemData& item = Items[run.ShopItems[static_cast<std::size_t>(i)]];
    // A longer name is not cut; a longer price keeps its first digits.
    rows.push_back(
        PadRight(item.Name, NameColumns) +
        PadLeft(std::to_string(item.Price), static_cast<int>(PriceColumns)).substr(0, PriceColumns));
  }
  TSelectWindow* w = CreateSelectWindow(1, count, 1, count, 24, rows, 0, 0, false);
  BuyListWindow = w;
  ShowList(Form, w, ListX, ListY, MakeHook<&TOrvane2::BuyItemChosen>(this));
}

void TOrvane2::BuyItemChosen(int32_t index, bool confirmed) {
  if (!confirmed || index < 0 || index >= EventRun.ShopCount) {
    PlayCancelSound();
    CloseBuyList();
    return;
  }
  if (BuyListWindow) BuyListWindow->Disabled = true;
  BuyItem(EventRun.ShopItems[static_cast<std::size_t>(index)]);
}

void TOrvane2::BuyItem(int item) {
  const TItemData& data = Items[static_cast<std::size_t>(item & 0xFF)];
  if (data.Price > Player.Gold) {
    ShowShopText("\\>" + Terms[77] + "\\!", MakeHook<&TOrvane2::ShowBuyPrompt>(this));
    return;
  }
  // An item the party cannot carry more of is not sold: the gold stays and the list comes back.
  if (!AddItem(item)) {
    PlayCancelSound();
    ShowBuyPrompt();
    return;
  }
  SubtractGold(data.Price);
  ShowShopText("\\>" + ReplaceMarkers(Terms[75], data.Name) + "\\!",
               MakeHook<&TOrvane2::ShowBuyPrompt>(this));
  MessageWindow->SetName(GetGoldText());
  EventRun.ResultFlag = 1;
}

void TOrvane2::CloseBuyList() {
  CloseShopList(BuyListWindow, EventWait::BuyOnly);
}

// Selling.

void TOrvane2::ShowSellPrompt() {
  if (InventoryCount == 0) {
    CloseSellList();
    return;
  }
  ShowShopText("\\>\\$" + Terms[72], MakeHook<&TOrvane2::ShowSellList>(this));
  MessageWindow->SetName(GetGoldText());
}

void TOrvane2::ShowSellList() {
  if (SellListWindow) {
    RemoveWindowRef(Form, SellListWindow);
  } else {
    ItemListColumn = 0;
    ItemListIndex = 0;
  }
  TSelectWindow* w = CreateInventoryWindow(ItemListColumn, ItemListIndex);
  if (!w) {
    CloseSellList();
    return;
  }
  SellListWindow = w;
  ShowList(Form, w, ListX, ListY, MakeHook<&TOrvane2::SellItemChosen>(this));
}

void TOrvane2::SellItemChosen(int32_t index, bool confirmed) {
  if (!confirmed || index < 0 || index >= InventoryCount) {
    PlayCancelSound();
    CloseSellList();
    return;
  }
  if (SellListWindow) {
    ItemListColumn = static_cast<uint16_t>(SellListWindow->FirstColumn);
    SellListWindow->Disabled = true;
  }
  ItemListIndex = static_cast<uint16_t>(index);
  OfferSellPrice(Inventory[static_cast<std::size_t>(index)].first);
}

void TOrvane2::OfferSellPrice(int item) {
  const int32_t price = SellPrice(Items[static_cast<std::size_t>(item & 0xFF)]);
  // A price below 0 comes only from damaged data; such an item is not bought either.
  if (price <= 0) {
    ShowShopText("\\>" + Terms[79] + "\\!", MakeHook<&TOrvane2::ShowSellPrompt>(this));
    return;
  }
  EventRun.Scratch = static_cast<int16_t>(item);
  ShowShopText("\\>" + ReplaceMarkers(Terms[73], std::to_string(price)) + "\r\\>" + Terms[74],
               MakeHook<&TOrvane2::ShowSellConfirm>(this));
}

void TOrvane2::ShowSellConfirm() {
  ShowShopQuestion({SJ(u8"はい"), SJ(u8"いいえ")}, 6, MakeHook<&TOrvane2::SellConfirmChosen>(this));
}

void TOrvane2::SellConfirmChosen(int32_t index, bool confirmed) {
  if (!TakeShopAnswer(index, confirmed)) {
    ShowSellPrompt();
    return;
  }
  const int item = EventRun.Scratch & 0xFF;
  const TItemData& data = Items[static_cast<std::size_t>(item)];
  AddGold(SellPrice(data));
  ShowShopText("\\>\\$" + ReplaceMarkers(Terms[76], data.Name) + "\\!",
               MakeHook<&TOrvane2::ShowSellPrompt>(this));
  MessageWindow->SetName(GetGoldText());
  RemoveItem(item);
  EventRun.ResultFlag = 1;
}

void TOrvane2::CloseSellList() {
  CloseShopList(SellListWindow, EventWait::SellOnly);
}

void TOrvane2::CloseShopList(TSelectWindow*& list, uint8_t endingKind) {
  RemoveWindowRef(Form, list);
  if (EventRun.ShopKind == endingKind)
    CloseShop();
  else
    OpenShop();
}

void TOrvane2::CloseShopWindows() {
  RemoveWindowRef(Form, BuyListWindow);
  RemoveWindowRef(Form, SellListWindow);
}
