// The item command of the field menu: the inventory list, the actions offered for the chosen
// entry, and three of them: moving the entry to the end, throwing it away after a question (two for
// an item no shop buys) and equipping it. Using an item is in gen1/ItemUse.cpp.
#include <algorithm>
#include <cstdlib>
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

constexpr uint8_t KNoItem = 128;
constexpr int KListRows = 5;
// The action menu stands on the chosen row, but never reaches below this many pixels of the list.
constexpr int KRowPixels = 24, KActionDepth = 120;
// How far the action menu moves left for an entry of the list's right visible column.
constexpr int KColumnShift = 104;
constexpr int KEquipWidth = 35;
constexpr int KChangeWidth = 7;
// EquipFromInventory's slot "the one of the item's kind".
constexpr int KSlotByKind = 5;

bool IsEquipment(uint8_t kind) {
  return kind >= 1 && kind <= 5;
}

bool IsUsable(uint8_t kind) {
  return kind >= 7 && kind <= 10;
}

}  // namespace

const TO1ItemData& TOrvane1::ItemRecord(uint8_t item) const {
  static const TO1ItemData none;
  return item < ItemData.size() ? ItemData[item] : none;
}

uint8_t TOrvane1::ChosenItem() const {
  const int count = std::min<int>(InventoryCount, static_cast<int>(Inventory.size()));
  return MenuIndex >= 0 && MenuIndex < count ? Inventory[static_cast<std::size_t>(MenuIndex)].first : KNoItem;
}

void TOrvane1::OpenItemMenu() {
  RemoveWindowRef(Form, SelectSlots[ItemListSlot]);
  TSelectWindow* list = CreateInventoryWindow(ItemCursorColumn, ItemCursor);
  if (!list) {
    // The party window leaves the place below the list that is gone.
    PlaceMenuPartyStatus();
    ActivateMainMenu();
    return;
  }
  const TSelectWindow* main = SelectSlots[MainMenuSlot];
  SelectSlots[ItemListSlot] = list;
  ShowList(Form, list, main ? RightEdge(*main) + 8 : 24, main ? main->Y : 24,
           MakeHook<&TOrvane1::ItemChosen>(this));
  PlaceMenuPartyStatus();
}

void TOrvane1::ItemChosen(int32_t index, bool confirmed) {
  TSelectWindow* list = SelectSlots[ItemListSlot];
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SelectSlots[ItemListSlot]);
    PlaceMenuPartyStatus();
    ActivateMainMenu();
    return;
  }
  if (!list || index < 0 || index >= InventoryCount) return;
  list->Disabled = true;
  ItemCursor = static_cast<int16_t>(index);
  ItemCursorColumn = static_cast<int16_t>(list->FirstColumn);
  ShowItemActions(index);
}

void TOrvane1::ShowItemActions(int entry) {
  const TSelectWindow* list = SelectSlots[ItemListSlot];
  if (!list || entry < 0 || entry >= InventoryCount) return;
  MenuIndex = static_cast<int16_t>(entry);
  RemoveWindowRef(Form, SelectSlots[ItemActionSlot]);
  const uint8_t kind = ItemRecord(ChosenItem()).Kind;
  MagicListCount = 0;
  if (IsEquipment(kind))
    MagicList[MagicListCount++] = EquipAction;
  else if (IsUsable(kind))
    MagicList[MagicListCount++] = UseAction;
  MagicList[MagicListCount++] = SortAction;
  MagicList[MagicListCount++] = DiscardAction;
  std::vector<std::string> texts;
  for (int i = 0; i < MagicListCount; ++i)
    texts.push_back(ItemActionText(MagicList[static_cast<std::size_t>(i)]));
  const int rows = MagicListCount;
  TSelectWindow* actions = CreateSelectWindow(1, rows, 1, rows, 6, texts, 0, 0, false);
  SelectSlots[ItemActionSlot] = actions;
  const int column = entry / KListRows - list->FirstColumn;
  const int depth = std::min(KRowPixels * (entry % KListRows), KActionDepth - KRowPixels * rows);
  ShowList(Form, actions, list->X + list->PixelWidth / 2 - KColumnShift * column, list->Y + depth,
           MakeHook<&TOrvane1::ItemActionChosen>(this));
}

void TOrvane1::ItemActionChosen(int32_t row, bool confirmed) {
  TSelectWindow* actions = SelectSlots[ItemActionSlot];
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SelectSlots[ItemActionSlot]);
    if (TSelectWindow* list = SelectSlots[ItemListSlot]) list->Activate();
    return;
  }
  if (!actions || row < 0 || row >= MagicListCount || ChosenItem() == KNoItem) return;
  switch (MagicList[static_cast<std::size_t>(row)]) {
    case EquipAction:
      // Nobody to equip: the actions stay as they are.
      if (PartyCount == 0) return;
      RemoveWindowRef(Form, SelectSlots[ItemActionSlot]);
      ShowEquipTargets(ChosenItem());
      break;
    case UseAction:
      // Nobody to use it on: the actions stay as they are.
      if (PartyCount == 0) return;
      actions->Disabled = true;
      ShowItemTargets();
      break;
    case SortAction: {
      // The entry goes last; the ones behind it move up.
      const auto first = Inventory.begin() + MenuIndex;
      std::rotate(first, first + 1, Inventory.begin() + std::min<int>(InventoryCount, Inventory.size()));
      RemoveWindowRef(Form, SelectSlots[ItemActionSlot]);
      RemoveWindowRef(Form, SelectSlots[ItemListSlot]);
      OpenItemMenu();
      break;
    }
    default:
      StartDiscard();
      break;
  }
}

void TOrvane1::ShowEquipTargets(uint8_t item) {
  const TSelectWindow* list = SelectSlots[ItemListSlot];
  if (!list) return;
  RemoveWindowRef(Form, SelectSlots[ItemMemberSlot]);
  const TO1ItemData& d = ItemRecord(item);
  const int n = std::min<int>(PartyCount, static_cast<int>(Party.size()));
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) {
    const uint8_t c = Party[static_cast<std::size_t>(i)];
    std::string line = CharacterData[std::min<std::size_t>(c, 7)].Name + " ";
    if (c >= Members.size() || !IsEquipment(d.Kind) || !((d.EquipMask >> c) & 1)) {
      lines.push_back(line + SJ(u8"装備不可"));
      continue;
    }
    const TO1MemberState& m = Members[c];
    const std::string label = d.Kind == 1 ? SJ(u8"攻撃力") : d.Kind == 5 ? SJ(u8"素早さ") : SJ(u8"防御力");
    const int16_t value = d.Kind == 1 ? m.Attack : d.Kind == 5 ? m.Agility : m.Defence;
    const uint8_t worn = m.Equipment[static_cast<std::size_t>(d.Kind - 1)];
    const int change = d.Power - (worn < KNoItem ? ItemData[worn].Power : 0);
    const std::string shown = (change >= 0 ? " + " : " - ") + std::to_string(std::abs(change));
    lines.push_back(line + label + " " + PadLeft(std::to_string(value), 3) + shown.substr(0, KChangeWidth));
  }
  TSelectWindow* w = CreateSelectWindow(1, n, 1, n, KEquipWidth, lines, 0, 0, false);
  SelectSlots[ItemMemberSlot] = w;
  ShowList(Form, w, list->X + 64, list->Y, MakeHook<&TOrvane1::EquipTargetChosen>(this));
}

void TOrvane1::EquipTargetChosen(int32_t position, bool confirmed) {
  if (!confirmed) {
    RemoveWindowRef(Form, SelectSlots[ItemMemberSlot]);
    PlayCancelSound();
    if (TSelectWindow* list = SelectSlots[ItemListSlot]) list->Activate();
    return;
  }
  if (!SelectSlots[ItemMemberSlot] || position < 0 || position >= PartyCount) return;
  // Someone who may not wear it: the member list stays as it is.
  if (!EquipFromInventory(Party[static_cast<std::size_t>(position)], ChosenItem(), KSlotByKind)) return;
  RemoveWindowRef(Form, SelectSlots[ItemMemberSlot]);
  OpenItemMenu();
}

void TOrvane1::StartDiscard() {
  TSelectWindow* actions = SelectSlots[ItemActionSlot];
  if (!actions) return;
  actions->Disabled = true;
  // Until the question is answered no list may act on the entry again.
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  if (TWindow* party = WindowSlots[PartyStatusSlot]) party->Visible = false;
  BaseValue = 0;
  OpenBottomMessageWindow();
  TMessageWindow* w = MessageSlots[BottomMessageSlot];
  w->AddText("\\>" + ItemRecord(ChosenItem()).Name + SJ(u8"を捨ててもいいですか？"));
  w->OnFinished = MakeHook<&TOrvane1::ShowDiscardConfirm>(this);
}

void TOrvane1::ShowDiscardConfirm() {
  const TMessageWindow* message = MessageSlots[BottomMessageSlot];
  if (!message) return;
  TSelectWindow* w = ReplaceYesNoWindow(DiscardQuestionSlot);
  ShowList(Form, w, RightEdge(*message) - w->PixelWidth, message->Y - w->PixelHeight + 8,
           MakeHook<&TOrvane1::DiscardConfirmChosen>(this));
}

void TOrvane1::DiscardConfirmChosen(int32_t index, bool confirmed) {
  RemoveWindowRef(Form, SelectSlots[DiscardQuestionSlot]);
  TMessageWindow* message = MessageSlots[BottomMessageSlot];
  const uint8_t item = ChosenItem();
  if (confirmed && index == 0 && message && item != KNoItem) {
    const TO1ItemData& d = ItemRecord(item);
    // What no shop buys is asked about once more.
    if (d.Price == 0 && BaseValue == 0) {
      BaseValue = 1;
      message->AddText(SJ(u8"\r\\>本当に捨ててもいいんですね？"));
      message->OnFinished = MakeHook<&TOrvane1::ShowDiscardConfirm>(this);
      return;
    }
    RemoveItem(item);
    message->AddText("\r\\>" + d.Name + SJ(u8"を捨てた！\\!"));
    message->OnFinished = MakeHook<&TOrvane1::DiscardDone>(this);
    return;
  }
  if (!confirmed) PlayCancelSound();
  CloseItemActions();
  if (TSelectWindow* list = SelectSlots[ItemListSlot]) list->Activate();
}

void TOrvane1::DiscardDone() {
  CloseItemActions();
  RemoveWindowRef(Form, SelectSlots[ItemListSlot]);
  PlaceMenuPartyStatus();
  OpenItemMenu();
}

void TOrvane1::CloseItemActions() {
  CloseBottomMessageWindow();
  RemoveWindowRef(Form, SelectSlots[ItemActionSlot]);
  if (TWindow* party = WindowSlots[PartyStatusSlot]) party->Visible = true;
}
