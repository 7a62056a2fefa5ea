/*
 * Builds the engine from the data files of the game folder and carries it between the title and a
 * running game. The constructor fills the tables and surfaces that the rest of the engine reads,
 * so they are complete before Start shows the title. StartGame takes its choice from BaseValue and
 * hands over to NewGame or LoadGame. ReturnToTitle drops the form's hooks and the windows and
 * calls Start on the same object, so the data files are not read again. On destruction only the
 * hooks that point to this engine are cleared.
 */
#include "gen1/TOrvane1.h"

#include "screen/Helpers.h"
#include "screen/ImageLoad.h"
#include "screen/TFontDIB.h"
#include "screen/TO1SelectWindow.h"
#include "shell/GameFolder.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

// One 16 x 16 glyph, with each row held as a 16-bit number.
struct TO1Glyph {
  uint8_t Code;
  uint16_t Rows[16];
};

// The engine's own glyphs: a thick arrow, a solid triangle, a rounded box and a skull.
constexpr TO1Glyph KGlyphs[] = {
    {0x21,
     {0x0200, 0x0700, 0x0780, 0x03C0, 0x03E0, 0x01F0, 0x1FF8, 0x3FFC, 0x3FFC, 0x1FF8, 0x01F0, 0x03E0, 0x07C0,
      0x0780, 0x0700, 0x0200}},
    {0x40,
     {0x0000, 0x1800, 0x1C00, 0x1E00, 0x1F00, 0x1F80, 0x1FC0, 0x1FE0, 0x1FC0, 0x1F80, 0x1F00, 0x1E00, 0x1C00,
      0x1800, 0x0000, 0x0000}},
    {0x41,
     {0x0000, 0x0000, 0x0FF8, 0x1FFC, 0x1E3C, 0x1E3C, 0x1E3C, 0x180C, 0x1C1C, 0x1E3C, 0x1F7C, 0x180C, 0x1FFC,
      0x0FF8, 0x0000, 0x0000}},
    {0x42,
     {0x0000, 0x07C0, 0x0920, 0x1110, 0x1110, 0x1110, 0x0FE0, 0x0380, 0x2288, 0x783C, 0x0EE0, 0x0380, 0x0EE0,
      0x783C, 0x2008, 0x0000}},
};

constexpr int KSpriteWidth = 64, KSpriteHeight = 128;

}  // namespace

// The glyphs need the form's font and are skipped without one. If a load raises an exception, the
// destructor of this class does not run, and only the base and the members already built are
// cleaned up.
TOrvane1::TOrvane1(TGameForm& form) : TOrvane(form) {
  if (Form.FontDIB) {
    Form.FontDIB->InitGaiji();
    RegisterGlyphs();
  }
  LoadMaps(*World);
  LoadPlayerData(CharacterData, StartData);
  LoadMapPatterns(PatternSurface);
  LoadPalettes(FieldColours, SpareColours);
  LoadCharacterSheets(CharaSheets[0], CharaSheets[1]);
  PlayerSprite.SetSize(KSpriteWidth, KSpriteHeight);
  EventSprite.SetSize(KSpriteWidth, KSpriteHeight);
  LoadItemData(ItemData);
  LoadMagicData(MagicData);
  LoadEnemyData(*EnemyData);
  LoadEventFiles(EventFiles);
}

// The hooks go first, so the form holds no way into the engine while its windows are being closed.
TOrvane1::~TOrvane1() {
  ClearHooks();
  CloseWindows();
  TitleSurface.reset();
}

void TOrvane1::ClearHooks() {
  // No hook may call into an engine that is gone.
  auto mine = [this](const void* data) {
    // A hook may have been made from a base or a derived pointer, and the two addresses need not
    // be equal, so both are compared. Hooks that belong to another object are left in place.
    return data == static_cast<const void*>(static_cast<TOrvane*>(this)) ||
           data == static_cast<const void*>(this);
  };
  if (mine(Form.OnFadeEnd.Data)) Form.OnFadeEnd.Clear();
  if (mine(Form.OnKey.Data)) Form.OnKey.Clear();
  if (mine(Form.OnMouse.Data)) Form.OnMouse.Clear();
  if (mine(Form.OnStep.Data)) Form.OnStep.Clear();
  if (mine(Form.OnDraw.Data)) Form.OnDraw.Clear();
  if (mine(Form.OnOverlay.Data)) Form.OnOverlay.Clear();
  if (mine(Form.OnMouseMove.Data)) Form.OnMouseMove.Clear();
  if (mine(Form.OnFlashEnd.Data)) Form.OnFlashEnd.Clear();
  if (mine(Form.OnShakeEnd.Data)) Form.OnShakeEnd.Clear();
}

// Requires a font, which the constructor has checked.
void TOrvane1::RegisterGlyphs() {
  for (const TO1Glyph& g : KGlyphs) {
    uint8_t bytes[32];
    for (int r = 0; r < 16; ++r) {
      // The high byte goes first: a row of 0x1FF8 becomes 0x1F, 0xF8. Sixteen rows fill the 32
      // bytes.
      bytes[2 * r] = static_cast<uint8_t>(g.Rows[r] >> 8);
      bytes[2 * r + 1] = static_cast<uint8_t>(g.Rows[r] & 0xFF);
    }
    Form.FontDIB->SetGaiji(g.Code, bytes);
  }
}

void TOrvane1::Start() {
  EngineState = StateTitle;
  TOrvane::Start();
}

// Menu code creates its lists through this override, which is how they become this engine's own
// kind of window. The result is not yet placed or added to the form.
TSelectWindow* TOrvane1::CreateSelectWindow(int columns, int rows, int margin, int count, int itemWidth,
                                            const std::vector<std::string>& items, int index, int firstColumn,
                                            bool showArrows) {
  return new TO1SelectWindow(Form, columns, rows, margin, count, itemWidth, items, index, firstColumn,
                             showArrows);
}

// Tries the 256-colour bitmap first, if that mode is on, and falls back to the 16-colour picture
// when the bitmap does not load.
bool TOrvane1::LoadTitle() {
  if (!TitleSurface) TitleSurface = std::make_unique<TSurface>();
  if (Use256Colours && LoadBitmapToSurface(*TitleSurface, TitlePalette, "\\opntitle.bmp")) {
    BaseValue = 256;
    return true;
  }
  TO1Colours16 colours{};
  // Picture and palette are both required. If either fails, the surface is dropped and the title
  // counts as not loaded.
  if (!LoadPlanarCells(*TitleSurface, 640, 400, 1, 1, "\\opntitle.dat", false, 0) ||
      !LoadPalette16(colours, "\\opntitle.rgb")) {
    TitleSurface.reset();
    return false;
  }
  // The 16 colours occupy palette entries 32 to 47.
  for (int i = 0; i < 16; ++i)
    TitlePalette[static_cast<std::size_t>(32 + i)] = colours[static_cast<std::size_t>(i)];
  return true;
}

// BaseValue 0 starts a new game, and any other value is passed on as the save slot.
void TOrvane1::StartGame() {
  CloseWindows();
  const int32_t slot = BaseValue;
  if (slot == 0)
    NewGame();
  else
    LoadGame(slot);
}

// Tells only that the file is there. Its length and positions are checked later by ReadSaveFile,
// so a load can still fail after this returns true.
bool TOrvane1::SaveExists(int slot) {
  if (slot < 1 || slot > 8) return false;
  return GameFileExists("\\savedata." + std::string(1, static_cast<char>('0' + slot)));
}

void TOrvane1::PlayCancelSound() {
  Form.PlaySE(12);
}

void TOrvane1::ClearBackBuffer() {
  if (Form.DXDraw) Form.DXDraw->Surface().Fill(0);
}

void TOrvane1::PlayBGM(uint8_t n, bool restart) {
  Form.PlayBGM("\\bgm\\bgm" + TwoDigits(n), restart);
}

void TOrvane1::ShowMapCaption() {
  Form.AddDebugLine("MAP " + ZeroPad(Screen, 4));
}

// The hooks are cleared before the windows close and Start runs, so no step, key or fade of the
// old game reaches the title. Dropping the surface makes LoadTitle create a new one.
void TOrvane1::ReturnToTitle() {
  Form.PlayBGM("(OFF)", false);
  Form.OnFadeEnd.Clear();
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  Form.OnStep.Clear();
  Form.OnOverlay.Clear();
  Form.OnDraw.Clear();
  CloseWindows();
  TitleSurface.reset();
  Start();
}
