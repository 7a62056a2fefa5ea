/*
 * Brings a map into memory and reuses what the previous one already loaded. LoadMap replaces the
 * image and the event slots first, then the chip pictures and tables, then the chara sets.
 * LoadedChipSet and LoadedCharaSets say what the surfaces hold, and a matching number skips the
 * disk. Event slots point into the map image, so the two must change together.
 */
#include "gen2/TMapState.h"

#include <utility>

#include "gen2/ChipComposition.h"
#include "gen2/TChipSetData.h"
#include "screen/ImageLoad.h"
#include "screen/TMyFile.h"
#include "shell/EInvalidGameData.h"

namespace {

// 16 chips of 32 pixels span the 512-pixel side of ChipSurface.
constexpr int ChipsPerRow = 16;
constexpr int SheetCellsPerRow = 8;
constexpr uint8_t ChipMaskColour = 32;
constexpr uint8_t SheetMaskColour = 0;

std::unique_ptr<TSurface> NewSurface(int width, int height) {
  auto surface = std::make_unique<TSurface>(width, height);
  surface->ColorKey = 0;
  return surface;
}

// Loads a chara sheet; False when its number names no file or the picture cannot be loaded.
bool LoadSheet(TSurface& surface, int n) {
  if (!IsDataFileNumber(n)) return false;
  TColours16 colours{};
  return LoadPlanarImage(surface, colours, TMapState::ChipSide, TMapState::ChipSide, SheetCellsPerRow,
                         CharaSetFileName(n), false, true, SheetMaskColour, 0);
}

}  // namespace

void TMapState::PrepareSurfaces() {
  if (!ChipSurface) ChipSurface = NewSurface(ChipSurfaceSide, ChipSurfaceSide);
  for (auto& sheet : CharaSetSurfaces)
    if (!sheet) sheet = NewSurface(0, 0);
  LoadedChipSet = -1;
  LoadedCharaSets.fill(-1);
}

void TMapState::FreeMap() {
  MapData.reset();
  CurrentMap = -1;
  // The slots hold raw pointers into the image just freed, so they are emptied with it.
  Events = TEventSlots{};
  for (auto& sprite : PartySprites) sprite.reset();
}

void TMapState::LoadMapFile(int n) {
  // The new image is checked whole before the old one goes.
  std::unique_ptr<TMapData> map = TMapData::Load(n);
  // This frees the old image; until the loop below has replaced them, the slots' Record pointers
  // are stale.
  MapData = std::move(map);
  CurrentMap = static_cast<int16_t>(n);
  for (int i = 0; i < static_cast<int>(Events.size()); ++i) {
    TEventSlot& slot = Events[static_cast<std::size_t>(i)];
    slot.Record = MapData->Event(i);
    slot.Page = 255;
    if (!slot.Record) continue;
    // A figure that cycles its own cells would lose them by turning.
    for (TEventPage& page : slot.Record->Pages)
      if (page.AnimKind >= 2) page.DirectionFixed = 2;
  }
}

void TMapState::LoadMap(int n, TPlayerData& player) {
  LoadMapFile(n);
  const TMapHeader& header = MapData->Header();
  const int chipSet = header.ChipSet;
  LoadChipGraphics(chipSet);
  LoadChipAttributes(chipSet);
  // Set after both loads, because either one returns early when the number matches; set between
  // them, the old attributes would stay.
  LoadedChipSet = static_cast<int16_t>(chipSet);

  // Sheets already loaded are moved to the slots that want them before anything is read.
  std::array<int, 4> wanted{};
  for (std::size_t i = 0; i < 4; ++i) wanted[i] = header.CharaSets[i];
  std::array<bool, 4> claimed{};
  // Claimed slots already hold their sheet and are left alone. With 5, 7, 9, 3 loaded and 7, 5, 9,
  // 4 wanted, slot 0 swaps with slot 1, slots 1 and 2 then match in place, and slot 3 finds
  // nothing, so the next loop reads sheet 4 alone. A number wanted twice but loaded once is read
  // again, as a surface serves one slot.
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t j = 0; j < 4; ++j) {
      if (claimed[j] || LoadedCharaSets[j] != wanted[i]) continue;
      std::swap(CharaSetSurfaces[i], CharaSetSurfaces[j]);
      std::swap(LoadedCharaSets[i], LoadedCharaSets[j]);
      // The sheet pushed out of slot i stays free for a later slot to take.
      claimed[j] = claimed[i];
      claimed[i] = true;
      break;
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (LoadedCharaSets[i] == wanted[i]) continue;
    LoadCharaSet(static_cast<int>(i), wanted[i]);
    LoadedCharaSets[i] = static_cast<int16_t>(wanted[i]);
  }

  player.BattleBGM = MapData->BattleBGM();
}

void TMapState::LoadChipGraphics(int n) {
  if (n == LoadedChipSet) return;
  if (!IsDataFileNumber(n)) RaiseInvalidGameData();
  // Loaded aside first, so a picture that fails raises before ChipSurface is touched.
  TSurface picture;
  TColours16 colours{};
  if (!LoadPlanarImage(picture, colours, ChipSide, ChipSide, ChipsPerRow, ChipPictureFileName(n), false, true,
                       ChipMaskColour, 0))
    RaiseInvalidGameData();
  if (!ChipSurface) ChipSurface = NewSurface(ChipSurfaceSide, ChipSurfaceSide);
  // A picture of fewer chips must not leave the previous chip set's pictures behind it.
  ChipSurface->Fill(0);
  ChipSurface->Draw(0, 0, picture, picture.ClientRect(), false);
  ComposeChips(*ChipSurface);
  OnGameColours(colours.data());
}

void TMapState::LoadChipAttributes(int n) {
  if (n == LoadedChipSet) return;
  if (!IsDataFileNumber(n)) RaiseInvalidGameData();
  std::vector<uint8_t> bytes;
  // The tables are read whole or not at all.
  if (!MyFileReadWhole(ChipAttributeFileName(n), bytes, 1 << 20) || bytes.size() < sizeof(TChipSetData))
    RaiseInvalidGameData();
  // The record has alignment 1 and the size was tested above, so it can lie straight over the
  // buffer; bytes past 1024 are ignored.
  const auto& data = *reinterpret_cast<const TChipSetData*>(bytes.data());
  for (std::size_t c = 0; c < 256; ++c) {
    ChipAttributes[c] = data.Attributes[c];
    EncounterWeights[c] = data.EncounterWeights[c];
    BattleBackgrounds[c] = data.BattleBackgrounds[c];
  }
  // The composed chips are edges of chip 0's terrain and pass like it.
  for (std::size_t c = FirstComposedChip; c < 256; ++c) ChipAttributes[c] = ChipAttributes[0];
}

// Does not record n in LoadedCharaSets; LoadMap does that after the load. An unloadable sheet
// raises here, while LoadCharaSprite leaves a blank.
void TMapState::LoadCharaSet(int slot, int n) {
  if (slot < 0 || slot > 3) return;
  auto& sheet = CharaSetSurfaces[static_cast<std::size_t>(slot)];
  if (!sheet) sheet = NewSurface(0, 0);
  if (!LoadSheet(*sheet, n)) RaiseInvalidGameData();
  sheet->ColorKey = 0;
}

void TMapState::LoadCharaSprite(std::unique_ptr<TSurface>& sprite, int set, int index) {
  if (!sprite) sprite = NewSurface(ChipSide, SpriteHeight);
  sprite->SetSize(ChipSide, SpriteHeight);
  sprite->ColorKey = 0;
  TSurface sheet;
  if (!LoadSheet(sheet, set) || index < 0) return;
  // Index 10 is column 2, row 1. For d = 1 and f = 1 the cell at (96, 64) goes to y = 96 of the
  // sprite.
  const int column = index % SheetCellsPerRow;
  const int row = index / SheetCellsPerRow;
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 2; ++f) {
      // A cell beyond the sheet (a block at its right or bottom edge) fails to copy and stays blank.
      const TRect cell = Bounds((column + f) * ChipSide, (row + d) * ChipSide, ChipSide, ChipSide);
      sprite->BltFast(0, (d * 2 + f) * ChipSide, sheet, cell, false);
    }
}

void TMapState::LoadMemberSprite(const TPlayerData& player, int c) {
  if (c < 0 || c >= static_cast<int>(PartySprites.size())) return;
  const TCharacterData& character = player.Characters[static_cast<std::size_t>(c)];
  LoadCharaSprite(PartySprites[static_cast<std::size_t>(c)], character.CharaSet, character.CharaIndex);
}

// Sprites are kept by character number, not by place in the party. The second bound stops a
// PartySize larger than the Party array from reading past it.
void TMapState::LoadPartySprites(const TPlayerData& player) {
  for (std::size_t i = 0; i < player.PartySize && i < player.Party.size(); ++i)
    LoadMemberSprite(player, player.Party[i]);
}

void TMapState::LoadShipSprite(const TPlayerData& player) {
  LoadCharaSprite(ShipSprite, player.Ship.CharaSet, player.Ship.CharaIndex);
}

void TMapState::LoadAirshipSprite(const TPlayerData& player) {
  LoadCharaSprite(AirshipSprite, player.Airship.CharaSet, player.Airship.CharaIndex);
}

uint8_t TMapState::GetMapChip(int x, int y) const {
  if (!MapData) return 0;
  const int size = MapData->Size();
  // The remainder keeps the sign: for size 20, -1 stays -1 and the addition makes it 19. A checked
  // map has a size of at least 1, so the division is defined.
  if (MapData->Wraps()) {
    x %= size;
    y %= size;
    if (x < 0) x += size;
    if (y < 0) y += size;
  }
  return MapData->ChipAt(x, y);
}

void TMapState::ResetEventStates() {
  for (TEventSlot& slot : Events) {
    slot.State = slot.Record ? 0 : 2;
    slot.SlideX = 0;
    slot.SlideY = 0;
  }
}

void TMapState::InitEventLayers() {
  for (TEventSlot& slot : Events) {
    if (!slot.Record) continue;
    const uint8_t a = ChipAttributeAt(slot.Record->X, slot.Record->Y);
    // Class 0x20 alone gives level 0; a bridge, 0x60, gives 2. Attribute 0xA0 gives level 0 and
    // water 1.
    slot.Level = (a & ChipAttribute::FloorClass) == ChipAttribute::LowerFloor ? 0 : 2;
    slot.Water = a & ChipAttribute::Water ? 1 : 0;
  }
}

void TMapState::UpdateAirshipLayer(TPlayerData& player) const {
  TVehicle& airship = player.Airship;
  // Away from the current map the level is 0. The bit test below differs from InitEventLayers: a
  // bridge, 0x60, contains 0x20, so the airship gets 0 where an event gets 2.
  if (!MapData || airship.Map != CurrentMap) {
    airship.Level = 0;
    return;
  }
  // Bit 0x20 marks the lower floor and the bridge.
  airship.Level = ChipAttributeAt(airship.X, airship.Y) & ChipAttribute::LowerFloor ? 0 : 2;
}
