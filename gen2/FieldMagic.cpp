// Field magic: a member's spell list from the magic command, deciding whether a spell can be cast
// now, its target, paying for it (MP, or the item that casts it), its effect on the party and the
// report. The teleport and return warps are in gen2/MagicWarp.cpp.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/Random.h"
#include "shell/TGameForm.h"

using namespace menu;

namespace {

constexpr uint8_t OneAlly = 0, AllAllies = 1, Teleport = 4, Return = 5, TurnsSwitchOn = 6;
constexpr uint8_t Poisoned = 0x01, Immobile = 0x20, Dead = 0x40;
constexpr int NoCaster = 255;
constexpr int NoSpell = 255;
constexpr int ListRows = 5;
constexpr int NameWidth = 16;
constexpr int SwitchCount = 1000;

}  // namespace

// Builds the list but does not place it or give it a handler; the caller does that. It returns
// false when a list is already open, the member does not exist or no learned spell is found, and
// then leaves ListWindow as it was.
bool TOrvane2::BuildMagicListWindow(int character, int index, int firstColumn) {
  const TCharacterData* c = Member(character);
  if (ListWindow || !c) return false;
  std::vector<std::string> entries;
  for (size_t i = 0; i < c->SpellList.size(); ++i) {
    const uint8_t spell = c->SpellList[i];
    if (!c->Learned[i] || spell == NoSpell) continue;
    const TMagicData& s = Magics[spell];
    // The size before the push is the new row's number. Skipped slots make rows and slots differ:
    // learned slots holding 3, 255 and 7 give EntryIds[0] = 3 and EntryIds[1] = 7, so a chosen row
    // must be translated through EntryIds.
    EntryIds[entries.size()] = spell;
    entries.push_back(FitText(s.Name, NameWidth) + "[" + PadLeft(std::to_string(s.Cost), 2) + "]");
  }
  if (entries.empty()) return false;
  const int count = static_cast<int>(entries.size());
  EntryCount = static_cast<uint16_t>(count);
  index = std::clamp(index, 0, count - 1);
  // Keeps the first column from lying past the selected entry: index 7 allows at most 7 / 5 = 1.
  firstColumn = std::min(firstColumn, index / ListRows);
  // The extra 4 characters hold the brackets and the two-digit cost.
  ListWindow = CreateSelectWindow(2, ListRows, 1, count, NameWidth + 4, entries, index, firstColumn, false);
  return true;
}

void TOrvane2::ShowFieldMagicList() {
  const TCharacterData* c = MemberAt(SubChoice);
  // Has to come before the build, which refuses to work while ListWindow is set.
  CloseItemList();
  if (!c || !BuildMagicListWindow(Player.Party[SubChoice], 0, 0)) {
    ShowPartySelectWindow();
    return;
  }
  ShowList(Form, ListWindow, MenuListX(), MenuListY(), MakeHook<&TOrvane2::FieldMagicChosen>(this));
  PlaceMenuPartyStatus();
}

void TOrvane2::FieldMagicChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    CloseItemList();
    ShowPartySelectWindow();
    return;
  }
  const TCharacterData* c = MemberAt(SubChoice);
  if (!c || !ListWindow || index < 0 || index >= EntryCount) return;
  const uint8_t spell = EntryIds[static_cast<size_t>(index)];
  // A spell the member cannot pay for is ignored, and the list stays as it is. MP is read afresh
  // at every choice, so the list need not be rebuilt after a cast.
  if (Magics[spell].Cost > c->MP) return;
  // Locked before the spell is tried. A refused spell unlocks it at once; an accepted one leaves
  // it locked until the target is cancelled or CloseMagicWindows runs.
  ListWindow->Disabled = true;
  if (!SelectFieldMagic(spell)) ListWindow->Activate();
}

// True means that the cast has begun or a target window is open; false means that nothing was
// started or paid, and the caller must give the input back to its list.
bool TOrvane2::SelectFieldMagic(int spell) {
  if (spell < 0 || spell > 255) return false;
  // The later steps run from window and flash hooks that do not carry the spell, so they read it
  // from here.
  ActionValue = static_cast<int16_t>(spell);
  switch (Magics[static_cast<size_t>(spell)].Kind) {
    case OneAlly:
      // A party emptied by events has no one to target.
      if (PartyCount() == 0 || !ListWindow) return false;
      ShowMagicTargetWindow();
      return true;
    case AllAllies:
    case TurnsSwitchOn:
      CastFieldMagic();
      return true;
    case Teleport: {
      // The conditions are tested before any window opens, so a forbidden teleport costs nothing.
      if (Player.TeleportForbidden || Player.Riding != 0 || Player.TeleportCount == 0 || !ListWindow)
        return false;
      RemoveWindowRef(Form, TargetWindow);
      TargetWindow = ShowTelepoListWindow();
      if (!TargetWindow) return false;
      // The list has already been added to the form by ShowTelepoListWindow; only its handler and
      // position are still to be set.
      TargetWindow->OnSelect = MakeHook<&TOrvane2::TelepoChosen>(this);
      TargetWindow->X = ListWindow->X + 128;
      TargetWindow->Y = ListWindow->Y + 32;
      return true;
    }
    case Return:
      // A map of -1 means that no return point is set.
      if (Player.ReturnForbidden || Player.ReturnPoint.Map == -1 || Player.Riding != 0) return false;
      CastFieldMagic();
      return true;
    default:
      return false;
  }
}

void TOrvane2::ShowMagicTargetWindow() {
  if (!ListWindow) return;
  RemoveWindowRef(Form, TargetWindow);
  TargetWindow = CreatePartySelectWindow();
  if (!TargetWindow) return;
  // Lines up the right edges of the target window and the list.
  ShowList(Form, TargetWindow, RightEdge(*ListWindow) - TargetWindow->PixelWidth, ListWindow->Y,
           MakeHook<&TOrvane2::MagicTargetChosen>(this));
}

TSelectWindow* TOrvane2::ShowTelepoListWindow() {
  // The stored count is capped at the array's size, so the loop cannot read past the points.
  const int count = std::min<int>(Player.TeleportCount, static_cast<int>(Player.TeleportPoints.size()));
  if (count == 0) return nullptr;
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    const int map = Player.TeleportPoints[static_cast<size_t>(i)].Map;
    // A point whose map has no name still gets a blank row; leaving it out would shift the later
    // rows away from their teleport points.
    names.push_back(map >= 0 && map < static_cast<int>(MapNames.size()) ? MapNames[static_cast<size_t>(map)]
                                                                        : std::string());
  }
  const int rows = std::min(count, ListRows);
  TSelectWindow* w = CreateSelectWindow(1, rows, 1, count, NameWidth, names, 0, 0, false);
  Form.AddWindow(w);
  return w;
}

void TOrvane2::MagicTargetChosen(int32_t index, bool confirmed) {
  if (!confirmed) {
    PlayCancelSound();
    RemoveWindowRef(Form, TargetWindow);
    // Cancelling here costs neither MP nor an item, since payment waits for CastFieldMagic. Input
    // returns to SubWindow if there is one, otherwise to the list.
    if (SubWindow)
      SubWindow->Activate();
    else if (ListWindow)
      ListWindow->Activate();
    return;
  }
  if (!TargetWindow || index < 0 || index >= TargetWindow->Count) return;
  TargetChoice = static_cast<uint8_t>(index);
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  TargetWindow->Disabled = true;
  CastFieldMagic();
}

void TOrvane2::TelepoChosen(int32_t index, bool confirmed) {
  // A teleport point is chosen and given up just as a member is.
  MagicTargetChosen(index, confirmed);
}

void TOrvane2::CastFieldMagic() {
  // No list takes input again until the report has been read.
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  const TMagicData& s = Magics[static_cast<size_t>(ActionValue & 255)];
  OpenMessageWindowSmall();
  // Menu choice 0 is the item path: the item pays instead of MP, and the effect follows at once
  // without the spell's flash or sound.
  if (MenuChoice == 0) {
    const int item = ChosenItem();
    if (item != 255) {
      // Only an item marked UseUp leaves the inventory; its name is still read from the item table
      // afterwards.
      if (Items[static_cast<size_t>(item)].UseUp) RemoveItem(item);
      MessageWindow->AddText("\\>" + Items[static_cast<size_t>(item)].Name + SJ(u8"を使った！") + "\r");
    }
    ApplyFieldMagic(false);
    return;
  }
  if (const TCharacterData* c = MemberAt(SubChoice)) {
    ChangeMP(Player.Party[SubChoice], -static_cast<int32_t>(s.Cost));
    MessageWindow->AddText("\\>" + c->Name + s.Message + "\r");
  }
  if (s.Flash) {
    Form.StartFlash(s.FlashColour, 4);
    Form.OnFlashEnd = MakeHook<&TOrvane2::ApplyFieldMagic>(this);
  }
  // Sound numbers are shifted by 10, so 5 plays effect 15; from 54 up the spell is silent.
  if (s.Sound < 54) Form.PlaySE(static_cast<uint8_t>(s.Sound + 10));
  // With a flash the effect comes when it ends.
  if (!s.Flash) ApplyFieldMagic(false);
}

// Reached directly or from the end of the flash, hence the unused bool. The message window must
// still be open, because it carries the report and, through OnFinished, the next step: closing the
// windows, a warp, or leaving the menu for an event.
void TOrvane2::ApplyFieldMagic(bool) {
  if (!MessageWindow) return;
  TMessageWindow& w = *MessageWindow;
  const TMagicData& s = Magics[static_cast<size_t>(ActionValue & 255)];
  w.OnFinished = MakeHook<&TOrvane2::CloseMagicWindows>(this);
  switch (s.Kind) {
    case OneAlly:
    case AllAllies:
      ApplyHealMagicInField(ActionValue & 255);
      DrawMenuPartyStatus();
      break;
    case Teleport:
    case Return:
      w.OnFinished = MakeHook<&TOrvane2::StartWarpFade>(this);
      break;
    case TurnsSwitchOn:
      // A number beyond the switches sets nothing, but the menu is still left.
      if (s.SwitchNumber < SwitchCount) Switches[s.SwitchNumber] = 1;
      w.OnFinished = MakeHook<&TOrvane2::ExitMenuToEvent>(this);
      break;
    default:
      break;
  }
  w.AddText("\\!");
}

// Tries each effect bit on each target in turn, so one spell can restore HP and MP and cure a
// state in a single cast. An effect counts as a result only if the target's condition allows it;
// the fallback texts depend on that.
void TOrvane2::ApplyHealMagicInField(int spell) {
  if (!MessageWindow || spell < 0 || spell > 255) return;
  TMessageWindow& w = *MessageWindow;
  const TMagicData& s = Magics[static_cast<size_t>(spell)];
  // An item has no caster, so its power comes from the spell alone, without a member's Attack or
  // Magic.
  const int caster = MenuChoice == 0 || !MemberAt(SubChoice) ? NoCaster : Player.Party[SubChoice];
  std::vector<int> targets;
  if (s.Kind == OneAlly) {
    if (MemberAt(TargetChoice)) targets.push_back(Player.Party[TargetChoice]);
  } else {
    for (size_t p = 0; p < PartyCount(); ++p) targets.push_back(Player.Party[p]);
  }
  int texts = 0;
  // Every text after the first replaces the one before on the same line, after two pauses.
  auto addText = [&](const std::string& text) {
    if (texts > 0) w.AddText("\\.\\.\\<\\.");
    w.AddText("\\>" + text);
    ++texts;
  };
  for (const int m : targets) {
    TCharacterData* c = Member(m);
    if (!c) continue;
    bool result = false;
    // Revival and healing exclude each other. As two separate tests, a member just revived would
    // have HP above 0 and be healed a second time by a spell with both bits.
    if ((s.Effect[1] & 0x80) && (c->Status & Dead)) {
      ChangeHP(m, ComputeMagicPower(caster, spell));
      // Alive again with the HP the spell gave (at least 1).
      KillOrRevive(m, c->HP);
      addText(c->Name + Terms[53]);
      result = true;
    } else if ((s.Effect[0] & 0x80) && c->HP > 0) {
      ChangeHP(m, ComputeMagicPower(caster, spell));
      addText(c->Name + SJ(u8"の") + Terms[0] + SJ(u8"が回復した！"));
      result = true;
    }
    if ((s.Effect[0] & 0x40) && !(c->Status & Dead)) {
      // The power is computed anew for each effect and target, so the random share differs between
      // HP and MP and from member to member.
      ChangeMP(m, ComputeMagicPower(caster, spell));
      addText(c->Name + SJ(u8"の") + Terms[1] + SJ(u8"が回復した！"));
      result = true;
    }
    if ((s.Effect[0] & 0x20) && (c->Status & Poisoned)) {
      SetPoisoned(m, 0);
      addText(c->Name + Terms[29]);
      result = true;
    }
    if ((s.Effect[0] & 0x01) && (c->Status & Immobile)) {
      SetImmobile(m, 0);
      addText(c->Name + Terms[49]);
      result = true;
    }
    // Kinds 2 and up report a failure for each member; kinds 0 and 1 stay quiet here and get a
    // single text below if nobody was affected.
    if (!result && s.MessageKind >= 2)
      addText(s.MessageKind == 2   ? c->Name + Terms[65]
              : s.MessageKind == 3 ? c->Name + Terms[58]
                                   : std::string());
  }
  if (texts == 0)
    w.AddText("\\>" + (s.MessageKind == 0 ? Terms[63] : s.MessageKind == 1 ? Terms[64] : std::string()));
}

void TOrvane2::CloseMagicWindows() {
  CloseMessageWindow();
  DrawMenuPartyStatus();
  RemoveWindowRef(Form, TargetWindow);
  RemoveWindowRef(Form, SubWindow);
  // After an item the list is dropped and the item menu opened anew, since the item may have been
  // used up. A spell list is kept, as casting does not change which spells are learned.
  if (MenuChoice == 0) {
    RemoveWindowRef(Form, ListWindow);
    OpenItemMenu();
  } else if (ListWindow) {
    // Another cast by the same member.
    ListWindow->Activate();
  }
}

// Power 40, Attack 50 with Factor1 10 and Magic 30 with Factor2 20 give p = 40 + 50 + 60 = 150.
// With Variance 4 a random value of 0 gives 16 x 150 / 20 = 120, and 0.5 gives exactly 150.
// Variance thus sets the spread in twentieths of p.
int32_t TOrvane2::ComputeMagicPower(int caster, int spell) {
  if (spell < 0 || spell > 255) return 0;
  const TMagicData& s = Magics[static_cast<size_t>(spell)];
  int64_t p = s.Power;
  // Each product is divided by 10 on its own, so fractions are dropped twice, not once from the
  // sum. The 64-bit type keeps the products from overflowing.
  if (const TCharacterData* k = caster == NoCaster ? nullptr : Member(caster))
    p += static_cast<int64_t>(k->Attack) * s.Factor1 / 10 + static_cast<int64_t>(k->Magic) * s.Factor2 / 10;
  const double v = s.Variance;
  const double r = RandomReal();
  const auto scaled = static_cast<int64_t>(std::trunc((r * v * 2 + 20 - v) * static_cast<double>(p)));
  // Clamped before narrowing, so a huge result stops at the 32-bit limit and does not wrap to the
  // other sign.
  return static_cast<int32_t>(std::clamp<int64_t>(scaled / 20, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
