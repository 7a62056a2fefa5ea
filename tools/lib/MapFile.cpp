/*
 * Assembles a map file in two stages. Setters for the header, chips and areas write at once into
 * FFixed, the part whose size follows from the map size, while events and their pages wait in
 * FEvents. Build copies the fixed part, appends the event and script blocks and fills in the
 * offsets that link them. It leaves the MapFile unchanged, so it can be called again after further
 * edits.
 */
#include "tools/lib/MapFile.h"

#include <stdexcept>

// Turns the facing into a row below the figure's first cell. Slot 1, index 10, facing 3 gives
// column 2 and row 1 + 2 = 3, so the byte is 64 + 24 + 2 = 90. An index that passes here can still
// throw in CellGraphic when the row exceeds 7, for example index 40 with facing 4.
unsigned FigureGraphic(unsigned slot, unsigned index, unsigned facing) {
  if (slot > 3 || index > 63 || facing < 1 || facing > 4) throw std::out_of_range("figure graphic");
  return CellGraphic(slot, index % 8, index / 8 + facing - 1);
}

unsigned CellGraphic(unsigned slot, unsigned column, unsigned row) {
  if (slot > 3 || column > 7 || row > 7) throw std::out_of_range("cell graphic");
  // Two bits of slot, three of row, three of column; the range check keeps them from running into
  // one another.
  return slot << 6 | row << 3 | column;
}

MapFile::MapFile(int size, unsigned fillChip) : FSize(size), FFixed(FixedSize(size)) {
  if (size < 1 || size > 160) throw std::out_of_range("map size");
  FFixed.U8(0, static_cast<unsigned>(size));
  FFixed.Fill(HeaderSize, static_cast<std::size_t>(size) * size, static_cast<uint8_t>(fillChip));
  const std::size_t areas = HeaderSize + static_cast<std::size_t>(size) * size;
  // The last 8 of an area's 24 bytes are its enemy groups; 255 marks them as none.
  for (int a = 0; a < 100; ++a) FFixed.Fill(areas + 24 * static_cast<std::size_t>(a) + 16, 8, 255);
  // The 250 event offsets start as 0xFFFF, and Build overwrites those of the events that exist.
  FFixed.Fill(FixedSize(size) - 500, 500, 0xFF);
}

MapFile& MapFile::ChipSet(unsigned n) {
  FFixed.U16(2, n);
  return *this;
}

MapFile& MapFile::CharaSets(unsigned s0, unsigned s1, unsigned s2, unsigned s3) {
  FFixed.U16(4, s0).U16(6, s1).U16(8, s2).U16(10, s3);
  return *this;
}

MapFile& MapFile::OutsideChip(unsigned chip) {
  FFixed.U8(1, chip);
  return *this;
}

MapFile& MapFile::EncounterRate(unsigned rate) {
  FFixed.U8(12, rate);
  return *this;
}

MapFile& MapFile::BattleBGM(std::string_view name) {
  FFixed.Text(13, 26, name);
  return *this;
}

MapFile& MapFile::Wrap(bool wrap) {
  FFixed.U8(39, wrap ? 1 : 0);
  return *this;
}

MapFile& MapFile::CheckWord(unsigned word) {
  // 504 bytes before the script area is the spot right after the 2400 area bytes.
  FFixed.U16(FixedSize(FSize) - 504, word);
  return *this;
}

MapFile& MapFile::Chip(int x, int y, unsigned chip) {
  if (x < 0 || y < 0 || x >= FSize || y >= FSize) throw std::out_of_range("chip position");
  // Chips are stored row by row: on a map of size 20, (3, 2) is chip 43 after the header.
  FFixed.U8(HeaderSize + static_cast<std::size_t>(y) * FSize + x, chip);
  return *this;
}

MapFile& MapFile::FillChips(int x, int y, int w, int h, unsigned chip) {
  // A rectangle reaching off the map throws at its first outside chip, with the earlier ones
  // already written. A width or height of 0 or less writes nothing.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Chip(i, j, chip);
  return *this;
}

unsigned MapFile::ChipAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= FSize || y >= FSize) throw std::out_of_range("chip position");
  return FFixed.At(HeaderSize + static_cast<std::size_t>(y) * FSize + x);
}

MapFile& MapFile::AreaGroups(int area, std::initializer_list<unsigned> groups) {
  if (area < 0 || area >= 100 || groups.size() > 8) throw std::out_of_range("area groups");
  const std::size_t base =
      HeaderSize + static_cast<std::size_t>(FSize) * FSize + 24 * static_cast<std::size_t>(area);
  std::size_t i = 0;
  for (unsigned g : groups) FFixed.U8(base + 16 + i++, g);
  for (; i < 8; ++i) FFixed.U8(base + 16 + i, 255);
  return *this;
}

MapFile& MapFile::Event(int i, unsigned x, unsigned y) {
  if (i < 0 || i >= static_cast<int>(EventCount)) throw std::out_of_range("event number");
  // Creates the event on first use. A second call for the same number moves it and keeps its
  // pages.
  MapEvent& e = FEvents[i];
  e.X = x;
  e.Y = y;
  return *this;
}

// Event must have been called for this number first, as a lookup here creates nothing. The
// reference stays valid while more events are added, because a std::map does not move its
// elements.
EventPage& MapFile::Page(int event, int page) {
  auto it = FEvents.find(event);
  if (it == FEvents.end() || page < 0 || page > 3) throw std::out_of_range("event page");
  return it->second.Pages[static_cast<std::size_t>(page)];
}

ByteImage MapFile::Build() const {
  ByteImage image = FFixed;
  const std::size_t table = FixedSize(FSize) - 500;
  const std::size_t scriptBase = FixedSize(FSize);
  auto offsetOf = [&](std::size_t at) {
    const std::size_t offset = at - scriptBase;
    // Offsets count from the script area, not the file start. 0xFFFF itself is refused too, since
    // it marks an absent event in the table.
    if (offset >= 0xFFFF) throw std::length_error("script area beyond 64 KB");
    return static_cast<unsigned>(offset);
  };
  // A leading empty block: pages without a script point behind its zero length.
  image.AppendU16(0);
  // Offsets point behind a block's length word, so the empty block at 0 is addressed as 2. The
  // first event's record then starts at 4, after its own length word.
  const unsigned noScript = 2;

  for (const auto& [index, e] : FEvents) {
    // 98 bytes are 22 for the event itself plus four pages of 19.
    ByteImage record(98);
    record.U8(0, e.X).U8(1, e.Y);
    image.AppendU16(static_cast<unsigned>(record.Size()));
    const std::size_t recordAt = image.Append(record.Bytes());
    image.U16(table + 2 * static_cast<std::size_t>(index), offsetOf(recordAt));
    for (std::size_t p = 0; p < 4; ++p) {
      const EventPage& page = e.Pages[p];
      image.Raw(recordAt + 22 + 19 * p, page.Fields().Bytes());
      unsigned script = noScript;
      if (!page.ScriptBlock().empty()) {
        if (page.ScriptBlock().size() > 0xFFFF) throw std::length_error("script longer than 64 KB");
        image.AppendU16(static_cast<unsigned>(page.ScriptBlock().size()));
        script = offsetOf(image.Append(page.ScriptBlock()));
      }
      // The script offset takes the last two bytes of the page. It has to be written after Raw,
      // which copies the whole page over them.
      image.U16(recordAt + 22 + 19 * p + 17, script);
    }
  }
  return image;
}
