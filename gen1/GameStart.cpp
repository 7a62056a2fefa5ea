// The start of a first-generation game, new or saved, and the entry into the field.
#include "gen1/TOrvane1.h"
#include "shell/PaletteBuilders.h"
#include "shell/TGameForm.h"

void TOrvane1::NewGame() {
  Members.fill(TO1MemberState{});
  InitNewGame();
  for (int c = 0; c < static_cast<int>(Members.size()); ++c) {
    SetMemberLevel(c, CharacterData[static_cast<std::size_t>(c)].StartLevel);
    RecoverMember(c);
  }
  EnterField();
  // The start music is the field music from now on: leaving the ship, the inn and a save return
  // to it.
  CurrentBGM = StartData.StartBGM;
  PlayBGM(CurrentBGM, true);
}

void TOrvane1::InitNewGame() {
  SetPlayerPosition(MapPosToXY(StartData.StartScreen, StartData.StartCell));
  SetParty(StartData.StartParty);
  Form.AddDebugLine("!!");
  for (TO1MemberState& m : Members) m.Equipment.fill(128);
  PlayerPicture = 255;
  Facing = 3;
  Gold = StartData.StartGold;
  ShipPos = MapPosToXY(StartData.ShipScreen, StartData.ShipCell);
  Vehicle2Pos = MapPosToXY(StartData.Vehicle2Screen, StartData.Vehicle2Cell);
  ReturnPos = MakeWorldPos(0, 0);
  ReturnTint = 6;
  ReturnBGM = 1;
  CurrentBGM = 0;
  Flags.fill(0);
  Tint = 255;
  InventoryCount = 0;
  // What a previous game left in the interpreter goes too, so a new game after a party wipe
  // starts as the first one did.
  QuitRequested = false;
  AutoCheckPending = false;
  Blocked = false;
  SkipMode = false;
  WaitTicks = 0;
  PendingCallback.Clear();
}

void TOrvane1::SetParty(const std::array<uint8_t, 4>& members) {
  // Only characters 0..7 and each once: every later use takes the first PartyCount slots as
  // character numbers.
  Party.fill(255);
  PartyCount = 0;
  for (uint8_t c : members) {
    const auto end = Party.begin() + PartyCount;
    if (c < Members.size() && std::find(Party.begin(), end, c) == end) Party[PartyCount++] = c;
  }
}

void TOrvane1::LoadGame(int slot) {
  if (!ReadSaveFile(slot)) {
    Form.QuitGame();  // frees this engine: nothing may follow
    return;
  }
  SaveCursor = static_cast<int16_t>(slot - 1);
  SaveCursorColumn = static_cast<int16_t>((slot - 1) / 4);
  EnterField();
  PlayBGM(CurrentBGM, true);
}

void TOrvane1::EnterField() {
  EngineState = StateField;
  Riding = 0;
  for (int f = 0; f < static_cast<int>(EventFiles.size()); ++f) ResetEventStates(f);
  Animate = true;
  UpdatePlayerPicture();
  UpdateViewRange();
  RefreshEventPages(Screen);
  TPaletteTable base{};
  MakeSolidPalette(TRGBQuad{}, base);
  SetColours32to47(FieldColours.data(), base);
  Form.BasePalette = base;
  FadeToTint(32);
  Form.OnFadeEnd = MakeHook<&TOrvane1::StartMapPlay>(this);
  Form.OnDraw = MakeHook<&TOrvane1::DrawMap>(this);
  Form.OnStep = MakeHook<&TOrvane1::MapTick>(this);
}

void TOrvane1::StartMapPlay(bool) {
  int event = FindAutoEvent(0);
  if (event < 0) event = FindTouchEvent(0);
  if (event >= 0) StartEvent(event);
  // An event that could not start (debug skip held) must not leave the field without input.
  if (EngineState != StateEvent) {
    Form.OnKey = MakeHook<&TOrvane1::MapKey>(this);
    Form.OnMouse = MakeHook<&TOrvane1::MapMouse>(this);
  }
}
