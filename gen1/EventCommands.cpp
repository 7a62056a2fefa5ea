// The commands of event byte code: what each letter does with its operands.
#include <algorithm>

#include "gen1/TOrvane1.h"
#include "shell/EInvalidGameData.h"
#include "shell/TGameForm.h"

namespace {

constexpr uint8_t KMaxMusic = 63;
constexpr int KNoItem = 128, KFlagCount = 200;
constexpr uint16_t KNegative = 0x8000;

// Sign and magnitude, not two's complement: bit 15 is the sign and the low 15 bits are the amount,
// so 0x0005 gives 5, 0x8005 gives -5 and 0x8000 gives 0.
int SignedAmount(uint16_t v) {
  return (v & KNegative) ? -(v & 0x7FFF) : v;
}

}  // namespace

// Runs the one command at the offset and tells RunEvent how to go on: Next continues in the same
// tick, Wait passes the command and leaves the loop, Stop leaves it with NextCommand still on the
// command, End closes the event. NextCommand is not moved here; RunEvent adds the length.
TOrvane1::TCommandEnd TOrvane1::ExecuteCommand(uint32_t at) {
  const TO1EventFile& f = RunningEventFile();
  const uint8_t c = f.Byte(at);
  const uint8_t b1 = f.Byte(at + 1), b2 = f.Byte(at + 2);
  // Operands are stored low byte first, so 0x2C 0x01 gives 300. For a command of one byte these
  // bytes already belong to what follows it and go unused.
  const uint16_t word = static_cast<uint16_t>(b1 | b2 << 8);
  auto party = [this](auto&& action) {
    // A copy: a change of members inside the loop must not move the loop.
    const std::array<uint8_t, 4> members = Party;
    for (int i = 0; i < std::min<int>(PartyCount, 4); ++i) action(members[static_cast<std::size_t>(i)]);
  };
  switch (c) {
    case '*':
      ShowMessage(at + 2, b1);
      return TCommandEnd::Wait;
    case ':':
      return TCommandEnd::End;
    case '?':
      CreateYesNoWindow(3);
      Blocked = true;
      return TCommandEnd::Wait;
    case 'b':
      // One operand serves two kinds of sound: up to 63 it is music and is remembered in
      // CurrentBGM, above that a sound effect, so 100 plays effect 10.
      if (b1 <= KMaxMusic) {
        PlayBGM(b1, false);
        CurrentBGM = b1;
      } else {
        Form.PlaySE(static_cast<uint8_t>(b1 - 90));
      }
      return TCommandEnd::Next;
    case 'c':
      if (b2 == 0)
        AddPartyMember(b1);
      else
        RemovePartyMember(b1);
      return TCommandEnd::Next;
    case 'd':
    case 'p':
    case 'y':
      return TCommandEnd::Next;
    case 'e':
      return ScreenEffect(b1);
    case 'f':
      // The operand is inverted: 0 sets the flag to 1 and another value clears it. Flag numbers
      // from 200 up are ignored.
      if (b1 < KFlagCount) Flags[b1] = b2 == 0 ? 1 : 0;
      return TCommandEnd::Next;
    case 'g':
      // The same sign bit as in SignedAmount, but SubtractGold is given the bare amount: 0x8064
      // takes 100 away.
      if (word & KNegative)
        SubtractGold(word & 0x7FFF);
      else
        AddGold(word);
      return TCommandEnd::Next;
    case 'h':
      party([this, word](uint8_t m) { ChangeHP(m, SignedAmount(word)); });
      return TCommandEnd::Next;
    case 'm':
      party([this, word](uint8_t m) { ChangeMP(m, SignedAmount(word)); });
      return TCommandEnd::Next;
    case 'x':
      // No sign here, unlike 'h' and 'm': the whole word is the amount.
      party([this, word](uint8_t m) { AddExp(m, word); });
      return TCommandEnd::Next;
    case 'i':
      if (b1 < KNoItem) {
        if (b2 == 0)
          AddItem(b1);
        else
          RemoveItem(b1);
      }
      return TCommandEnd::Next;
    case 'j':
      return StartWarp();
    case 'n':
      Blocked = true;
      OpenInn(static_cast<int16_t>(word));
      return TCommandEnd::Wait;
    case 'q':
      QuitRequested = true;
      // Stop leaves the interpreter loop without going through EndEvent.
      return TCommandEnd::Stop;
    case 's':
      return StartShop(at);
    case 't': {
      const uint8_t cell = f.Byte(at + 3);
      // Checked before the conversion, so no place outside the world reaches ReturnPos. The place
      // comes from the operands, the music and tint from the moment the command runs.
      if (!MapPosInWorld(word, cell)) RaiseInvalidGameData();
      ReturnPos = MapPosToXY(word, cell);
      ReturnBGM = CurrentBGM;
      ReturnTint = Tint;
      return TCommandEnd::Next;
    }
    case 'v':
      return TurnEvent(b1);
    case 'w':
      return TurnPlayer(b1);
    default:
      // A letter without a case ends the event when it is executed, even one such as 'k' that has
      // a length in KLengths; that length lets skipping pass over it.
      return TCommandEnd::End;
  }
}

TOrvane1::TCommandEnd TOrvane1::StartShop(uint32_t at) {
  const TO1EventFile& f = RunningEventFile();
  ShopCount = 0;
  ShopItems.fill(0);
  for (uint32_t k = 1; k <= 4; ++k) {
    const uint8_t item = f.Byte(at + k);
    // Operands from 128 up are empty places and leave no gap: 5, 128, 7, 128 fills the first two
    // entries with 5 and 7 and makes ShopCount 2.
    if (item < KNoItem) ShopItems[ShopCount++] = item;
  }
  Blocked = true;
  OpenShop();
  return TCommandEnd::Wait;
}

namespace {
// '0'..'7': a direction 1 up, 2 right, 3 down, 4 left; '4'..'7' also step.
bool TurnOperand(uint8_t c, int& direction, bool& step) {
  if (c < '0' || c > '7') return false;
  // For example '5' gives 5 % 4 + 1 = 2, right, and also a step.
  direction = (c - '0') % 4 + 1;
  step = c >= '4';
  return true;
}
}  // namespace

TOrvane1::TCommandEnd TOrvane1::TurnEvent(uint8_t c) {
  CloseMessageWindow();
  int direction = 0;
  bool step = false;
  // After a warp to another screen the running event is no longer on the player's screen, so it is
  // not turned; RunningEvent would then be looked up in the wrong place. The message window closes
  // in either case.
  if (RunningScreen != Screen || !TurnOperand(c, direction, step)) return TCommandEnd::Next;
  // Loading sets EventFacing to 3, so it has to come before the new direction is stored.
  if (!EventSpriteLoaded) LoadMovingEventPicture();
  EventFacing = static_cast<uint8_t>(direction);
  WaitTicks = 4;
  if (step && CanEventMove(RunningEvent, direction)) {
    StartEventStep(RunningEvent, direction);
    // Matches the step's length: an offset of 32 shrinks by 4 in each UpdateEventSteps, which
    // makes 8 calls.
    WaitTicks = 8;
  }
  Animate = true;
  return TCommandEnd::Wait;
}

TOrvane1::TCommandEnd TOrvane1::TurnPlayer(uint8_t c) {
  int direction = 0;
  bool step = false;
  if (!TurnOperand(c, direction, step)) return TCommandEnd::Next;
  CloseMessageWindow();
  Facing = static_cast<uint8_t>(direction);
  WaitTicks = 4;
  if (step && (CanPlayerMove(direction) || CanBoardShip(direction))) {
    StartPlayerStep(direction);
    WaitTicks = static_cast<int16_t>(32 / StepSpeed);
    // Makes EndEvent look for a touch event once this event is over.
    PlayerMoved = true;
  }
  Animate = true;
  return TCommandEnd::Wait;
}

// Loaded at an event's first turn and kept until it ends, as StartEvent and EndEvent clear
// EventSpriteLoaded. While it is set, DrawEvents takes the running event from EventSprite instead
// of the common sheets.
void TOrvane1::LoadMovingEventPicture() {
  const TO1EventFile& f = RunningEventFile();
  LoadCharaSprite(EventSprite, f.Byte(PageHeader + 5));  // the running page's picture
  EventFacing = 3;
  EventSpriteLoaded = true;
}
