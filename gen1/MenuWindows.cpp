// The windows that the field menu's screens share: the party status window and its place, the
// bottom message window and the list of party members.
#include <algorithm>
#include <string>
#include <vector>

#include "gen1/TOrvane1.h"
#include "gen2/MenuLayout.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

constexpr int KBottomWidth = 48, KBottomHeight = 13, KBottomMargin = 4, KBottomEdge = 368;

// What the status column shows for a member: fallen, the worst condition, else the level.
std::string StateWord(const TO1MemberState& m) {
  if (m.HP <= 0) return SJ(u8"気絶");
  if (m.Status & TO1MemberState::Paralysed) return SJ(u8"麻痺");
  if (m.Status & TO1MemberState::Poisoned) return SJ(u8" 毒 ");
  return SJ(u8"Ｌ") + PadLeft(std::to_string(m.Level), 2);
}

// The characters a column of values keeps: the digits of the largest maximum, and never fewer
// than a current value needs, so a damaged save cannot push a line into the frame.
int ValueWidth(int16_t max, int16_t value) {
  return std::max(ExtraDigits(static_cast<uint16_t>(max)) + 1, TextLength(std::to_string(value)));
}

}  // namespace

void TOrvane1::DrawMenuPartyStatus() {
  const int n = std::min<int>(PartyCount, static_cast<int>(Party.size()));
  auto character = [this](int i) { return std::min<std::size_t>(Party[static_cast<std::size_t>(i)], 7); };
  int names = 0, hp = 1, mp = 1;
  for (int i = 0; i < n; ++i) {
    const TO1MemberState& m = Members[character(i)];
    names = std::max(names, TextLength(CharacterData[character(i)].Name));
    hp = std::max(hp, ValueWidth(m.MaxHP, m.HP));
    mp = std::max(mp, ValueWidth(m.MaxMP, m.MP));
  }
  const int width = names + 2 * hp + 2 * mp + 16;
  const int height = 3 * n + 3;
  TWindow*& w = WindowSlots[PartyStatusSlot];
  if (w) {
    // A party that changed its size while the menu was open gets its lines inside the frame too.
    if (w->Width != width || w->Height != height) w->Resize(width, height);
    w->ClearRect(TRect{2, 2, width - 2, height - 2});
  } else {
    w = new TWindow(Form, width, height);
    Form.AddWindow(w);
  }
  for (int i = 0; i < n; ++i) {
    const TO1MemberState& m = Members[character(i)];
    const std::string line = PadRight(CharacterData[character(i)].Name, names + 2) + StateWord(m) + "  " +
                             PadLeft(std::to_string(m.HP), hp) + "/" + PadLeft(std::to_string(m.MaxHP), hp) +
                             "  " + PadLeft(std::to_string(m.MP), mp) + "/" +
                             PadLeft(std::to_string(m.MaxMP), mp);
    w->TextOut(2, 3 * i + 2, line);
  }
}

void TOrvane1::PlaceMenuPartyStatus() {
  TWindow* w = WindowSlots[PartyStatusSlot];
  if (!w) return;
  int x = 24, y = 24;
  if (const TSelectWindow* list = SelectSlots[SaveSlotListSlot]) {
    x = list->X;
    y = BottomEdge(*list) + 8;
  } else if (const TSelectWindow* menu = SelectSlots[MainMenuSlot]) {
    x = RightEdge(*menu) + 8;
    y = menu->Y;
  }
  w->X = x;
  w->Y = y;
}

void TOrvane1::OpenBottomMessageWindow() {
  CloseBottomMessageWindow();
  auto* w = new TMessageWindow(Form, KBottomWidth, KBottomHeight);
  w->SetMargin(KBottomMargin);
  w->Narrow = true;
  w->X = 320 - w->PixelWidth / 2;
  w->Y = KBottomEdge - w->PixelHeight;
  MessageSlots[BottomMessageSlot] = w;
  Form.AddWindow(w);
}

void TOrvane1::CloseBottomMessageWindow() {
  RemoveWindowRef(Form, MessageSlots[BottomMessageSlot]);
}

TSelectWindow* TOrvane1::CreatePartySelectWindow() {
  const int n = std::min<int>(PartyCount, static_cast<int>(Party.size()));
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i)
    names.push_back(CharacterData[std::min<std::size_t>(Party[static_cast<std::size_t>(i)], 7)].Name);
  return CreateSelectWindow(1, n, 1, n, 16, names, 0, 0, false);
}
