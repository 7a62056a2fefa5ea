// The first-generation event interpreter through the player: an event beside the player is
// started by confirm and its byte code runs tick by tick.
#include "O1FieldFixture.h"
#include "platform/Encoding.h"

namespace {

// Builds a two-byte operand, low byte first: 1024 becomes 0, 4. Bits above the sixteenth are lost
// in the casts.
std::vector<uint8_t> W16(unsigned v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
}

// Each test writes byte code as a list of bytes, lets one event run it and then looks at the
// engine. The helpers advance the game by frames, so their order and number decide how far the
// event has got.
class O1Events : public O1FieldFixture {
 protected:
  void SetUp() override {
    O1FieldFixture::SetUp();
    // Both characters are defined, but only character 0 is in the party; character 1 is there to
    // join by command and to show that absent members are left alone. The 50 gold is the base of
    // the gold checks below.
    Game.Player.Name(0, "ARIN").StartLevel(0, 1).Growth(0, 3, 2, 8, 2, 1);
    Game.Player.Name(1, "BELA").StartLevel(1, 1).Growth(1, 2, 3, 6, 4, 2).Picture(1, 0);
    Game.Player.Party({0, 255, 255, 255}).Gold(50);
  }
  // The action event to the right of the player runs the commands.
  void Run(const std::vector<uint8_t>& commands) {
    // The event is appended, so one that a test has added to block 0 before calling this takes
    // index 0 and the running event gets index 1.
    Game.Events[0].Event(Home(StartX + 1, StartY, 7, 0, 0, commands));
    StartField();
    Press(vk::Right);  // bumps: faces it
    // The key is held for exactly one frame, so on return a test can see the state after the first
    // tick and count further ticks from there.
    App.PressKey(vk::Return);
    Frame();  // started, and its first tick has run
    App.ReleaseKey(vk::Return);
  }
  TOrvane1* E() { return Engine(); }
  // Needs a living engine. After the quit command E() is null, so that test checks E() instead of
  // calling this.
  bool Running() { return E()->EngineState == TOrvane1::StateEvent; }
  // Frames until the event ends, confirming every message that waits.
  void Finish(int limit = 600) {
    // The limit counts passes, and a pass that confirms a message takes two frames. Shops and
    // yes/no choices are not answered, so a small limit also serves to show that such a window
    // holds the event.
    for (int i = 0; i < limit && Running(); ++i) {
      if (Message() && Message()->Waiting) {
        App.PressKey(vk::Return);
        Frame();
        App.ReleaseKey(vk::Return);
      }
      Frame();
    }
  }
  // The texts of every message window the event opened, in order.
  std::vector<std::string> Messages(int limit = 600) {
    std::vector<std::string> shown;
    for (int i = 0; i < limit && Running(); ++i) {
      // The same window is seen on many frames, so a text is noted only when it differs from the
      // last one. Two equal messages in a row therefore count as one.
      if (Message() && (shown.empty() || shown.back() != Message()->Text)) shown.push_back(Message()->Text);
      if (Message() && Message()->Waiting) {
        App.PressKey(vk::Return);
        Frame();
        App.ReleaseKey(vk::Return);
      }
      // A yes/no choice is left for the test to answer; without this return the loop would idle
      // until the limit.
      if (YesNo()) return shown;
      Frame();
    }
    return shown;
  }
  int32_t Gold() { return E()->Gold; }
};

TEST_F(O1Events, AMessageWaitsForConfirmAndTheEventHandsTheFieldBack) {
  // The gold command behind the text is a probe: gold stays at 50 while the message waits and
  // becomes 57 once it is confirmed.
  Run(Cat({Text("HELLO"), {'g'}, W16(7), {':'}}));
  ASSERT_TRUE(Running());
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(Message()->Text, "HELLO\\!");
  EXPECT_EQ(Message()->X, 320 - Message()->PixelWidth / 2);
  EXPECT_EQ(Message()->Y, 32);
  Frames(100);
  EXPECT_TRUE(E()->Blocked);
  EXPECT_EQ(Gold(), 50);
  Press(vk::Return);
  Frames(2);
  EXPECT_EQ(Gold(), 57);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Message(), nullptr);
  Walk(vk::Up);
  EXPECT_EQ(E()->PlayerPos, MakeWorldPos(StartX, StartY - 1));
}

TEST_F(O1Events, AQuestionRunsItsPartOnYesAndPassesOverItOnNo) {
  struct TCase {
    bool Yes;
    std::vector<uint8_t> Page;
    std::vector<std::string> Shown;
  };
  // On yes, FIRST is shown and the ':' after it ends the event. On no, everything up to and
  // including that ':' is passed over and SECOND runs.
  const std::vector<uint8_t> simple = Cat({{'?'}, Text("FIRST"), {':'}, Text("SECOND"), {':'}});
  // A question inside the skipped part keeps its own ':' from ending the skip.
  const std::vector<uint8_t> nested =
      Cat({{'?'}, {'?'}, Text("A"), {':'}, Text("B"), {':'}, Text("C"), {':'}});
  // Answering no to the nested page skips the inner '?', whose part closes at the ':' after A; the
  // ':' after B closes the outer part, so C is the first text shown.
  const TCase cases[] = {
      {true, simple, {"FIRST\\!"}}, {false, simple, {"SECOND\\!"}}, {false, nested, {"C\\!"}}};
  for (const TCase& c : cases) {
    Restart();
    Run(c.Page);
    ASSERT_NE(YesNo(), nullptr);
    EXPECT_EQ(YesNo()->Items[0], SJ(u8"はい"));
    EXPECT_EQ(YesNo()->X, 320 - YesNo()->PixelWidth / 2);
    Press(vk::Escape);  // cancel: the question stays
    Frames(2);
    ASSERT_NE(YesNo(), nullptr);
    // The cursor starts on yes, the first item, so one step down selects no.
    if (!c.Yes) Press(vk::Down);
    Press(vk::Return);
    Frames(2);
    EXPECT_EQ(YesNo(), nullptr);
    EXPECT_EQ(Messages(), c.Shown);
    EXPECT_FALSE(Running());
  }
}

TEST_F(O1Events, AtMost513CommandsRunInATick) {
  std::vector<uint8_t> page;
  // Each command adds 1 gold, so gold counts the commands run. The first tick, inside Run, stops
  // at 513, and the next frame runs the other 87 and the end command.
  for (int i = 0; i < 600; ++i) page.insert(page.end(), {'g', 1, 0});
  page.push_back(':');
  Run(page);
  EXPECT_EQ(Gold(), 50 + 513);
  EXPECT_TRUE(Running());
  Frame();
  EXPECT_EQ(Gold(), 50 + 600);
  EXPECT_FALSE(Running());
}

// One table row: the page to run and a check that is called with the engine once the event has
// ended.
struct TStateCase {
  const char* Name;
  std::vector<uint8_t> Page;
  std::function<void(TOrvane1&)> Check;
};

TEST_F(O1Events, CommandsChangeThePartyAndTheWorld) {
  auto cat = [](std::initializer_list<std::vector<uint8_t>> p) { return Cat(p); };
  // The top bit of an amount means take away: 0x8000 | 45 removes 45, so 50 + 30 - 45 leaves 35.
  // The upper limit needs four gifts of 32767, because three only reach 98351.
  const TStateCase cases[] = {
      {"gold in and out", cat({{'g'}, W16(30), {'g'}, W16(0x8000 | 45), {':'}}),
       [](TOrvane1& e) { EXPECT_EQ(e.Gold, 35); }},
      {"gold never below 0", cat({{'g'}, W16(0xFFFF), {':'}}), [](TOrvane1& e) { EXPECT_EQ(e.Gold, 0); }},
      {"gold at most 99999",
       cat({{'g'}, W16(0x7FFF), {'g'}, W16(0x7FFF), {'g'}, W16(0x7FFF), {'g'}, W16(0x7FFF), {':'}}),
       [](TOrvane1& e) { EXPECT_EQ(e.Gold, 99999); }},
      {"flags", cat({{'f', 12, 0, 'f', 13, 0, 'f', 13, 1, 'f', 200, 0, 'f', 255, 0, ':'}}),
       [](TOrvane1& e) {
         // A last byte of 0 sets the flag and 1 clears it, so flag 13 is set and then cleared
         // again.
         EXPECT_EQ(e.Flags[12], 1);
         EXPECT_EQ(e.Flags[13], 0);
       }},
      {"items", cat({{'i', 3, 0, 'i', 3, 0, 'i', 4, 0, 'i', 4, 1, 'i', 5, 1, 'i', 200, 0, ':'}}),
       [](TOrvane1& e) {
         // Item 3 is given twice and stacks to a count of 2. Item 4 is given and taken, which
         // removes its entry, while taking the unowned 5 and giving 200 leave no entry.
         ASSERT_EQ(e.InventoryCount, 1);
         EXPECT_EQ(e.Inventory[0], (std::pair<uint8_t, uint8_t>{3, 2}));
       }},
      {"members", cat({{'c', 1, 0, 'c', 9, 0, 'c', 1, 0, 'c', 0, 1, ':'}}),
       [](TOrvane1& e) {
         // Character 1 joins once although named twice, and 9 does not join. When character 0
         // leaves, the rest move up, so 1 ends in the first slot and the free slots hold 255.
         EXPECT_EQ(e.PartyCount, 1);
         EXPECT_EQ(e.Party, (std::array<uint8_t, 4>{1, 255, 255, 255}));
       }},
      {"experience", cat({{'x'}, W16(100), {':'}}),
       [](TOrvane1& e) {
         EXPECT_EQ(e.Members[0].Level, 5);
         EXPECT_EQ(e.Members[1].Level, 1);  // not in the party
       }},
      {"HP and MP", cat({{'h'}, W16(0x8000 | 20), {'m'}, W16(0x8000 | 1), {'h'}, W16(3), {':'}}),
       [](TOrvane1& e) {
         // The changes add up in order: 20 HP lost and 3 regained leave 17 below the maximum.
         EXPECT_EQ(e.Members[0].HP, e.Members[0].MaxHP - 17);
         EXPECT_EQ(e.Members[0].MP, e.Members[0].MaxMP - 1);
       }},
      {"HP at most its maximum", cat({{'h'}, W16(0x7FFF), {':'}}),
       [](TOrvane1& e) { EXPECT_EQ(e.Members[0].HP, e.Members[0].MaxHP); }},
      {"the return point", cat({{'b', 9, 'e', '3', 't'}, W16(33), {45, ':'}}),
       [](TOrvane1& e) {
         // The music and tint commands come before 't' because the return point also keeps the
         // music number and tint in force at that moment.
         EXPECT_EQ(e.ReturnPos, MapPosToXY(33, 45));
         EXPECT_EQ(e.ReturnBGM, 9);
         EXPECT_EQ(e.ReturnTint, 2);
       }},
      {"commands that do nothing", cat({{'d', 'p', 'y', 'Z', 'g'}, W16(5), {':'}}),
       [](TOrvane1& e) { EXPECT_EQ(e.Gold, 55); }},
      {"an unknown command ends the event", cat({{'a', 'g'}, W16(5), {':'}}),
       [](TOrvane1& e) { EXPECT_EQ(e.Gold, 50); }},
  };
  // Every case starts from a new game, so gold, flags or members changed by one case cannot reach
  // the next.
  for (const TStateCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Restart();
    Run(c.Page);
    Finish();
    EXPECT_FALSE(Running());
    c.Check(*E());
  }
}

TEST_F(O1Events, MusicNumbersAbove63AreSoundEffects) {
  // Above 63 the effect number is the operand minus 90, kept in one byte: 100 gives 10, and 64
  // gives -26, which wraps to 230.
  const std::pair<uint8_t, std::string> cases[] = {
      {100, "PlaySE 10"}, {63, "PlayBGM \\bgm\\bgm63"}, {64, "PlaySE 230"}, {0, "PlayBGM \\bgm\\bgm00"}};
  for (const auto& [n, expected] : cases) {
    Restart();
    Run({'b', n, ':'});
    Finish();
    std::vector<std::string> lines;
    for (const auto& [k, t] : Log)
      if (k == "PlaySE" || k == "PlayBGM") lines.push_back(k + " " + t);
    ASSERT_FALSE(lines.empty());
    // The last entry is compared because the log can also hold the music played when the field
    // started.
    EXPECT_EQ(lines.back(), expected);
    if (n < 64) {
      EXPECT_EQ(E()->CurrentBGM, n);
    }
  }
}

TEST_F(O1Events, ScreenEffectsWaitTheirTime) {
  struct TCase {
    uint8_t Effect;
    int MinTicks, MaxTicks;
    uint8_t Tint;
  };
  // The columns are the effect, the fewest and most ticks it may hold the event, and the tint
  // afterwards. Effects '1' and '6' store their digit minus one; the others here leave the tint at
  // 255, and the unknown 'x' takes no time.
  const TCase cases[] = {{'1', 2, 3, 0},     {'6', 2, 3, 5},    {'8', 36, 37, 255},
                         {'0', 10, 20, 255}, {'7', 4, 12, 255}, {'x', 0, 0, 255}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Effect);
    Restart();
    Run({'e', c.Effect, 'g', 1, 0, '?'});
    int ticks = 0;
    // The gold command behind the effect shows when the wait is over. For 'x' it has already run
    // in the tick inside Run, so the count stays 0. The '?' at the end then keeps the event from
    // finishing.
    while (Gold() == 50 && ticks < 100) {
      Frame();
      ++ticks;
    }
    EXPECT_GE(ticks, c.MinTicks);
    EXPECT_LE(ticks, c.MaxTicks);
    EXPECT_EQ(E()->Tint, c.Tint);
  }
  Restart();
  Run({'e', '7', ':'});
  EXPECT_TRUE(Logged("PlaySE", "22"));
  Frames(3);
  EXPECT_NE(Form->ShakeX, 0);
  Finish();
  EXPECT_EQ(Form->ShakeX, 0);
}

TEST_F(O1Events, ATintChangesTheFieldColoursAndTheFlashReturnsToThem) {
  Game.FieldColours[2] = {8, 8, 8};
  Run({'e', '2', 'e', '0', ':'});
  Finish();
  // Field colour 2 is screen entry 34, and level 8 is 136 untinted. The flash comes after the
  // tint, so a value below 136 shows that it fades back to the tinted colours and not to the plain
  // ones.
  const TPaletteTable shown = App.Display()->ScreenPalette();
  // Half toward black.
  EXPECT_LT(shown[34].Red, 8 * 17);
  EXPECT_GT(shown[34].Red, 0);
  EXPECT_EQ(E()->Tint, 1);
}

TEST_F(O1Events, AWarpFadesOutMovesThePlayerAndGoesOnWithTheSameEvent) {
  // Into block 5 (world 160..319, 96..191), whose event file has its own events.
  const TMapPos to = At(170, 100);
  Game.Events[5].Event(
      O1Page::Home(At(171, 100).Screen, At(171, 100).Cell, 7, 0, 0, Cat({Text("OTHER"), {':'}})));
  // ARRIVED belongs to the page from the old block, so its appearance shows that the running byte
  // code outlives the change of event file.
  Run(Cat({Text("GO"), {'j'}, W16(to.Screen), {to.Cell}, Text("ARRIVED"), {':'}}));
  const std::vector<std::string> shown = Messages();
  EXPECT_EQ(shown, (std::vector<std::string>{"GO\\!", "ARRIVED\\!"}));
  EXPECT_FALSE(Running());
  EXPECT_EQ(E()->PlayerPos, MakeWorldPos(170, 100));
  EXPECT_EQ(E()->EventFile, 5);
  // A screen is 20 cells of 32 pixels, 640 wide, and x 170 lies in screen column 8 (160 to 179).
  EXPECT_EQ(E()->ScrollX, 8 * 640);
  EXPECT_EQ(E()->Riding, 0);
  // The event at x 171 exists only in block 5, so its answer shows that the new file is in use
  // once the warping event has ended.
  Press(vk::Right);
  Press(vk::Return);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"OTHER\\!"}));
}

TEST_F(O1Events, AWarpOutsideTheWorldIsDamagedData) {
  Run(Cat({{'j'}, W16(1024), {0, ':'}}));
  Frames(40);
  ASSERT_EQ(App.Messages.size(), 1u);
  EXPECT_EQ(SjisToUtf8(App.Messages[0]), U8(u8"ゲームデータが異常です"));
}

TEST_F(O1Events, TheEventAndThePlayerTurnAndStep) {
  // The player steps down onto a touch event, which starts when the event is over.
  Game.Events[0].Event(Home(StartX, StartY + 1, 120, 0, 1, Cat({Text("LANDED"), {':'}})));
  // Pattern 18 is a mountain. It blocks the cell above the event, so the first step only turns it,
  // and the orders after it must still be carried out.
  Game.World.Set(StartX + 1, StartY - 1, 18);
  Run({'v', '4', 'v', '5', 'v', '8', 'w', '6', ':'});
  TOrvane1* e = E();
  EXPECT_TRUE(e->EventSpriteLoaded);
  EXPECT_EQ(e->EventFacing, 1);  // up; the mountain stops the step
  // The touch event was added first, which makes the running event entry 1.
  TO1EventEntry& ev = e->EventFiles[0].Events[1];
  EXPECT_EQ(ev.Pos, MakeWorldPos(StartX + 1, StartY));
  Frames(4);
  EXPECT_EQ(e->EventFacing, 2);
  EXPECT_EQ(ev.Pos, MakeWorldPos(StartX + 2, StartY));
  Frames(8);
  EXPECT_EQ(e->Facing, 3);
  EXPECT_EQ(e->PlayerPos, MakeWorldPos(StartX, StartY + 1));
  EXPECT_TRUE(e->PlayerMoved);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"LANDED\\!"}));
  EXPECT_FALSE(e->EventSpriteLoaded);
}

TEST_F(O1Events, APartyWipedByDamageReturnsToTheTitle) {
  // 5000 damage is more than the only member has, so the party is wiped and the rest of the page,
  // with its NEVER text, must not run.
  Run(Cat({{'h'}, W16(0x8000 | 5000), Text("NEVER"), {':'}}));
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(Message()->Text, SJ(u8"全滅しました…\\.\\!"));
  Frames(100);
  Press(vk::Return);
  Frames(30);
  EXPECT_EQ(E()->EngineState, TOrvane1::StateTitle);
  EXPECT_EQ(Form->CurrentBGM, "(OFF)");
  // A new game starts from the start block again.
  NewGameFromTheTitle();
  EXPECT_EQ(E()->EngineState, TOrvane1::StateField);
  EXPECT_EQ(E()->PlayerPos, MakeWorldPos(StartX, StartY));
  EXPECT_EQ(E()->Members[0].HP, E()->Members[0].MaxHP);
}

TEST_F(O1Events, QuitEndsTheGameInTheSameTick) {
  // Effects 100 and 101 are logged as 10 and 11, so the log tells whether the command before the
  // quit and the one after it ran.
  Run({'b', 100, 'q', 'b', 101, ':'});
  EXPECT_TRUE(Logged("PlaySE", "10"));
  EXPECT_FALSE(Logged("PlaySE", "11"));
  EXPECT_EQ(E(), nullptr);
  Frames(60);
  EXPECT_TRUE(Form->Closed());
}

TEST_F(O1Events, AnAutomaticEventWhosePageStaysActiveRunsAgainAtOnce) {
  // Page 1 runs until flag 3 is set; page 2 then takes over and stops.
  Game.Events[0].Event(Home(StartX + 3, StartY, 99, 0, 2, {'g', 1, 0, ':'}),
                       O1Page::Conditions(128, 0, 3, 0, 99, 0, 0));
  StartToTitle();
  NewGameFromTheTitle();
  TOrvane1* e = Engine();
  // The event has been running since the field opened, so the gains are measured from here and not
  // from the starting gold.
  const int32_t before = e->Gold;
  Frames(10);
  EXPECT_GE(e->Gold - before, 9);
  e->Flags[3] = 1;
  // These two frames let a run already under way finish and page 2 take over before the gold is
  // read.
  Frames(2);
  const int32_t stopped = e->Gold;
  Frames(10);
  EXPECT_EQ(e->Gold, stopped);
  EXPECT_EQ(e->EngineState, TOrvane1::StateField);
}

TEST_F(O1Events, TheShopAndTheInnHoldTheEventUntilTheyClose) {
  Run({'s', 1, 200, 2, 128, 'n', 10, 0, 'g', 1, 0, ':'});
  // This helper does not close a shop or answer the inn, so the event still running after 20
  // passes shows that the open window holds it.
  Finish(20);
  EXPECT_TRUE(Running());
  EXPECT_EQ(E()->ShopCount, 2);
  EXPECT_EQ(E()->ShopItems[1], 2);
  ASSERT_NE(E()->SelectSlots[0], nullptr);
  Press(vk::Escape);  // leaves the shop
  Finish(20);
  EXPECT_TRUE(Running());
  ASSERT_NE(YesNo(), nullptr);  // the inn's choice
  Press(vk::Escape);
  Finish(20);
  EXPECT_FALSE(Running());
  // The starting 50 plus the final command's 1: leaving both windows by cancel costs nothing.
  EXPECT_EQ(Gold(), 51);
}

TEST_F(O1Events, SpecialDebugModeLogsEachEventAndTheDebugSkipPassesEventsOver) {
  Game.Events[0].Event(Home(StartX, StartY - 1, 7, 0, 0, {':'}));
  // Effect '8' waits about 36 ticks between the two gold commands, so the event can be caught
  // halfway, with gold at 51 and the second gift still to come.
  Game.Events[0].Event(Home(StartX + 1, StartY, 7, 0, 0, {'g', 1, 0, 'e', '8', 'g', 1, 0, ':'}));
  StartField();
  DebugMode = 2;
  Press(vk::Right);
  Press(vk::Return);
  EXPECT_TRUE(Logged("Debug", "Event 001:1"));
  EXPECT_EQ(Gold(), 51);
  Form->DebugSkip = 1;  // ends the running event at once
  Frames(40);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Gold(), 51);
  Walk(vk::Up);  // and starts none
  Press(vk::Return);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(Logged("Debug", "Event 000:1"));
  Form->DebugSkip = 0;
  // The player still faces event 0, so the same key now starting it shows that only the skip
  // setting held it back before.
  Press(vk::Return);
  EXPECT_TRUE(Logged("Debug", "Event 000:1"));
}

// Pages that run off the end of their file (no end marker) or hold damaged commands: the event
// ends or waits for input and the player goes on.
TEST_F(O1Events, DamagedByteCodeNeverReadsPastTheFile) {
  const std::vector<std::vector<uint8_t>> pages = {
      {'*', 200, 'A', 'B'}, {'j'},    {'s', 1},   {'t', 5}, {'g'}, {'?'},
      {'v', 'Z'},           {'w', 0}, {0x80},     {'e'},    {'h'}, {'c', 200, 0},
      {'b', 255},           {'x'},    {'f', 199},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(testing::PrintToString(page));
    Restart();
    // The first three pages never become active, and the 50 gold meets page 4's condition. As the
    // last page, its byte code has no later page behind it to read on into.
    Game.Events[0].Event(Home(StartX + 1, StartY, 7, 0, 0), O1Page::Never(), O1Page::Never(),
                         O1Page::Conditions(128, 0, 200, 1, 7, 0, 0, page));  // page 4: gold 1 or more
    WriteGame();
    // Must follow WriteGame, which would otherwise replace this file, and come before Start. That
    // is why the way to the field is written out here instead of calling StartField.
    Writer().Write("ivent00.dat", Game.Events[0].Bytes(false));
    Start();
    Frames(400);
    Press(vk::Return);
    Frames(2);
    NewGameFromTheTitle();
    ASSERT_NE(E(), nullptr);
    ASSERT_EQ(E()->EventFiles[0].Count, 1);
    Press(vk::Right);
    App.PressKey(vk::Return);
    Frame();
    App.ReleaseKey(vk::Return);
    // A damaged page may open any of three windows, so each is answered in its own way. The cap of
    // 300 turns an event that never ends into a failed check instead of an endless loop.
    for (int i = 0; i < 300 && Running(); ++i) {
      if (YesNo()) Press(vk::Return);
      if (E()->SelectSlots[0]) Press(vk::Escape);  // a shop
      if (Message() && Message()->Waiting) Press(vk::Return);
      Frame();
    }
    EXPECT_FALSE(Running());
    // Byte code that is cut short ends quietly, unlike the warp outside the world, which brings up
    // the damaged-data message.
    EXPECT_TRUE(App.Messages.empty());
  }
}

}  // namespace
