// What event scripts hand over to: the message and question windows, screen effects, pictures,
// event music, shops, inns, battles and move routes. The messages, questions, screen effects,
// music and the timing of move routes work here already; the entry points whose body says so
// are filled by later changes (pictures, shops, inns, battles, the steps of move routes). Until
// then each of them lets the script go on at once, so no event hangs on them.
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

namespace {

constexpr int MessageWidth = 60;
constexpr int MessageHeight = 16;
constexpr int MessageBottom = 376;
constexpr int QuestionRight = 56;
constexpr int QuestionTop = 72;
constexpr std::size_t ChoiceTextMax = 32;
constexpr int16_t NoCancelChoice = 255;

// The facing of a face code (3, 6, 9, 12), 0 for any other code.
int FaceCodeFacing(uint8_t code) {
  static constexpr int Facings[4] = {3, 4, 2, 1};
  if (code < 3 || code > 12 || (code - 3) % 3 != 0) return 0;
  return Facings[(code - 3) / 3];
}

// Turns every figure whose queued code is a face code; step and turn codes stay queued.
void ApplyFaceCodes(TOrvane2& engine) {
  const TEventRunData& run = engine.EventRun;
  for (std::size_t e = 0; e < run.EventCodes.size(); ++e)
    if (const int f = FaceCodeFacing(run.EventCodes[e])) engine.SetEventDirection(static_cast<int>(e), f);
  if (const int f = FaceCodeFacing(run.PlayerCode)) engine.SetPlayerDirection(f, true);
}

// Route ticks of a code (half the ticks it runs when it is the only code started).
int RouteLength(uint8_t code) {
  if (code >= 3 && code <= 14) {
    switch ((code - 3) % 3) {
      case 0:
        return 2;  // face
      case 1:
        return 4;  // step at speed 1
      default:
        return 2;  // step at speed 2
    }
  }
  if (code == 15 || code == 16) return 8;
  if (code == 17) return 4;
  return 0;
}

}  // namespace

// Messages and questions.

void TOrvane2::OpenMessageWindow() {
  CloseMessageWindow();
  auto* w = new TMessageWindow(Form, MessageWidth, MessageHeight);
  w->X = (640 - w->PixelWidth) / 2;
  w->Y = MessageBottom - w->PixelHeight;
  w->Speed = 1;
  MessageWindow = w;
  Form.AddWindow(w);
}

void TOrvane2::CloseMessageWindow() {
  TMessageWindow* w = MessageWindow;
  MessageWindow = nullptr;
  if (w) Form.RemoveWindow(w);
}

void TOrvane2::ShowEventMessage(std::span<const uint8_t> text, bool newPage, uint8_t nextCode) {
  if (!MessageWindow) {
    OpenMessageWindow();
  } else if (newPage) {
    MessageWindow->Clear();
    MessageWindow->HideNameBox();
  } else {
    MessageWindow->NewLine();
  }
  MessageWindow->AddText(std::string(text.begin(), text.end()));
  MessageWindow->SetName(GetGoldText());
  if (nextCode != 101) {
    MessageWindow->AddWait();
    EventRun.WaitState = EventWait::Message;
  }
}

void TOrvane2::ShowYesNoChoice() {
  if (ChoiceWindow) return;
  TSelectWindow* w = CreateSelectWindow(1, 2, 1, 2, 6, {SJ(u8"はい"), SJ(u8"いいえ")}, 0, 0, false);
  w->X = 640 - w->PixelWidth - QuestionRight;
  w->Y = QuestionTop;
  w->OnSelect = MakeHook<&TOrvane2::YesNoChosen>(this);
  ChoiceWindow = w;
  Form.AddWindow(w);
  EventRun.WaitState = EventWait::Held;
  w->PointMouse();
}

void TOrvane2::YesNoChosen(int32_t index, bool confirmed) {
  if (!confirmed) return;
  EventRun.WaitState = index == 0 ? EventWait::Yes : EventWait::No;
  TSelectWindow* w = ChoiceWindow;
  ChoiceWindow = nullptr;
  Form.RemoveWindow(w);
}

bool TOrvane2::AddChoiceText(std::span<const uint8_t> text) {
  TEventRunData& run = EventRun;
  if (run.ChoiceCount >= run.Choices.size()) return false;
  const std::size_t n = std::min(text.size(), ChoiceTextMax);
  run.Choices[run.ChoiceCount++] = std::string(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
  return true;
}

void TOrvane2::ShowChoices() {
  TEventRunData& run = EventRun;
  if (ChoiceWindow) return;
  run.Scratch = NoCancelChoice;
  std::vector<std::string> items;
  int width = 0;
  for (int i = 0; i < run.ChoiceCount; ++i) {
    std::string& text = run.Choices[static_cast<std::size_t>(i)];
    // A leading dot marks the choice that cancel takes; it is not shown.
    if (!text.empty() && text[0] == '.') {
      text.erase(0, 1);
      run.Scratch = static_cast<int16_t>(i);
    }
    width = std::max(width, static_cast<int>(text.size()));
    items.push_back(text);
  }
  TSelectWindow* w = CreateSelectWindow(1, run.ChoiceCount, 1, run.ChoiceCount, width, items, 0, 0, false);
  w->X = 640 - w->PixelWidth - QuestionRight;
  w->Y = QuestionTop;
  w->OnSelect = MakeHook<&TOrvane2::ChoiceChosen>(this);
  ChoiceWindow = w;
  Form.AddWindow(w);
  w->PointMouse();
  run.WaitState = EventWait::Held;
}

void TOrvane2::ChoiceChosen(int32_t index, bool confirmed) {
  TEventRunData& run = EventRun;
  if (!confirmed && run.Scratch >= 0 && run.Scratch < 4) {
    index = run.Scratch;
    confirmed = true;
  }
  if (!confirmed) return;
  run.WaitState = index >= 0 && index <= 3 ? static_cast<uint8_t>(EventWait::FirstChoice + index) : 0;
  TSelectWindow* w = ChoiceWindow;
  ChoiceWindow = nullptr;
  Form.RemoveWindow(w);
}

std::string TOrvane2::GetGoldText() {
  std::string gold = std::to_string(Player.Gold);
  if (gold.size() < 8) gold.insert(0, 8 - gold.size(), ' ');
  return gold + Terms[11];
}

// Screen effects and music.

void TOrvane2::StartScreenEffect(int effect, int speed) {
  TPaletteTable target = Form.BasePalette;
  bool fromEffect = true;
  int divisor = 305;
  if (effect < 240 || effect == 255) {
    divisor = 122;
    ScreenEffect = static_cast<uint8_t>(effect);
    // On a black or white screen a tint is only recorded; coming back shows it.
    if (Tint != 0) {
      const TRGBQuad c = Tint == 1 ? TRGBQuad{} : TRGBQuad{255, 255, 255, 0};
      for (int i = 32; i < 48; ++i) target[static_cast<std::size_t>(i)] = c;
      fromEffect = false;
    }
  } else if (effect == 248 || effect == 249) {
    TPaletteTable shown = Form.ShownPalette();
    const TRGBQuad c = effect == 248 ? TRGBQuad{} : TRGBQuad{255, 255, 255, 0};
    for (int i = 32; i < 48; ++i) shown[static_cast<std::size_t>(i)] = c;
    Form.ShowPalette(shown);
    effect = ScreenEffect;
    Tint = 0;
  }
  const int step = speed == 0 ? 512 : std::max(1, 14336 / (divisor * speed));
  if (fromEffect) {
    MakeEffectPalette(effect, target);
    if (effect == 240) Tint = 1;
    if (effect == 241) Tint = 2;
  }
  Form.FadeTo(target, step);
  EventRun.WaitTime = 512 / step * 28;
}

void TOrvane2::FlashScreen(TRGBQuad colour) {
  TPaletteTable p;
  MakeEffectPalette(ScreenEffect, p);
  auto mix = [](int c, int old) { return static_cast<uint8_t>((c * 176 + old * 80) >> 8); };
  for (int i = 32; i < 48; ++i) {
    TRGBQuad& e = p[static_cast<std::size_t>(i)];
    e = TRGBQuad{mix(colour.Blue, e.Blue), mix(colour.Green, e.Green), mix(colour.Red, e.Red), e.Reserved};
  }
  Form.FadeTo(p, 128);
  Form.OnFadeEnd = MakeHook<&TOrvane2::FlashDone>(this);
  EventRun.WaitState = EventWait::Held;
}

void TOrvane2::FlashDone(bool) {
  EventRun.WaitState = EventWait::Running;
  EventRun.WaitTime = 112;
  TPaletteTable p;
  MakeEffectPalette(ScreenEffect, p);
  Form.FadeTo(p, 128);
}

void TOrvane2::ShakeDone() {
  EventRun.WaitState = EventWait::Running;
}

void TOrvane2::ShowPicture(int) {
  // Filled by a later change: the full-screen event picture. Until then the script goes on.
}

void TOrvane2::PlayEventBGM(std::span<const uint8_t> nameBytes) {
  const std::string name =
      UpperCaseSJIS(BufToStr(nameBytes.data(), static_cast<int>(std::min<std::size_t>(nameBytes.size(), 8))));
  PreviousBGM = CurrentBGM;
  CurrentBGM = name;
  PlayEventBGM(CurrentBGM, false);
}

void TOrvane2::SetBGM(const std::string& name) {
  const std::string copy = name;  // the caller may pass PreviousBGM itself
  CurrentBGM = copy;
  PreviousBGM = copy;
  PlayEventBGM(copy, false);
}

// Shops, inns and battles: filled by later changes. Until then each ends its wait at once.

void TOrvane2::OpenShop() {
  EventRun.WaitState = EventWait::Running;
}

void TOrvane2::ShowBuyPrompt() {
  EventRun.WaitState = EventWait::Running;
}

void TOrvane2::ShowSellPrompt() {
  EventRun.WaitState = EventWait::Running;
}

void TOrvane2::OpenInn(int16_t) {
  EventRun.WaitState = EventWait::Running;
}

void TOrvane2::InnWakeUp() {
  EventRun.WaitState = EventWait::Running;
}

// Move routes: the codes are queued and the routes take their time; the steps and turns
// themselves are filled by a later change (face codes already turn).

void TOrvane2::StartPlayerRoute(uint8_t code) {
  EventRun.EventCodes.fill(0);
  EventRun.KeepDirection.fill(0);
  EventRun.PlayerCode = code;
  StartMoveRoutes(RouteLength(code));
}

bool TOrvane2::StartEventRoute(int event, uint8_t code) {
  TEventRunData& run = EventRun;
  if (event >= static_cast<int>(run.EventCodes.size())) event = EventRunning ? run.RunningEvent : 255;
  if (event < 0 || event >= static_cast<int>(run.EventCodes.size())) return false;
  run.EventCodes.fill(0);
  run.KeepDirection.fill(0);
  run.PlayerCode = 0;
  run.EventCodes[static_cast<std::size_t>(event)] = code;
  StartMoveRoutes(RouteLength(code));
  return true;
}

void TOrvane2::QueuePlayerFacing(uint8_t v) {
  if (v == 1) {
    Player.FacingLocked = 1;
  } else if (v == 2) {
    Player.FacingLocked = 0;
    SetPlayerDirection(Player.Facing, true);
  } else {
    EventRun.PlayerCode = v;
  }
}

void TOrvane2::QueueEventFacing(int event, uint8_t v) {
  TEventRunData& run = EventRun;
  if (event >= static_cast<int>(run.EventCodes.size())) event = run.RunningEvent;
  if (event < 0 || event >= static_cast<int>(run.EventCodes.size())) return;
  const auto e = static_cast<std::size_t>(event);
  if (v == 1)
    run.KeepDirection[e] = 1;
  else if (v == 2)
    run.KeepDirection[e] = 0;
  else
    run.EventCodes[e] = v;
}

void TOrvane2::StartMoveRoutes(int a) {
  TEventRunData& run = EventRun;
  if (a < 254) run.RouteLimit = static_cast<uint16_t>(2 * a);
  if (a == 254) run.RouteLimit = 65535;
  bool still = Player.SlideX == 0 && Player.SlideY == 0;
  for (const TEventSlot& slot : Map.Events)
    if (slot.Record && (slot.SlideX != 0 || slot.SlideY != 0)) still = false;
  const bool ready = SlidesSuspended != 0 || still;
  AnimFrozen = 0;
  if (!ready) {
    run.WaitState = EventWait::RoutesAfterSlides;
    return;
  }
  RefreshEventPages();
  if (run.RunningEvent >= run.EventCodes.size() || run.EventCodes[run.RunningEvent] != 255)
    run.RestoreFacing = 0;
  run.RouteTick = 0;
  run.WaitState = EventWait::Routes;
  SlidesSuspended = 0;
  CloseMessageWindow();
}

void TOrvane2::RunMoveRoutes() {
  TEventRunData& run = EventRun;
  // Filled by a later change: steps, turns and the waiting of blocked figures.
  if (run.RouteTick == 0) ApplyFaceCodes(*this);
  if (run.RouteLimit != 65535 && run.RouteTick < run.RouteLimit) ++run.RouteTick;
}

void TOrvane2::ApplyPendingDirections() {
  TEventRunData& run = EventRun;
  if (!run.DirectionsPending) return;
  if (run.RunningEvent >= run.EventCodes.size() || run.EventCodes[run.RunningEvent] != 255)
    run.RestoreFacing = 0;
  ApplyFaceCodes(*this);
  run.DirectionsPending = 0;
}
