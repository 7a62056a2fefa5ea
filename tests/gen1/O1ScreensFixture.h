#pragma once
// The field menu's screens of a first-generation game: a party of up to three with names,
// pictures and stats, and the windows of the member list, the spell list, the status screen and
// the reorder.
#include <string>
#include <vector>

#include "O1MenuFixture.h"

class O1ScreensFixture : public O1MenuFixture {
 protected:
  static constexpr int BesideMenuX = 24 + 15 * 8 + 8, MenuY = 32;

  // Characters 0..2 named ALTO, BRAN and CORA with pictures 3, 4 and 5, in the party in that
  // order (the first n of them).
  void ThreeCharacters(int n = 3) {
    const char* names[3] = {"ALTO", "BRAN", "CORA"};
    std::array<unsigned, 4> party = {255, 255, 255, 255};
    for (int c = 0; c < 3; ++c) {
      Game.Player.Name(c, names[c]).StartLevel(c, 1).Growth(c, 3, 2, 8, 2, 1).Picture(c, 3 + c);
      if (c < n) party[static_cast<size_t>(c)] = static_cast<unsigned>(c);
    }
    Game.Player.Party(party);
  }

  TSelectWindow* MemberList() { return Engine()->SelectSlots[TOrvane1::MemberListSlot]; }
  TSelectWindow* SpellList() { return Engine()->SelectSlots[TOrvane1::SpellListSlot]; }
  TSelectWindow* SlotList() { return Engine()->SelectSlots[TOrvane1::EquipSlotListSlot]; }
  TSelectWindow* Candidates() { return Engine()->SelectSlots[TOrvane1::EquipCandidateSlot]; }
  TSelectWindow* ReorderList() { return Engine()->SelectSlots[TOrvane1::ReorderListSlot]; }
  TWindow* StatusWindow() { return Engine()->WindowSlots[TOrvane1::StatusWindowSlot]; }
  TWindow* PlacedWindow() { return Engine()->WindowSlots[TOrvane1::ReorderPlacedSlot]; }
  TMessageWindow* BottomMessage() { return Engine()->MessageSlots[TOrvane1::BottomMessageSlot]; }

  // The text of a number of cells from cell (cx, cy) of a window's picture.
  static std::string Cells(const TWindow* w, int cx, int cy, int cells) {
    return w ? PictureText(w->Surface, 8 * cx, 8 * cy, cells) : "<none>";
  }
  // All items of a list, also those scrolled out of view.
  static std::vector<std::string> AllItems(const TSelectWindow* w) {
    return w ? std::vector<std::string>(w->Items.begin(), w->Items.begin() + w->Count)
             : std::vector<std::string>{"<none>"};
  }
};
