#pragma once
// The engine of second-generation games: its data, the running game's world state, the current
// map, and the start of a new or saved game.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/TOrvane.h"
#include "gen2/MapChange.h"
#include "gen2/TEventRunData.h"
#include "gen2/TItemData.h"
#include "gen2/TMagicData.h"
#include "gen2/TMapNames.h"
#include "gen2/TMapState.h"
#include "gen2/TMsgDatas.h"
#include "gen2/TPlayerData.h"
#include "gen2/battle/BattleRecords.h"
#include "gen2/battle/TEnemyData.h"
#include "shell/Hooks.h"

struct TSaveData;

class TOrvane2 : public TOrvane {
 public:
  // Reads the game's data files and its gaiji; a file that cannot be read raises EInvalidGameData.
  explicit TOrvane2(TGameForm& form);
  ~TOrvane2() override;

  TSelectWindow* CreateSelectWindow(int columns, int rows, int margin, int count, int itemWidth,
                                    const std::vector<std::string>& items, int index, int firstColumn,
                                    bool showArrows) override;
  bool LoadTitle() override;
  void StartGame() override;
  bool SaveExists(int slot) override;
  void PlayCancelSound() override;

  void InitNewParty();
  void NewGame();
  void LoadGame(int slot);
  void StartMapPlay(bool);
  void ReturnToTitle();
  // The state a game starts with before player.dat or a save file sets its part.
  void ClearGameState();

  void ChangeMap(int n);
  void SetPlayerPosition(int x, int y);
  void UpdateAirshipLevel();
  void PlayEventBGM(const std::string& name, bool restart);

  // The events: their pages, start and end (gen2/EventPages.cpp), the script interpreter
  // (gen2/EventRun.cpp, gen2/EventConditions.cpp, gen2/EventCommands*.cpp) and the entry points of
  // what the scripts hand over to (gen2/EventSeams.cpp, gen2/ScreenEffects.cpp, gen2/EventPicture.cpp,
  // gen2/EventMusic.cpp, gen2/MoveRoutes.cpp).
  bool PageConditionHolds(const TEventPage& page, int pageIndex);
  void EndEvent();
  void GameOver();
  void GameOverFaded(bool);
  bool CheckCondition(const TOperands& condition);
  void WaitKeyKey(uint8_t button, uint8_t state);
  void WaitKeyMouse(uint8_t button, uint8_t state);
  // The command groups; each answers whether the code is one of its own.
  bool RunFlowCommand(const TScriptCommand& command, TCommandFlow& flow);
  bool RunWorldCommand(const TScriptCommand& command, TCommandFlow& flow);
  bool RunPartyCommand(const TScriptCommand& command, TCommandFlow& flow);
  bool RunHandOverCommand(const TScriptCommand& command, TCommandFlow& flow);
  // Messages and questions of events.
  void OpenMessageWindow();
  void CloseMessageWindow();
  void ShowEventMessage(std::span<const uint8_t> text, bool newPage, uint8_t nextCode);
  void ShowYesNoChoice();
  void YesNoChosen(int32_t index, bool confirmed);
  bool AddChoiceText(std::span<const uint8_t> text);
  void ShowChoices();
  void ChoiceChosen(int32_t index, bool confirmed);
  std::string GetGoldText();
  // Screen effects, pictures and the event music.
  void StartScreenEffect(int effect, int speed);
  void FlashScreen(TRGBQuad colour);
  void FlashDone(bool);
  void ShakeDone();
  void ShowPicture(int n);
  // The event picture's steps: loaded when the field has faded out, shown until a key.
  void LoadPicture(bool);
  void DrawPicture();
  void PictureKey(uint8_t button, uint8_t state);
  void PictureMouse(uint8_t button, uint8_t state);
  void ClosePicture(bool);
  void PlayEventBGM(std::span<const uint8_t> nameBytes);
  void SetBGM(const std::string& name);
  // Shops and inns (gen2/Shop.cpp, gen2/Inn.cpp): dialogues in the event's message window with
  // small selection windows; the running event waits until they end.
  void OpenShop();
  void ShowBuySellChoice();
  void BuySellChosen(int32_t index, bool confirmed);
  void CloseShop();
  void ShowBuyPrompt();
  void ShowBuyList();
  void BuyItemChosen(int32_t index, bool confirmed);
  void BuyItem(int item);
  void CloseBuyList();
  void ShowSellPrompt();
  void ShowSellList();
  void SellItemChosen(int32_t index, bool confirmed);
  void OfferSellPrice(int item);
  void ShowSellConfirm();
  void SellConfirmChosen(int32_t index, bool confirmed);
  void CloseSellList();
  void OpenInn(int16_t price);
  void ShowInnChoice();
  void InnChosen(int32_t index, bool confirmed);
  void StayAtInn();
  void InnWakeUp();
  void CloseInn();
  void CloseShopWindows();
  // One step's text in the message window (opened or cleared), then the next step.
  void ShowShopText(const std::string& text, TNotifyHook next);
  // A two-item question at the right of the message window, replacing an open one.
  void ShowShopQuestion(const std::vector<std::string>& items, int itemWidth, THook<int32_t, bool> next);
  void CloseShopQuestion();
  // Closes the question; whether its first item was confirmed (a cancel sounds).
  bool TakeShopAnswer(int32_t index, bool confirmed);
  // Removes a goods or sell list: the shop of the given kind ends, any other greets again.
  void CloseShopList(TSelectWindow*& list, uint8_t endingKind);
  // The inventory as a list of two columns of five rows; none when nothing is carried.
  TSelectWindow* CreateInventoryWindow(int firstColumn, int index);
  TSelectWindow* BuyListWindow = nullptr;
  TSelectWindow* SellListWindow = nullptr;
  // Move routes.
  void StartPlayerRoute(uint8_t code);
  bool StartEventRoute(int event, uint8_t code);
  void QueuePlayerFacing(uint8_t v);
  void QueueEventFacing(int event, uint8_t v);
  void StartMoveRoutes(int a);
  void RunMoveRoutes();
  void ApplyPendingDirections();
  bool ForMembers(int selector, int32_t value, bool (TOrvane2::*operation)(int character, int32_t value));

  TEventRunData EventRun;
  // The event's message window and its question window live in the base's window slots, so the
  // teardown that closes every slot closes them too.
  TMessageWindow*& MessageWindow = MessageSlots[0];
  TSelectWindow*& ChoiceWindow = SelectSlots[2];

  // The field picture: the map around the player in floor passes (gen2/FieldRenderer.cpp).
  void DrawMap();
  void UpdateViewRange();
  void DrawMapLayer(int pass);
  void DrawEvents(int pass);
  void DrawPlayer(int pass);
  void DrawShip(int pass);
  void DrawAirship(int pass);
  void DrawAirshipShadow(int x, int y);

  // Walking chip by chip: the passability tests and the start of a step (gen2/Movement.cpp).
  bool CanPlayerMove(int direction, bool checkTerrain);
  void StartPlayerStep(int direction, int speed);
  void SetPlayerDirection(int facing, bool turnSprite);
  int GetPlayerDirection() const { return Player.Facing; }
  bool CanBoardShip(int direction);
  bool CanLandShip(int direction);
  bool CanBoardAirship();
  bool CanLandAirship();
  void LeaveShip();
  // The chip one step from (x, y) in direction 1 to 4, wrapping on a wrap map; false when it
  // lies outside a map that does not wrap.
  bool StepTarget(int x, int y, int direction, int& tx, int& ty) const;
  // An event that stands on the field for the tests: a record, an active page, not erased.
  bool EventPresent(int i) const;

  // The events' steps and facing (gen2/EventMovement.cpp).
  bool CanEventMove(int event, int direction);
  void StartEventStep(int event, int direction, int speed);
  void SetEventDirection(int event, int facing);
  int GetEventDirection(int event) const;
  void MoveEvents();
  void UpdateEventSteps();
  void AnimateShip();
  void AnimateAirship();
  void AnimateEvents();

  // The event a button or a step starts, 255 none (gen2/FieldTriggers.cpp).
  int FindActionEvent();
  int FindTouchEvent();
  int FindStepEvent();
  int FindTileActionEvent();
  int FindAutoEvent(int start);

  // The field tick and the player's input (gen2/FieldTick.cpp).
  void MapTick();
  void EnableMapInput();
  void MapKey(uint8_t button, uint8_t state);
  void MapMouse(uint8_t button, uint8_t state);
  void UpdatePlayerStep();
  void AnimatePlayer();

  // Events start and run (gen2/EventPages.cpp, gen2/EventRun.cpp).
  bool StartEvent(int event, int facing);
  void RunEvent();
  void RefreshEventPages();
  void BoardShip();
  // Save files of slots 1 to 8 (gen2/SaveFile.cpp). Writing replaces the file whole or leaves the
  // old one; reading checks the file whole first, and only a good file changes the running game.
  bool WriteSaveFile(int slot);
  bool ReadSaveFile(int slot);
  void MakeSaveData(TSaveData& save) const;

  void SetMapColours(const TRGBQuad* colours16);
  void FieldDebugLine(const std::string& text);

  // The party model: every change of levels, stats, items, equipment, spells, HP, MP, statuses,
  // party membership, vehicles, event places and teleport points goes through these. A character
  // is 0 to 11, an item or spell 0 to 255; any other number changes nothing and answers false.
  // Member operations share one form, so that one selector applies them to one character, to any
  // party member or to all of them (gen2/MemberLevels.cpp, gen2/MemberCondition.cpp,
  // gen2/Equipment.cpp, gen2/SpellsLearned.cpp).
  using TMemberOperation = bool (TOrvane2::*)(int character, int32_t value);
  bool AddExp(int character, int32_t n);
  bool SubtractExp(int character, int32_t n);
  bool LevelUp(int character, int32_t n);
  bool LevelDown(int character, int32_t n);
  bool ChangeHP(int character, int32_t delta);
  bool ChangeMP(int character, int32_t delta);
  bool SetPoisoned(int character, int32_t on);
  bool SetImmobile(int character, int32_t on);
  bool KillOrRevive(int character, int32_t hp);
  bool RecoverMember(int character, int32_t ignored = 0);
  bool IsItemEquipped(int character, int32_t item);
  bool KnowsSpell(int character, int32_t spell);
  bool IsLevelAtLeast(int character, int32_t n);
  bool IsHPAtLeast(int character, int32_t n);
  bool IsMPAtLeast(int character, int32_t n);
  bool HasStatus(int character, int32_t mask);
  bool IsDead(int character, int32_t ignored = 0);
  // Levels and stats; 10,000,000 for a level outside 1 to 99 or no such character.
  int32_t GetLevelExp(int character, int level);
  bool SetMemberLevel(int character, int level, int learn);
  // The stats with the bonuses of everything worn; 0 for no such character.
  int16_t GetMemberAttack(int character) const;
  int16_t GetMemberDefense(int character) const;
  int16_t GetMemberMagic(int character) const;
  int16_t GetMemberAgility(int character) const;
  bool EquipItem(int character, int item);
  bool UnequipSlot(int character, int slot);
  bool LearnSpell(int character, int spell);
  bool ForgetSpell(int character, int spell);
  // The inventory and the gold (gen2/Inventory.cpp).
  bool HasItem(int item);
  bool AddItem(int item);
  bool RemoveItem(int item);
  void AddGold(int32_t n);
  void SubtractGold(int32_t n);
  // Membership and the walking sprites (gen2/PartyMembers.cpp).
  bool IsInParty(int character);
  bool AddPartyMember(int character);
  bool RemovePartyMember(int character);
  bool SetMemberGraphic(int character, int16_t charaSet, uint8_t index);
  // The members in use: PartySize, but never beyond the five places.
  std::size_t PartyCount() const;
  // The character record, or none for a number outside 0 to 11.
  TCharacterData* Member(int character);
  const TCharacterData* Member(int character) const;
  // Event places, vehicles, teleport points and the return point (gen2/WorldPlacement.cpp).
  bool MoveEventTo(int event, uint8_t ignored, uint8_t x, uint8_t y);
  bool SwapEvents(int a, int b);
  bool SetShipPosition(int16_t map, uint8_t x, uint8_t y);
  bool SetAirshipPosition(int16_t map, uint8_t x, uint8_t y);
  void SetShipGraphic(int16_t charaSet, uint8_t index);
  void SetAirshipGraphic(int16_t charaSet, uint8_t index);
  void AddTelepoPos(int16_t map, uint8_t x, uint8_t y);
  void RemoveTelepoPos(int16_t map);
  void SetReturnPoint(int16_t map, uint8_t x, uint8_t y);
  // The event now running, 0 to 249, or 255 when none runs (filled by the event run).
  int RunningEventNumber() const;

  // Battle (gen2/battle/): encounters and the way into a battle, its set-up, its end and the way
  // back to the map.
  bool CheckRandomEncounter();
  void RequestBattle(uint8_t group, uint16_t background, uint8_t playMusic, uint8_t lossAllowed);
  void BeginBattleTransition();
  void StartShutterWipe(bool);
  void ShutterWipeTick();
  void DrawShutterWipe();
  void BattleBegin(bool);
  void DrawBattleScene();
  void BattleOpened(bool);
  void SetupEnemies();
  void SetupPartyCombatants();
  void BuildLivingEnemyList();
  bool LoadBattleBackground();
  bool LoadEnemyGraphic(int slot, int picture, bool large, bool takeColours);
  void BattleVictory();
  void BattleDefeat();
  void EndBattle();
  void RestoreMapAfterBattle(bool);
  void ResumeMapAfterBattle(bool);
  void BattleGameOver(bool);
  void CloseBattleWindows();
  // The result of the battle: kept here and handed to the event that started it.
  void SetBattleResult(uint8_t result);
  void ReportBattleResult(uint8_t result);
  // Fighting (gen2/battle/): the battle windows, the command input, the rounds, physical attacks,
  // enemy choices (EnemyActions.cpp), the spell and item lists (BattleLists.cpp) and auto battle's
  // choice (AutoBattle.cpp).
  void ShowBattleNoticeWindow(const std::string& text);
  void CreatePartyCommandWindow();
  void CreateCharacterCommandWindow();
  void DrawEnemyNameWindow();
  void DrawPartyStatusWindow();
  void ShowEnemyTargetWindow();
  void ShowAllyTargetWindow();
  void ShowPartyCommand();
  void PartyCommandChosen(int32_t index, bool confirmed);
  void NextCharacterCommand();
  void PreviousCharacterCommand();
  void ShowCharacterCommand(int position);
  void CharacterCommandChosen(int32_t index, bool confirmed);
  void StartAutoBattle();
  bool ShowBattleMagicList();
  bool ShowBattleItemList();
  void BattleMagicChosen(int32_t index, bool confirmed);
  void BattleItemChosen(int32_t index, bool confirmed);
  void EnemyTargetChosen(int32_t index, bool confirmed);
  void AllyTargetChosen(int32_t index, bool confirmed);
  void TargetChosen(TSelectWindow*& targetList, bool confirmed, uint8_t side, uint8_t index);
  void BattleTick();
  void EndCommandInput();
  void StartRound();
  void NextAction();
  void EndRound();
  void ReviveCountdown();
  void TryEscape();
  void EscapeSucceeded();
  std::string GetCombatantName(int side, int index) const;
  uint8_t PickRandomTarget(int side);
  void ExecuteAction();
  void EndAction();
  void PhysicalAttack(bool firstBlow);
  void AfterAttack();
  void AttackMessageCommand(unsigned char n);
  void EnemyFlee();
  void EnemyFleeCommand(unsigned char n);
  void ChooseEnemyAction(int slot);
  // HP, MP, the stats, resistance levels, property flags, actions per round and counter spells
  // from the record.
  void TakeEnemyRecord(TBattleEnemy& e, const TEnemyData& d);
  // A blow or spell lands on the combatant: the sound and the blink or shake; or it falls.
  void ShowHit(int side, int index);
  void ShowFall(int side, int index);
  void ChooseAutoAction(int position);
  bool CheckEnemyTransform(int slot);
  void CastBattleMagic();
  void ResolveMagicTargets(uint8_t spell);
  void ApplyOffensiveMagic();
  void ApplyRecoveryMagic();
  void NextMagicTarget();
  // The no-effect text and the step counter after one target, then the next target.
  void FinishMagicTarget(std::string text, bool happened, bool recovery);
  void MagicMessageCommand(unsigned char n);
  bool UseBattleItem();
  void ApplyItemEffect();
  void NextItemTarget();
  // A combatant of either side by (side, index); null for an index outside the side.
  struct TCombatant {
    int32_t* HP = nullptr;
    int32_t* MP = nullptr;
    int32_t* Attack = nullptr;
    int32_t* Defense = nullptr;
    int32_t* Magic = nullptr;
    // Attack, defence, magic, agility: the battle values and the values at set-up.
    std::array<int32_t*, 4> Stats{};
    std::array<int32_t*, 4> Bases{};
    int32_t MaxHP = 0, MaxMP = 0;
    uint8_t* Status = nullptr;
    std::array<uint8_t, Resistance::Count>* Resistances = nullptr;
    TBattleCommand* Command = nullptr;
    int32_t* Initiative = nullptr;
    TBattleEnemy* Enemy = nullptr;  // the enemy slot on side 1
  };
  TCombatant Combatant(int side, int index);

  // The current map, its chip set, chara sets and the sprites.
  TMapState Map;
  // Data tables.
  TPlayerData Player;
  TMsgDatas Terms;
  TItemDatas Items{};
  TMagicDatas Magics{};
  TMapNames MapNames;
  // World state of the running game.
  uint8_t InventoryCount = 0;
  std::array<std::pair<uint8_t, uint8_t>, 256> Inventory{};
  std::array<uint8_t, 1000> Switches{};
  std::array<uint8_t, 100> Variables{};
  uint8_t EncounterSum = 0;
  uint8_t QueuedStepEvent = 255;
  // The event that refused the last move test, 250 the player, -1 none.
  int16_t Blocker = -1;
  uint8_t EncountersOn = 0;
  uint32_t AnimCounter = 0;
  uint8_t AnimFrozen = 0;
  uint8_t SlidesSuspended = 0;
  bool EventRunning = false;
  bool MenuOpen = false;
  // View: the camera is the world pixel at the centre of the picture; the range is in chips, the
  // origin is the world pixel at the picture's top-left.
  int16_t CameraX = 0, CameraY = 0;
  int16_t ViewLeft = 0, ViewRight = 0, ViewTop = 0, ViewBottom = 0;
  int16_t ViewOriginX = 0, ViewOriginY = 0;
  // Screen and requests.
  uint8_t Tint = 0;
  uint8_t ScreenEffect = 255;
  uint8_t AutoStartCheck = 0;
  uint8_t BattleRequest = 0;
  uint8_t QuitRequest = 0;
  std::string CurrentBGM;
  std::string PreviousBGM;
  // The event picture: the base palette kept while a 256-colour picture replaces it.
  TPaletteTable SavedPalette{};
  // The slot last saved or loaded and its column: where the slot list opens.
  int16_t LastSlot = 0;
  int16_t LastSlotColumn = 0;

  // The field menu and its system menu (gen2/FieldMenu.cpp, gen2/SystemMenu.cpp), the windows the
  // menu screens share (gen2/MenuWindows.cpp) and the screens' entry points (gen2/ItemMenu.cpp,
  // gen2/FieldMagic.cpp, gen2/MenuSeams.cpp).
  void OpenMainMenu();
  void CloseMainMenu();
  void MainMenuChosen(int32_t index, bool confirmed);
  void OpenSystemMenu();
  void CloseSystemMenu();
  void SystemMenuChosen(int32_t index, bool confirmed);
  void ShowSaveSlots();
  void SaveSlotChosen(int32_t index, bool confirmed);
  void LoadSlotFaded(bool);
  void DrawMenuPartyStatus();
  void PlaceMenuPartyStatus();
  void ShowInfoWindow(const std::string& text);
  void CloseInfoWindow();
  void ShowPartySelectWindow();
  void PartyMemberChosen(int32_t index, bool confirmed);
  // The party members' names, one a row; null for an empty party. The caller places it and sets
  // its handler.
  TSelectWindow* CreatePartySelectWindow();
  // The character at a party position; none outside the party or for a place that names no one.
  TCharacterData* MemberAt(int position);
  void OpenItemMenu();
  void ShowFieldMagicList();
  void OpenDebugMenu();
  // The debug menu (gen2/DebugMenu.cpp) and its two input controls, the digit entry
  // (gen2/DigitEntry.cpp) and the switch grid (gen2/SwitchGrid.cpp), which share the Edit fields.
  void DebugMenuChosen(int32_t index, bool confirmed);
  void ShowVariableList();
  void VariableChosen(int32_t index, bool confirmed);
  void VariableEntered();
  void ShowSwitchEditor();
  void CloseSwitchEditor();
  void ShowWarpDialog();
  void WarpDialogChosen(int32_t index, bool confirmed);
  void WarpValueEntered();
  void DoWarp(bool);
  void StartDigitEntry(TWindow* window, int x, int y, int digits, int value, int maximum, int minimum);
  void DigitEntryKey(unsigned char button, unsigned char state);
  void DigitEntryMouseButton(unsigned char button, unsigned char state);
  void DigitEntryMouseMove(short x, short y);
  void DrawDigitEntry();
  void StartSwitchGrid(TWindow* window, int x, int y);
  void SwitchGridKey(unsigned char button, unsigned char state);
  void SwitchGridMouseButton(unsigned char button, unsigned char state);
  void SwitchGridMouseMove(short x, short y);
  void DrawSwitchGrid();
  int16_t ActionValue = 0;
  uint8_t WarpX = 0, WarpY = 0;
  int16_t VariableListIndex = 0, VariableListColumn = 0;
  int16_t SwitchGridPage = 0, SwitchGridCell = 0;
  TWindow* EditWindow = nullptr;
  int32_t EditX = 0, EditY = 0;
  int32_t EditValue = 0, EditOldValue = 0;
  int32_t EditMin = 0, EditMax = 0;
  // The digit count of the digit entry; the switch grid's drawing step.
  int32_t EditDigits = 0;
  // The cursor digit (-1 once finished), or the switch grid's cursor column.
  int32_t EditCursor = 0;
  int32_t GridPage = 0, GridRow = 0;
  int16_t EditLastMouseY = 0;
  TNotifyHook EditDone;
  // The party order screen (gen2/PartyOrder.cpp).
  void StartPartyReorder();
  void ShowReorderWindows();
  void ReorderChosen(int32_t index, bool confirmed);
  void EndPartyReorder();
  // The status and equipment screen (gen2/StatusScreen.cpp, gen2/EquipScreen.cpp).
  void ShowStatusWindow();
  void DrawStatusStats(bool clear);
  void StatusEquipSlotChosen(int32_t index, bool confirmed);
  void ShowEquipCandidates(int slot);
  void DrawEquipStatDiff(int32_t index);
  void EquipCandidateChosen(int32_t index, bool confirmed);
  // Puts on a carried item: what the slot held goes back to the inventory, one piece of the item
  // leaves it.
  void EquipFromInventory(int character, int item);

  // The item menu and field magic: the inventory list and its actions (gen2/ItemMenu.cpp), using
  // an item (gen2/ItemUse.cpp), the spell list and casting (gen2/FieldMagic.cpp), the teleport and
  // return warps (gen2/MagicWarp.cpp), and the small message window they report in
  // (gen2/MenuMessage.cpp). The message and question windows are the ones event scripts use.
  void OpenMessageWindowSmall();
  void CloseItemList();
  void ItemChosen(int32_t index, bool confirmed);
  void ShowItemActions(int index);
  void ItemActionChosen(int32_t index, bool confirmed);
  void ShowDiscardConfirm();
  void DiscardConfirmChosen(int32_t index, bool confirmed);
  void DiscardDone();
  void CloseDiscard();
  void ShowEquipTargets();
  void DrawEquipCompare(int32_t position);
  void EquipTargetChosen(int32_t index, bool confirmed);
  void UseItemFromMenu(int item);
  void ShowItemTargetWindow();
  void ItemTargetChosen(int32_t index, bool confirmed);
  void UseItem();
  void ItemUseMessageCommand(unsigned char n);
  void CloseItemUseWindows();
  void ExitMenuToEvent();
  // The learned spells of a character into ListWindow; false, building nothing, when there are
  // none or ListWindow is taken. The caller places and adds it and sets its handler.
  bool BuildMagicListWindow(int character, int index, int firstColumn);
  void FieldMagicChosen(int32_t index, bool confirmed);
  // Whether the spell can be cast now; when it can, the cast goes on (target, point or at once).
  bool SelectFieldMagic(int spell);
  void ShowMagicTargetWindow();
  void MagicTargetChosen(int32_t index, bool confirmed);
  // The map names of the teleport points, added to the form; null without points.
  TSelectWindow* ShowTelepoListWindow();
  void TelepoChosen(int32_t index, bool confirmed);
  void CastFieldMagic();
  void ApplyFieldMagic(bool);
  void ApplyHealMagicInField(int spell);
  void CloseMagicWindows();
  void StartWarpFade();
  void WarpToTelepoPos(bool);
  void WarpDone(bool);
  // The amount of a spell; caster 255 is none (an item casts it).
  int32_t ComputeMagicPower(int caster, int spell);
  // Where the item and spell lists go: beside the main menu, or (24, 24) without it.
  int MenuListX() const;
  int MenuListY() const;
  // The item of the inventory pair chosen in the list (ListChoice), 255 when that pair is gone.
  int ChosenItem() const;
  // The inventory list's first column and cursor, kept from one opening to the next (the shop's
  // sell list and the battle's item list use them too).
  int16_t ItemListColumn = 0;
  int16_t ItemListIndex = 0;
  std::array<uint8_t, 5> TargetAllowed{};

  std::array<uint8_t, 5> MenuIds{};
  uint8_t MenuCount = 0;
  std::array<uint8_t, 256> EntryIds{};
  // Up to 256: a list of every carried pair and one more entry.
  uint16_t EntryCount = 0;
  uint8_t MenuChoice = 0;
  uint8_t SubChoice = 0;
  uint8_t ListChoice = 0;
  uint8_t TargetChoice = 0;
  int16_t SavedMouseX = 0, SavedMouseY = 0;
  // The characters not yet placed and those placed so far while a new party order is built.
  std::array<uint8_t, 5> ReorderLeft{};
  uint8_t ReorderLeftCount = 0;
  std::array<uint8_t, 5> ReorderPlaced{};
  uint8_t ReorderPlacedCount = 0;
  TSelectWindow* MainMenuWindow = nullptr;
  TSelectWindow* SystemWindow = nullptr;
  TSelectWindow* ListWindow = nullptr;
  TSelectWindow* SubWindow = nullptr;
  TSelectWindow* TargetWindow = nullptr;
  TWindow* GoldWindow = nullptr;
  TWindow* PositionWindow = nullptr;
  TWindow* PartyStatusWindow = nullptr;
  TWindow* InfoWindow = nullptr;
  TWindow* DetailWindow = nullptr;
  TWindow* EditorWindow = nullptr;

  // Battle state (gen2/battle/).
  TEnemyDatas Enemies{};
  TEnemyGroupDatas EnemyGroups{};
  uint8_t BattleGroup = 0;
  uint16_t BattleBackground = 0;
  uint8_t LossAllowed = 0;
  uint8_t AutoBattle = 0;
  uint8_t BattleResultCode = 0;
  std::array<TBattleEnemy, 5> BattleEnemies{};
  std::array<TBattleMember, 5> BattleMembers{};
  std::array<TBattleCommand, 5> MemberCommands{};
  std::array<TBattleCommand, 5> EnemyCommands{};
  TBattleAction BattleAction{};
  std::array<uint8_t, 5> LivingEnemies{255, 255, 255, 255, 255};
  std::array<int32_t, 5> MemberInitiative{};
  std::array<int32_t, 5> EnemyInitiative{};
  int32_t WindowShake = 0;
  uint8_t HighlightedMember = 255;
  uint8_t KillAll = 0;
  uint8_t LastAutoTarget = 255;
  // The item list's cursor is the item menu's ItemListColumn and ItemListIndex.
  std::array<TRGBQuad, 16> BattleColours{};
  TPaletteTable SavedBasePalette{};
  TPaletteTable SavedDisplayPalette{};
  int32_t WipeRequested = 0;
  int32_t WipeDrawn = 0;
  std::unique_ptr<TSurface> BattleBackgroundSurface;
  std::array<std::unique_ptr<TSurface>, 5> EnemySurfaces;
  TMessageWindow* BattleMessageWindow = nullptr;
  TMessageWindow* BattleNoticeWindow = nullptr;
  TSelectWindow* BattleCommandWindow = nullptr;
  TSelectWindow* BattleListWindow = nullptr;
  TWindow* EnemyNameWindow = nullptr;
  // The battle's party status goes in the field menu's PartyStatusWindow: the two never meet.
  TSelectWindow* EnemyTargetWindow = nullptr;
  TSelectWindow* AllyTargetWindow = nullptr;

 private:
  TFieldLink Link();
  void ClearHooks();
};
