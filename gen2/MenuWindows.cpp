// The windows that the field menu's screens share: the party status window, the one-line info
// window and the list of party members.
#include <algorithm>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/Helpers.h"
#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

// Digits of a value as the status window counts them (at least 1).
int Digits(int value) {
  return ExtraDigits(static_cast<uint32_t>(std::max(value, 0))) + 1;
}

// What the status column shows for a member: the worst condition, else the level.
std::string StatusText(const TMsgDatas& terms, const TCharacterData& c) {
  if (c.Status & 0x40) return terms[25];
  if (c.Status & 0x20) return terms[24];
  if (c.Status & 0x01) return terms[19];
  return SJ(u8"Ｌ") + PadLeft(std::to_string(c.Level), 2);
}

// The width the status column keeps for a member: the condition it may show (HP gone counts as
// dead), and never less than what it shows now, so no line runs into the frame.
int StatusWidth(const TMsgDatas& terms, const TCharacterData& c) {
  int w = 4;
  if (c.HP <= 0)
    w = TextLength(terms[25]);
  else if (c.Status & 0x20)
    w = TextLength(terms[24]);
  else if (c.Status & 0x01)
    w = TextLength(terms[19]);
  return std::max(w, TextLength(StatusText(terms, c)));
}

}  // namespace

TCharacterData* TOrvane2::MemberAt(int position) {
  if (position < 0 || position >= static_cast<int>(PartyCount())) return nullptr;
  return Member(Player.Party[static_cast<size_t>(position)]);
}

void TOrvane2::DrawMenuPartyStatus() {
  const int p = static_cast<int>(PartyCount());
  static const TCharacterData NoOne{};
  auto member = [this](int i) -> const TCharacterData& {
    const TCharacterData* c = MemberAt(i);
    return c ? *c : NoOne;
  };
  int n = 0, s = 0, maxHP = 0, maxMP = 0;
  for (int i = 0; i < p; ++i) {
    const TCharacterData& c = member(i);
    n = std::max(n, TextLength(c.Name));
    s = std::max(s, StatusWidth(Terms, c));
    maxHP = std::max<int>(maxHP, c.MaxHP);
    maxMP = std::max<int>(maxMP, c.MaxMP);
  }
  const int h = Digits(maxHP), m = Digits(maxMP);
  const int width = n + s + 2 * h + 2 * m + 12;
  const int height = 3 * p + 3;
  if (PartyStatusWindow) {
    // A party that changed its size while the menu was open gets its lines inside the frame too.
    if (PartyStatusWindow->Width != width || PartyStatusWindow->Height != height)
      PartyStatusWindow->Resize(width, height);
    PartyStatusWindow->ClearRect(TRect{2, 2, width - 2, height - 2});
  } else {
    PartyStatusWindow = new TWindow(Form, width, height);
    Form.AddWindow(PartyStatusWindow);
  }
  for (int i = 0; i < p; ++i) {
    const TCharacterData& c = member(i);
    const std::string line = PadRight(c.Name, n + 2) + PadRight(StatusText(Terms, c), s) + "  " +
                             PadLeft(std::to_string(c.HP), h) + "/" + PadLeft(std::to_string(c.MaxHP), h) +
                             "  " + PadLeft(std::to_string(c.MP), m) + "/" +
                             PadLeft(std::to_string(c.MaxMP), m);
    PartyStatusWindow->TextOut(2, 3 * i + 2, line);
  }
}

void TOrvane2::PlaceMenuPartyStatus() {
  if (!PartyStatusWindow) return;
  int x = 24, y = 24;
  if (ListWindow) {
    x = ListWindow->X;
    y = BottomEdge(*ListWindow) + 8;
  } else if (MainMenuWindow) {
    x = RightEdge(*MainMenuWindow) + 8;
    y = MainMenuWindow->Y;
  }
  PartyStatusWindow->X = x;
  PartyStatusWindow->Y = y;
}

void TOrvane2::ShowInfoWindow(const std::string& text) {
  int x = 24, y = 24;
  if (InfoWindow) {
    x = InfoWindow->X;
    y = InfoWindow->Y;
    RemoveWindowRef(Form, InfoWindow);
  }
  InfoWindow = AddPlainWindow(Form, TextLength(text) + 4, 4, x, y);
  InfoWindow->TextOut(2, 1, text);
}

void TOrvane2::CloseInfoWindow() {
  RemoveWindowRef(Form, InfoWindow);
}

TSelectWindow* TOrvane2::CreatePartySelectWindow() {
  const int p = static_cast<int>(PartyCount());
  if (p == 0) return nullptr;
  std::vector<std::string> names;
  for (int i = 0; i < p; ++i) {
    const TCharacterData* c = MemberAt(i);
    names.push_back(c ? c->Name : std::string());
  }
  return CreateSelectWindow(1, p, 1, p, LongestText(names), names, 0, 0, false);
}

void TOrvane2::ShowPartySelectWindow() {
  CloseInfoWindow();
  if (!MainMenuWindow) return;
  TSelectWindow* list = CreatePartySelectWindow();
  if (!list) return;
  SubWindow = list;
  MainMenuWindow->Disabled = true;
  ShowList(Form, list, RightEdge(*MainMenuWindow) + 8, MainMenuWindow->Y,
           MakeHook<&TOrvane2::PartyMemberChosen>(this));
  if (PartyStatusWindow) {
    PartyStatusWindow->X = list->X;
    PartyStatusWindow->Y = BottomEdge(*list) + 8;
  }
}

void TOrvane2::PartyMemberChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, SubWindow);
    PlaceMenuPartyStatus();
    if (MainMenuWindow) MainMenuWindow->Activate();
    return;
  }
  const TCharacterData* c = MemberAt(index);
  if (!c) return;
  SubChoice = static_cast<uint8_t>(index);
  if (MenuChoice == 1) {
    if (c->Status & 0x40) return;
    RemoveWindowRef(Form, SubWindow);
    ShowFieldMagicList();
  } else if (MenuChoice == 2) {
    RemoveWindowRef(Form, SubWindow);
    ShowStatusWindow();
  }
}
