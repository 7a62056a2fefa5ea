#pragma once
// The image of one map file, read whole and checked so that every record, chip, area and script
// block its header and event table name lies inside it. Once made, no access through it can
// reach outside the image.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gen2/TMapRecords.h"

class TMapData {
 public:
  // Reads map n (dat_map\mapNNN.dat). A missing file or one that fails the checks raises
  // EInvalidGameData.
  static std::unique_ptr<TMapData> Load(int n);
  // Checks an image as Load does; EInvalidGameData when it is damaged.
  static std::unique_ptr<TMapData> FromBytes(std::vector<uint8_t> bytes);

  const TMapHeader& Header() const { return *reinterpret_cast<const TMapHeader*>(FBytes.data()); }
  int Size() const { return Header().Size; }
  bool Wraps() const { return Header().Wrap != 0; }
  uint16_t CheckWord() const;
  std::string BattleBGM() const;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Size() && y < Size(); }
  // The chip at a position inside the map.
  uint8_t ChipAt(int x, int y) const;
  // Area 0 to 99 (the caller's position inside the map gives one of these).
  const TMapArea& Area(int a) const;
  // The area that covers a position inside the map.
  const TMapArea& AreaAt(int x, int y) const { return Area(x / 16 + 10 * (y / 16)); }

  // Event 0 to 249, or none when the table has no event there.
  TMapEvent* Event(int i);
  const uint8_t* ScriptBase() const { return FBytes.data() + MapLayout::ScriptAreaOffset(Size()); }
  std::size_t ScriptAreaSize() const { return FBytes.size() - MapLayout::ScriptAreaOffset(Size()); }
  // The script block a page names, its bytes behind the length; empty when the page has no
  // script (length 0 or 1) or its fields no longer name a block inside the image.
  std::span<const uint8_t> PageScript(const TEventPage& page) const;

  const std::vector<uint8_t>& Bytes() const { return FBytes; }

  // Larger files are no maps of the kit: offsets reach at most 128 KB into the script area.
  static constexpr std::size_t MaxFileSize = 1 << 20;

 private:
  explicit TMapData(std::vector<uint8_t> bytes) : FBytes(std::move(bytes)) {}
  bool Check() const;
  // The block of length behind offset lies inside the script area.
  bool BlockInside(std::size_t offset) const;

  std::vector<uint8_t> FBytes;
};

// dat_map\mapNNN.dat and its kin; numbers outside 0 to 999 name no file of the kit.
std::string MapFileName(int n);
std::string ChipAttributeFileName(int n);
std::string ChipPictureFileName(int n);
std::string CharaSetFileName(int n);
bool IsDataFileNumber(int n);
