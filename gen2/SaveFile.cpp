// Saving and loading a second-generation game: the running game as the fixed image of saveN.dat,
// and the image back into the running game. A file is checked whole before anything of the
// running game changes, so a damaged one leaves the game as it was.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "gen2/Directions.h"
#include "gen2/Experience.h"
#include "gen2/TMapData.h"
#include "gen2/TOrvane2.h"
#include "gen2/TSaveData.h"
#include "screen/Helpers.h"
#include "screen/TMyFile.h"
#include "shell/GameFolder.h"

using namespace Field;
using namespace SaveCodes;

namespace {

constexpr uint8_t Poison = 0x01;
constexpr uint8_t Immobile = 0x20;
constexpr uint8_t Dead = 0x40;

// The floor code of a figure on a chip: the chip's own floor class, but on stairs the floor the
// figure stands on.
uint8_t FloorCode(uint8_t attribute, bool onBridge, int level) {
  const uint8_t cls = attribute & FloorClass;
  if (cls != Stairs) return cls;
  if (onBridge) return Bridge;
  return level == 0 ? LowerFloor : UpperFloor;
}

void PutText(uint8_t (&field)[9], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field));
}

std::string GetText(const uint8_t (&field)[9]) {
  return BufToStr(field, sizeof field);
}

void PutPlace(TSavePlace& out, const TTelepoPos& place) {
  out.Map = static_cast<uint16_t>(place.Map);
  out.X = place.X;
  out.Y = place.Y;
  PutText(out.BGM, place.BGM);
}

TTelepoPos GetPlace(const TSavePlace& in) {
  return TTelepoPos{static_cast<int16_t>(in.Map), in.X, in.Y, GetText(in.BGM)};
}

// equipped: attack, defence, magic and agility with the bonuses of what the character wears.
void PutCharacter(TSaveCharacter& out, const TCharacterData& c, const std::array<int16_t, 4>& equipped) {
  out.Level = c.Level;
  out.Alive = (c.Status & Dead) ? 0 : 1;
  out.Poisoned = (c.Status & Poison) ? 1 : 0;
  out.Immobile = (c.Status & Immobile) ? 1 : 0;
  out.Exp = c.Exp;
  out.NextExp = ExpForLevel(c, c.Level + 1);
  out.HP = static_cast<uint16_t>(c.HP);
  out.MaxHP = static_cast<uint16_t>(c.MaxHP);
  out.MP = static_cast<uint16_t>(c.MP);
  out.MaxMP = static_cast<uint16_t>(c.MaxMP);
  const int16_t stats[4] = {c.Attack, c.Defense, c.Magic, c.Agility};
  for (int k = 0; k < 4; ++k) {
    out.Stats[k] = static_cast<uint16_t>(stats[k]);
    out.EquippedStats[k] = static_cast<uint16_t>(equipped[static_cast<std::size_t>(k)]);
  }
  std::copy(c.Equipment.begin(), c.Equipment.end(), out.Equipment);
  for (int j = 0; j < 30; ++j) out.Spells[j] = c.Learned[j] ? c.SpellList[j] : 255;
  out.CharaSet = static_cast<uint16_t>(c.CharaSet);
  out.CharaIndex = c.CharaIndex;
}

void GetCharacter(TCharacterData& c, const TSaveCharacter& in) {
  SetMemberLevel(c, in.Level, false);
  c.Status = static_cast<uint8_t>((in.Alive == 0 ? Dead : 0) | (in.Poisoned ? Poison : 0) |
                                  (in.Immobile ? Immobile : 0));
  c.Exp = in.Exp;
  c.HP = static_cast<int16_t>(in.HP);
  c.MP = static_cast<int16_t>(in.MP);
  std::copy(std::begin(in.Equipment), std::end(in.Equipment), c.Equipment.begin());
  // Only a spell of the character's own list counts as learned.
  for (int j = 0; j < 30; ++j) c.Learned[j] = c.SpellList[j] != 255 && in.Spells[j] == c.SpellList[j];
  c.CharaSet = static_cast<int16_t>(in.CharaSet);
  c.CharaIndex = in.CharaIndex;
}

// 1 + the index of the last pair that holds a count; 0 for none.
int SavedInventoryCount(const TSaveData& save) {
  for (int i = 255; i >= 0; --i)
    if (save.Inventory[i][1] != 0) return i + 1;
  return 0;
}

// Whether every value that the load uses to index, count or place something is one the game can
// have: the position inside the saved map, the codes, the party, the teleport points, the
// inventory, and the events when they will be used.
bool SaveDataFits(const TSaveData& save, TMapData& map, bool withEvents) {
  if (!map.Inside(save.X, save.Y) || !IsFloorCode(save.Floor)) return false;
  if (FacingDirection(save.Facing) < 0 || FacingDirection(save.LockedFacing) < 0) return false;
  if (save.PartySize > 5) return false;
  bool member[12] = {};
  for (int i = 0; i < save.PartySize; ++i) {
    const uint8_t c = save.Party[i];
    if (c >= 12 || member[c]) return false;
    member[c] = true;
  }
  if (save.TeleportCount > 32) return false;
  // At most 255 pairs, each a different item carried 1 to 99 times.
  const int count = SavedInventoryCount(save);
  if (count > 255) return false;
  bool carried[256] = {};
  for (int i = 0; i < count; ++i) {
    const uint8_t item = save.Inventory[i][0], n = save.Inventory[i][1];
    if (n < 1 || n > 99 || carried[item]) return false;
    carried[item] = true;
  }
  if (withEvents)
    for (int i = 0; i < static_cast<int>(MapLayout::EventCount); ++i) {
      const TSaveEvent& e = save.Events[i];
      if (map.Event(i) && (!map.Inside(e.X, e.Y) || !IsFloorCode(e.Floor) || FacingDirection(e.Facing) < 0))
        return false;
    }
  return true;
}

}  // namespace

void TOrvane2::MakeSaveData(TSaveData& save) const {
  std::memset(&save, 0, sizeof save);
  for (std::size_t c = 0; c < Player.Characters.size(); ++c) {
    const int n = static_cast<int>(c);
    const std::array<int16_t, 4> equipped = {GetMemberAttack(n), GetMemberDefense(n), GetMemberMagic(n),
                                             GetMemberAgility(n)};
    PutCharacter(save.Characters[c], Player.Characters[c], equipped);
  }

  const bool onShip = Player.Riding == 1;
  save.Riding = onShip ? RidingShip : 0;
  save.Map = static_cast<uint16_t>(Player.Map);
  save.X = Player.X;
  save.Y = Player.Y;
  save.Floor = FloorCode(Map.ChipAttributeAt(Player.X, Player.Y), Player.OnBridge != 0, Player.Level);
  // A locked facing keeps the sprite's direction apart from the facing itself.
  save.Facing = FacingCode(Player.FacingLocked ? Player.FrameRow / 2 + 1 : Player.Facing);
  save.LockedFacing = Player.FacingLocked ? FacingCode(Player.Facing) : 0;
  save.EncounterSum = EncounterSum;
  save.Hidden = Player.Visible ? 0 : 1;

  save.ShipCharaSet = static_cast<uint16_t>(Player.Ship.CharaSet);
  save.ShipCharaIndex = Player.Ship.CharaIndex;
  save.ShipMap = static_cast<uint16_t>(onShip ? -1 : Player.Ship.Map);
  save.ShipX = Player.Ship.X;
  save.ShipY = Player.Ship.Y;
  save.AirshipCharaSet = static_cast<uint16_t>(Player.Airship.CharaSet);
  save.AirshipCharaIndex = Player.Airship.CharaIndex;
  save.AirshipMap = static_cast<uint16_t>(Player.Airship.Map);
  save.AirshipX = Player.Airship.X;
  save.AirshipY = Player.Airship.Y;
  save.ScreenEffect = static_cast<uint8_t>(ScreenEffect + 1);

  PutText(save.ShipBGM, Player.ShipBGM);
  PutText(save.AirshipBGM, Player.AirshipBGM);
  PutText(save.BattleBGM, Player.BattleBGM);
  PutText(save.CurrentBGM, CurrentBGM);
  PutText(save.PreviousBGM, PreviousBGM);

  save.PartySize = Player.PartySize;
  std::copy(Player.Party.begin(), Player.Party.end(), save.Party);
  save.Gold = Player.Gold;

  save.ReturnForbidden = Player.ReturnForbidden ? 1 : 0;
  PutPlace(save.ReturnPoint, Player.ReturnPoint);
  save.TeleportForbidden = Player.TeleportForbidden ? 1 : 0;
  save.TeleportCount = std::min<uint8_t>(Player.TeleportCount, 32);
  for (int i = 0; i < save.TeleportCount; ++i)
    PutPlace(save.TeleportPoints[i].Place, Player.TeleportPoints[static_cast<std::size_t>(i)]);
  save.OrderEntryHidden = Player.OrderEntryHidden ? 1 : 0;

  for (int i = 0; i < InventoryCount; ++i) {
    save.Inventory[i][0] = Inventory[static_cast<std::size_t>(i)].first;
    save.Inventory[i][1] = Inventory[static_cast<std::size_t>(i)].second;
  }
  for (std::size_t n = 0; n < Switches.size(); ++n) save.Switches[n] = Switches[n] ? 1 : 0;
  for (std::size_t n = 0; n < Variables.size(); ++n) save.Variables[n] = Variables[n];

  if (!Map.HasMap()) return;
  save.CheckWord = Map.MapData->CheckWord();
  for (std::size_t i = 0; i < Map.Events.size(); ++i) {
    const TEventSlot& slot = Map.Events[i];
    if (!slot.Record) continue;
    TSaveEvent& e = save.Events[i];
    e.X = slot.Record->X;
    e.Y = slot.Record->Y;
    e.Floor = FloorCode(Map.ChipAttributeAt(e.X, e.Y), false, slot.Level);
    e.Facing = FacingCode(slot.Facing);
    e.Page = slot.State == 2 ? Erased : slot.Page < 4 ? static_cast<uint8_t>(slot.Page + 1) : 0;
  }
}

bool TOrvane2::WriteSaveFile(int slot) {
  // A game saved in flight would come back on foot wherever the airship was.
  if (!IsSaveSlot(slot) || Player.Riding == 2) return false;
  TSaveData save;
  MakeSaveData(save);
  return MyFileReplace(SaveFileName(slot), &save, sizeof save);
}

bool TOrvane2::ReadSaveFile(int slot) {
  if (!IsSaveSlot(slot)) return false;
  std::vector<uint8_t> bytes;
  if (!MyFileReadWhole(SaveFileName(slot), bytes, sizeof(TSaveData)) || bytes.size() != sizeof(TSaveData))
    return false;
  TSaveData save;
  std::memcpy(&save, bytes.data(), sizeof save);

  // A map the game does not have is a fault of the save file; a map that is there but damaged is
  // one of the game's data and raises as on any map change.
  const int mapNumber = static_cast<int16_t>(save.Map);
  if (!IsDataFileNumber(mapNumber) || !GameFileExists(MapFileName(mapNumber))) return false;
  const std::unique_ptr<TMapData> savedMap = TMapData::Load(mapNumber);
  // A map edited since the save keeps its events where its file puts them.
  const bool sameEvents = savedMap->CheckWord() == save.CheckWord;
  if (!SaveDataFits(save, *savedMap, sameEvents)) return false;

  for (std::size_t c = 0; c < Player.Characters.size(); ++c)
    GetCharacter(Player.Characters[c], save.Characters[c]);

  Player.Visible = save.Hidden == 0 ? 1 : 0;
  Player.Riding = save.Riding != 0 ? 1 : 0;
  Player.Map = static_cast<int16_t>(mapNumber);
  Player.X = save.X;
  Player.Y = save.Y;
  Player.OnBridge = save.Floor == Bridge ? 1 : 0;
  Player.Level = save.Floor == LowerFloor ? 0 : 2;
  if (const int shown = FacingDirection(save.Facing); shown > 0) SetPlayerDirection(shown, true);
  const int locked = FacingDirection(save.LockedFacing);
  Player.FacingLocked = locked > 0 ? 1 : 0;
  if (locked > 0) SetPlayerDirection(locked, false);
  EncounterSum = save.EncounterSum;
  if (Player.Riding == 1) {
    Player.Ship.Map = Player.Map;
    Player.Ship.X = Player.X;
    Player.Ship.Y = Player.Y;
  } else {
    Player.Ship.Map = static_cast<int16_t>(save.ShipMap);
    Player.Ship.X = save.ShipX;
    Player.Ship.Y = save.ShipY;
  }
  Player.Airship.Map = static_cast<int16_t>(save.AirshipMap);
  Player.Airship.X = save.AirshipX;
  Player.Airship.Y = save.AirshipY;
  Player.Altitude = 0;
  Player.Climb = 0;
  // The vehicles' graphics as the graphic commands set them; LoadGame loads the sprites.
  Player.Ship.CharaSet = static_cast<int16_t>(save.ShipCharaSet);
  Player.Ship.CharaIndex = save.ShipCharaIndex & 63;
  Player.Airship.CharaSet = static_cast<int16_t>(save.AirshipCharaSet);
  Player.Airship.CharaIndex = save.AirshipCharaIndex & 63;
  ScreenEffect = static_cast<uint8_t>(save.ScreenEffect - 1);

  Player.ShipBGM = GetText(save.ShipBGM);
  Player.AirshipBGM = GetText(save.AirshipBGM);
  Player.BattleBGM = GetText(save.BattleBGM);
  CurrentBGM = GetText(save.CurrentBGM);
  PreviousBGM = GetText(save.PreviousBGM);

  Player.PartySize = save.PartySize;
  for (int i = 0; i < 5; ++i)
    Player.Party[static_cast<std::size_t>(i)] = i < save.PartySize ? save.Party[i] : 255;
  Player.Gold = save.Gold;

  Player.ReturnPoint = GetPlace(save.ReturnPoint);
  Player.ReturnForbidden = save.ReturnForbidden ? 1 : 0;
  Player.TeleportForbidden = save.TeleportForbidden ? 1 : 0;
  Player.TeleportCount = save.TeleportCount;
  for (int i = 0; i < 32; ++i)
    Player.TeleportPoints[static_cast<std::size_t>(i)] =
        i < save.TeleportCount ? GetPlace(save.TeleportPoints[i].Place) : TTelepoPos{};
  Player.OrderEntryHidden = save.OrderEntryHidden ? 1 : 0;

  const int count = SavedInventoryCount(save);
  InventoryCount = static_cast<uint8_t>(count);
  for (int i = 0; i < 256; ++i)
    Inventory[static_cast<std::size_t>(i)] =
        i < count ? std::pair<uint8_t, uint8_t>{save.Inventory[i][0], save.Inventory[i][1]}
                  : std::pair<uint8_t, uint8_t>{255, 0};
  for (std::size_t n = 0; n < Switches.size(); ++n) Switches[n] = save.Switches[n] ? 1 : 0;
  for (std::size_t n = 0; n < Variables.size(); ++n) Variables[n] = static_cast<uint8_t>(save.Variables[n]);

  ChangeMap(mapNumber);
  SetPlayerPosition(save.X, save.Y);

  if (sameEvents)
    for (int i = 0; i < static_cast<int>(Map.Events.size()); ++i) {
      TEventSlot& slot = Map.Events[static_cast<std::size_t>(i)];
      if (!slot.Record) continue;
      const TSaveEvent& e = save.Events[i];
      slot.Record->X = e.X;
      slot.Record->Y = e.Y;
      slot.Water = (Map.ChipAttributeAt(e.X, e.Y) & WaterBit) ? 1 : 0;
      slot.Level = e.Floor == LowerFloor ? 0 : 2;
      if (const int facing = FacingDirection(e.Facing); facing > 0) SetEventDirection(i, facing);
      slot.Page = e.Page >= 1 && e.Page <= 4 ? static_cast<uint8_t>(e.Page - 1) : 255;
      slot.State = e.Page > 4 ? 2 : 0;
    }
  return true;
}
