// The full-screen picture of an event script: the field fades out, the picture fades in and stays
// until a key or a click, then the field comes back. A missing or damaged picture file is no
// error: the field fades back and the script goes on.
#include "gen2/TOrvane2.h"
#include "screen/Helpers.h"
#include "screen/ImageLoad.h"
#include "shell/PaletteBuilders.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

constexpr int32_t PictureFade = 128;
constexpr uint16_t PictureWidth = 640, PictureHeight = 400;

TPaletteTable AllBlack() {
  TPaletteTable p{};
  MakeSolidPalette(TRGBQuad{}, p);
  return p;
}

}  // namespace

void TOrvane2::ShowPicture(int n) {
  CloseMessageWindow();
  EventRun.WaitState = EventWait::Held;
  Form.FadeTo(AllBlack(), PictureFade);
  Form.OnFadeEnd = MakeHook<&TOrvane2::LoadPicture>(this);
  // Picture numbers run to 65535; the run data keeps them in 16 bits.
  EventRun.Scratch = static_cast<int16_t>(static_cast<uint16_t>(n));
}

void TOrvane2::LoadPicture(bool) {
  TitleSurface = std::make_unique<TSurface>();
  const std::string name = "\\ebd_pct\\pct" + ThreeDigits(static_cast<uint16_t>(EventRun.Scratch));
  TPaletteTable target = Form.BasePalette;
  bool loaded = false;
  if (Use256Colours) {
    SavedPalette = Form.BasePalette;
    if (LoadBitmapToSurface(*TitleSurface, target, name + ".bmp")) {
      loaded = true;
      Form.FullPalette = 1;
      Form.SetPalette(AllBlack());
    }
  }
  if (!loaded) {
    TColours16 colours{};
    if (!LoadPlanarImage(*TitleSurface, colours, PictureWidth, PictureHeight, 1, name + ".ebd", true, false,
                         0, 0)) {
      ClosePicture(true);
      return;
    }
    for (std::size_t i = 0; i < colours.size(); ++i) target[32 + i] = colours[i];
  }
  Form.FadeTo(target, PictureFade);
  Form.OnKey = MakeHook<&TOrvane2::PictureKey>(this);
  Form.OnMouse = MakeHook<&TOrvane2::PictureMouse>(this);
  Form.OnDraw = MakeHook<&TOrvane2::DrawPicture>(this);
  Form.OnStep.Clear();
}

void TOrvane2::DrawPicture() {
  DrawTitle();
}

void TOrvane2::PictureKey(uint8_t, uint8_t state) {
  if (state != 0) return;
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  Form.FadeTo(AllBlack(), PictureFade);
  Form.OnFadeEnd = MakeHook<&TOrvane2::ClosePicture>(this);
}

void TOrvane2::PictureMouse(uint8_t button, uint8_t state) {
  if (button <= 1 && state == 0) PictureKey(4, 0);
}

void TOrvane2::ClosePicture(bool) {
  if (Use256Colours) Form.BasePalette = SavedPalette;
  Form.FullPalette = 0;
  Form.ClearBuffers();
  TitleSurface.reset();
  Form.OnDraw = MakeHook<&TOrvane2::DrawMap>(this);
  Form.OnStep = MakeHook<&TOrvane2::MapTick>(this);
  EventRun.WaitState = EventWait::Running;
  StartScreenEffect(248, 1);
  ApplyPendingDirections();
}
