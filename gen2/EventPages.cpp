// The events' pages and their runs: which page of each event is active, the start of an event
// with its own copy of the page's script, its end with the chain of auto-start events, and the
// way out of a lost game.
#include "gen2/TOrvane2.h"
#include "screen/Helpers.h"
#include "screen/TSelectWindow.h"
#include "shell/PaletteBuilders.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

constexpr int PageCount = 4;
constexpr uint8_t NoPage = 255;
constexpr int SwitchCount = 1000;

uint8_t FacingOfGraphic(uint8_t graphic) {
  return static_cast<uint8_t>(((graphic >> 3) & 3) + 1);
}

}  // namespace

bool TOrvane2::PageConditionHolds(const TEventPage& page, int pageIndex) {
  switch (page.Condition) {
    case 0:
      return pageIndex == 0;
    case 1:
      // Numbers beyond the switches name none; the commands ignore them, so here they read as off.
      return page.Switch < SwitchCount && Switches[page.Switch] != 0;
    case 2:
      return HasItem(page.Item);
    case 3:
      return IsInParty(page.Member);
    case 4:
      return Player.Gold >= static_cast<int32_t>(page.Gold);
    default:
      return false;
  }
}

void TOrvane2::RefreshEventPages() {
  for (std::size_t i = 0; i < Map.Events.size(); ++i) {
    TEventSlot& slot = Map.Events[i];
    if (!slot.Record) continue;
    uint8_t active = NoPage;
    for (int p = 0; p < PageCount; ++p)
      if (PageConditionHolds(slot.Record->Pages[p], p)) active = static_cast<uint8_t>(p);
    if (active == slot.Page) continue;
    slot.Page = active;
    if (active < PageCount) {
      slot.Graphic = slot.Record->Pages[active].Graphic;
      slot.Facing = FacingOfGraphic(slot.Graphic);
    }
    // The running event keeps the new page's facing when it ends.
    if (EventRunning && i == EventRun.RunningEvent) EventRun.RestoreFacing = 0;
  }
}

bool TOrvane2::StartEvent(int event, int face) {
  AutoStartCheck = 1;
  if (EventRunning || event < 0 || event >= static_cast<int>(Map.Events.size()) || !Map.HasMap())
    return false;
  const TEventSlot& slot = Map.Events[static_cast<std::size_t>(event)];
  const TEventPage* page = slot.ActivePage();
  if (!page) return false;
  const std::span<const uint8_t> script = Map.MapData->PageScript(*page);
  if (script.empty()) return false;

  if (DebugMode == 2) FieldDebugLine("Event " + ThreeDigits(event) + ":" + std::to_string(slot.Page + 1));

  TEventRunData& run = EventRun;
  run.ScriptCopy.assign(script.begin(), script.end());
  EventRunning = true;
  run.Current = 0;
  run.ScriptEnd = script.size() - 1;
  run.Labels.fill(0);
  run.EventCodes.fill(0);
  run.KeepDirection.fill(0);
  run.PlayerCode = 0;
  run.WaitTime = 0;
  run.RunningEvent = static_cast<uint8_t>(event);
  run.NestLevel = 0;
  run.WaitState = EventWait::Running;
  run.ResultFlag = 0;

  Form.OnKey.Clear();
  Form.OnMouse.Clear();

  // Only an event that was talked to or touched turns toward the player, and back at its end.
  if (face == 0 || page->DirectionFixed != 0 || page->Trigger > 1) {
    run.RestoreFacing = 0;
  } else {
    run.RestoreFacing = static_cast<uint8_t>(GetEventDirection(event));
    SetEventDirection(event, face);
  }
  run.PageTrigger = page->Trigger;
  AnimFrozen = WaitAnimation ? 0 : 1;
  run.EventBGMSet = 0;
  run.DirectionsPending = 0;

  RunEvent();
  return true;
}

void TOrvane2::EndEvent() {
  TEventRunData& run = EventRun;
  ApplyPendingDirections();
  run.ScriptCopy.clear();
  run.ScriptCopy.shrink_to_fit();
  run.Current = run.ScriptEnd = 0;
  run.WaitState = EventWait::Running;
  RefreshEventPages();
  CloseMessageWindow();
  if (ChoiceWindow) {
    TSelectWindow* w = ChoiceWindow;
    ChoiceWindow = nullptr;
    Form.RemoveWindow(w);
  }
  CloseShopWindows();
  EventRunning = false;
  if (run.RestoreFacing != 0 && run.RunningEvent < Map.Events.size())
    SetEventDirection(run.RunningEvent, run.RestoreFacing);
  AnimFrozen = 0;
  SlidesSuspended = 0;
  // Auto-start events follow one another in number order, each after the previous has ended.
  if (!Form.DebugSkip && run.PageTrigger == 4 && run.RunningEvent < Map.Events.size() - 1) {
    const int next = FindAutoEvent(run.RunningEvent + 1);
    if (next < static_cast<int>(Map.Events.size())) StartEvent(next, 0);
  }
  AutoStartCheck = 1;
}

int TOrvane2::RunningEventNumber() const {
  return EventRunning ? EventRun.RunningEvent : 255;
}

void TOrvane2::GameOver() {
  EventRun.WaitState = EventWait::Held;
  TPaletteTable black;
  MakeSolidPalette(TRGBQuad{}, black);
  Form.FadeTo(black, 128);
  Form.OnFadeEnd = MakeHook<&TOrvane2::GameOverFaded>(this);
}

void TOrvane2::GameOverFaded(bool) {
  ReturnToTitle();
}
