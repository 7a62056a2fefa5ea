#pragma once
// A first-generation game played on its field by keys: the player starts on a map screen of plain
// walkable ground, and every step, question and message goes through the form's input.
#include <string>
#include <utility>
#include <vector>

#include "O1Fixture.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"

class O1FieldFixture : public O1Fixture {
 protected:
  static constexpr int StartX = 25, StartY = 17;  // screen 33, the second row and column

  void SetUp() override {
    O1Fixture::SetUp();
    PlaceStart(StartX, StartY);
    Form->Trace = [this](const std::string& kind, const std::string& text) { Log.emplace_back(kind, text); };
  }
  // A fresh form and game, for the next case of a table.
  void Restart() {
    TearDown();
    Game = O1Game();
    Log.clear();
    SetUp();
  }
  void PlaceStart(int x, int y) {
    const TMapPos p = XYToMapPos(MakeWorldPos(x, y));
    Game.Player.Start(p.Screen, p.Cell);
  }
  // The map position of a world cell, as the event files hold it.
  static TMapPos At(int x, int y) { return XYToMapPos(MakeWorldPos(x, y)); }
  // An event of block 0 on a world cell.
  static O1Page Home(int x, int y, unsigned picture, unsigned movement, unsigned trigger,
                     std::vector<uint8_t> commands = {':'}) {
    const TMapPos p = At(x, y);
    return O1Page::Home(p.Screen, p.Cell, picture, movement, trigger, std::move(commands));
  }
  static std::vector<uint8_t> Text(const std::string& text) {
    std::vector<uint8_t> b = {'*', static_cast<uint8_t>(text.size())};
    b.insert(b.end(), text.begin(), text.end());
    return b;
  }
  static std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> b;
    for (const auto& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
  }

  // Writes the game and plays it into the field of a new game.
  void StartField() {
    StartToTitle();
    NewGameFromTheTitle();
    ASSERT_NE(Engine(), nullptr);
    ASSERT_EQ(Engine()->EngineState, TOrvane1::StateField);
  }
  // A press of a key and the ticks until the step it started is over.
  void Walk(TKeyCode key) {
    Press(key);
    Frames(16);
  }
  bool Stepping() { return Engine()->StepX != 0 || Engine()->StepY != 0; }
  TMessageWindow* Message() { return Engine()->MessageSlots[0]; }
  std::string MessageText() { return Message() ? Message()->Text : std::string(); }
  TSelectWindow* YesNo() { return Engine()->SelectSlots[3]; }
  // Frames until the message has typed out and waits, then confirm.
  void ConfirmMessage() {
    Frames(60);
    Press(vk::Return);
    Frames(2);
  }
  bool Logged(const std::string& kind, const std::string& text) const {
    for (const auto& [k, t] : Log)
      if (k == kind && t == text) return true;
    return false;
  }

  std::vector<std::pair<std::string, std::string>> Log;
};
