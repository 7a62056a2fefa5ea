/*
 * Starts and shuts down the engine, loads the title picture and passes field actions on to free
 * functions. The constructor fills the data tables and hooks SetMapColours to the map state, so
 * the colours of a newly loaded chip set reach the form. Link bundles the engine's state for the
 * free functions that change maps and place the player.
 */
#include "gen2/TOrvane2.h"

#include "gen2/DataFiles.h"
#include "gen2/TSaveData.h"
#include "platform/GamePath.h"
#include "screen/ImageLoad.h"
#include "screen/TFontDIB.h"
#include "screen/TMyFile.h"
#include "screen/TO2SelectWindow.h"
#include "shell/EInvalidGameData.h"
#include "shell/GameFolder.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

TOrvane2::TOrvane2(TGameForm& form) : TOrvane(form) {
  LoadItemData(Items);
  LoadMagicData(Magics);
  LoadMapNames(MapNames);
  LoadWordData(Terms);
  LoadEnemyData(Enemies, EnemyGroups);
  if (Form.FontDIB) Form.FontDIB->LoadGaiji("\\dat_rpg\\gaiji.dat");
  Map.OnGameColours = MakeHook<&TOrvane2::SetMapColours>(this);
}

TOrvane2::~TOrvane2() {
  QuitRequest = 1;
  Form.PlayBGM("(OFF)", false);
  // Hooks go before the windows and the map, so the form cannot call into an engine that is half
  // taken down.
  ClearHooks();
  CloseMainMenu();
  CloseWindows();
  CloseShopWindows();
  Map.FreeMap();
  TitleSurface.reset();
  TranslucentWindows = WindowTranslucency > 0 ? 1 : 0;
}

void TOrvane2::ClearHooks() {
  Form.OnFadeEnd.Clear();
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  Form.OnStep.Clear();
  Form.OnDraw.Clear();
  // Any other hook that still calls into this engine goes too.
  auto mine = [this](const void* data) {
    // The TOrvane part may lie at another address than the whole object, and a hook can carry
    // either one, so both are compared. A hook that belongs to someone else stays.
    return data == static_cast<const void*>(static_cast<TOrvane*>(this)) ||
           data == static_cast<const void*>(this);
  };
  if (mine(Form.OnOverlay.Data)) Form.OnOverlay.Clear();
  if (mine(Form.OnMouseMove.Data)) Form.OnMouseMove.Clear();
  if (mine(Form.OnFlashEnd.Data)) Form.OnFlashEnd.Clear();
  if (mine(Form.OnShakeEnd.Data)) Form.OnShakeEnd.Clear();
}

TSelectWindow* TOrvane2::CreateSelectWindow(int columns, int rows, int margin, int count, int itemWidth,
                                            const std::vector<std::string>& items, int index, int firstColumn,
                                            bool showArrows) {
  return new TO2SelectWindow(Form, columns, rows, margin, count, itemWidth, items, index, firstColumn,
                             showArrows);
}

bool TOrvane2::LoadTitle() {
  TitleSurface = std::make_unique<TSurface>();
  // Without 256 colours, or when the bitmap fails to load, control falls through to the 16-colour
  // picture. BaseValue changes on this path alone.
  if (Use256Colours && LoadBitmapToSurface(*TitleSurface, TitlePalette, "\\dat_rpg\\title.bmp")) {
    BaseValue = 256;
    return true;
  }
  TColours16 colours{};
  if (!LoadPlanarImage(*TitleSurface, colours, 640, 400, 1, "\\dat_rpg\\title.dat", true, false, 0, 0)) {
    TitleSurface.reset();
    return false;
  }
  // Replaces the palette whole, then puts the picture's colours into entries 32 to 47.
  TitlePalette = Form.BasePalette;
  for (int i = 0; i < 16; ++i) TitlePalette[32 + i] = colours[i];
  return true;
}

bool TOrvane2::SaveExists(int slot) {
  // The slot is tested first, so no file name is made from an invalid number.
  return IsSaveSlot(slot) && GameFileExists(SaveFileName(slot));
}

void TOrvane2::PlayCancelSound() {
  Form.PlaySE(13);
}

void TOrvane2::SetMapColours(const TRGBQuad* colours16) {
  Form.SetGameColours(colours16);
}

void TOrvane2::FieldDebugLine(const std::string& text) {
  Form.AddDebugLine(text);
}

void TOrvane2::PlayEventBGM(const std::string& name, bool restart) {
  // The stop word must go without the folder, or it would be taken for a file in it; an empty name
  // stops the music too.
  if (name.empty() || name == "(OFF)")
    Form.PlayBGM("(OFF)", restart);
  else
    Form.PlayBGM("\\dat_bgm\\" + name, restart);
}

TFieldLink TOrvane2::Link() {
  // The values go by position, so their order must match TFieldLink. Map owns its surfaces and
  // cannot be copied, so the link refers to it and must not outlive the engine.
  return TFieldLink{Map,
                    Player,
                    CameraX,
                    CameraY,
                    AutoStartCheck,
                    QueuedStepEvent,
                    MakeHook<&TOrvane2::RefreshEventPages>(this),
                    MakeHook<&TOrvane2::BoardShip>(this),
                    MakeHook<&TOrvane2::FieldDebugLine>(this)};
}

void TOrvane2::ChangeMap(int n) {
  // The leading :: below picks the free function; the bare name would find this member instead.
  TFieldLink link = Link();
  ::ChangeMap(link, n);
}

void TOrvane2::SetPlayerPosition(int x, int y) {
  TFieldLink link = Link();
  ::SetPlayerPosition(link, x, y);
}

void TOrvane2::UpdateAirshipLevel() {
  Map.UpdateAirshipLayer(Player);
}
