// The spell and item lists of the member command: opened beside the command window, a choice
// that can be used in battle sets the member's spell or item and its target (one through a target
// list beside the chosen entry, or a whole side at once).
#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

namespace {

constexpr int ListRows = 5;
constexpr int BandY = 240;
constexpr int TargetInset = 8;
constexpr uint8_t OneAlly = 0, AllAllies = 1, OneEnemy = 2, AllEnemies = 3, NoTarget = 255;
constexpr uint8_t ItemOneAlly = 6, ItemAllAllies = 7, ItemCastsSpell = 8;

void ShowBesideCommand(TOrvane2& e, TSelectWindow* list, TSelectWindow::TSelectHook onSelect) {
  const TSelectWindow* command = e.BattleCommandWindow;
  e.BattleListWindow = list;
  menu::ShowList(e.Form, list, command ? menu::RightEdge(*command) : 0, command ? command->Y : BandY,
                 onSelect);
}

// The target list goes over the list's other visible column from the chosen entry, so the entry
// stays in sight.
void PlaceBesideEntry(const TSelectWindow& list, TSelectWindow& target, int index) {
  if (index / ListRows != list.FirstColumn)
    target.X = list.X + TargetInset;
  else
    target.X = list.X + list.PixelWidth - target.PixelWidth - TargetInset;
  target.Y = BandY;
}

// Aims the member's spell or item by the spell kind it acts as (0 to 3): one ally or enemy through
// a target list, a whole side at once.
void AimBattleChoice(TOrvane2& e, uint8_t kind, int index) {
  TBattleCommand& c = e.MemberCommands[e.BattleAction.ActorIndex];
  if (kind == OneAlly || kind == OneEnemy) {
    // With every enemy fallen there is no one to pick; the round that follows finds the battle won.
    if (kind == OneEnemy && e.LivingEnemies[0] == NoTarget) {
      menu::RemoveWindowRef(e.Form, e.BattleListWindow);
      e.NextCharacterCommand();
      return;
    }
    e.BattleListWindow->Disabled = true;
    if (kind == OneAlly)
      e.ShowAllyTargetWindow();
    else
      e.ShowEnemyTargetWindow();
    PlaceBesideEntry(*e.BattleListWindow, kind == OneAlly ? *e.AllyTargetWindow : *e.EnemyTargetWindow,
                     index);
    return;
  }
  c.TargetSide = kind == AllAllies ? 0 : 1;
  c.TargetIndex = BattleCommand::WholeSide;
  menu::RemoveWindowRef(e.Form, e.BattleListWindow);
  e.NextCharacterCommand();
}

// Whether a list entry of the count was confirmed; a cancel closes the list and gives the keys
// back to the command window.
bool ListEntryChosen(TOrvane2& e, int32_t index, bool confirmed, int count) {
  if (!confirmed) {
    e.PlayCancelSound();
    menu::RemoveWindowRef(e.Form, e.BattleListWindow);
    if (e.BattleCommandWindow) e.BattleCommandWindow->Activate();
    return false;
  }
  return e.BattleListWindow && e.BattleAction.ActorIndex < e.MemberCommands.size() && index >= 0 &&
         index < count;
}

}  // namespace

bool TOrvane2::ShowBattleMagicList() {
  const uint8_t p = BattleAction.ActorIndex;
  if (p >= PartyCount() || !BuildMagicListWindow(Player.Party[p], 0, 0)) return false;
  TSelectWindow* list = ListWindow;
  ListWindow = nullptr;
  ShowBesideCommand(*this, list, MakeHook<&TOrvane2::BattleMagicChosen>(this));
  return true;
}

void TOrvane2::BattleMagicChosen(int32_t index, bool confirmed) {
  if (!ListEntryChosen(*this, index, confirmed, EntryCount)) return;
  const uint8_t p = BattleAction.ActorIndex;
  const uint8_t spell = EntryIds[static_cast<std::size_t>(index)];
  const uint8_t kind = Magics[spell].Kind;
  if (kind > AllEnemies) return;
  MemberCommands[p].Number = spell;
  AimBattleChoice(*this, kind, index);
}

bool TOrvane2::ShowBattleItemList() {
  menu::RemoveWindowRef(Form, BattleListWindow);
  TSelectWindow* list = CreateInventoryWindow(ItemListColumn, ItemListIndex);
  if (!list) return false;
  ShowBesideCommand(*this, list, MakeHook<&TOrvane2::BattleItemChosen>(this));
  return true;
}

void TOrvane2::BattleItemChosen(int32_t index, bool confirmed) {
  if (!ListEntryChosen(*this, index, confirmed, InventoryCount)) return;
  const uint8_t p = BattleAction.ActorIndex;
  const uint8_t item = Inventory[static_cast<std::size_t>(index)].first;
  const TItemData& data = Items[item];
  uint8_t kind = NoTarget;
  if (data.Kind == ItemOneAlly)
    kind = OneAlly;
  else if (data.Kind == ItemAllAllies)
    kind = AllAllies;
  else if (data.Kind == ItemCastsSpell)
    kind = Magics[data.SpellNumber].Kind;
  if (kind > AllEnemies) return;
  ItemListColumn = static_cast<int16_t>(BattleListWindow->FirstColumn);
  ItemListIndex = static_cast<int16_t>(index);
  MemberCommands[p].Number = item;
  AimBattleChoice(*this, kind, index);
}
