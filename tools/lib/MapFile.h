#pragma once
// dat_map\mapNNN.dat: a 44-byte header, size x size chip numbers, 100 areas of 24 bytes, the
// check word, 250 event offsets and the script area. The script area is a run of blocks (16-bit
// length, then the bytes); each event is one block (position and four pages) followed by the
// blocks of its pages' scripts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/ByteImage.h"
#include "tools/lib/ScriptBuilder.h"

// The graphic byte of a figure: chara-set slot, the cell of its block (index as in chrNNN.ecd,
// column index mod 8, row index div 8) and its facing (1 up, 2 right, 3 down, 4 left).
unsigned FigureGraphic(unsigned slot, unsigned index, unsigned facing);
// The graphic byte of one fixed cell.
unsigned CellGraphic(unsigned slot, unsigned column, unsigned row);

class EventPage {
 public:
  static constexpr std::size_t Size = 19;
  EventPage() : FBytes(Size) {}

  EventPage& Always() { return Kind(0); }
  EventPage& WhenSwitch(unsigned n) {
    FBytes.U16(1, n);
    return Kind(1);
  }
  EventPage& WhenItem(unsigned item) {
    FBytes.U8(3, item);
    return Kind(2);
  }
  EventPage& WhenMember(unsigned character) {
    FBytes.U8(4, character);
    return Kind(3);
  }
  EventPage& WhenGold(int64_t gold) {
    FBytes.I32(6, gold);
    return Kind(4);
  }
  EventPage& Kind(unsigned kind) {
    FBytes.U8(0, kind);
    return *this;
  }
  EventPage& Graphic(unsigned graphic) {
    FBytes.U8(10, graphic).U8(11, 1);
    return *this;
  }
  EventPage& Movement(unsigned moveKind) {
    FBytes.U8(12, moveKind);
    return *this;
  }
  EventPage& DirectionFixed(unsigned v) {
    FBytes.U8(13, v);
    return *this;
  }
  EventPage& Animation(unsigned kind) {
    FBytes.U8(14, kind);
    return *this;
  }
  // 0 solid, 1 passable, 2 passable and drawn one pass higher.
  EventPage& Passability(unsigned v) {
    FBytes.U8(15, v);
    return *this;
  }
  // 0 action key in front, 1 touch, 2 action key on the same chip, 3 step on, 4 auto start.
  EventPage& Trigger(unsigned t) {
    FBytes.U8(16, t);
    return *this;
  }
  EventPage& Script(const ScriptBuilder& script) { return Script(script.Build()); }
  EventPage& Script(std::vector<uint8_t> block) {
    FScript = std::move(block);
    return *this;
  }

  const ByteImage& Fields() const { return FBytes; }
  const std::vector<uint8_t>& ScriptBlock() const { return FScript; }

 private:
  ByteImage FBytes;
  std::vector<uint8_t> FScript;
};

class MapFile {
 public:
  static constexpr std::size_t HeaderSize = 44;
  static constexpr std::size_t AreasSize = 2400;
  static constexpr std::size_t EventCount = 250;

  // The fixed part of a map of that size: everything up to the script area.
  static std::size_t FixedSize(int size) { return 2948 + static_cast<std::size_t>(size) * size; }

  explicit MapFile(int size, unsigned fillChip = 0);

  int Size() const { return FSize; }
  MapFile& ChipSet(unsigned n);
  MapFile& CharaSets(unsigned s0, unsigned s1, unsigned s2, unsigned s3);
  MapFile& OutsideChip(unsigned chip);
  MapFile& EncounterRate(unsigned rate);
  MapFile& BattleBGM(std::string_view name);
  MapFile& Wrap(bool wrap);
  MapFile& CheckWord(unsigned word);

  MapFile& Chip(int x, int y, unsigned chip);
  MapFile& FillChips(int x, int y, int w, int h, unsigned chip);
  unsigned ChipAt(int x, int y) const;
  // Eight enemy groups of area a (255 none); fewer given leave the rest empty.
  MapFile& AreaGroups(int area, std::initializer_list<unsigned> groups);

  // Event i at (x, y); its four pages start empty (condition "always", no graphic, no script).
  MapFile& Event(int i, unsigned x, unsigned y);
  EventPage& Page(int event, int page);

  ByteImage Build() const;

 private:
  struct MapEvent {
    unsigned X = 0;
    unsigned Y = 0;
    std::array<EventPage, 4> Pages;
  };
  int FSize;
  ByteImage FFixed;
  std::map<int, MapEvent> FEvents;
};
