/*
 * Runs the title sequence as a chain of form hooks, each step installing the next one. A loaded
 * title picture waits for a key or click and fades to black before the title menu opens; without a
 * picture the menu opens at once. A chosen game fades out, and the end of that fade starts the
 * engine. The slot arrays keep plain pointers to open windows, which are taken down through the
 * form.
 */
#include "engine/TOrvane.h"

#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"
#include "shell/TSpecialEffect.h"

const std::vector<std::string>& TitleMenuItems() {
  static const std::vector<std::string> items = {SJ(u8"ニューゲーム"), SJ(u8"コンティニュー"),
                                                 SJ(u8"ゲーム終了")};
  return items;
}

const std::vector<std::string>& LoadMenuItems() {
  static const std::vector<std::string> items = {SJ(u8"データ１"), SJ(u8"データ２"), SJ(u8"データ３"),
                                                 SJ(u8"データ４"), SJ(u8"データ５"), SJ(u8"データ６"),
                                                 SJ(u8"データ７"), SJ(u8"データ８")};
  return items;
}

TOrvane::TOrvane(TGameForm& form) : TGame(form) {}

TOrvane::~TOrvane() {
  SeasonalEffect.reset();
  CloseWindows();
}

void TOrvane::Start() {
  // Set before LoadTitle, because a value above 16 after it selects the full palette.
  BaseValue = 16;
  if (LoadTitle()) {
    Form.FullPalette = BaseValue > 16 ? 1 : 0;
    Form.SetPalette(BlackPalette());
    Form.FadeTo(TitlePalette, 16);
    // Removes any earlier fade handler, so the end of the title's fade-in triggers nothing.
    Form.OnFadeEnd.Clear();
    Form.OnDraw = MakeHook<&TOrvane::DrawTitle>(this);
    Form.OnKey = MakeHook<&TOrvane::TitleKey>(this);
    Form.OnMouse = MakeHook<&TOrvane::TitleClick>(this);
  } else {
    Form.SetPalette(BlackPalette());
    ShowTitleMenu(true);
  }
  Form.ClearBuffers();
}

void TOrvane::TitleKey(unsigned char, unsigned char state) {
  if (state != 0) return;
  // Input is unhooked first, so a second key during the fade cannot restart it.
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  Form.FadeTo(BlackPalette(), 32);
  Form.OnFadeEnd = MakeHook<&TOrvane::ShowTitleMenu>(this);
}

void TOrvane::TitleClick(unsigned char, unsigned char state) {
  if (state == 0) TitleKey(4, 0);
}

void TOrvane::ShowTitleMenu(bool) {
  Form.FullPalette = 0;
  TitleSurface.reset();
  Form.OnDraw = MakeHook<&TOrvane::DrawMenuBackground>(this);
  // Must come before the fade below, which takes BasePalette as its target.
  Form.BasePalette = Form.PatDIB.ColorTable;
  SeasonalEffect = std::make_unique<TSpecialEffect>(Form);
  SeasonalEffect->Start();
  Form.FadeTo(Form.BasePalette, 64);
  TSelectWindow* menu = CreateSelectWindow(1, 3, 1, 3, 14, TitleMenuItems(), 0, 0, false);
  // The slot stays filled while the load menu is open, so cancelling there can activate this menu
  // again.
  SelectSlots[0] = menu;
  menu->OnSelect = MakeHook<&TOrvane::TitleMenuSelect>(this);
  menu->X = 232;
  menu->Y = 152;
  Form.AddWindow(menu);
  menu->PointMouse();
}

void TOrvane::TitleMenuSelect(int32_t index, bool confirmed) {
  if (!confirmed) return;
  switch (index) {
    case 0:
      BeginGame(0);
      break;
    case 1:
      ShowLoadMenu();
      break;
    case 2:
      Form.QuitGame();
      break;
    default:
      break;
  }
}

void TOrvane::ShowLoadMenu() {
  if (SelectSlots[0]) SelectSlots[0]->Disabled = true;
  TSelectWindow* menu = CreateSelectWindow(1, 4, 1, 8, 8, LoadMenuItems(), 0, 0, false);
  SelectSlots[1] = menu;
  menu->OnSelect = MakeHook<&TOrvane::LoadMenuSelect>(this);
  menu->X = 376;
  menu->Y = 184;
  Form.AddWindow(menu);
  menu->PointMouse();
}

void TOrvane::LoadMenuSelect(int32_t index, bool confirmed) {
  if (confirmed) {
    // Entries 0 to 7 stand for slots 1 to 8, as slot 0 means a new game. An entry without a save
    // leaves the menu open.
    if (SaveExists(index + 1)) BeginGame(index + 1);
    return;
  }
  PlayCancelSound();
  TSelectWindow* menu = SelectSlots[1];
  SelectSlots[1] = nullptr;
  Form.RemoveWindow(menu);
  if (SelectSlots[0]) SelectSlots[0]->Activate();
}

void TOrvane::BeginGame(int32_t slot) {
  Form.FadeTo(BlackPalette(), 64);
  Form.OnFadeEnd = MakeHook<&TOrvane::BeginGameFaded>(this);
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  // From here BaseValue holds the slot instead of the title's colour value.
  BaseValue = slot;
}

void TOrvane::BeginGameFaded(bool) {
  // Released only once the fade has ended, so the effect lasts until the screen is black.
  SeasonalEffect.reset();
  StartGame();
}

void TOrvane::DrawTitle() {
  if (TitleSurface && Form.DXDraw)
    Form.DXDraw->Surface().Draw(0, 0, *TitleSurface, TitleSurface->ClientRect(), false);
}

void TOrvane::DrawMenuBackground() {
  if (Form.DXDraw) Form.DXDraw->Surface().Fill(46);
}

void TOrvane::CloseWindows() {
  for (TWindow*& w : WindowSlots) {
    TWindow* x = w;
    // The slot is emptied before the form removes the window, so it never refers to a removed one.
    w = nullptr;
    if (x) Form.RemoveWindow(x);
  }
  for (TSelectWindow*& w : SelectSlots) {
    TSelectWindow* x = w;
    w = nullptr;
    if (x) Form.RemoveWindow(x);
  }
  for (TMessageWindow*& w : MessageSlots) {
    TMessageWindow* x = w;
    w = nullptr;
    if (x) Form.RemoveWindow(x);
  }
}

void TOrvane::MakeEffectPalette(int effect, TPaletteTable& out) const {
  // Starting from a fresh copy leaves BasePalette unchanged and keeps successive effects from
  // adding up.
  out = Form.BasePalette;
  ApplyPaletteEffect(effect, out);
}
