#pragma once
// The engine on a builder-made map whose events run scripts built by the test, driven by the
// field tick; the party starts empty, as the party model's tests have it.
#include <gtest/gtest.h>

#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "tests/gen2/PartyFixture.h"

namespace events {

using namespace walk;

// Where the test's own event stands and the player stands facing it (right of him).
constexpr int ScriptEvent = 1;
constexpr int EventX = 3, EventY = 2;
constexpr int PlayerX = 2, PlayerY = 2;

class EventFixture : public PartyFixture {
 protected:
  TEventSlot& Slot(int i) { return Engine->Map.Events[static_cast<std::size_t>(i)]; }
  TEventRunData& Run() { return Engine->EventRun; }

  // A 6 x 6 map with event 1 in front of the player, its page 0 running the script by the
  // action key.
  MapFile ScriptMap(const ScriptBuilder& script) const {
    MapFile map = Plain(6);
    map.Event(ScriptEvent, EventX, EventY).Page(ScriptEvent, 0).Trigger(0).Script(script);
    return map;
  }
  void EnterMap(const MapFile& map) {
    Enter(map, PlayerX, PlayerY);
    Engine->Player.Facing = 2;
  }
  // Enters the map and starts event 1 as if the player talked to it; the first tick of the
  // script runs at once.
  void Start(const ScriptBuilder& script) {
    EnterMap(ScriptMap(script));
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 4));
  }
  // Field ticks until no event runs, at most n; the ticks taken, or -1 when it still runs.
  int RunToEnd(int n = 200) {
    for (int i = 0; i < n; ++i) {
      if (!Engine->EventRunning) return i;
      Engine->MapTick();
    }
    return Engine->EventRunning ? -1 : n;
  }
  // Types the message window's text and answers its waits until all of it is shown.
  void ReadMessage() {
    TMessageWindow* w = Engine->MessageWindow;
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 10000 && w->Active; ++i) {
      if (w->Waiting)
        w->WaitKey(4, 0);
      else
        w->Update();
    }
    ASSERT_FALSE(w->Active);
  }
  // Reads every message until the event ends or waits for something else.
  void ReadAll() {
    for (int i = 0; i < 100 && Engine->EventRunning; ++i) {
      if (Run().WaitState == EventWait::Message && Engine->MessageWindow) ReadMessage();
      Engine->MapTick();
    }
  }
  bool SwitchOn(int n) const { return Engine->Switches[static_cast<std::size_t>(n)] != 0; }
};

}  // namespace events
