// What events show: the top message window, the yes/no question, tints, the flash, the shake,
// the warp with its fades, and the party wipe that returns to the title.
#include "gen1/TOrvane1.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/EInvalidGameData.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

namespace {

constexpr int KMessageWidth = 48, KMessageHeight = 16, KMessageMargin = 4, KMessageTop = 32;
constexpr std::size_t KMaxMessage = 255;
constexpr uint8_t KYesNoSlot = 3;

// The 16 game colours of the palette set to one colour.
void SetGameColours(TPaletteTable& palette, TRGBQuad colour) {
  for (int i = 32; i < 48; ++i) palette[static_cast<std::size_t>(i)] = colour;
}

}  // namespace

// Slot 0 holds at most one window, so the previous one goes first. The new one is centred on
// column 320.
void TOrvane1::OpenMessageWindow() {
  CloseMessageWindow();
  auto* w = new TMessageWindow(Form, KMessageWidth, KMessageHeight);
  w->SetMargin(KMessageMargin);
  w->X = 320 - w->PixelWidth / 2;
  w->Y = KMessageTop;
  w->Narrow = true;
  MessageSlots[0] = w;
  Form.AddWindow(w);
}

void TOrvane1::ClearMessageWindow() {
  if (MessageSlots[0])
    MessageSlots[0]->Clear();
  else
    OpenMessageWindow();
}

void TOrvane1::CloseMessageWindow() {
  TMessageWindow* w = MessageSlots[0];
  MessageSlots[0] = nullptr;
  if (w) Form.RemoveWindow(w);
}

void TOrvane1::ShowMessage(uint32_t at, int count) {
  const TO1EventFile& f = RunningEventFile();
  // A count running past the end of the file shows the text up to there.
  const std::size_t size =
      f.Image.size() >= TO1EventFile::SpareBytes ? f.Image.size() - TO1EventFile::SpareBytes : 0;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), KMaxMessage);
  std::string text;
  // Stops before the spare zero bytes at the end of the image, so they never become text.
  for (std::size_t i = 0; i < n && at + i < size; ++i) text.push_back(static_cast<char>(f.Image[at + i]));
  OpenMessageWindow();
  MessageSlots[0]->AddText(text + "\\!");
  MessageSlots[0]->OnFinished = MakeHook<&TOrvane1::EventMessageClosed>(this);
  Blocked = true;
}

// Only lets the interpreter go on. The window stays up until the next message replaces it or a
// turn, a warp or the event's end closes it.
void TOrvane1::EventMessageClosed() {
  Blocked = false;
}

// Returns the window placed in its slot but not yet added to the form; the caller first sets its
// position and its hook.
TSelectWindow* TOrvane1::ReplaceYesNoWindow(int slot) {
  TSelectWindow*& held = SelectSlots[static_cast<std::size_t>(slot)];
  if (held) {
    Form.RemoveWindow(held);
    held = nullptr;
  }
  held = CreateSelectWindow(1, 2, 1, 2, 6, {SJ(u8"はい"), SJ(u8"いいえ")}, 0, 0, false);
  return held;
}

void TOrvane1::CreateYesNoWindow(int slot) {
  TSelectWindow* w = ReplaceYesNoWindow(slot);
  w->X = 320 - w->PixelWidth / 2;
  w->Y = 200 - w->PixelHeight / 2;
  w->OnSelect = MakeHook<&TOrvane1::YesNoChosen>(this);
  Form.AddWindow(w);
  w->PointMouse();
}

void TOrvane1::YesNoChosen(int32_t index, bool confirmed) {
  if (!confirmed) return;  // the question stays
  // Index 1 is the second item, "no". NextCommand already stands behind the '?', so skipping
  // starts with the first command of the "yes" part.
  SkipMode = index == 1;
  Blocked = false;
  // The same slot 3 that the '?' command passes to CreateYesNoWindow.
  TSelectWindow* w = SelectSlots[KYesNoSlot];
  SelectSlots[KYesNoSlot] = nullptr;
  if (w) Form.RemoveWindow(w);
}

TOrvane1::TCommandEnd TOrvane1::ScreenEffect(uint8_t c) {
  switch (c) {
    case '0':
      FlashScreen();
      return TCommandEnd::Wait;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
      // The letters '1' to '6' become tints 0 to 5.
      StartScreenEffect(static_cast<uint8_t>(c - '1'));
      WaitTicks = 2;
      return TCommandEnd::Wait;
    case '7':
      Form.PlaySE(22);
      // Holds the event until ShakeDone; the other waits here use ticks or the flash's own
      // blocking.
      Blocked = true;
      Form.StartShake(4, MakeHook<&TOrvane1::ShakeDone>(this));
      return TCommandEnd::Wait;
    case '8':
      WaitTicks = 36;
      return TCommandEnd::Wait;
    case '9':
      // Page 0 takes the event off the map: it is no longer drawn, moved or found by touch or
      // action. The byte code runs on, since PageHeader and NextCommand do not depend on Page.
      // After a change of screen the index might mean another event, hence the check.
      if (RunningScreen == Screen) {
        TO1EventFile* f = EventFileAt(EventFile);
        if (f && RunningEvent >= 0 && RunningEvent < f->Count)
          f->Events[static_cast<std::size_t>(RunningEvent)].Page = 0;
      }
      return TCommandEnd::Next;
    default:
      return TCommandEnd::Next;
  }
}

void TOrvane1::StartScreenEffect(uint8_t tint) {
  // Kept so that the flash and the warp can fade back to it.
  Tint = tint;
  FadeToTint(256);
}

// The flash has three parts: the fade up started here, the fade back in FlashPeaked, and
// FlashDone, which clears Blocked. The event stands still for all of it.
void TOrvane1::FlashScreen() {
  TRGBQuad colour{255, 255, 255, 0};
  if (Tint == 2) colour = TRGBQuad{192, 240, 255, 0};
  if (Tint == 3) colour = TRGBQuad{240, 255, 192, 0};
  TPaletteTable target;
  // Starts from the current tint's palette, so that only the 16 game colours differ from it at the
  // peak.
  MakeEffectPalette(TintEffect(Tint), target);
  SetGameColours(target, colour);
  Blocked = true;
  Form.FadeTo(target, 48);
  Form.OnFadeEnd = MakeHook<&TOrvane1::FlashPeaked>(this);
}

void TOrvane1::FlashPeaked(bool) {
  FadeToTint(128);
  // Replaces the hook that led here, so the end of the second fade goes to FlashDone.
  Form.OnFadeEnd = MakeHook<&TOrvane1::FlashDone>(this);
}

void TOrvane1::FlashDone(bool) {
  Blocked = false;
}

void TOrvane1::ShakeDone() {
  Blocked = false;
}

TOrvane1::TCommandEnd TOrvane1::StartWarp() {
  // The player arrives on a new cell, so EndEvent should look for a touch event there.
  PlayerMoved = true;
  CloseMessageWindow();
  TPaletteTable target;
  MakeEffectPalette(255, target);
  SetGameColours(target, TRGBQuad{});
  Blocked = true;
  Form.FadeTo(target, 64);
  Form.OnFadeEnd = MakeHook<&TOrvane1::WarpFadedOut>(this);
  return TCommandEnd::Wait;
}

void TOrvane1::WarpFadedOut(bool) {
  // The destination: the operands of the 'j' just passed.
  const TO1EventFile& f = RunningEventFile();
  // RunEvent has already moved past the four bytes: with the 'j' at 100, NextCommand is 104, the
  // screen is at 101 and 102 and the cell at 103. Blocked keeps it there during the fade.
  const uint16_t screen = static_cast<uint16_t>(f.Byte(NextCommand - 3) | f.Byte(NextCommand - 2) << 8);
  const uint8_t cell = f.Byte(NextCommand - 1);
  if (!MapPosInWorld(screen, cell)) RaiseInvalidGameData();
  const uint16_t oldScreen = Screen;
  // The move and the page refresh happen between the two fades, while the game colours are black.
  SetPlayerPosition(MapPosToXY(screen, cell));
  // A warp within the same screen skips this call.
  if (Screen != oldScreen) RestoreScreenEvents(Screen);
  RefreshEventPages(Screen);
  FadeToTint(64);
  Form.OnFadeEnd = MakeHook<&TOrvane1::WarpFadedIn>(this);
}

void TOrvane1::WarpFadedIn(bool) {
  Blocked = false;
}

// True when no member has both HP left and freedom from paralysis: one with 20 HP but paralysed
// does not save the party. Numbers beyond Members are passed over, and an empty party counts as
// wiped.
bool TOrvane1::PartyWiped() const {
  for (int i = 0; i < std::min<int>(PartyCount, 4); ++i) {
    const uint8_t c = Party[static_cast<std::size_t>(i)];
    if (c >= Members.size()) continue;
    const TO1MemberState& m = Members[c];
    if (m.HP > 0 && !(m.Status & TO1MemberState::Paralysed)) return false;
  }
  return true;
}

// The first link of a chain: the finished message calls GameOver, which fades to black, and
// GameOverFaded returns to the title. Blocked stays set throughout, so the event does not resume.
void TOrvane1::ShowPartyWipe() {
  Blocked = true;
  OpenMessageWindow();
  MessageSlots[0]->AddText(SJ(u8"全滅しました…\\.\\!"));
  MessageSlots[0]->OnFinished = MakeHook<&TOrvane1::GameOver>(this);
}

void TOrvane1::GameOver() {
  Blocked = true;
  Form.FadeTo(BlackPalette(), 64);
  Form.OnFadeEnd = MakeHook<&TOrvane1::GameOverFaded>(this);
}

void TOrvane1::GameOverFaded(bool) {
  ReturnToTitle();
}
