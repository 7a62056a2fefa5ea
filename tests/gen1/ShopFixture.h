#pragma once
// A first-generation game whose event beside the player opens a shop or an inn, driven by keys.
#include <functional>
#include <string>
#include <vector>

#include "O1FieldFixture.h"
#include "platform/Encoding.h"
#include "screen/TWindow.h"

class O1ShopFixture : public O1FieldFixture {
 protected:
  void SetUp() override {
    O1FieldFixture::SetUp();
    Game.Player.Name(0, "ARIN").StartLevel(0, 3).Growth(0, 3, 2, 8, 2, 1);
    Game.Player.Name(1, "BELA").StartLevel(1, 2).Growth(1, 2, 3, 6, 4, 2).Picture(1, 0);
    Game.Player.Party({0, 1, 255, 255}).Gold(50);
    Game.Items.Item(0, "HERB", 7, 7, 30, 0).Item(1, "SWORD", 100, 1, 5, 0x03).Item(2, "ROCK", 0, 0, 0, 0);
    Game.Items.Item(3, "GEM", 1, 0, 0, 0).Item(4, "ABCDEFGHIJKLMNOPQ", 40, 0, 0, 0);
  }
  // The action event to the right of the player runs the commands; the state can be set between
  // the start of the game and the event.
  void Run(const std::vector<uint8_t>& commands, const std::function<void(TOrvane1&)>& setup = {}) {
    Game.Events[0].Event(Home(StartX + 1, StartY, 7, 0, 0, commands));
    StartField();
    if (setup) setup(*E());
    Press(vk::Right);  // bumps: faces it
    Press(vk::Return);
    Frames(2);
  }
  TOrvane1* E() { return Engine(); }
  bool Running() { return E()->EngineState == TOrvane1::StateEvent; }
  TSelectWindow* Choice() { return E()->SelectSlots[0]; }
  TSelectWindow* List() { return E()->SelectSlots[2]; }
  TSelectWindow* Question() { return E()->SelectSlots[3]; }
  TWindow* GoldWindow() { return E()->WindowSlots[1]; }
  bool HasKeys(TSelectWindow* w) { return w && Form->OnKey == MakeHook<&TSelectWindow::KeyPress>(w); }
  bool Waiting() { return Message() && Message()->Waiting; }
  void Key(TKeyCode key) {
    Press(key);
    Frames(2);
  }
  int Held(uint8_t item) {
    for (int i = 0; i < E()->InventoryCount; ++i)
      if (E()->Inventory[static_cast<std::size_t>(i)].first == item)
        return E()->Inventory[static_cast<std::size_t>(i)].second;
    return 0;
  }
  static void Give(TOrvane1& e, std::initializer_list<std::pair<uint8_t, uint8_t>> items) {
    e.InventoryCount = 0;
    for (const auto& entry : items) e.Inventory[e.InventoryCount++] = entry;
  }
  // Frames until the event is over.
  void Finish(int limit = 400) {
    for (int i = 0; i < limit && Running(); ++i) Frame();
  }
  static std::string Padded(const std::string& s, std::size_t n) {
    return s.size() < n ? s + std::string(n - s.size(), ' ') : s;
  }
};
