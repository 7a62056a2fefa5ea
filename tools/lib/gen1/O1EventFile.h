#pragma once
// ivent NN.dat of a first-generation game: pages introduced by FF FF, four to an event, the data
// ended by FF FF FF FF. Each page is an 8-byte header and its command bytes.
#include <array>
#include <cstdint>
#include <vector>

struct O1Page {
  std::array<uint8_t, 8> Header{};
  std::vector<uint8_t> Commands;

  // Page 1: the event's home map position.
  static O1Page Home(unsigned screen, unsigned cell, unsigned picture, unsigned movement, unsigned trigger,
                     std::vector<uint8_t> commands = {':'});
  // Pages 2 to 4: the conditions; 128, 0, 200, 0 are none.
  static O1Page Conditions(unsigned item, unsigned party, unsigned flag, unsigned gold, unsigned picture,
                           unsigned movement, unsigned trigger, std::vector<uint8_t> commands = {':'});
  // A page whose conditions are all none (never active).
  static O1Page Never() { return Conditions(128, 0, 200, 0, 99, 0, 0); }
};

class O1EventFile {
 public:
  // An event of four pages.
  O1EventFile& Event(const O1Page& page1, const O1Page& page2 = O1Page::Never(),
                     const O1Page& page3 = O1Page::Never(), const O1Page& page4 = O1Page::Never());
  // A lone page, for incomplete groups.
  O1EventFile& Page(const O1Page& page);
  // The file's bytes; with end false, the end marker is left out.
  std::vector<uint8_t> Bytes(bool end = true) const;

 private:
  std::vector<uint8_t> FBytes;
};
