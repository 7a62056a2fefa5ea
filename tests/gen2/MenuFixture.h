#pragma once
// The engine standing on a small map with input on, a font whose glyphs carry their own bytes so
// that texts can be read back from the picture, and a log of the sound effects played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gen2/WalkFixture.h"
#include "screen/TFontDIB.h"
#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"

namespace menutest {

// Every character draws a mark in the top-left pixel (and the top-right one when it is two bytes
// wide) and its bytes as the pixels of its second row, so a reader can tell which one it was.
class TByteGlyphRaster : public TGlyphRaster {
 public:
  void Render(std::string_view c, TGlyphBitmap& glyph) override {
    glyph = TGlyphBitmap{};
    const bool wide = c.size() == 2;
    glyph.Width = wide ? 16 : 8;
    glyph.Rows[0] = static_cast<uint16_t>(0x8000 | (wide ? 0x0001 : 0));
    glyph.Rows[1] =
        static_cast<uint16_t>((static_cast<uint8_t>(c[0]) << 8) | (wide ? static_cast<uint8_t>(c[1]) : 0));
  }
};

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
  // The window is in the list with this place and size (cells).
  void ExpectAt(const TWindow* w, int x, int y, int width, int height) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Listed(w));
    EXPECT_EQ(w->X, x);
    EXPECT_EQ(w->Y, y);
    EXPECT_EQ(w->Width, width);
    EXPECT_EQ(w->Height, height);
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
  bool Listed(const TWindow* w) const {
    for (const TWindow* x : Form->WindowList)
      if (x == w) return true;
    return false;
  }
  bool Holds(const TSelectWindow* w) const {
    return Form->OnKey.Data == static_cast<const void*>(w) && w && !w->Disabled;
  }

  // The text at picture position (x, y) over the given number of cells, as the last frame drew
  // it: blanks where nothing was drawn, '?' for ink that is no character; trailing blanks go.
  std::string ScreenText(int x, int y, int cells) const {
    const TSurface& s = Form->DXDraw->Surface();
    auto ink = [&s](int px, int py) { return s.GetPixel(px, py) == TWindow::TextColour; };
    std::string text;
    for (int c = 0; c < cells;) {
      const int px = x + 8 * c;
      bool any = false;
      for (int r = 0; r < 16 && !any; ++r)
        for (int k = 0; k < 8 && !any; ++k) any = ink(px + k, y + r);
      if (!ink(px, y)) {
        text += any ? '?' : ' ';
        ++c;
        continue;
      }
      const bool wide = ink(px + 15, y);
      for (int b = 0; b < (wide ? 2 : 1); ++b) {
        int v = 0;
        for (int k = 0; k < 8; ++k) v = v << 1 | (ink(px + 8 * b + k, y + 1) ? 1 : 0);
        text += static_cast<char>(v);
      }
      c += wide ? 2 : 1;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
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
