// Magic from the first-generation field menu: the spell list, spells without a field effect, and
// the return spell with its cost, message, flash and warp back to a working field.
#include <utility>

#include "O1ScreensFixture.h"
#include "platform/Encoding.h"

namespace {

constexpr int Heal = 0, Return = 5;

class O1FieldMagic : public O1ScreensFixture {
 protected:
  void SetUp() override {
    O1ScreensFixture::SetUp();
    ThreeCharacters(2);
    // ALTO knows HEAL and RETURN; BRAN knows nothing.
    for (int s = 0; s < 32; ++s) Game.Player.LearnLevel(0, s, s == Heal || s == Return ? 1 : 255);
    for (int s = 0; s < 32; ++s) Game.Player.LearnLevel(1, s, 255);
    Game.Magic.Spell(Return, "RETURN", 4);
  }
  // ALTO's spell list open, with mp of 10.
  void OpenSpells(int mp) {
    StartMenuField();
    SetMember(0, 3, 30, 30, mp, 10);
    OpenMenu();
    Choose(1);
    Press(vk::Return);  // ALTO
    ASSERT_NE(SpellList(), nullptr);
  }
};

TEST_F(O1FieldMagic, TheSpellListStandsBesideTheMenuAndCancelGoesBackToTheMembers) {
  OpenSpells(10);
  TSelectWindow* spells = SpellList();
  ExpectAt(spells, BesideMenuX, MenuY, spells->Width, 18);
  EXPECT_EQ(AllItems(spells), (std::vector<std::string>{"HEAL            [ 3]", "RETURN          [ 4]"}));
  EXPECT_TRUE(Holds(spells));
  EXPECT_EQ(MemberList(), nullptr);
  EXPECT_EQ(Engine()->MenuParam, 0);
  Log.clear();
  Press(vk::Escape);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(Listed(spells));
  EXPECT_EQ(SpellList(), nullptr);
  EXPECT_TRUE(Holds(MemberList()));
  // BRAN knows no spell: his name does nothing.
  Choose(1);
  EXPECT_EQ(SpellList(), nullptr);
  EXPECT_TRUE(Holds(MemberList()));
}

TEST_F(O1FieldMagic, ASpellWithoutFieldEffectOrTooLittleMPDoesNothing) {
  const std::pair<int, int> cases[] = {{Heal, 10}, {Return, 3}};  // spell, MP
  for (const auto& [spell, mp] : cases) {
    SCOPED_TRACE(spell);
    OpenSpells(mp);
    if (spell == Return) Press(vk::Down);
    Log.clear();
    Press(vk::Return);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"15"});  // the list's own confirm
    EXPECT_EQ(Engine()->Members[0].MP, mp);
    EXPECT_TRUE(Holds(SpellList()));
    EXPECT_EQ(BottomMessage(), nullptr);
    EXPECT_EQ(Engine()->EngineState, TOrvane1::StateMenu);
    Frames(100);
    EXPECT_TRUE(Holds(SpellList()));
    Restart();
  }
}

TEST_F(O1FieldMagic, TheReturnSpellFlashesAndCarriesThePartyToTheReturnPoint) {
  const int32_t there = MakeWorldPos(45, 17);
  // The return point on screen 34 with an event below it and one erased earlier.
  Game.Events[0].Event(Home(45, 18, 7, 0, 0, Cat({Text("THERE"), {':'}}))).Event(Home(50, 20, 7, 0, 0));
  OpenSpells(10);
  TOrvane1* e = Engine();
  e->EventFiles[0].Events[1].Page = 0;
  e->ReturnPos = there;
  Press(vk::Down);
  Log.clear();
  // The list's confirm, without the frame that types the message out.
  e->FieldMagicChosen(1, true);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"13"}));
  EXPECT_EQ(e->Members[0].MP, 6);
  EXPECT_EQ(e->MenuIndex, Return);
  ASSERT_NE(BottomMessage(), nullptr);
  EXPECT_EQ(BottomMessage()->Text, "ALTO" + SJ(u8" は") + "\r" + "RETURN" + SJ(u8" の魔法を使った！"));
  ExpectAt(BottomMessage(), 128, 264, 48, 13);
  EXPECT_TRUE(SpellList()->Disabled);
  EXPECT_FALSE(Form->OnKey.Assigned());

  // The fades one after another: white, back, black, then in at the new place.
  std::vector<std::pair<int, int>> fades;  // speed, red of a game colour
  for (int t = 0; t < 400 && !FieldHoldsKeys(); ++t) {
    const std::pair<int, int> f = {Form->FadeSpeed, Form->FadeTarget[40].Red};
    if (fades.empty() || fades.back() != f) fades.push_back(f);
    if (t == 5) Press(vk::Return);  // a second cast during the flash does nothing
    Frame();
  }
  ASSERT_TRUE(FieldHoldsKeys());
  const int field = Form->BasePalette[40].Red;
  EXPECT_EQ(fades, (std::vector<std::pair<int, int>>{{48, 255}, {128, field}, {64, 0}, {64, field}}));
  EXPECT_EQ(e->Members[0].MP, 6);
  EXPECT_EQ(e->PlayerPos, there);
  EXPECT_EQ(e->Screen, 34);
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
  EXPECT_EQ(MainMenu(), nullptr);
  EXPECT_EQ(PartyWindow(), nullptr);
  EXPECT_EQ(BottomMessage(), nullptr);
  EXPECT_TRUE(Form->WindowList.empty());
  EXPECT_EQ(e->EventFiles[0].Events[1].Page, 1);

  // The field goes on there: its event answers, the player walks and the menu opens again.
  Walk(vk::Down);  // faces the event
  Press(vk::Return);
  Frames(2);
  EXPECT_EQ(e->EngineState, TOrvane1::StateEvent);
  EXPECT_NE(MessageText().find("THERE"), std::string::npos);
  ConfirmMessage();
  Walk(vk::Right);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(46, 17));
  OpenMenu();
}

TEST_F(O1FieldMagic, AReturnPointOutsideTheWorldEndsInTheGameDataMessage) {
  OpenSpells(10);
  Engine()->ReturnPos = MakeWorldPos(12, 400);  // as a damaged save file can leave it
  Choose(1);
  Frames(400);
  ASSERT_EQ(App.Messages.size(), 1u);
  EXPECT_EQ(SjisToUtf8(App.Messages[0]), U8(u8"ゲームデータが異常です"));
  EXPECT_TRUE(App.Terminated());
}

}  // namespace
