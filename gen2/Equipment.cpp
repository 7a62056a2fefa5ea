// What the characters wear, and their stats with its bonuses.
#include "gen2/TOrvane2.h"

namespace {

constexpr uint8_t NoItem = 255;
constexpr int SlotCount = 5;

// The stat plus one bonus of every worn item, in 16 bits as the battle and the menus take it;
// 0 for no character.
int16_t WithBonuses(const TCharacterData* c, int16_t TCharacterData::*stat, int16_t TItemData::*bonus,
                    const TItemDatas& items) {
  if (!c) return 0;
  uint16_t sum = static_cast<uint16_t>(c->*stat);
  for (const uint8_t item : c->Equipment)
    if (item != NoItem) sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(items[item].*bonus));
  return static_cast<int16_t>(sum);
}

}  // namespace

bool TOrvane2::IsItemEquipped(int character, int32_t item) {
  const TCharacterData* c = Member(character);
  if (!c || item < 0 || item >= NoItem) return false;
  const TItemData& data = Items[static_cast<std::size_t>(item)];
  return data.IsEquipment() && c->Equipment[static_cast<std::size_t>(data.Kind - 1)] == item;
}

bool TOrvane2::EquipItem(int character, int item) {
  TCharacterData* c = Member(character);
  // Item 255 would read as an empty slot.
  if (!c || item < 0 || item >= NoItem) return false;
  const TItemData& data = Items[static_cast<std::size_t>(item)];
  if (!data.IsEquipment()) return false;
  // The inventory is the caller's business: nothing is taken out or given back here.
  c->Equipment[static_cast<std::size_t>(data.Kind - 1)] = static_cast<uint8_t>(item);
  return true;
}

bool TOrvane2::UnequipSlot(int character, int slot) {
  TCharacterData* c = Member(character);
  if (!c || slot < 0 || slot >= SlotCount) return false;
  uint8_t& worn = c->Equipment[static_cast<std::size_t>(slot)];
  if (worn != NoItem) {
    AddItem(worn);  // a full inventory loses the item: the slot is emptied anyway
    worn = NoItem;
  }
  return true;
}

int16_t TOrvane2::GetMemberAttack(int character) const {
  return WithBonuses(Member(character), &TCharacterData::Attack, &TItemData::AttackBonus, Items);
}

int16_t TOrvane2::GetMemberDefense(int character) const {
  return WithBonuses(Member(character), &TCharacterData::Defense, &TItemData::DefenseBonus, Items);
}

int16_t TOrvane2::GetMemberMagic(int character) const {
  return WithBonuses(Member(character), &TCharacterData::Magic, &TItemData::MagicBonus, Items);
}

int16_t TOrvane2::GetMemberAgility(int character) const {
  return WithBonuses(Member(character), &TCharacterData::Agility, &TItemData::AgilityBonus, Items);
}
