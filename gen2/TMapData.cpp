/*
 * Builds data file names from numbers and turns a map file into a checked image that is queried in
 * place. Load hands the bytes to FromBytes, which gives out an object only after Check has passed.
 * The lookups do plain offset arithmetic on the same bytes and rely on what Check proved. Event
 * returns writable records, so PageScript tests its offset again.
 */
#include "gen2/TMapData.h"

#include "screen/Helpers.h"
#include "screen/TMyFile.h"
#include "shell/EInvalidGameData.h"

namespace {

// Low byte first: 0x34 0x12 reads as 0x1234. There is no range test, so at + 1 must lie inside
// bytes.
uint16_t U16At(const std::vector<uint8_t>& bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string NumberedName(const char* prefix, int n, const char* extension) {
  return std::string(prefix) + ThreeDigits(n) + extension;
}

}  // namespace

bool IsDataFileNumber(int n) {
  return n >= 0 && n <= 999;
}

std::string MapFileName(int n) {
  return NumberedName("\\dat_map\\map", n, ".dat");
}
std::string ChipAttributeFileName(int n) {
  return NumberedName("\\dat_mcp\\mcp", n, ".dat");
}
std::string ChipPictureFileName(int n) {
  return NumberedName("\\ecd_mcp\\mcp", n, ".ecd");
}
std::string CharaSetFileName(int n) {
  return NumberedName("\\ecd_chr\\chr", n, ".ecd");
}

std::unique_ptr<TMapData> TMapData::Load(int n) {
  if (!IsDataFileNumber(n)) RaiseInvalidGameData();
  std::vector<uint8_t> bytes;
  if (!MyFileReadWhole(MapFileName(n), bytes, MaxFileSize)) RaiseInvalidGameData();
  return FromBytes(std::move(bytes));
}

std::unique_ptr<TMapData> TMapData::FromBytes(std::vector<uint8_t> bytes) {
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<TMapData> map(new TMapData(std::move(bytes)));
  if (!map->Check()) RaiseInvalidGameData();
  return map;
}

bool TMapData::BlockInside(std::size_t offset) const {
  const std::size_t area = ScriptAreaSize();
  // An offset points behind its 2-byte length, hence the minimum of 2. Once it is at most area,
  // the subtraction below cannot wrap: with an area of 10 and offset 4, lengths up to 6 fit.
  if (offset < 2 || offset > area) return false;
  const std::size_t length = U16At(FBytes, MapLayout::ScriptAreaOffset(Size()) + offset - 2);
  return length <= area - offset;
}

bool TMapData::Check() const {
  // With a size of 0, bringing a position into the map by adding the size would never end.
  if (FBytes.empty()) return false;
  const int size = FBytes[0];
  if (size < 1 || size > MapLayout::MaxSize) return false;
  // Must precede ScriptAreaSize, whose unsigned subtraction would wrap on a shorter file. Size 20
  // needs at least 3348 bytes.
  if (FBytes.size() < MapLayout::ScriptAreaOffset(static_cast<std::size_t>(size))) return false;

  // The script area is a run of blocks; every offset must name one of them, so no record or script
  // reaches past the end of the file or into the block behind it. Bytes at the end that make no
  // whole block are left alone as long as nothing points there.
  const std::size_t area = ScriptAreaSize();
  const std::size_t base = MapLayout::ScriptAreaOffset(static_cast<std::size_t>(size));
  // One flag more than area, as an empty block at the very end has an offset equal to area.
  std::vector<bool> blockStart(area + 1, false);
  // With an area of 10 and two blocks of 3 bytes, offsets 2 and 7 are marked and at ends at 10. It
  // cannot pass area, so the subtraction does not wrap.
  for (std::size_t at = 0; area - at >= 2;) {
    const std::size_t length = U16At(FBytes, base + at);
    if (length > area - at - 2) break;
    blockStart[at + 2] = true;
    at += 2 + length;
  }
  auto isBlock = [&](std::size_t offset) { return offset <= area && blockStart[offset]; };

  const std::size_t table = MapLayout::EventTableOffset(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < MapLayout::EventCount; ++i) {
    const std::size_t offset = U16At(FBytes, table + 2 * i);
    if (offset == MapLayout::NoEvent) continue;
    if (!isBlock(offset)) return false;
    const auto* record = reinterpret_cast<const TMapEvent*>(ScriptBase() + offset - 2);
    // The record lies inside its own block.
    if (record->Length < sizeof(TMapEvent) - sizeof(record->Length)) return false;
    if (record->X >= size || record->Y >= size) return false;
    // A page without a script must still name a block, since offset 0 is never a block start.
    for (const TEventPage& page : record->Pages)
      if (!isBlock(page.Script)) return false;
  }
  return true;
}

uint16_t TMapData::CheckWord() const {
  return U16At(FBytes, MapLayout::CheckWordOffset(static_cast<std::size_t>(Size())));
}

std::string TMapData::BattleBGM() const {
  return BufToStr(Header().BattleBGM, sizeof(Header().BattleBGM));
}

// Wrapping is left to the caller. For size 20, (3, 2) is byte 44 + 2 * 20 + 3 = 87.
uint8_t TMapData::ChipAt(int x, int y) const {
  if (!Inside(x, y)) return Header().OutsideChip;
  return FBytes[MapLayout::ChipsOffset() + static_cast<std::size_t>(y) * Size() +
                static_cast<std::size_t>(x)];
}

const TMapArea& TMapData::Area(int a) const {
  if (a < 0 || a >= static_cast<int>(MapLayout::AreaCount)) a = 0;
  const std::size_t at = MapLayout::AreasOffset(static_cast<std::size_t>(Size())) + sizeof(TMapArea) * a;
  return *reinterpret_cast<const TMapArea*>(FBytes.data() + at);
}

// The pointer leads into FBytes, so writes through it change the image, and it dies with this
// object.
TMapEvent* TMapData::Event(int i) {
  if (i < 0 || i >= static_cast<int>(MapLayout::EventCount)) return nullptr;
  const std::size_t offset =
      U16At(FBytes, MapLayout::EventTableOffset(Size()) + 2 * static_cast<std::size_t>(i));
  if (offset == MapLayout::NoEvent) return nullptr;
  return reinterpret_cast<TMapEvent*>(FBytes.data() + MapLayout::ScriptAreaOffset(Size()) + offset - 2);
}

std::span<const uint8_t> TMapData::PageScript(const TEventPage& page) const {
  const std::size_t offset = page.Script;
  // Script may have been changed through Event since Check ran. This tests that the block fits the
  // area, not that a block starts there.
  if (!BlockInside(offset)) return {};
  const std::size_t length = U16At(FBytes, MapLayout::ScriptAreaOffset(Size()) + offset - 2);
  if (length < 2) return {};
  return {ScriptBase() + offset, length};
}
