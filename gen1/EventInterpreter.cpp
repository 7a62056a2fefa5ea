// The event interpreter: starting an event's active page, running its byte code a bounded number
// of commands a tick until one waits, the yes/no skipping, and ending the event.
#include "gen1/TOrvane1.h"
#include "screen/Helpers.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

// Byte code that runs this long without waiting is left for the next tick, which goes on from
// NextCommand.
constexpr int KCommandsPerTick = 513;
constexpr uint32_t KHeaderSize = 8;

// The length of every command byte below 0x80; '*' counts its text.
constexpr std::array<uint8_t, 128> MakeLengths() {
  // Bytes not listed below keep length 0, which marks them as no command. A length includes the
  // letter itself.
  std::array<uint8_t, 128> t{};
  for (char c : std::string_view(":?`adklopqruz{|}~")) t[static_cast<uint8_t>(c)] = 1;
  t[0x7F] = 1;
  for (char c : std::string_view("bevwy")) t[static_cast<uint8_t>(c)] = 2;
  for (char c : std::string_view("cfghimnx")) t[static_cast<uint8_t>(c)] = 3;
  t['j'] = t['t'] = 4;
  t['s'] = 5;
  return t;
}
constexpr std::array<uint8_t, 128> KLengths = MakeLengths();

}  // namespace

// The full distance to the next command: a '*' with a count of 10 takes 12 bytes, for the letter,
// the count and the text. Bytes from 0x80 up give 0 and never index the table.
int TOrvane1::EventCommandLength(uint32_t at) const {
  const TO1EventFile& f = RunningEventFile();
  const uint8_t c = f.Byte(at);
  if (c == '*') return f.Byte(at + 1) + 2;
  return c < 0x80 ? KLengths[c] : 0;
}

void TOrvane1::StartEvent(int index) {
  if (EngineState != StateField || Form.DebugSkip) return;
  const TO1EventFile* f = EventFileAt(EventFile);
  if (!f || index < 0 || index >= f->Count) return;
  const TO1EventEntry& e = f->Events[static_cast<std::size_t>(index)];
  const int page = e.Page >= 1 && e.Page <= 4 ? e.Page : 1;
  if (DebugMode > 1) Form.AddDebugLine("Event " + ThreeDigits(index) + ":" + std::to_string(page));
  // The place of the running event is kept apart from EventFile and Screen, because a warp can
  // change those while the byte code is still running.
  RunningEvent = static_cast<int16_t>(index);
  RunningFile = EventFile;
  RunningScreen = static_cast<int16_t>(Screen);
  PageHeader = e.Pages[static_cast<std::size_t>(page - 1)];
  NextCommand = PageHeader + KHeaderSize;
  Animate = WaitAnimation != 0;
  EngineState = StateEvent;
  Blocked = SkipMode = EventSpriteLoaded = PlayerMoved = false;
  WaitTicks = 0;
  SkipDepth = 0;
  // The map takes no input during an event; EndEvent puts the two hooks back.
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
}

void TOrvane1::RunEvent() {
  // Comes before the checks below, so the wait runs down and its callback fires even while Blocked
  // is set.
  if (WaitTicks > 0 && --WaitTicks == 0) {
    Animate = WaitAnimation != 0;
    if (PendingCallback.Assigned()) CallOneShot(PendingCallback);
  }
  if (Blocked || WaitTicks != 0 || EngineState != StateEvent) return;
  if (Form.DebugSkip) {
    EndEvent();
    return;
  }
  bool ended = false;
  for (int n = 0; n < KCommandsPerTick; ++n) {
    const uint32_t at = NextCommand;
    const uint8_t c = RunningEventFile().Byte(at);
    const int length = EventCommandLength(at);
    // After a "no" the commands are passed over up to the ':' that matches the question. In "? A ?
    // B : C : D" the inner '?' raises SkipDepth to 1, the first ':' lowers it to 0, and the second
    // ends the skipping, so D runs. After a "yes" a ':' is executed instead and ends the event.
    if (SkipMode) {
      if (c == ':') {
        if (SkipDepth == 0)
          SkipMode = false;
        else
          --SkipDepth;
      } else if (c == '?') {
        ++SkipDepth;
      } else if (length == 0) {
        // A length of 0 could not move NextCommand on, so the event ends here.
        ended = true;
        break;
      }
      NextCommand += static_cast<uint32_t>(length);
      continue;
    }
    const TCommandEnd result = ExecuteCommand(at);
    if (result == TCommandEnd::End) {
      ended = true;
      break;
    }
    if (result == TCommandEnd::Stop) break;
    // Also done for Wait, so the event resumes behind the command. WarpFadedOut relies on this to
    // find its operands.
    NextCommand += static_cast<uint32_t>(length);
    if (c == 'h' && PartyWiped()) {
      ShowPartyWipe();
      break;
    }
    if (result == TCommandEnd::Wait) break;
  }
  if (ended) EndEvent();
}

void TOrvane1::EndEvent() {
  CloseMessageWindow();
  EventSpriteLoaded = false;
  EngineState = StateField;
  Animate = true;
  // Pages are refreshed before the search, since finding an event depends on its page. The state
  // must already be StateField, or StartEvent would refuse the next event.
  RefreshEventPages(Screen);
  int event = FindAutoEvent(0);
  if (event < 0 && PlayerMoved) event = FindTouchEvent(0);
  if (event >= 0) StartEvent(event);
  // Only when no further event has started, because StartEvent has cleared these hooks for it.
  if (EngineState != StateEvent) {
    Form.OnKey = MakeHook<&TOrvane1::MapKey>(this);
    Form.OnMouse = MakeHook<&TOrvane1::MapMouse>(this);
  }
}
