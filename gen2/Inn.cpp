// The inn: its price and the question whether to stay, the gold, the party's recovery and a night
// in the dark with the inn's music, then the field and its music again from the start. The
// running event waits in the dialogue and through the night.
#include <cstdint>
#include <string>

#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

namespace {

constexpr int AllMembers = 13;
constexpr int NightFadeSpeed = 12;
constexpr int32_t NightMilliseconds = 4000;
constexpr int WakeUpEffect = 248;  // back from black
constexpr int WakeUpSpeed = 3;

// The price operand is a 16-bit count of gold: one above 32767 is a high price, never a gain.
int32_t InnPrice(int16_t operand) {
  return static_cast<uint16_t>(operand);
}

}  // namespace

void TOrvane2::OpenInn(int16_t price) {
  if (price == 0) {
    StayAtInn();
    return;
  }
  EventRun.Scratch = price;
  ShowShopText(SJ(u8"\\>\\$宿泊料金は ") + std::to_string(InnPrice(price)) + Terms[11] + SJ(u8"です。"),
               MakeHook<&TOrvane2::ShowInnChoice>(this));
  MessageWindow->SetName(GetGoldText());
}

void TOrvane2::ShowInnChoice() {
  ShowShopQuestion({SJ(u8"泊まる"), SJ(u8"やめとく")}, 8, MakeHook<&TOrvane2::InnChosen>(this));
}

void TOrvane2::InnChosen(int32_t index, bool confirmed) {
  if (!TakeShopAnswer(index, confirmed)) {
    CloseInn();
    return;
  }
  const int32_t price = InnPrice(EventRun.Scratch);
  if (price > Player.Gold) {
    ShowShopText("\\>" + Terms[77] + "\\!", MakeHook<&TOrvane2::CloseInn>(this));
    return;
  }
  SubtractGold(price);
  if (MessageWindow) MessageWindow->SetName(GetGoldText());
  StayAtInn();
}

void TOrvane2::StayAtInn() {
  ForMembers(AllMembers, 1, &TOrvane2::RecoverMember);
  TPaletteTable black;
  MakeSolidPalette(TRGBQuad{}, black);
  Form.FadeTo(black, NightFadeSpeed);
  EventRun.WaitTime = NightMilliseconds;
  EventRun.WaitState = EventWait::InnNight;
  EventRun.ResultFlag = 1;
  PlayEventBGM("INN", true);
}

void TOrvane2::InnWakeUp() {
  CloseInn();
  StartScreenEffect(WakeUpEffect, WakeUpSpeed);
  PlayEventBGM(CurrentBGM, true);
}

void TOrvane2::CloseInn() {
  EventRun.WaitState = EventWait::Running;
  CloseMessageWindow();
}
