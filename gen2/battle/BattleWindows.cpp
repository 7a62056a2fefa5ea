// The fixed windows of the battle screen: the notice, the two command windows, the enemy names,
// the party's status and the two target lists.
#include <string>
#include <vector>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/ShiftJIS.h"
#include "screen/TFontDIB.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

constexpr int BandY = 240;
constexpr int NameWindowX = 136, NameWindowWidth = 20, BandHeight = 18;
constexpr int StatusWindowWidth = 43;
constexpr int NoticeWidth = 17;
constexpr int TargetListX = 128;
constexpr std::size_t FightTerm = 12, AttackTerm = 15;
constexpr std::size_t FirstStatusTerm = 19, FallenTerm = 25;

// The text cut to at most n bytes without splitting a double-byte character, then padded with
// blanks to n.
std::string Fit(const std::string& text, std::size_t n) {
  // Only whole characters move the end forward. Three double-byte characters fitted to 5 bytes
  // keep two of them, 4 bytes, and gain one blank. As end never exceeds n, the subtraction in the
  // padding cannot wrap round.
  std::size_t end = 0;
  for (TSJISChar c : TSJISChars(text)) {
    if (c.Offset + c.Length > n) break;
    end = c.Offset + c.Length;
  }
  std::string s = text.substr(0, end);
  s.append(n - s.size(), ' ');
  return s;
}

// Pads but never cuts: 7 in 4 columns becomes three blanks and the digit, while a five-digit value
// takes 5 columns and pushes the rest of the line right.
std::string RightAligned(long long value, std::size_t n) {
  std::string s = std::to_string(value);
  if (s.size() < n) s.insert(0, n - s.size(), ' ');
  return s;
}

}  // namespace

void TOrvane2::ShowBattleNoticeWindow(const std::string& text) {
  // The old notice goes before the new one is made, so the member never refers to more than one
  // window.
  menu::RemoveWindowRef(Form, BattleNoticeWindow);
  auto* w = new TMessageWindow(Form, NoticeWidth, BandHeight);
  w->X = 0;
  w->Y = BandY;
  w->AddText("\\>" + text);
  BattleNoticeWindow = w;
  Form.AddWindow(w);
}

// The party and member commands share one window: 1 column of 5 rows at the lower band's left.
static void OpenCommandWindow(TOrvane2& engine, const std::vector<std::string>& items) {
  // Either command list replaces whatever list is open, which is why both callers can use the same
  // member.
  menu::RemoveWindowRef(engine.Form, engine.BattleCommandWindow);
  TSelectWindow* w =
      engine.CreateSelectWindow(1, 5, 1, static_cast<int>(items.size()), 10, items, 0, 0, false);
  w->X = 0;
  w->Y = BandY;
  engine.BattleCommandWindow = w;
  engine.Form.AddWindow(w);
  w->PointMouse();
}

void TOrvane2::CreatePartyCommandWindow() {
  std::vector<std::string> items{Terms[FightTerm], Terms[FightTerm + 1], Terms[FightTerm + 2]};
  // The fourth entry, a forced victory, is appended last so that the three regular commands keep
  // their row numbers.
  if (DebugMode > 0) items.push_back(SJ(u8"強制勝利"));
  OpenCommandWindow(*this, items);
}

void TOrvane2::CreateCharacterCommandWindow() {
  std::vector<std::string> items;
  // Four consecutive terms, 15 to 18.
  for (std::size_t t = AttackTerm; t < AttackTerm + 4; ++t) items.push_back(Terms[t]);
  OpenCommandWindow(*this, items);
}

// The window is created on the first call and only redrawn afterwards. It shows LivingEnemies as
// it stands, so that list must be rebuilt before a call if a name is to disappear.
void TOrvane2::DrawEnemyNameWindow() {
  if (!EnemyNameWindow) {
    EnemyNameWindow = new TWindow(Form, NameWindowWidth, BandHeight);
    EnemyNameWindow->X = NameWindowX;
    EnemyNameWindow->Y = BandY;
    Form.AddWindow(EnemyNameWindow);
  }
  for (int i = 0; i < 5; ++i) {
    // Each name has a band three units high, the fifth covering 14 to 16 inside the 18-unit
    // window. Every band is cleared, even without a name to draw, or a fallen enemy's name would
    // stay.
    EnemyNameWindow->ClearRect(TRect{2, 3 * i + 2, 19, 3 * i + 5});
    const uint8_t slot = LivingEnemies[static_cast<std::size_t>(i)];
    // The 255 that marks an unused entry fails this test.
    if (slot < BattleEnemies.size()) EnemyNameWindow->TextOut(2, 3 * i + 2, GetCombatantName(1, slot));
  }
}

// Draws one line per member from two sources: current HP, MP and Status come from the battle
// record, name, level and maximum HP from the character. A change during battle shows only after
// another call.
void TOrvane2::DrawPartyStatusWindow() {
  if (!PartyStatusWindow) {
    PartyStatusWindow = new TWindow(Form, StatusWindowWidth, BandHeight);
    PartyStatusWindow->X = 640 - PartyStatusWindow->PixelWidth;
    PartyStatusWindow->Y = BandY;
    Form.AddWindow(PartyStatusWindow);
  }
  TWindow& w = *PartyStatusWindow;
  for (std::size_t p = 0; p < PartyCount(); ++p) {
    const TCharacterData* c = Member(Player.Party[p]);
    if (!c) continue;
    const TBattleMember& m = BattleMembers[p];
    std::string word;
    // The highest status bit wins: Status 0x05 has bits 2 and 0 set and shows term 21, for bit 2.
    // Zero HP overrides any status, and the level appears only when there is neither.
    for (int bit = 5; bit >= 0 && word.empty(); --bit)
      if (m.Status >> bit & 1) word = Terms[FirstStatusTerm + static_cast<std::size_t>(bit)];
    if (m.HP == 0) word = Terms[FallenTerm];
    if (word.empty()) word = SJ(u8"Ｌ") + RightAligned(c->Level, 2);
    // The fixed widths add up to 39 columns (16+1+8+4+1+4+1+4), which keeps the figures of all
    // members aligned.
    const std::string line = Fit(c->Name, 16) + " " + Fit(word, 8) + RightAligned(m.HP, 4) + "/" +
                             RightAligned(c->MaxHP, 4) + " " + RightAligned(m.MP, 4);
    const int row = 3 * static_cast<int>(p) + 2;
    w.ClearRect(TRect{2, row, w.Width - 1, row + 3});
    const bool inverse = HighlightedMember == p && Form.FontDIB;
    // The font object belongs to the form, so the flag must be put back after the line, or later
    // text would be inverted too.
    if (inverse) Form.FontDIB->Inverse = true;
    w.TextOut(2, row, line);
    if (inverse) Form.FontDIB->Inverse = false;
  }
}

void TOrvane2::ShowEnemyTargetWindow() {
  menu::RemoveWindowRef(Form, EnemyTargetWindow);
  std::vector<std::string> names;
  // Standing enemies are packed at the front of LivingEnemies, so row r of the window is
  // LivingEnemies[r], not slot r.
  for (uint8_t slot : LivingEnemies)
    if (slot < BattleEnemies.size()) names.push_back(GetCombatantName(1, slot));
  TSelectWindow* w = CreateSelectWindow(1, 5, 0, static_cast<int>(names.size()), 16, names, 0, 0, false);
  w->X = TargetListX;
  w->Y = BandY;
  w->OnSelect = MakeHook<&TOrvane2::EnemyTargetChosen>(this);
  EnemyTargetWindow = w;
  Form.AddWindow(w);
}

void TOrvane2::ShowAllyTargetWindow() {
  menu::RemoveWindowRef(Form, AllyTargetWindow);
  std::vector<std::string> names;
  // Nobody is left out, not even the fallen, so a row number is the party position.
  for (std::size_t p = 0; p < PartyCount(); ++p) names.push_back(GetCombatantName(0, static_cast<int>(p)));
  TSelectWindow* w = CreateSelectWindow(1, 5, 0, static_cast<int>(names.size()), 16, names, 0, 0, false);
  w->X = TargetListX;
  w->Y = BandY;
  w->OnSelect = MakeHook<&TOrvane2::AllyTargetChosen>(this);
  AllyTargetWindow = w;
  Form.AddWindow(w);
}

// Side 0 is the party, with index a party position; any other side means an enemy slot. The
// enemy's name follows EnemyNumber, so it changes with a transformation and is still found after
// the enemy has fallen or fled.
std::string TOrvane2::GetCombatantName(int side, int index) const {
  if (side == 0) {
    if (index < 0 || static_cast<std::size_t>(index) >= PartyCount()) return {};
    const TCharacterData* c = Member(Player.Party[static_cast<std::size_t>(index)]);
    return c ? c->Name : std::string{};
  }
  if (index < 0 || static_cast<std::size_t>(index) >= BattleEnemies.size()) return {};
  return Enemies[BattleEnemies[static_cast<std::size_t>(index)].EnemyNumber].NameText();
}
