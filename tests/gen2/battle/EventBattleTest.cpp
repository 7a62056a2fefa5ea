// A battle started by an event command: the event waits for it and takes the branch of its result.
#include <gtest/gtest.h>

#include "gen2/TOrvane2.h"
#include "tests/gen2/EventFixture.h"

namespace {

using namespace events;
using S = ScriptBuilder;

class EventBattle : public EventFixture {};

TEST_F(EventBattle, TheEventWaitsForTheBattleAndRunsTheBranchOfItsResult) {
  constexpr unsigned NoEnemies = 200;  // an empty group is won as soon as the battle has opened
  S s;
  s.Battle(
       NoEnemies, 65535, [](S& won) { won.SwitchOn(2); }, [](S& lost) { lost.SwitchOn(3); })
      .SwitchOn(1);
  Start(s);
  ASSERT_TRUE(Engine->EventRunning);
  // The field runs by the form's frames, as in play.
  Form->OnStep = MakeHook<&TOrvane2::MapTick>(Engine);
  Form->OnDraw = MakeHook<&TOrvane2::DrawMap>(Engine);
  int frames = 0;
  for (; frames < 3000 && Engine->EventRunning; ++frames) {
    TMessageWindow* w = Engine->BattleMessageWindow;
    if (w && w->Waiting) w->WaitKey(4, 0);
    Frame();
    // Until the battle has reported, the script stands still.
    if (!SwitchOn(2)) {
      EXPECT_FALSE(SwitchOn(1));
    }
  }
  EXPECT_FALSE(Engine->EventRunning);
  EXPECT_TRUE(SwitchOn(2));
  EXPECT_FALSE(SwitchOn(3));
  EXPECT_TRUE(SwitchOn(1));
  EXPECT_GT(frames, 10);  // the flash, wipe and fades took their time
}

}  // namespace
