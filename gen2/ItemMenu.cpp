// The item command of the field menu: the inventory list, the actions offered for the chosen
// item, and the three that stay in this screen: sorting, discarding and equipping. Using an item
// is in gen2/ItemUse.cpp.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

constexpr int ListRows = 5;

// The four bonuses of an item in stat order (attack, defense, magic, agility); 0 for no item.
std::array<int, 4> Bonuses(const TItemDatas& items, int item) {
  // Ids outside 0 to 254 stand for an empty slot, so they never index the item table. Four zeros
  // let a new item count in full: a bonus of 12 against an empty slot shows as +12.
  if (item < 0 || item >= 255) return {0, 0, 0, 0};
  const TItemData& d = items[static_cast<size_t>(item)];
  return {d.AttackBonus, d.DefenseBonus, d.MagicBonus, d.AgilityBonus};
}

}  // namespace

int TOrvane2::MenuListX() const {
  return MainMenuWindow ? RightEdge(*MainMenuWindow) + 8 : 24;
}

int TOrvane2::MenuListY() const {
  return MainMenuWindow ? MainMenuWindow->Y : 24;
}

// ListChoice is a position in Inventory, not an item id. It is checked against the current count
// on each call, so after the inventory shrinks the answer may be 255, which callers must treat as
// no item.
int TOrvane2::ChosenItem() const {
  return ListChoice < InventoryCount ? Inventory[ListChoice].first : 255;
}

void TOrvane2::OpenItemMenu() {
  // An open list is left alone. Whoever wants a rebuilt list has to remove the old one first, as
  // sorting, discarding and equipping do.
  if (ListWindow) return;
  TSelectWindow* list = CreateInventoryWindow(ItemListColumn, ItemListIndex);
  // With no list to show, the info window takes its place and the main menu stays the active list;
  // ListWindow remains null.
  if (!list) {
    ShowInfoWindow(Terms[17] + SJ(u8"がありません"));
    InfoWindow->X = MenuListX();
    InfoWindow->Y = MenuListY();
    if (PartyStatusWindow) {
      PartyStatusWindow->X = InfoWindow->X;
      PartyStatusWindow->Y = BottomEdge(*InfoWindow) + 8;
    }
    if (MainMenuWindow) MainMenuWindow->Activate();
    return;
  }
  CloseInfoWindow();
  // The main menu stays on screen but takes no input until ItemChosen reactivates it on cancel.
  if (MainMenuWindow) MainMenuWindow->Disabled = true;
  ListWindow = list;
  ShowList(Form, list, MenuListX(), MenuListY(), MakeHook<&TOrvane2::ItemChosen>(this));
  PlaceMenuPartyStatus();
}

void TOrvane2::CloseItemList() {
  RemoveWindowRef(Form, ListWindow);
  PlaceMenuPartyStatus();
}

void TOrvane2::ItemChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    CloseItemList();
    if (MainMenuWindow) MainMenuWindow->Activate();
    return;
  }
  if (!ListWindow || index < 0 || index >= InventoryCount) return;
  ListWindow->Disabled = true;
  // Scroll column and entry are remembered so that the next OpenItemMenu starts where the player
  // left off, also after a sort or discard has rebuilt the list.
  ItemListColumn = static_cast<int16_t>(ListWindow->FirstColumn);
  ItemListIndex = static_cast<int16_t>(index);
  ShowItemActions(index);
}

// Fills EntryIds and the row texts in the same order, so ItemActionChosen can turn a row number
// back into an action. A droppable piece of equipment gives equip, sort, discard, which makes row
// 1 sort; sort is offered for any item, so the list is never empty.
void TOrvane2::ShowItemActions(int index) {
  if (!ListWindow || index < 0 || index >= InventoryCount) return;
  ListChoice = static_cast<uint8_t>(index);
  RemoveWindowRef(Form, SubWindow);
  const TItemData& d = Items[Inventory[ListChoice].first];
  EntryCount = 0;
  if (d.IsEquipment()) EntryIds[EntryCount++] = EquipAction;
  // These are the five kinds that UseItemFromMenu has a case for.
  if (d.Kind >= 6 && d.Kind <= 10) EntryIds[EntryCount++] = UseAction;
  EntryIds[EntryCount++] = SortAction;
  if (d.Droppable) EntryIds[EntryCount++] = DiscardAction;
  std::vector<std::string> texts;
  for (int i = 0; i < EntryCount; ++i) texts.push_back(ItemActionText(EntryIds[static_cast<size_t>(i)]));
  const int entries = EntryCount;
  // The discard text takes six bytes in Shift-JIS and the other three take four, so the width
  // depends on whether discard is offered.
  SubWindow = CreateSelectWindow(1, entries, 1, entries, d.Droppable ? 6 : 4, texts, 0, 0, false);
  const TSelectWindow& list = *ListWindow;
  // The actions open beside the chosen entry: half the list's width in, less 96 pixels for each
  // visible column to the left. The row offset is capped so that they end within the five rows.
  // Entry 8 with FirstColumn 0 is column 1, row 3; with three actions the offset is min(72, 48) =
  // 48.
  ShowList(Form, SubWindow, list.X + list.PixelWidth / 2 - 96 * (index / ListRows - list.FirstColumn),
           list.Y + std::min(24 * (index % ListRows), 120 - 24 * entries),
           MakeHook<&TOrvane2::ItemActionChosen>(this));
}

void TOrvane2::ItemActionChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SubWindow);
    if (ListWindow) ListWindow->Activate();
    return;
  }
  const int item = ChosenItem();
  if (!SubWindow || index < 0 || index >= EntryCount || item == 255) return;
  switch (EntryIds[static_cast<size_t>(index)]) {
    case EquipAction:
      ShowEquipTargets();
      break;
    case UseAction:
      // The action list waits disabled while a target is chosen; the item use code activates it
      // again when the player backs out.
      SubWindow->Disabled = true;
      UseItemFromMenu(item);
      break;
    case SortAction: {
      // The pair goes to the end; the ones behind it move up.
      auto first = Inventory.begin() + ListChoice;
      // With A, B, C, D and ListChoice 1 the result is A, C, D, B. The range ends at
      // InventoryCount, so unused slots are not mixed in, and the check for 255 above guarantees
      // that ListChoice lies inside it.
      std::rotate(first, first + 1, Inventory.begin() + InventoryCount);
      RemoveWindowRef(Form, SubWindow);
      RemoveWindowRef(Form, ListWindow);
      OpenItemMenu();
      break;
    }
    // The remaining action is discard. Nothing is removed yet: the question is typed first, and
    // its end opens the yes/no list. CloseDiscard brings the hidden party window back.
    default:
      SubWindow->Disabled = true;
      if (PartyStatusWindow) PartyStatusWindow->Visible = false;
      OpenMessageWindowSmall();
      MessageWindow->AddText(SJ(u8"\\>本当に捨ててもいいですか？"));
      MessageWindow->OnFinished = MakeHook<&TOrvane2::ShowDiscardConfirm>(this);
      break;
  }
}

void TOrvane2::ShowDiscardConfirm() {
  if (ChoiceWindow || !MessageWindow) return;
  TSelectWindow* w = CreateSelectWindow(1, 2, 1, 2, 6, {SJ(u8"はい"), SJ(u8"いいえ")}, 0, 0, false);
  ChoiceWindow = w;
  // Right edges line up, and the list's bottom overlaps the message window by 8 pixels.
  ShowList(Form, w, RightEdge(*MessageWindow) - w->PixelWidth, MessageWindow->Y - w->PixelHeight + 8,
           MakeHook<&TOrvane2::DiscardConfirmChosen>(this));
}

void TOrvane2::DiscardConfirmChosen(int32_t index, bool confirmed) {
  RemoveWindowRef(Form, ChoiceWindow);
  const int item = ChosenItem();
  // Row 0 is yes. The item id was read before RemoveItem changes the inventory, so the name below
  // is still that of the discarded item.
  if (confirmed && index == 0 && MessageWindow && item != 255) {
    RemoveItem(item);
    MessageWindow->AddText("\r\\>" + Items[static_cast<size_t>(item)].Name + SJ(u8"を捨てた！\\!"));
    // Replaces the earlier handler; otherwise the end of this second text would ask the question
    // again.
    MessageWindow->OnFinished = MakeHook<&TOrvane2::DiscardDone>(this);
    return;
  }
  if (!confirmed) PlayCancelSound();
  // Refusing also closes the action list, so input returns to the item list, which is unchanged
  // and need not be rebuilt.
  CloseDiscard();
  if (ListWindow) ListWindow->Activate();
}

void TOrvane2::DiscardDone() {
  CloseDiscard();
  RemoveWindowRef(Form, ListWindow);
  OpenItemMenu();
}

void TOrvane2::CloseDiscard() {
  CloseMessageWindow();
  RemoveWindowRef(Form, SubWindow);
  if (PartyStatusWindow) PartyStatusWindow->Visible = true;
}

void TOrvane2::ShowEquipTargets() {
  // Without a party there is no one to equip: the action list stays the active list.
  if (PartyCount() == 0 || !ListWindow) return;
  RemoveWindowRef(Form, SubWindow);
  // SubWindow now holds the party list instead of the actions. ListChoice is untouched, so
  // ChosenItem still names the item to equip.
  SubWindow = CreatePartySelectWindow();
  SubWindow->OnChange = MakeHook<&TOrvane2::DrawEquipCompare>(this);
  ShowList(Form, SubWindow, ListWindow->X + 64, ListWindow->Y, MakeHook<&TOrvane2::EquipTargetChosen>(this));
  RemoveWindowRef(Form, DetailWindow);
  DetailWindow = AddPlainWindow(Form, 24, 15, RightEdge(*SubWindow) + 8, SubWindow->Y);
  // Draws the first member at once; any OnChange call made while DetailWindow was null has drawn
  // nothing.
  DrawEquipCompare(0);
}

void TOrvane2::DrawEquipCompare(int32_t position) {
  if (!DetailWindow) return;
  TWindow& w = *DetailWindow;
  w.ClearRect(TRect{2, 2, w.Width - 2, w.Height - 2});
  const TCharacterData* c = MemberAt(position);
  const int item = ChosenItem();
  if (!c || item == 255) return;
  const int character = Player.Party[static_cast<size_t>(position)];
  const TItemData& d = Items[static_cast<size_t>(item)];
  // The mask is indexed by character number, not party position: character 2 needs bit 0x04. The
  // equipment test also protects the slot index Kind - 1 used below.
  if (!((d.EquipMask >> character) & 1) || !d.IsEquipment()) {
    w.TextOut(2, 2, SJ(u8"装備不可"));
    return;
  }
  const int16_t stats[4] = {GetMemberAttack(character), GetMemberDefense(character),
                            GetMemberMagic(character), GetMemberAgility(character)};
  // The change is the new item's bonus minus that of the item worn in the same slot, while the
  // number before it is the present stat. Replacing a bonus of 8 with 5 shows "-  3".
  const auto added = Bonuses(Items, item);
  const auto worn = Bonuses(Items, c->Equipment[static_cast<size_t>(d.Kind - 1)]);
  for (int s = 0; s < 4; ++s) {
    const int y = 3 * s + 2;
    const int change = added[static_cast<size_t>(s)] - worn[static_cast<size_t>(s)];
    w.TextOut(2, y, Terms[static_cast<size_t>(s) + 2]);
    w.TextOut(12, y, ":");
    w.TextOut(13, y, PadLeft(std::to_string(stats[s]), 4));
    w.TextOut(18, y, (change >= 0 ? "+" : "-") + PadLeft(std::to_string(change >= 0 ? change : -change), 3));
  }
}

void TOrvane2::EquipTargetChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SubWindow);
    RemoveWindowRef(Form, DetailWindow);
    if (ListWindow) ListWindow->Activate();
    return;
  }
  const int item = ChosenItem();
  // MemberAt comes first because the index is used on Player.Party right after it.
  if (!MemberAt(index) || item == 255) return;
  const int character = Player.Party[static_cast<size_t>(index)];
  // Someone who may not wear it: the list stays as it is.
  if (!((Items[static_cast<size_t>(item)].EquipMask >> character) & 1)) return;
  RemoveWindowRef(Form, SubWindow);
  RemoveWindowRef(Form, DetailWindow);
  EquipFromInventory(character, item);
  // Equipping changes the inventory, so the old entries no longer match it and the list is built
  // anew.
  RemoveWindowRef(Form, ListWindow);
  OpenItemMenu();
}
