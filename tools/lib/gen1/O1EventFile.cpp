/*
 * Turns event pages into bytes: each page is an 8-byte header plus its commands, made by Home or
 * Conditions and then appended to a growing buffer that Bytes copies out.
 */
#include "tools/lib/gen1/O1EventFile.h"

O1Page O1Page::Home(unsigned screen, unsigned cell, unsigned picture, unsigned movement, unsigned trigger,
                    std::vector<uint8_t> commands) {
  O1Page p;
  // Low byte first: screen 33 gives 33, 0. The cell keeps one byte, enough for the 0 to 239 of a
  // 20 x 12 screen.
  p.Header = {
      static_cast<uint8_t>(screen),  static_cast<uint8_t>(screen >> 8), static_cast<uint8_t>(cell),   0, 0,
      static_cast<uint8_t>(picture), static_cast<uint8_t>(movement),    static_cast<uint8_t>(trigger)};
  p.Commands = std::move(commands);
  return p;
}

O1Page O1Page::Conditions(unsigned item, unsigned party, unsigned flag, unsigned gold, unsigned picture,
                          unsigned movement, unsigned trigger, std::vector<uint8_t> commands) {
  O1Page p;
  // Gold 300 becomes 44, 1. Picture, movement and trigger sit at bytes 5 to 7, as in Home.
  p.Header = {static_cast<uint8_t>(item),     static_cast<uint8_t>(party),     static_cast<uint8_t>(flag),
              static_cast<uint8_t>(gold),     static_cast<uint8_t>(gold >> 8), static_cast<uint8_t>(picture),
              static_cast<uint8_t>(movement), static_cast<uint8_t>(trigger)};
  p.Commands = std::move(commands);
  return p;
}

O1EventFile& O1EventFile::Page(const O1Page& page) {
  FBytes.push_back(0xFF);
  FBytes.push_back(0xFF);
  FBytes.insert(FBytes.end(), page.Header.begin(), page.Header.end());
  FBytes.insert(FBytes.end(), page.Commands.begin(), page.Commands.end());
  return *this;
}

O1EventFile& O1EventFile::Event(const O1Page& page1, const O1Page& page2, const O1Page& page3,
                                const O1Page& page4) {
  return Page(page1).Page(page2).Page(page3).Page(page4);
}

// The end mark goes on a copy, so pages can still be added afterwards.
std::vector<uint8_t> O1EventFile::Bytes(bool end) const {
  std::vector<uint8_t> b = FBytes;
  if (end) b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF});
  return b;
}
