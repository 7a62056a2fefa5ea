#pragma once
// The field menu with items to carry and spells to know: builders for usable items, equipment
// and spells, the way into the item list, and reading the message window's report through.
#include <string>

#include "gen2/MenuFixture.h"
#include "screen/TMessageWindow.h"

namespace menutest {

class ItemMenuFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Engine->Items = TItemDatas{};
    Engine->Magics = TMagicDatas{};
    Engine->InventoryCount = 0;
    Engine->Inventory.fill({255, 0});
  }

  struct TUsable {
    std::string name;
    uint8_t kind;
    int hp = 0, mp = 0;
    uint8_t cures = 0;
    uint8_t useUp = 1;
    uint8_t spell = 0;
    uint16_t switchNumber = 0;
    bool droppable = false;
  };
  TItemData& Usable(uint8_t n, const TUsable& u) {
    TItemData& d = Engine->Items[n];
    d = TItemData{};
    d.Name = u.name;
    d.Kind = u.kind;
    d.HPGain = static_cast<int16_t>(u.hp);
    d.MPGain = static_cast<int16_t>(u.mp);
    d.Cures = u.cures;
    d.UseUp = u.useUp;
    d.SpellNumber = u.spell;
    d.SwitchNumber = u.switchNumber;
    d.Droppable = u.droppable ? 1 : 0;
    return d;
  }
  void Carry(std::initializer_list<std::pair<int, int>> pairs) {
    Engine->InventoryCount = 0;
    for (auto [item, count] : pairs)
      Engine->Inventory[Engine->InventoryCount++] = {static_cast<uint8_t>(item), static_cast<uint8_t>(count)};
  }
  std::vector<std::pair<int, int>> Pairs() const {
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < Engine->InventoryCount; ++i)
      pairs.emplace_back(Engine->Inventory[i].first, Engine->Inventory[i].second);
    return pairs;
  }
  TCharacterData& Character(int c) { return Engine->Player.Characters[static_cast<size_t>(c)]; }

  // From the map to the inventory list.
  void OpenItems() {
    OpenMenu();
    Press(walk::Confirm);
  }
  // The pair at index chosen in the list, then the action at that place of the action list.
  void ChooseAction(int pair, int action) {
    ASSERT_NE(Engine->ListWindow, nullptr);
    Engine->ListWindow->SetIndex(pair);
    Press(walk::Confirm);
    ASSERT_NE(Engine->SubWindow, nullptr);
    Choose(action);
  }
  // Frames until the message window waits for a key, has typed everything, or is gone.
  void TypeOut() {
    auto typing = [this] {
      const TMessageWindow* w = Engine->MessageWindow;
      return w && w->Active && !w->Waiting;
    };
    for (int i = 0; i < 2000 && typing(); ++i) Frame();
  }
  // Types the message out and answers every wait until the window is gone.
  void ReadMessage() {
    for (int i = 0; i < 20 && Engine->MessageWindow; ++i) {
      TypeOut();
      if (Engine->MessageWindow && Engine->MessageWindow->Waiting) Press(walk::Confirm);
    }
    Frame();
  }
  std::string MessageText() const { return Engine->MessageWindow ? Engine->MessageWindow->Text : "<none>"; }
};

}  // namespace menutest
