#pragma once
// A first-generation game on its field with the byte font, so the menu windows' texts can be read
// back, and the sound effects played in order.
#include <memory>
#include <string>
#include <vector>

#include "O1FieldFixture.h"
#include "screen/TFontDIB.h"
#include "screen/TSelectWindow.h"
#include "shell/ByteGlyphs.h"
#include "shell/WindowChecks.h"

class O1MenuFixture : public O1FieldFixture {
 protected:
  // The field of a new game, drawn in the byte font from now on.
  void StartMenuField() {
    StartField();
    Form->FontDIB = std::make_unique<TFontDIB>(std::make_unique<TByteGlyphRaster>());
    Form->FontDIB->InitGaiji();
  }
  void OpenMenu() {
    Press(vk::Escape);
    ASSERT_NE(MainMenu(), nullptr);
  }
  // Cursor down n times, then confirm, through the keys.
  void Choose(int n) {
    for (int i = 0; i < n; ++i) Press(vk::Down);
    Press(vk::Return);
  }

  TSelectWindow* MainMenu() { return Engine()->SelectSlots[TOrvane1::MainMenuSlot]; }
  TSelectWindow* SystemMenu() { return Engine()->SelectSlots[TOrvane1::SystemMenuSlot]; }
  TSelectWindow* SlotList() { return Engine()->SelectSlots[TOrvane1::SaveSlotListSlot]; }
  TWindow* PartyWindow() { return Engine()->WindowSlots[TOrvane1::PartyStatusSlot]; }
  TWindow* GoldWindow() { return Engine()->WindowSlots[TOrvane1::GoldSlot]; }
  TWindow* PositionWindow() { return Engine()->WindowSlots[TOrvane1::PositionSlot]; }

  // The text drawn on the window from cell (cx, cy) to its frame.
  static std::string WindowText(const TWindow* w, int cx, int cy) {
    if (!w) return "<none>";
    return PictureText(w->Surface, 8 * cx, 8 * cy, w->Width - 1 - cx);
  }
  // The texts of a list's visible column, top to bottom.
  static std::vector<std::string> Items(const TSelectWindow* w) {
    std::vector<std::string> items;
    for (int r = 0; w && r < w->Rows; ++r)
      items.push_back(PictureText(w->Surface, 8 * (4 + w->LeftOffset), 8 * (3 * r + 2), w->ItemWidth));
    return items;
  }
  bool Listed(const TWindow* w) const { return IsListed(*Form, w); }
  bool Holds(const TSelectWindow* w) const { return HoldsKeys(*Form, w); }
  bool FieldHoldsKeys() {
    return Form->OnKey.Data == static_cast<void*>(Engine()) &&
           Form->OnMouse.Data == static_cast<void*>(Engine());
  }
  void ExpectAt(const TWindow* w, int x, int y, int width, int height) {
    ExpectWindowAt(*Form, w, x, y, width, height);
  }
  // The sound effects played since the log was last cleared.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> s;
    for (const auto& [k, t] : Log)
      if (k == "PlaySE") s.push_back(t);
    return s;
  }
  // Party member c's state as the status window shows it.
  void SetMember(int c, int level, int hp, int maxHP, int mp, int maxMP, uint8_t status = 0) {
    TO1MemberState& m = Engine()->Members[static_cast<size_t>(c)];
    m.Level = static_cast<uint8_t>(level);
    m.HP = static_cast<int16_t>(hp);
    m.MaxHP = static_cast<int16_t>(maxHP);
    m.MP = static_cast<int16_t>(mp);
    m.MaxMP = static_cast<int16_t>(maxMP);
    m.Status = status;
  }
};
