#pragma once
// The engine of the walking tests with an empty party, no items in the data and nothing carried,
// for the party operations to work on.
#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/gen2/WalkFixture.h"

class PartyFixture : public walk::WalkFixture {
 protected:
  void SetUp() override {
    WalkFixture::SetUp();
    Engine->Player = TPlayerData{};
    Engine->Items = TItemDatas{};
    Engine->InventoryCount = 0;
    Engine->Inventory.fill({255, 0});
  }

  TCharacterData& Character(int c) { return Engine->Player.Characters[static_cast<std::size_t>(c)]; }
  // The party as given, without loading sprites.
  void Party(std::initializer_list<int> members) {
    Engine->Player.Party.fill(255);
    std::size_t i = 0;
    for (int c : members) Engine->Player.Party[i++] = static_cast<uint8_t>(c);
    Engine->Player.PartySize = static_cast<uint8_t>(i);
  }
  std::vector<int> PartyList() const {
    return {Engine->Player.Party.begin(), Engine->Player.Party.begin() + Engine->Player.PartySize};
  }
  // Item n as a piece of equipment of kind 1 to 5 with its four bonuses.
  TItemData& Equipment(int n, int kind, int attack = 0, int defense = 0, int magic = 0, int agility = 0) {
    TItemData& item = Engine->Items[static_cast<std::size_t>(n)];
    item.Kind = static_cast<uint8_t>(kind);
    item.AttackBonus = static_cast<int16_t>(attack);
    item.DefenseBonus = static_cast<int16_t>(defense);
    item.MagicBonus = static_cast<int16_t>(magic);
    item.AgilityBonus = static_cast<int16_t>(agility);
    return item;
  }
  // The pairs in use, as (item, count).
  std::vector<std::pair<int, int>> Pairs() const {
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < Engine->InventoryCount; ++i)
      pairs.emplace_back(Engine->Inventory[i].first, Engine->Inventory[i].second);
    return pairs;
  }
  void Carry(std::initializer_list<std::pair<int, int>> pairs) {
    Engine->InventoryCount = 0;
    for (auto [item, count] : pairs)
      Engine->Inventory[Engine->InventoryCount++] = {static_cast<uint8_t>(item), static_cast<uint8_t>(count)};
  }
};
