// Using an item from the field menu: its target, its effect on the party (recovery, revival,
// cures), teaching a spell, turning a switch on, and the report in the message window. Items that
// cast a spell go through field magic (gen2/FieldMagic.cpp).
#include <string>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

constexpr uint8_t Poisoned = 0x01, Immobile = 0x20, Dead = 0x40;
constexpr uint8_t OneMember = 6, WholeParty = 7, CastsSpell = 8, TeachesSpell = 9, TurnsSwitchOn = 10;
constexpr int SwitchCount = 1000;
constexpr int NoSpell = 255;

// Whether the character has the spell in a slot and has not learned it there yet.
bool CanLearn(const TCharacterData& c, int spell) {
  if (spell == NoSpell) return false;
  for (size_t i = 0; i < c.SpellList.size(); ++i)
    if (c.SpellList[i] == spell && c.Learned[i] == 0) return true;
  return false;
}

}  // namespace

void TOrvane2::UseItemFromMenu(int item) {
  if (item < 0 || item > 255) return;
  ActionValue = static_cast<int16_t>(item);
  TargetAllowed.fill(1);
  const TItemData& d = Items[static_cast<size_t>(item)];
  switch (d.Kind) {
    case OneMember:
      ShowItemTargetWindow();
      break;
    case WholeParty:
    case TurnsSwitchOn:
      UseItem();
      break;
    case CastsSpell:
      if (!SelectFieldMagic(d.SpellNumber) && SubWindow) SubWindow->Activate();
      break;
    case TeachesSpell:
      for (size_t p = 0; p < TargetAllowed.size(); ++p) {
        const TCharacterData* c = MemberAt(static_cast<int>(p));
        TargetAllowed[p] = c && CanLearn(*c, d.SpellNumber) ? 1 : 0;
      }
      ShowItemTargetWindow();
      break;
    default:
      if (SubWindow) SubWindow->Activate();
      break;
  }
}

void TOrvane2::ShowItemTargetWindow() {
  if (!SubWindow) return;
  // Without a party there is no target: the action list is the active list again.
  if (PartyCount() == 0) {
    SubWindow->Activate();
    return;
  }
  RemoveWindowRef(Form, TargetWindow);
  TargetWindow = CreatePartySelectWindow();
  // Right of the actions when it fits before the screen's right margin, else left of them.
  const TSelectWindow& actions = *SubWindow;
  const int width = TargetWindow->PixelWidth;
  const int x = 616 - actions.X - actions.PixelWidth > width ? RightEdge(actions) + 8 : actions.X - width - 8;
  ShowList(Form, TargetWindow, x, actions.Y, MakeHook<&TOrvane2::ItemTargetChosen>(this));
}

void TOrvane2::ItemTargetChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, TargetWindow);
    if (SubWindow) SubWindow->Activate();
    return;
  }
  if (!TargetWindow || !MemberAt(index) || index >= static_cast<int32_t>(TargetAllowed.size())) return;
  TargetChoice = static_cast<uint8_t>(index);
  if (!TargetAllowed[TargetChoice]) return;
  TargetWindow->Disabled = true;
  UseItem();
}

void TOrvane2::UseItem() {
  // No list takes input again until the report has been read.
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  const int item = ActionValue & 255;
  const TItemData& d = Items[static_cast<size_t>(item)];
  if (d.UseUp) RemoveItem(item);
  OpenMessageWindowSmall();
  TMessageWindow& w = *MessageWindow;
  w.AddText("\\>" + d.Name + SJ(u8"を 使った！") + "\r");
  w.OnFinished = MakeHook<&TOrvane2::CloseItemUseWindows>(this);

  if (d.Kind == OneMember || d.Kind == WholeParty) {
    std::vector<int> targets;
    if (d.Kind == OneMember) {
      if (MemberAt(TargetChoice)) targets.push_back(Player.Party[TargetChoice]);
    } else {
      for (size_t p = 0; p < PartyCount(); ++p) targets.push_back(Player.Party[p]);
    }
    w.AddText("\\.");
    int lines = 0;
    bool nothing = true;
    // Two result lines fill the window below the first line: a third one erases them first.
    auto addResultLine = [&](const std::string& line) {
      if (lines >= 2) {
        w.AddText("\\.\\.\\/\\<\\/\\<\\.");
        lines = 0;
      }
      w.AddText(line);
      ++lines;
      nothing = false;
    };
    for (const int character : targets) {
      TCharacterData* c = Member(character);
      if (!c) continue;
      if (lines > 0) {
        // The previous member's lines go before this member's are typed.
        std::string erase = "\\.\\.";
        for (int i = 0; i < lines; ++i) erase += "\\/\\<";
        w.AddText(erase + "\\.");
        lines = 0;
      }
      if ((d.Cures & Dead) && (c->Status & Dead)) {
        KillOrRevive(character, 1);
        addResultLine("\\>" + c->Name + Terms[53] + "\r");
      }
      if (c->HP <= 0) continue;
      if (d.HPGain > 0) {
        ChangeHP(character, d.HPGain);
        addResultLine("\\>" + c->Name + SJ(u8"の ") + Terms[0] + SJ(u8" が回復した！") + "\r");
      }
      if (d.MPGain > 0) {
        ChangeMP(character, d.MPGain);
        addResultLine("\\>" + c->Name + SJ(u8"の ") + Terms[1] + SJ(u8" が回復した！") + "\r");
      }
      if ((d.Cures & Poisoned) && (c->Status & Poisoned)) {
        SetPoisoned(character, 0);
        addResultLine("\\>" + c->Name + Terms[29] + "\r");
      }
      if ((d.Cures & Immobile) && (c->Status & Immobile)) {
        SetImmobile(character, 0);
        addResultLine("\\>" + c->Name + Terms[49] + "\r");
      }
    }
    if (nothing) w.AddText(SJ(u8"\\>効果がなかった！"));
    // The party status window shows the new values when the typing reaches this point.
    w.OnCommand = MakeHook<&TOrvane2::ItemUseMessageCommand>(this);
    w.AddText("\\*0");
  } else if (d.Kind == TeachesSpell) {
    if (const TCharacterData* c = MemberAt(TargetChoice)) {
      LearnSpell(Player.Party[TargetChoice], d.SpellNumber);
      w.AddText("\\>" + c->Name + SJ(u8"は ") + Magics[d.SpellNumber].Name + SJ(u8"を覚えた！") + "\r");
    }
  } else if (d.Kind == TurnsSwitchOn) {
    if (d.SwitchNumber < SwitchCount) Switches[d.SwitchNumber] = 1;
    w.OnFinished = MakeHook<&TOrvane2::ExitMenuToEvent>(this);
  }
  w.AddText("\\!");
}

void TOrvane2::ItemUseMessageCommand(unsigned char n) {
  if (n == 0) DrawMenuPartyStatus();
}

void TOrvane2::CloseItemUseWindows() {
  CloseMessageWindow();
  RemoveWindowRef(Form, TargetWindow);
  RemoveWindowRef(Form, SubWindow);
  RemoveWindowRef(Form, ListWindow);
  OpenItemMenu();
}

void TOrvane2::ExitMenuToEvent() {
  CloseMainMenu();
  // An event that the switch enabled may start at once.
  RefreshEventPages();
  AutoStartCheck = 1;
}
