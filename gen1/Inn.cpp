// The inn of command 'n': the fee and the choice to stay, the party's recovery, a night in the
// dark with the inn's music, and the field's tint and music again. The running event stays blocked
// through the choice and waits out the night.
#include <algorithm>
#include <string>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {
constexpr std::size_t KChoiceSlot = 3;
constexpr int32_t KMaxGold = 99999;
constexpr int KNightFade = 12, KWakeUpFade = 24;
constexpr int16_t KNightTicks = 144, KWakeUpTicks = 23;
constexpr uint8_t KInnMusic = 36;

void RecoverParty(TOrvane1& e) {
  for (int i = 0; i < std::min<int>(e.PartyCount, 4); ++i)
    e.RecoverMember(e.Party[static_cast<std::size_t>(i)]);
}

}  // namespace

void TOrvane1::OpenInn(int16_t fee) {
  if (fee == 0) {
    RecoverParty(*this);
    CloseInn();
    return;
  }
  ClearMessageWindow();
  BaseValue = fee;
  ShowGoldWindow();
  MessageSlots[0]->AddText(SJ(u8"\\>宿泊料金は ") + std::to_string(fee) + SJ(u8" です"));
  MessageSlots[0]->OnFinished = MakeHook<&TOrvane1::ShowInnChoice>(this);
}

void TOrvane1::ShowInnChoice() {
  RemoveWindowRef(Form, SelectSlots[KChoiceSlot]);
  TSelectWindow* w = CreateSelectWindow(1, 2, 1, 2, 8, {SJ(u8"泊まる"), SJ(u8"やめとく")}, 0, 0, false);
  SelectSlots[KChoiceSlot] = w;
  const int y = MessageSlots[0] ? BottomEdge(*MessageSlots[0]) + 8 : 0;
  ShowList(Form, w, 320 - w->PixelWidth / 2, y, MakeHook<&TOrvane1::InnChosen>(this));
}

void TOrvane1::InnChosen(int32_t index, bool confirmed) {
  RemoveWindowRef(Form, SelectSlots[KChoiceSlot]);
  if (!confirmed) PlayCancelSound();
  if (!confirmed || index != 0) {
    CloseInn();
    return;
  }
  const int32_t fee = BaseValue;
  if (Gold < fee) {
    ClearMessageWindow();
    MessageSlots[0]->AddText(SJ(u8"\\>お金が足りません\\!"));
    MessageSlots[0]->OnFinished = MakeHook<&TOrvane1::CloseInn>(this);
    return;
  }
  // A negative fee pays the party; its gold stays within its range all the same.
  Gold = std::clamp(Gold - fee, 0, KMaxGold);
  ShowGoldWindow();
  StayAtInn();
}

void TOrvane1::StayAtInn() {
  RecoverParty(*this);
  Form.FadeTo(BlackPalette(), KNightFade);
  WaitTicks = KNightTicks;
  PendingCallback = MakeHook<&TOrvane1::InnWakeUp>(this);
  PlayBGM(KInnMusic, true);
}

void TOrvane1::InnWakeUp() {
  CloseInn();
  FadeToTint(KWakeUpFade);
  WaitTicks = KWakeUpTicks;
  PlayBGM(CurrentBGM, true);
}

void TOrvane1::CloseInn() {
  Blocked = false;
  HideGoldWindow();
  CloseMessageWindow();
}
