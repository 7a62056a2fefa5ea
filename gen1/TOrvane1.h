#pragma once
// The engine of first-generation games: every data file of the game folder, the party and world
// state of the running game, the field, the event interpreter's state and the view.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/TOrvane.h"
#include "gen1/DataFiles.h"
#include "gen1/TO1CharacterData.h"
#include "gen1/TO1EventFile.h"
#include "gen1/TO1ItemData.h"
#include "gen1/TO1MemberState.h"
#include "gen1/WorldPosition.h"
#include "platform/Surface.h"
#include "shell/Hooks.h"

class TOrvane1 : public TOrvane {
 public:
  // Engine states.
  static constexpr uint8_t StateTitle = 0, StateField = 1, StateMenu = 2, StateEvent = 3;

  // Reads every data file and makes the surfaces; a missing required file or damaged data raise
  // EInvalidGameData.
  explicit TOrvane1(TGameForm& form);
  ~TOrvane1() override;

  void Start() override;
  TSelectWindow* CreateSelectWindow(int columns, int rows, int margin, int count, int itemWidth,
                                    const std::vector<std::string>& items, int index, int firstColumn,
                                    bool showArrows) override;
  bool LoadTitle() override;
  void StartGame() override;
  bool SaveExists(int slot) override;
  void PlayCancelSound() override;

  // Lifecycle (gen1/GameStart.cpp).
  void NewGame();
  void LoadGame(int slot);
  void InitNewGame();
  void EnterField();
  void StartMapPlay(bool);
  void ReturnToTitle();
  void ClearBackBuffer();
  void RegisterGlyphs();
  void PlayBGM(uint8_t n, bool restart);
  void ShowMapCaption();
  // Party := the characters 0..7 among the bytes, each once, in order; the rest 255.
  void SetParty(const std::array<uint8_t, 4>& members);

  // Party model (gen1/PartyModel.cpp).
  void SetMemberLevel(int member, int level);
  void ComputeMemberStats(int member);
  void RecoverMember(int member);
  bool PartyHasMembers(uint8_t mask) const;
  bool HasItem(uint8_t item) const;
  bool ReadSaveFile(int slot);
  bool WriteSaveFile(int slot);
  // Puts the item from the inventory into the slot (0..4; above 4 the slot of the item's kind) and
  // the item worn there back; an item of 128 or above takes the slot's item off. False, and nothing
  // changed, when the member may not wear it or does not hold it (gen1/Equipping.cpp).
  bool EquipFromInventory(int member, uint8_t item, int slot);

  // Field state (gen1/FieldState.cpp).
  void SetPlayerPosition(int32_t pos);
  void UpdatePlayerPicture();
  void UpdateViewRange();
  bool GetFlag(int n) const;
  void ResetEventStates(int file);
  void RefreshEventPages(uint16_t screen);
  void RestoreScreenEvents(uint16_t screen);
  int FindAutoEvent(int start);
  int FindTouchEvent(int direction);
  int32_t NeighbourPos(int32_t pos, int direction) const;
  // The event file of a screen or position, or null outside the world.
  TO1EventFile* EventFileAt(uint8_t n);

  // Tints (gen1/ScreenTint.cpp).
  void FadeToTint(int32_t speed);
  static int TintEffect(uint8_t tint);

  // Field renderer (gen1/FieldRenderer.cpp).
  void DrawMap();
  void DrawMapCells();
  void DrawEvents();
  void DrawShip();
  void DrawVehicle2();
  void DrawPlayer();

  // Party changes of events, shops and menus (gen1/PartyChanges.cpp).
  void AddExp(int member, int32_t n);
  void ChangeHP(int member, int delta);
  void ChangeMP(int member, int delta);
  void AddGold(int32_t n);
  void SubtractGold(int32_t n);
  void AddPartyMember(uint8_t character);
  void RemovePartyMember(uint8_t character);
  bool AddItem(uint8_t item);
  bool RemoveItem(uint8_t item);

  // Passability (gen1/Passability.cpp).
  static bool IsWalkable(uint8_t pattern);
  static bool IsWater(uint8_t pattern);
  // The map pattern that an event picture of 64..98 shows.
  static uint8_t EventPicturePattern(uint8_t picture);
  bool CanPlayerMove(int direction);
  bool CanEventMove(int event, int direction);
  bool CanBoardShip(int direction) const;
  bool CanLandShip(int direction);

  // The field tick and the player's steps (gen1/FieldWalk.cpp).
  void MapTick();
  void MapKey(uint8_t button, uint8_t state);
  void MapMouse(uint8_t button, uint8_t state);
  void StartPlayerStep(int direction);
  void UpdatePlayerStep();
  void BoardShip();
  void LeaveShip();

  // Events on the field (gen1/FieldEvents.cpp).
  void MoveEvents();
  void StartEventStep(int event, int direction);
  void UpdateEventSteps();
  int FindActionEvent(int direction);

  // The event interpreter (gen1/EventInterpreter.cpp, gen1/EventCommands*.cpp).
  void StartEvent(int index);
  void RunEvent();
  void EndEvent();
  int EventCommandLength(uint32_t at) const;
  // What a command leaves the interpreter to do: go on, wait from the next command on, end the
  // event, or stop on this command.
  enum class TCommandEnd : uint8_t { Next, Wait, End, Stop };
  TCommandEnd ExecuteCommand(uint32_t at);
  TCommandEnd ScreenEffect(uint8_t c);
  TCommandEnd TurnEvent(uint8_t c);
  TCommandEnd TurnPlayer(uint8_t c);
  TCommandEnd StartWarp();
  TCommandEnd StartShop(uint32_t at);
  void ShowMessage(uint32_t at, int count);
  void EventMessageClosed();
  void OpenMessageWindow();
  void CloseMessageWindow();
  void CreateYesNoWindow(int slot);
  // A new はい/いいえ list in the selection slot in place of the one there; neither placed nor added.
  TSelectWindow* ReplaceYesNoWindow(int slot);
  void YesNoChosen(int32_t index, bool confirmed);
  void StartScreenEffect(uint8_t tint);
  void FlashScreen();
  void FlashPeaked(bool);
  void FlashDone(bool);
  void ShakeDone();
  void WarpFadedOut(bool);
  void WarpFadedIn(bool);
  bool PartyWiped() const;
  void ShowPartyWipe();
  void GameOver();
  void GameOverFaded(bool);
  void LoadMovingEventPicture();
  // The image of the running event's file.
  const TO1EventFile& RunningEventFile() const { return EventFiles[RunningFile]; }

  // The shop of command 's' (gen1/Shop.cpp): the buy/sell choice, the goods, the sell list and its
  // offer; the running event stays blocked until CloseShop.
  void BuySellChosen(int32_t index, bool confirmed);
  void CloseShop();
  void ShowBuyList();
  void BuyItemChosen(int32_t index, bool confirmed);
  void BuyItem(uint8_t item);
  void CloseBuyList();
  void ShowSellList();
  void SellItemChosen(int32_t index, bool confirmed);
  void OfferSellPrice(uint8_t item);
  void ShowSellConfirm();
  void SellConfirmChosen(int32_t index, bool confirmed);
  void CloseSellList();

  // The inn of command 'n' (gen1/Inn.cpp): the fee, the choice, the night; the running event stays
  // blocked until CloseInn.
  void ShowInnChoice();
  void InnChosen(int32_t index, bool confirmed);
  void StayAtInn();
  void InnWakeUp();
  void CloseInn();

  // Windows that the shop, the inn and the menus share (gen1/GoldWindow.cpp, gen1/MenuLists.cpp).
  // The gold in plain slot 1 at the bottom right; shown again after every change of the gold.
  void ShowGoldWindow();
  void HideGoldWindow();
  // The inventory as two columns of five rows, or null when it is empty. The caller places it,
  // sets OnSelect and adds it.
  TSelectWindow* CreateInventoryWindow(int firstColumn, int index);
  // The spells the character (0..7) knows at its level, with their costs, into MagicList; null when
  // it knows none. The caller places it, sets OnSelect and adds it.
  TSelectWindow* BuildMagicListWindow(int member, int firstColumn, int index);
  // Empties the top message window for new text, or opens it when there is none.
  void ClearMessageWindow();

  // Screens that events and the field open: the shop, the inn and the field menu (gen1/Shop.cpp,
  // gen1/Inn.cpp, gen1/FieldMenu.cpp).
  void OpenShop();
  void OpenInn(int16_t fee);
  void OpenMainMenu();

  // The field menu and its system menu (gen1/FieldMenu.cpp, gen1/SystemMenu.cpp) and the windows
  // that every menu screen shares (gen1/MenuWindows.cpp). The windows live in the base's slots.
  static constexpr int MainMenuSlot = 0, SystemMenuSlot = 1, SaveSlotListSlot = 2;  // SelectSlots
  static constexpr int PartyStatusSlot = 0, GoldSlot = 1, PositionSlot = 3;         // WindowSlots
  static constexpr int BottomMessageSlot = 0;                                       // MessageSlots
  void CloseMainMenu();
  void ShowMainMenu();
  void MainMenuChosen(int32_t index, bool confirmed);
  void OpenSystemMenu();
  void CloseSystemMenu();
  void SystemMenuChosen(int32_t index, bool confirmed);
  void ShowSaveSlots();
  void SaveSlotChosen(int32_t index, bool confirmed);
  void LoadSlotFaded(bool);
  void DrawMenuPartyStatus();
  void PlaceMenuPartyStatus();
  void OpenBottomMessageWindow();
  void CloseBottomMessageWindow();
  // The party's names in a list, neither placed nor added; an empty party gives an empty list.
  TSelectWindow* CreatePartySelectWindow();
  // Gives the main menu its input back after a screen it opened closed; nothing without it.
  void ActivateMainMenu();

  // Screens the main menu opens (gen1/ItemMenu.cpp, gen1/MemberList.cpp, gen1/PartyReorder.cpp).
  void OpenItemMenu();

  // The member list of the magic and equipment commands (gen1/MemberList.cpp), the field magic
  // (gen1/FieldMagic.cpp, gen1/MagicWarp.cpp), the status and equipment screen
  // (gen1/StatusScreen.cpp, gen1/EquipScreen.cpp) and the party reorder (gen1/PartyReorder.cpp).
  static constexpr int EquipCandidateSlot = 1, SpellListSlot = 2, EquipSlotListSlot = 2;  // SelectSlots
  static constexpr int MemberListSlot = 4, ReorderListSlot = 4;                           // SelectSlots
  static constexpr int ReorderPlacedSlot = 2, StatusWindowSlot = 4;                       // WindowSlots
  static constexpr uint8_t ReturnSpell = 5;
  // Puts a window of the menu's screens 8 pixels right of the main menu, level with its top.
  void PlaceBesideMainMenu(TWindow& w);
  void ShowPartySelectWindow();
  void PartyMemberChosen(int32_t index, bool confirmed);
  // The character at MenuMember of the party, or -1 when that place is empty.
  int MenuCharacter() const;
  void ShowFieldMagicList();
  void FieldMagicChosen(int32_t index, bool confirmed);
  // Pays for and starts the spell when it has an effect in the field; false, and nothing changed,
  // when it has none or the caster lacks the MP.
  bool CastFieldMagic(int caster, int spell);
  void CastMagicMessage();
  void MagicFlash();
  void MagicFlashPeaked(bool);
  void ApplyFieldMagic(bool);
  void StartWarpFade();
  void WarpToReturnPoint(bool);
  void ShowStatusWindow();
  void DrawStatusWindow(int c);
  void DrawStatusStats(int c, bool redraw);
  void ShowEquipSlots();
  void StatusEquipSlotChosen(int32_t index, bool confirmed);
  void ShowEquipCandidates(int slot);
  void DrawEquipStatDiff(int32_t index);
  void EquipCandidateChosen(int32_t index, bool confirmed);
  void StartPartyReorder();
  void ShowReorderWindows();
  void ReorderChosen(int32_t index, bool confirmed);
  void EndPartyReorder();

  // The item menu (gen1/ItemMenu.cpp, gen1/ItemUse.cpp): the inventory list, the actions for the
  // chosen entry, the member lists of equipping and using, and the discard questions. The main
  // menu opens it with OpenItemMenu.
  static constexpr int ItemListSlot = 2, ItemActionSlot = 1, DiscardQuestionSlot = 3,
                       ItemMemberSlot = 4;  // SelectSlots
  void ItemChosen(int32_t index, bool confirmed);
  void ShowItemActions(int entry);
  void ItemActionChosen(int32_t row, bool confirmed);
  void ShowEquipTargets(uint8_t item);
  void EquipTargetChosen(int32_t position, bool confirmed);
  void ShowItemTargets();
  void ItemTargetChosen(int32_t position, bool confirmed);
  void UseItem(uint8_t item);
  void CloseItemUseWindows();
  void StartDiscard();
  void ShowDiscardConfirm();
  void DiscardConfirmChosen(int32_t index, bool confirmed);
  void DiscardDone();
  void CloseItemActions();
  // The item of inventory entry MenuIndex; 128 (no item) when the entry is gone.
  uint8_t ChosenItem() const;
  // The record of an item number; an empty record for a number beyond the table.
  const TO1ItemData& ItemRecord(uint8_t item) const;

  // Pictures.
  TSurface PatternSurface;
  std::array<TSurface, 2> CharaSheets;
  TSurface PlayerSprite;
  TSurface EventSprite;
  TO1Colours16 FieldColours{};
  TO1Colours16 SpareColours{};

  // World and game data.
  std::unique_ptr<TO1World> World = std::make_unique<TO1World>();
  TO1CharacterDatas CharacterData;
  TO1StartData StartData;
  TO1ItemDatas ItemData;
  TO1MagicDatas MagicData;
  std::unique_ptr<TO1EnemyData> EnemyData = std::make_unique<TO1EnemyData>();
  TO1EventFiles EventFiles;

  // Party and world state.
  TO1MemberStates Members{};
  uint8_t Riding = 0;
  uint8_t PartyCount = 0;
  std::array<uint8_t, 4> Party{};
  int32_t PlayerPos = 0;
  int16_t StepX = 0, StepY = 0;
  uint16_t Screen = 0;
  uint8_t EventFile = 0;
  uint8_t PlayerPicture = 0;
  uint8_t Facing = 0;
  uint8_t CurrentBGM = 0;
  uint8_t BoardingBGM = 0;
  uint8_t StepSpeed = 0;
  std::array<uint8_t, 200> Flags{};
  int32_t Gold = 0;
  int32_t ShipPos = 0, Vehicle2Pos = 0;
  int32_t ReturnPos = 0;
  uint8_t ReturnTint = 0, ReturnBGM = 0;
  uint8_t Tint = 0;
  uint8_t InventoryCount = 0;
  std::array<std::pair<uint8_t, uint8_t>, 128> Inventory{};

  // Field flow, interpreter and view.
  bool Animate = false;
  uint8_t AnimCounter = 0;
  uint8_t AnimFrame = 0;
  bool AutoCheckPending = false;
  bool QuitRequested = false;
  uint8_t EngineState = 0;
  int16_t RunningEvent = 0;
  int16_t WaitTicks = 0;
  int16_t RunningScreen = 0;
  // The event file of the running event: a warp into another block keeps reading its commands.
  uint8_t RunningFile = 0;
  bool EventSpriteLoaded = false;
  bool Blocked = false;
  bool SkipMode = false;
  uint8_t SkipDepth = 0;
  bool PlayerMoved = false;
  uint8_t EventFacing = 0;
  TNotifyHook PendingCallback;
  // Offsets into the image of the event file of the running event.
  uint32_t NextCommand = 0;
  uint32_t PageHeader = 0;
  uint8_t ShopCount = 0;
  std::array<uint8_t, 4> ShopItems{};
  uint8_t MagicListCount = 0;
  std::array<uint8_t, 130> MagicList{};
  int32_t ScrollX = 0, ScrollY = 0;
  int16_t ViewLeft = 0, ViewRight = 0, ViewTop = 0, ViewBottom = 0;
  int16_t SaveCursorColumn = 0, SaveCursor = 0;
  int16_t SellCursorColumn = 0, SellCursor = 0;
  // The main-menu entry last confirmed (0 item, 1 magic, 2 equipment, 3 reorder, 4 system), a
  // value and an index of the choice in progress on the menu's screens.
  uint8_t MenuCommand = 0;
  int16_t MenuParam = 0;
  int16_t MenuIndex = 0;
  // The party place chosen in the member list.
  int16_t MenuMember = 0;
  // The item menu's cursor when an entry was last chosen (the list's first visible column and the
  // entry), and the party position chosen as the target of a use.
  int16_t ItemCursorColumn = 0, ItemCursor = 0;
  int16_t UseTarget = 0;

 private:
  void ClearHooks();
};
