#pragma once
// The engine standing on a small map with input on, a font whose glyphs carry their own bytes so
// that texts can be read back from the picture, and a log of the sound effects played.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gen2/WalkFixture.h"
#include "screen/TFontDIB.h"
#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"
#include "shell/ByteGlyphs.h"
#include "shell/WindowChecks.h"

namespace menutest {

struct TMember {
  std::string name;
  int hp, maxHP, mp, maxMP, level;
  uint8_t status;
};

class MenuFixture : public walk::WalkFixture {
 protected:
  void SetUp() override {
    WalkFixture::SetUp();
    Form->FontDIB = std::make_unique<TFontDIB>(std::make_unique<TByteGlyphRaster>());
    Form->FontDIB->InitGaiji();
    Form->Trace = [this](const std::string& kind, const std::string& text) {
      if (kind == "PlaySE") Sounds.push_back(std::stoi(text));
    };
    Enter(Plain(5), 2, 3);
  }

  // A button pressed anew, to whoever holds the keys.
  void Press(uint8_t button) { Form->OnKey(button, 0); }
  // The party: characters 0, 1, ... in this order.
  void SetParty(const std::vector<TMember>& members) {
    TPlayerData& p = Engine->Player;
    p.PartySize = static_cast<uint8_t>(members.size());
    p.Party.fill(255);
    for (size_t i = 0; i < members.size(); ++i) {
      TCharacterData& c = p.Characters[i];
      c.Name = members[i].name;
      c.HP = static_cast<int16_t>(members[i].hp);
      c.MaxHP = static_cast<int16_t>(members[i].maxHP);
      c.MP = static_cast<int16_t>(members[i].mp);
      c.MaxMP = static_cast<int16_t>(members[i].maxMP);
      c.Level = static_cast<uint8_t>(members[i].level);
      c.Status = members[i].status;
      p.Party[i] = static_cast<uint8_t>(i);
    }
  }
  // Item n as a piece of equipment of kind 1 to 5: who may wear it (bit c for character c) and its
  // attack, defense, magic and agility bonuses.
  TItemData& Wearable(uint8_t n, const std::string& name, uint8_t kind, uint16_t mask,
                      std::array<int16_t, 4> bonus, bool droppable = false) {
    TItemData& d = Engine->Items[n];
    d = TItemData{};
    d.Name = name;
    d.Kind = kind;
    d.EquipMask = mask;
    d.AttackBonus = bonus[0];
    d.DefenseBonus = bonus[1];
    d.MagicBonus = bonus[2];
    d.AgilityBonus = bonus[3];
    d.Droppable = droppable ? 1 : 0;
    return d;
  }
  void ExpectAt(const TWindow* w, int x, int y, int width, int height) {
    ExpectWindowAt(*Form, w, x, y, width, height);
  }
  // Cancel, with the cancel sound and nothing else.
  void CancelWithSound() {
    Sounds.clear();
    Press(Cancel);
    EXPECT_EQ(Sounds, std::vector<int>{13});
  }
  // Cursor down n times, then confirm.
  void Choose(int n) {
    for (int i = 0; i < n; ++i) Press(walk::Down);
    Press(walk::Confirm);
  }
  void OpenMenu() {
    Key(Cancel);
    ASSERT_NE(Engine->MainMenuWindow, nullptr);
  }
  bool Listed(const TWindow* w) const { return IsListed(*Form, w); }
  bool Holds(const TSelectWindow* w) const { return HoldsKeys(*Form, w); }

  // The text at picture position (x, y) over the given number of cells, as the last frame drew it.
  std::string ScreenText(int x, int y, int cells) const {
    return PictureText(Form->DXDraw->Surface(), x, y, cells);
  }
  // The text on the screen from cell (cx, cy) of the window to its frame.
  std::string Text(const TWindow* w, int cx, int cy) {
    EXPECT_NE(w, nullptr);
    if (!w) return "";
    return ScreenText(w->X + 8 * cx, w->Y + 8 * cy, w->Width - 1 - cx);
  }
  // The item texts of the first column shown of a list, top to bottom.
  std::vector<std::string> Items(const TSelectWindow* w) {
    std::vector<std::string> items;
    if (!w) return items;
    for (int r = 0; r < w->Rows; ++r)
      items.push_back(ScreenText(w->X + 8 * (4 + w->LeftOffset), w->Y + 8 * (3 * r + 2), w->ItemWidth));
    return items;
  }

  static constexpr uint8_t Cancel = 5;
  std::vector<int> Sounds;
};

}  // namespace menutest
