// Save files "\savedata.1" .. "\savedata.8": 270 bytes of the party and world state.
#include <algorithm>

#include "gen1/FileBytes.h"
#include "gen1/TOrvane1.h"
#include "screen/TMyFile.h"

namespace {

constexpr std::size_t KSaveSize = 270;
constexpr std::size_t KMemberSize = 15;
constexpr int32_t KMaxGold = 99999;

// The slot must be 1 to 8, because it becomes a single character: slot 3 gives "\savedata.3". Both
// callers check the range first.
std::string SaveName(int slot) {
  return "\\savedata." + std::string(1, static_cast<char>('0' + slot));
}

// Tints 0 to 4 are stored as 4, 5, 1, 2, 3 and any other value as 6. TintOfCode is the inverse:
// tint 2 is written as 1 and read back as 2, while code 0 and codes from 6 up read back as 255.
uint8_t TintCode(uint8_t tint) {
  static constexpr uint8_t codes[5] = {4, 5, 1, 2, 3};
  return tint < 5 ? codes[tint] : 6;
}

uint8_t TintOfCode(uint8_t code) {
  static constexpr uint8_t tints[6] = {255, 2, 3, 4, 0, 1};
  return code < 6 ? tints[code] : 255;
}

int32_t I32At(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(U16At(b, at)) | static_cast<uint32_t>(U16At(b, at + 2))
                                                                        << 16);
}

void PutU16(std::vector<uint8_t>& b, std::size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutI32(std::vector<uint8_t>& b, std::size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  PutU16(b, at, u & 0xFFFF);
  PutU16(b, at + 2, u >> 16);
}

// Takes three bytes: the screen number with its low byte first, then the cell. The reader
// therefore finds the cell at offset 122 for the position that starts at 120.
void PutMapPos(std::vector<uint8_t>& b, std::size_t at, int32_t pos) {
  const TMapPos m = XYToMapPos(pos);
  PutU16(b, at, m.Screen);
  b[at + 2] = m.Cell;
}

}  // namespace

// The byte offsets are literals here and again in ReadSaveFile, so the layout has to change in
// both together. The eight members fill bytes 0 to 119.
bool TOrvane1::WriteSaveFile(int slot) {
  if (slot < 1 || slot > 8) return false;
  // The zero fill matters for the flags, whose bits are only ever set below.
  std::vector<uint8_t> b(KSaveSize, 0);
  for (std::size_t c = 0; c < Members.size(); ++c) {
    const TO1MemberState& m = Members[c];
    const std::size_t at = c * KMemberSize;
    b[at] = m.Level;
    b[at + 1] = m.Status;
    PutU16(b, at + 2, static_cast<uint16_t>(m.HP));
    PutU16(b, at + 4, static_cast<uint16_t>(m.MP));
    PutI32(b, at + 6, m.Exp);
    std::copy(m.Equipment.begin(), m.Equipment.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 10));
  }
  PutMapPos(b, 120, PlayerPos);
  PutI32(b, 123, Gold);
  b[127] = CurrentBGM;
  for (std::size_t i = 0; i < 4; ++i) b[128 + i] = static_cast<int>(i) < PartyCount ? Party[i] : 255;
  // Flags are packed from the top bit down: flag 10 sets 0x20 in byte 133, and the reader gets it
  // back by shifting that byte right by 5. The 200 flags end at byte 156.
  for (std::size_t n = 0; n < Flags.size(); ++n)
    if (Flags[n]) b[132 + n / 8] = static_cast<uint8_t>(b[132 + n / 8] | 0x80u >> (n % 8));
  for (std::size_t i = 0; i < 50; ++i) {
    const bool used = static_cast<int>(i) < InventoryCount;
    b[157 + i] = used ? Inventory[i].first : 128;
    b[207 + i] = used ? Inventory[i].second : 0;
  }
  PutMapPos(b, 257, ShipPos);
  PutMapPos(b, 260, Vehicle2Pos);
  PutMapPos(b, 263, ReturnPos);
  b[267] = TintCode(Tint);
  b[268] = TintCode(ReturnTint);
  b[269] = ReturnBGM;
  return MyFileReplace(SaveName(slot), b.data(), static_cast<int32_t>(b.size()));
}

bool TOrvane1::ReadSaveFile(int slot) {
  if (slot < 1 || slot > 8) return false;
  std::vector<uint8_t> b;
  // A file cut short, or one whose positions lie outside the world, is no save of this game.
  if (!MyFileReadWhole(SaveName(slot), b, 1u << 16) || b.size() < KSaveSize) return false;
  // All four positions are checked before the first assignment, so a refused file leaves the
  // running game unchanged.
  for (std::size_t at : {std::size_t{120}, std::size_t{257}, std::size_t{260}, std::size_t{263}})
    if (!MapPosInWorld(U16At(b, at), b[at + 2])) return false;

  for (std::size_t c = 0; c < Members.size(); ++c) {
    TO1MemberState& m = Members[c];
    const std::size_t at = c * KMemberSize;
    std::copy(b.begin() + static_cast<std::ptrdiff_t>(at + 10),
              b.begin() + static_cast<std::ptrdiff_t>(at + 15), m.Equipment.begin());
    // The file holds no maximum HP, attack or other stat. Status, HP, MP and experience are
    // assigned after this call, so the saved values are the ones that stand.
    SetMemberLevel(static_cast<int>(c), b[at]);
    m.Status = b[at + 1];
    m.HP = I16At(b, at + 2);
    m.MP = I16At(b, at + 4);
    m.Exp = I32At(b, at + 6);
  }
  SetParty({b[128], b[129], b[130], b[131]});
  for (std::size_t n = 0; n < Flags.size(); ++n) Flags[n] = (b[132 + n / 8] >> (7 - n % 8)) & 1;
  // Gold outside its range could overflow the additions made to it.
  Gold = std::clamp(I32At(b, 123), 0, KMaxGold);
  CurrentBGM = b[127];
  InventoryCount = 0;
  // Packs the usable entries together: if entries 0 and 2 are filled and 1 is empty, they land at
  // 0 and 1.
  for (std::size_t i = 0; i < 50; ++i)
    if (b[157 + i] < 128 && b[207 + i] > 0) Inventory[InventoryCount++] = {b[157 + i], b[207 + i]};
  SetPlayerPosition(MapPosToXY(U16At(b, 120), b[122]));
  ShipPos = MapPosToXY(U16At(b, 257), b[259]);
  Vehicle2Pos = MapPosToXY(U16At(b, 260), b[262]);
  ReturnPos = MapPosToXY(U16At(b, 263), b[265]);
  ReturnBGM = b[269];
  ReturnTint = TintOfCode(b[268]);
  Tint = TintOfCode(b[267]);
  PlayerPicture = 255;
  Facing = 3;
  return true;
}
