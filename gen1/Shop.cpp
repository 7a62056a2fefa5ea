// The shop of command 's': the buy/sell choice under the top message window, the goods with their
// prices, the inventory to sell with the offer and its question, and the gold window beside them.
// The running event stays blocked until the choice is cancelled.
#include <algorithm>
#include <string>
#include <vector>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

// The buy list and the sell list share one slot, so only one of them is open at a time.
constexpr std::size_t KChoiceSlot = 0, KListSlot = 2, KQuestionSlot = 3;
constexpr int KBuyListX = 224, KSellShift = 48;
constexpr int KQuestionRight = 584, KQuestionTop = 52;
constexpr int KNameColumns = 16, KPriceColumns = 8;
// Item numbers below this index the 128 item records directly.
constexpr uint8_t KNoItem = 128;

// What the shop pays for an item: half its price, rounded up.
int32_t SalePrice(const TO1ItemData& item) {
  // A price of 25 pays 13, and a price of 1 still pays 1.
  return (int32_t{item.Price} + 1) / 2;
}

// Whether one more of the item fits: its entry is below 255, or an entry is free for it.
bool CanCarry(const TOrvane1& e, uint8_t item) {
  // The count is held to the array's size, which keeps the search inside the array.
  const int count = std::min<int>(e.InventoryCount, static_cast<int>(e.Inventory.size()));
  for (int i = 0; i < count; ++i) {
    const auto& entry = e.Inventory[static_cast<std::size_t>(i)];
    // The first entry with this number decides. A full one refuses the item even when other
    // entries are free.
    if (entry.first == item) return entry.second < 255;
  }
  return count < static_cast<int>(e.Inventory.size());
}

// The top of the windows under the top message window.
int BelowMessage(const TMessageWindow* w) {
  return w ? BottomEdge(*w) + 8 : 0;
}

}  // namespace

// Also the way back from both lists, so a choice window left from before is removed first and the
// new one starts enabled.
void TOrvane1::OpenShop() {
  ClearMessageWindow();
  RemoveWindowRef(Form, SelectSlots[KChoiceSlot]);
  TSelectWindow* w = CreateSelectWindow(1, 2, 1, 2, 4, {SJ(u8"買う"), SJ(u8"売る")}, 0, 0, false);
  SelectSlots[KChoiceSlot] = w;
  // Centres the window on x 320. The top message window sets the height, so the message window has
  // to be prepared before this.
  ShowList(Form, w, 320 - w->PixelWidth / 2, BelowMessage(MessageSlots[0]),
           MakeHook<&TOrvane1::BuySellChosen>(this));
  ShowGoldWindow();
}

// Cancelling here is what ends the shop. Otherwise the choice stays on screen, disabled, while the
// chosen list is open beside it.
void TOrvane1::BuySellChosen(int32_t index, bool confirmed) {
  TSelectWindow* choice = SelectSlots[KChoiceSlot];
  if (!confirmed) {
    PlayCancelSound();
    CloseShop();
    return;
  }
  const int messageX = MessageSlots[0] ? MessageSlots[0]->X : 0;
  if (choice) choice->Disabled = true;
  if (index == 0) {
    if (choice) choice->X = messageX;
    ShowBuyList();
  } else {
    // The choice moves left before ShowSellList runs, because that method places its list from the
    // choice's right edge.
    if (choice) choice->X = messageX - KSellShift;
    ShowSellList();
  }
}

void TOrvane1::CloseShop() {
  RemoveWindowRef(Form, SelectSlots[KChoiceSlot]);
  // Lets the running event continue, which has been held since the shop opened.
  Blocked = false;
  CloseMessageWindow();
  HideGoldWindow();
}

// Buying.

void TOrvane1::ShowBuyList() {
  if (ShopCount == 0) {
    // With no goods this leads straight back to a fresh buy/sell choice.
    CloseBuyList();
    return;
  }
  ClearMessageWindow();
  ShowGoldWindow();
  if (TSelectWindow* list = SelectSlots[KListSlot]) {
    list->Activate();
    return;
  }
  const int count = std::min<int>(ShopCount, static_cast<int>(ShopItems.size()));
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) {
    // The mask keeps the index within the 128 records whatever byte the event supplied.
    const TO1ItemData& item = ItemData[ShopItems[static_cast<std::size_t>(i)] & 0x7F];
    // 16 columns of name and 8 of price fill the list's item width of 24.
    rows.push_back(PadRight(item.Name, KNameColumns) + PadLeft(std::to_string(item.Price), KPriceColumns));
  }
  TSelectWindow* w = CreateSelectWindow(1, count, 1, count, 24, rows, 0, 0, false);
  SelectSlots[KListSlot] = w;
  ShowList(Form, w, KBuyListX, BelowMessage(MessageSlots[0]), MakeHook<&TOrvane1::BuyItemChosen>(this));
}

void TOrvane1::BuyItemChosen(int32_t index, bool confirmed) {
  // An index outside the goods is handled as a cancel, so it never reaches ShopItems.
  if (!confirmed || index < 0 || index >= std::min<int>(ShopCount, static_cast<int>(ShopItems.size()))) {
    PlayCancelSound();
    CloseBuyList();
    return;
  }
  if (SelectSlots[KListSlot]) SelectSlots[KListSlot]->Disabled = true;
  BuyItem(ShopItems[static_cast<std::size_t>(index)]);
}

// The gold is checked before the space, so a party short of both gets the message about gold.
// Having exactly the price is enough: 50 gold buys an item of 50 and leaves 0.
void TOrvane1::BuyItem(uint8_t item) {
  const TO1ItemData& data = ItemData[item & 0x7F];
  ClearMessageWindow();
  if (Gold < data.Price) {
    MessageSlots[0]->AddText(SJ(u8"\\>お金が足りません。\\!"));
  } else if (!CanCarry(*this, item)) {
    // No entry is free, or the item's count is at its limit: nothing is sold and the gold stays.
    PlayCancelSound();
    // No message is shown on this path, so no OnFinished hook would bring the list back. It has to
    // be reopened directly.
    ShowBuyList();
    return;
  } else {
    // CanCarry has already settled that the item fits, so the result of AddItem is not examined.
    AddItem(item);
    SubtractGold(data.Price);
    ShowGoldWindow();
    MessageSlots[0]->AddText("\\>" + data.Name + SJ(u8"を購入しました") + "\\!");
  }
  // Both messages return to the list only once they have finished. Until then the list stays
  // disabled and no second purchase can start.
  MessageSlots[0]->OnFinished = MakeHook<&TOrvane1::ShowBuyList>(this);
}

void TOrvane1::CloseBuyList() {
  RemoveWindowRef(Form, SelectSlots[KListSlot]);
  OpenShop();
}

// Selling.

void TOrvane1::ShowSellList() {
  if (InventoryCount == 0) {
    CloseSellList();
    return;
  }
  ClearMessageWindow();
  if (SelectSlots[KListSlot]) {
    // Built anew on the inventory as it is now, at the cursor of the last sale.
    RemoveWindowRef(Form, SelectSlots[KListSlot]);
  } else {
    // No list in the slot means a new visit, so the cursor starts at the first entry.
    SellCursorColumn = 0;
    SellCursor = 0;
  }
  TSelectWindow* w = CreateInventoryWindow(SellCursorColumn, SellCursor);
  if (!w) {
    CloseSellList();
    return;
  }
  SelectSlots[KListSlot] = w;
  const TSelectWindow* choice = SelectSlots[KChoiceSlot];
  ShowList(Form, w, choice ? RightEdge(*choice) + 8 : 0, BelowMessage(MessageSlots[0]),
           MakeHook<&TOrvane1::SellItemChosen>(this));
}

void TOrvane1::SellItemChosen(int32_t index, bool confirmed) {
  if (!confirmed || index < 0 || index >= std::min<int>(InventoryCount, static_cast<int>(Inventory.size()))) {
    PlayCancelSound();
    CloseSellList();
    return;
  }
  if (TSelectWindow* list = SelectSlots[KListSlot]) {
    // The scroll position is read now because ShowSellList removes this window before it builds
    // the next one.
    SellCursorColumn = static_cast<int16_t>(list->FirstColumn);
    list->Disabled = true;
  }
  SellCursor = static_cast<int16_t>(index);
  OfferSellPrice(Inventory[static_cast<std::size_t>(index)].first);
}

void TOrvane1::OfferSellPrice(uint8_t item) {
  ClearMessageWindow();
  TMessageWindow* w = MessageSlots[0];
  // The number is tested first, so ItemData is never indexed past its 128 records.
  if (item >= KNoItem || ItemData[item].Price == 0) {
    w->AddText(SJ(u8"\\>この品物は買い取れません\\!"));
    w->OnFinished = MakeHook<&TOrvane1::ShowSellList>(this);
    return;
  }
  // BaseValue carries the item across the message and the question to SellConfirmChosen. Nothing
  // in between may overwrite it.
  BaseValue = item;
  w->AddText(SJ(u8"\\>ひとつ ") + std::to_string(SalePrice(ItemData[item])) + SJ(u8" になります") + "\r" +
             SJ(u8"\\>よろしいですか？"));
  // The question opens only after the offer has been shown in full.
  w->OnFinished = MakeHook<&TOrvane1::ShowSellConfirm>(this);
}

void TOrvane1::ShowSellConfirm() {
  TSelectWindow* w = ReplaceYesNoWindow(KQuestionSlot);
  ShowList(Form, w, KQuestionRight - w->PixelWidth, KQuestionTop,
           MakeHook<&TOrvane1::SellConfirmChosen>(this));
}

void TOrvane1::SellConfirmChosen(int32_t index, bool confirmed) {
  RemoveWindowRef(Form, SelectSlots[KQuestionSlot]);
  if (!confirmed) PlayCancelSound();
  const int32_t item = BaseValue;
  // Only the first answer sells. Any other answer, a cancel or a number outside the item table
  // returns to the list with gold and inventory unchanged.
  if (!confirmed || index != 0 || item < 0 || item >= KNoItem) {
    ShowSellList();
    return;
  }
  const TO1ItemData& data = ItemData[static_cast<std::size_t>(item)];
  ClearMessageWindow();
  AddGold(SalePrice(data));
  ShowGoldWindow();
  MessageSlots[0]->AddText("\\>\\$" + data.Name + SJ(u8"を売りました") + "\\!");
  // The item must be gone before the message finishes, because ShowSellList then rebuilds the list
  // from the inventory.
  RemoveItem(static_cast<uint8_t>(item));
  MessageSlots[0]->OnFinished = MakeHook<&TOrvane1::ShowSellList>(this);
}

// The list is removed so that the next visit finds the slot empty and resets the cursor.
void TOrvane1::CloseSellList() {
  RemoveWindowRef(Form, SelectSlots[KListSlot]);
  OpenShop();
}
