// The start of a second-generation game, new or saved, and the way back to the title.
#include "gen2/DataFiles.h"
#include "gen2/Experience.h"
#include "gen2/TOrvane2.h"
#include "shell/PaletteBuilders.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

void TOrvane2::StartGame() {
  const int32_t slot = BaseValue;
  // A save that cannot be read whole leaves the title as it was: nothing has been torn down yet.
  if (slot != 0 && !SaveExists(slot)) {
    ShowTitleMenu(true);
    return;
  }
  CloseWindows();
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  Map.PrepareSurfaces();
  Form.OnDraw = MakeHook<&TOrvane2::DrawMap>(this);
  ScreenEffect = 255;
  Form.ClearBuffers();
  if (slot == 0)
    NewGame();
  else
    LoadGame(slot);
}

void TOrvane2::ClearGameState() {
  // Everything of a previous game goes, so a second new game equals the first.
  Player.Riding = 0;
  Player.Altitude = 0;
  Player.Climb = 0;
  Player.PendingLevel = 255;
  Player.FacingLocked = 0;
  Player.OrderEntryHidden = 0;
  Player.ReturnForbidden = 0;
  Player.TeleportForbidden = 0;
  InventoryCount = 0;
  Inventory.fill({255, 0});
  Switches.fill(0);
  Variables.fill(0);
  EncounterSum = 0;
  Tint = 0;
  ScreenEffect = 255;
  BattleRequest = 0;
  QuitRequest = 0;
  AutoStartCheck = 0;
  QueuedStepEvent = 255;
  EventRunning = false;
  EventRun.ScriptCopy.clear();
  MenuOpen = false;
}

void TOrvane2::InitNewParty() {
  Player = TPlayerData{};
  LoadPlayerData(Player);
  Player.Facing = 3;
  Player.FrameRow = 4;
  for (TCharacterData& c : Player.Characters) {
    for (int i = 0; i < 30; ++i) c.Learned[i] = c.LearnLevels[i] <= c.Level ? 1 : 0;
    c.Exp = ExpForLevel(c, c.Level);
    ::SetMemberLevel(c, c.Level, false);
    c.HP = c.MaxHP;
    c.MP = c.MaxMP;
    c.Status = 0;
    c.Equipment.fill(255);
  }
  Player.Ship.FrameRow = 2;
  Player.Airship.FrameRow = 2;
  Player.Level = 2;
}

void TOrvane2::NewGame() {
  ClearGameState();
  InitNewParty();
  Map.LoadPartySprites(Player);
  Map.LoadShipSprite(Player);
  Map.LoadAirshipSprite(Player);
  ChangeMap(Player.Map);
  SetPlayerPosition(Player.X, Player.Y);
  UpdateAirshipLevel();
  RefreshEventPages();
  Form.FadeTo(Form.BasePalette, 32);
  Form.OnFadeEnd = MakeHook<&TOrvane2::StartMapPlay>(this);
  CurrentBGM = Player.StartBGM;
  PreviousBGM = Player.StartBGM;
  PlayEventBGM(CurrentBGM, false);
  AnimFrozen = WaitAnimation ? 0 : 1;
  Player.ReturnPoint.Map = -1;
  Player.TeleportCount = 0;
}

void TOrvane2::LoadGame(int slot) {
  ClearGameState();
  InitNewParty();
  if (!ReadSaveFile(slot)) {
    // Nothing may draw a map that was never loaded, nor keep one of the game left for the load
    // (from the field menu): back to the title.
    ReturnToTitle();
    return;
  }
  UpdateAirshipLevel();
  Map.LoadPartySprites(Player);
  Map.LoadShipSprite(Player);
  Map.LoadAirshipSprite(Player);
  RefreshEventPages();
  TPaletteTable target;
  MakeEffectPalette(ScreenEffect, target);
  Form.FadeTo(target, 32);
  Form.OnFadeEnd = MakeHook<&TOrvane2::StartMapPlay>(this);
  PlayEventBGM(CurrentBGM, true);
  LastSlot = static_cast<int16_t>(slot - 1);
  LastSlotColumn = static_cast<int16_t>((slot - 1) / 4);
  Form.OnStep.Clear();
}

void TOrvane2::StartMapPlay(bool) {
  MenuOpen = false;
  EventRunning = false;
  SlidesSuspended = 0;
  Form.OnStep = MakeHook<&TOrvane2::MapTick>(this);
  QueuedStepEvent = 255;
  AnimFrozen = 0;
  EncountersOn = 1;
}

void TOrvane2::ReturnToTitle() {
  PlayEventBGM("(OFF)", false);
  Form.OnFadeEnd.Clear();
  Form.OnKey.Clear();
  Form.OnMouse.Clear();
  Form.OnStep.Clear();
  Form.OnDraw.Clear();
  QuitRequest = 1;
  CloseMainMenu();
  CloseWindows();
  CloseShopWindows();
  CloseBattleWindows();
  QuitRequest = 0;
  Map.FreeMap();
  TitleSurface.reset();
  BattleBackgroundSurface.reset();
  for (auto& surface : EnemySurfaces) surface.reset();
  MenuOpen = false;
  EventRunning = false;
  ClearGameState();
  Start();
}
