// The windows the first-generation menu screens share: the party status window with its lines,
// size and place, the bottom message window and the list of party members.
#include <memory>

#include "O1MenuFixture.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"

namespace {

// Plays a new game into its field, then mostly calls the engine's window functions directly on
// party data set by hand, and reads the drawn text back from the window surfaces. The field has to
// be started first, since the engine and the byte font come from that step. The party window stays
// in its slot between calls, so a later draw or placement works on the same window until a test
// removes it.
class O1MenuWindows : public O1MenuFixture {
 protected:
  void SetUp() override {
    O1MenuFixture::SetUp();
    StartMenuField();
  }
  // Holds character numbers in party order, with 255 for an empty place.
  void SetParty(std::array<uint8_t, 4> members) { Engine()->SetParty(members); }
  void Name(int c, const std::string& name) { Engine()->CharacterData[static_cast<size_t>(c)].Name = name; }
};

struct TMember {
  const char* Name;
  int Level, HP, MaxHP, MP, MaxMP;
  uint8_t Status;
};

// Width is in cells, frame included; Lines holds one expected text per member.
struct TStatusCase {
  const char* What;
  std::vector<TMember> Party;
  int Width;
  std::vector<std::string> Lines;
};

TEST_F(O1MenuWindows, ThePartyWindowSizesItsColumnsToTheWidestValues) {
  const std::string level = SJ(u8"Ｌ");
  // The width is the longest line plus four cells. For BARBARA that is 7 for the name, 2 + 4 for
  // the level, 2 + 9 for HP and 2 + 7 for MP, so 33 + 4 = 37. A condition text takes the same four
  // cells as the level, so it leaves the width at 30. HP of 0 shows as fallen even with bit 0x80
  // set; with HP left, 0x80 shows poison, 0xC0 paralysis, and the bits of 0x3F change nothing.
  const TStatusCase cases[] = {
      {"one member",
       {{"ABCDEF", 5, 99, 120, 8, 8, 0}},
       6 + 4 + 0 + 20,
       {"ABCDEF  " + level + " 5   99/120  8/8"}},
      {"fallen", {{"ABCDEF", 5, 0, 120, 8, 8, 0x80}}, 30, {"ABCDEF  " + SJ(u8"気絶") + "    0/120  8/8"}},
      {"paralysed", {{"ABCDEF", 5, 1, 120, 8, 8, 0xC0}}, 30, {"ABCDEF  " + SJ(u8"麻痺") + "    1/120  8/8"}},
      {"poisoned", {{"ABCDEF", 15, 1, 120, 8, 8, 0x80}}, 30, {"ABCDEF  " + SJ(u8" 毒 ") + "    1/120  8/8"}},
      {"other bits", {{"ABCDEF", 15, 1, 120, 8, 8, 0x3F}}, 30, {"ABCDEF  " + level + "15    1/120  8/8"}},
      {"two members",
       {{"AL", 1, 30, 30, 0, 0, 0}, {"BARBARA", 42, 2000, 2500, 100, 120, 0}},
       7 + 2 * 3 + 2 * 2 + 20,
       {"AL       " + level + " 1    30/  30    0/  0", "BARBARA  " + level + "42  2000/2500  100/120"}},
      // A value beyond its maximum, as a damaged save may hold, widens its column to fit.
      {"damaged",
       {{"AB", 1, 30000, 38, -5, 6, 0}},
       2 + 2 * 5 + 2 * 2 + 16,
       {"AB  " + level + " 1  30000/   38  -5/ 6"}},
  };
  for (const TStatusCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::array<uint8_t, 4> party{255, 255, 255, 255};
    for (size_t i = 0; i < c.Party.size(); ++i) {
      const TMember& m = c.Party[i];
      // Characters from 2 on, so a mix-up of party place and character number would show.
      const int ch = static_cast<int>(i) + 2;
      Name(ch, m.Name);
      SetMember(ch, m.Level, m.HP, m.MaxHP, m.MP, m.MaxMP, m.Status);
      party[i] = static_cast<uint8_t>(ch);
    }
    SetParty(party);
    Engine()->DrawMenuPartyStatus();
    TWindow* w = PartyWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Width, c.Width);
    EXPECT_EQ(w->Height, 3 * static_cast<int>(c.Party.size()) + 3);
    for (size_t i = 0; i < c.Lines.size(); ++i)
      EXPECT_EQ(WindowText(w, 2, 3 * static_cast<int>(i) + 2), c.Lines[i]);
    Form->RemoveWindow(w);
    // A draw reuses the window in the slot, so the slot is emptied along with the form's list to
    // give the next case a new window.
    Engine()->WindowSlots[TOrvane1::PartyStatusSlot] = nullptr;
  }
}

TEST_F(O1MenuWindows, ARedrawFitsTheWindowToAPartyThatChanged) {
  Name(1, "MIRA");
  SetMember(0, 1, 5, 9, 1, 2);
  SetMember(1, 1, 5, 9, 1, 2);
  SetParty({0, 1, 255, 255});
  Engine()->DrawMenuPartyStatus();
  TWindow* w = PartyWindow();
  ASSERT_EQ(w->Height, 9);
  SetParty({1, 255, 255, 255});
  // The slot is still filled, so this draw resizes the window from 3 * 2 + 3 = 9 cells to 6.
  Engine()->DrawMenuPartyStatus();
  // The same window, one line shorter, and the old second line gone with the frame.
  EXPECT_EQ(PartyWindow(), w);
  EXPECT_EQ(w->Height, 6);
  EXPECT_EQ(WindowText(w, 2, 2), "MIRA  " + SJ(u8"Ｌ") + " 1  5/9  1/2");
  // A redraw of a window of the same size leaves no trace of the old texts.
  SetMember(1, 1, 0, 9, 1, 2);
  // HP 0 alone, with status 0, is enough to replace the level with the fallen text.
  Engine()->DrawMenuPartyStatus();
  EXPECT_EQ(WindowText(w, 2, 2), "MIRA  " + SJ(u8"気絶") + "  0/9  1/2");
}

TEST_F(O1MenuWindows, ThePartyWindowStandsBesideTheMainMenuOrBelowTheSlotList) {
  Engine()->DrawMenuPartyStatus();
  Engine()->PlaceMenuPartyStatus();
  EXPECT_EQ(PartyWindow()->X, 24);
  EXPECT_EQ(PartyWindow()->Y, 24);
  // Drops the window placed without a menu, so that opening the menu starts with an empty slot.
  Form->RemoveWindow(PartyWindow());
  Engine()->WindowSlots[TOrvane1::PartyStatusSlot] = nullptr;
  OpenMenu();
  EXPECT_EQ(PartyWindow()->X, 24 + 120 + 8);
  EXPECT_EQ(PartyWindow()->Y, 32);
  Choose(4);
  Choose(0);
  ASSERT_NE(SlotList(), nullptr);
  // With the slot list open, the same call puts the window 8 pixels below the list and level with
  // its left edge.
  Engine()->PlaceMenuPartyStatus();
  EXPECT_EQ(PartyWindow()->X, SlotList()->X);
  EXPECT_EQ(PartyWindow()->Y, SlotList()->Y + SlotList()->PixelHeight + 8);
}

TEST_F(O1MenuWindows, TheBottomMessageWindowReplacesTheOneInItsSlot) {
  Engine()->OpenMessageWindow();
  TMessageWindow* top = Message();
  Engine()->OpenBottomMessageWindow();
  TMessageWindow* w = Message();
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w, top);
  // Opening the bottom window also takes the earlier one off the form, not just out of the slot.
  EXPECT_FALSE(Listed(top));
  ExpectAt(w, 128, 264, 48, 13);
  EXPECT_EQ(w->Margin, 4);
  EXPECT_TRUE(w->Narrow);
  EXPECT_EQ(w->Speed, 0);
  Engine()->CloseBottomMessageWindow();
  EXPECT_EQ(Message(), nullptr);
  EXPECT_FALSE(Listed(w));
}

TEST_F(O1MenuWindows, ThePartyListNamesTheMembersInPartyOrder) {
  Name(3, "SEVENTEEN-LETTERS");
  SetParty({3, 0, 255, 255});
  // The list comes back unlisted and owned by the caller, hence the unique_ptr.
  std::unique_ptr<TSelectWindow> list(Engine()->CreatePartySelectWindow());
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(Listed(list.get()));
  EXPECT_EQ(list->Count, 2);
  EXPECT_EQ(list->Rows, 2);
  EXPECT_EQ(list->Columns, 1);
  EXPECT_EQ(list->ItemWidth, 16);
  // The item keeps all 17 letters although the column is 16 cells wide.
  EXPECT_EQ(list->Items, (std::vector<std::string>{"SEVENTEEN-LETTERS", "HERO"}));
  SetParty({255, 255, 255, 255});
  list.reset(Engine()->CreatePartySelectWindow());
  // An empty party gives a window without entries, not null.
  EXPECT_EQ(list->Count, 0);
}

}  // namespace
