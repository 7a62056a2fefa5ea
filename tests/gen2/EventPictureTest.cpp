// The full-screen picture of an event script, driven frame by frame through the form: the field
// fades out, the picture fades in with its own colours and stays until a new key or a click, and
// the field comes back with the script going on; a missing or damaged file only costs the fades.
#include "screen/Helpers.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"
#include "tests/gen2/EventFixture.h"
#include "tools/lib/BmpFixture.h"

namespace {

using namespace events;
using S = ScriptBuilder;

constexpr int Planar = 2;  // a planar picture the tests write
constexpr uint8_t Back = 5, Spot = 9;

Colours16 PictureColours() {
  Colours16 c{};
  for (int i = 0; i < 16; ++i)
    c[static_cast<std::size_t>(i)] = Rgb{static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 16),
                                         static_cast<uint8_t>(i * 8 + 1)};
  return c;
}

bool SameColour(const TRGBQuad& q, const Rgb& c) {
  return q.Red == c.Red && q.Green == c.Green && q.Blue == c.Blue;
}

class EventPicture : public EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    Canvas p(640, 400, Back);
    p.FillRect(100, 100, 50, 50, Spot);
    Writer().Write("ebd_pct\\pct" + ThreeDigits(Planar) + ".ebd",
                   EncodePlanar(p, PlanarLayout{640, 400, false}, PictureColours()));
  }
  // Starts the script on the field as the form runs it.
  void StartOnField(const S& script) {
    EnterMap(ScriptMap(script));
    Form->OnStep = MakeHook<&TOrvane2::MapTick>(Engine);
    Form->OnDraw = MakeHook<&TOrvane2::DrawMap>(Engine);
    ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  }
  bool Showing() const { return Form->OnDraw == MakeHook<&TOrvane2::DrawPicture>(Engine); }
  bool OnField() const {
    return Form->OnDraw == MakeHook<&TOrvane2::DrawMap>(Engine) &&
           Form->OnStep == MakeHook<&TOrvane2::MapTick>(Engine);
  }
  // Frames until the condition holds, at most n; the frames taken, or -1.
  template <typename F>
  int FramesUntil(F done, int n = 100) {
    for (int i = 0; i < n; ++i) {
      if (done()) return i;
      Frame();
    }
    return done() ? n : -1;
  }
  // The picture is up and its fade in is over.
  void ShowAndSettle() {
    ASSERT_GE(FramesUntil([&] { return Showing(); }), 0);
    ASSERT_GE(FramesUntil([&] { return Form->FadePosition == Form->FadeGoal; }), 0);
    Frames(2);
  }
};

TEST_F(EventPicture, APlanarPictureShowsItsColoursOverTheBasePaletteAndHoldsTheField) {
  S s;
  s.Message("look").Picture(Planar).SwitchOn(1);
  EnterMap(ScriptMap(s));
  Form->OnStep = MakeHook<&TOrvane2::MapTick>(Engine);
  Form->OnDraw = MakeHook<&TOrvane2::DrawMap>(Engine);
  ASSERT_TRUE(Engine->StartEvent(ScriptEvent, 0));
  ReadMessage();
  Engine->MapTick();
  EXPECT_EQ(Engine->MessageWindow, nullptr);  // the picture closes the message
  EXPECT_EQ(Run().WaitState, EventWait::Held);
  const TPaletteTable base = Form->BasePalette;
  // Four frames of fade to black, then the picture.
  EXPECT_EQ(FramesUntil([&] { return Showing(); }), 4);
  ShowAndSettle();
  EXPECT_FALSE(Form->OnStep.Assigned());  // the field stands still while it shows
  EXPECT_EQ(Picture().GetPixel(0, 0), 32 + Back);
  EXPECT_EQ(Picture().GetPixel(120, 120), 32 + Spot);
  EXPECT_EQ(Form->FullPalette, 0);
  EXPECT_EQ(Form->BasePalette, base);
  const TPaletteTable& shown = Form->ShownPalette();
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(SameColour(shown[32 + i], PictureColours()[i])) << i;
  Frames(200);
  EXPECT_TRUE(Showing());
  EXPECT_FALSE(SwitchOn(1));
}

TEST_F(EventPicture, OnlyANewKeyOrAClickClosesThePicture) {
  struct Input {
    bool Mouse;
    uint8_t Button, State;
  };
  const Input holds[] = {{false, Confirm, 1}, {false, Up, 2}, {true, 0, 1}, {true, 0, 2}, {true, 0, 3}};
  const Input closes[] = {{false, Confirm, 0}, {false, Up, 0}, {false, 5, 0}, {true, 0, 0}, {true, 1, 0}};
  for (const Input& close : closes) {
    SCOPED_TRACE(testing::Message() << close.Mouse << " " << int(close.Button));
    Engine->Switches.fill(0);
    StartOnField(S().PlayerFacing(12).Picture(Planar).SwitchOn(1));
    ShowAndSettle();
    auto press = [&](const Input& in) {
      if (in.Mouse)
        Form->OnMouse(in.Button, in.State);
      else
        Form->OnKey(in.Button, in.State);
    };
    for (const Input& hold : holds) press(hold);
    Frames(8);
    ASSERT_TRUE(Showing());
    press(close);
    EXPECT_FALSE(Form->OnKey.Assigned());
    EXPECT_FALSE(Form->OnMouse.Assigned());
    EXPECT_EQ(FramesUntil([&] { return !Showing(); }), 4);
    EXPECT_TRUE(OnField());
    EXPECT_EQ(Engine->TitleSurface, nullptr);
    EXPECT_EQ(Engine->Player.Facing, 1);  // the face code queued before the picture
    // The field comes back from black at speed 1: 280 ms more, then the script goes on.
    EXPECT_EQ(Run().WaitTime, 280);
    const int ticks = FramesUntil([&] { return SwitchOn(1); });
    EXPECT_GE(ticks, 10);
    EXPECT_LE(ticks, 12);
  }
}

TEST_F(EventPicture, WithTwoHundredFiftySixColoursABitmapReplacesThePaletteUntilItCloses) {
  Use256Colours = 1;
  TBmpSpec bmp;
  bmp.Width = 64;
  bmp.Height = 40;
  bmp.Colours = {{10, 20, 30, 0}, {200, 100, 50, 0}};
  bmp.Pixels.assign(64 * 40, 0);
  for (int x = 0; x < 64; ++x) bmp.Pixels[static_cast<std::size_t>(20 * 64 + x)] = 1;
  Writer().Write("ebd_pct\\pct" + ThreeDigits(Planar) + ".bmp", BuildBmp(bmp));
  StartOnField(S().Picture(Planar).SwitchOn(1));
  const TPaletteTable base = Form->BasePalette;
  ShowAndSettle();
  EXPECT_EQ(Form->FullPalette, 1);
  EXPECT_EQ(Picture().GetPixel(0, 0), 10);
  EXPECT_EQ(Picture().GetPixel(3, 20), 11);
  const TPaletteTable& shown = Form->ShownPalette();
  EXPECT_EQ(shown[10].Blue, 10);
  EXPECT_EQ(shown[11].Red, 50);
  Form->OnKey(Confirm, 0);
  ASSERT_GE(FramesUntil([&] { return !Showing(); }), 0);
  EXPECT_EQ(Form->FullPalette, 0);
  EXPECT_EQ(Form->BasePalette, base);
  EXPECT_GE(FramesUntil([&] { return SwitchOn(1); }), 0);
}

TEST_F(EventPicture, WithTwoHundredFiftySixColoursAndNoBitmapThePlanarPictureShows) {
  Use256Colours = 1;
  StartOnField(S().Picture(Planar).SwitchOn(1));
  const TPaletteTable base = Form->BasePalette;
  ShowAndSettle();
  EXPECT_EQ(Form->FullPalette, 0);
  EXPECT_EQ(Picture().GetPixel(120, 120), 32 + Spot);
  const TPaletteTable& shown = Form->ShownPalette();
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(SameColour(shown[32 + i], PictureColours()[i])) << i;
  for (int i : {1, 9, 10, 64, 95, 128, 200, 254}) EXPECT_EQ(shown[i], base[i]) << i;
}

TEST_F(EventPicture, AMissingOrDamagedPictureFadesBackAndTheScriptGoesOn) {
  struct Case {
    const char* Name;
    int Number;
    bool Colours256;
    std::vector<uint8_t> Ebd, Bmp;  // empty: no such file
  };
  std::vector<uint8_t> damagedBmp = {'B', 'M', 1, 2, 3, 4, 5};
  const Case cases[] = {
      {"no file", 77, false, {}, {}},
      {"no file of either form", 77, true, {}, {}},
      {"a planar file of its colours only", 78, false, std::vector<uint8_t>(48 + 100, 7), {}},
      {"a damaged bitmap and no planar file", 79, true, {}, damagedBmp},
      {"a number beyond three digits", 65535, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Use256Colours = c.Colours256 ? 1 : 0;
    const std::string name = "ebd_pct\\pct" + ThreeDigits(c.Number);
    if (!c.Ebd.empty()) Writer().Write(name + ".ebd", c.Ebd);
    if (!c.Bmp.empty()) Writer().Write(name + ".bmp", c.Bmp);
    Engine->Switches.fill(0);
    StartOnField(S().PlayerFacing(12).Picture(static_cast<unsigned>(c.Number)).SwitchOn(1));
    const TPaletteTable base = Form->BasePalette;
    EXPECT_EQ(FramesUntil([&] { return !Form->OnFadeEnd.Assigned(); }), 4);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(OnField());
    EXPECT_EQ(Engine->TitleSurface, nullptr);
    EXPECT_EQ(Form->BasePalette, base);
    EXPECT_EQ(Engine->Player.Facing, 1);
    EXPECT_GE(FramesUntil([&] { return SwitchOn(1); }), 0);
    EXPECT_FALSE(Engine->EventRunning);
  }
}

}  // namespace
