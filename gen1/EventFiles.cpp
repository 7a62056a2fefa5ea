#include <algorithm>

#include "gen1/DataFiles.h"
#include "screen/Helpers.h"
#include "screen/TMyFile.h"
#include "shell/EInvalidGameData.h"
#include "shell/GameFolder.h"

namespace {
// Far more than 1024 events of four pages and long messages take; a larger file is no event file.
constexpr std::size_t KMaxEventFile = 16u << 20;
constexpr std::size_t KHeaderSize = 8;
}  // namespace

TO1PageHeader TO1EventFile::Header(int event, int page) const {
  TO1PageHeader h;
  if (event < 0 || event >= static_cast<int>(Events.size()) || page < 1 || page > 4) return h;
  const std::size_t at = Events[static_cast<std::size_t>(event)].Pages[static_cast<std::size_t>(page - 1)];
  for (std::size_t i = 0; i < KHeaderSize; ++i) h.Bytes[i] = Byte(at + i);
  return h;
}

TO1PageHeader TO1EventFile::CurrentHeader(int event) const {
  if (event < 0 || event >= static_cast<int>(Events.size())) return TO1PageHeader{};
  const uint8_t page = Events[static_cast<std::size_t>(event)].Page;
  return Header(event, page == 0 ? 1 : page);
}

void IndexEventFile(std::vector<uint8_t> bytes, TO1EventFile& file) {
  const std::size_t size = bytes.size();
  bytes.resize(size + TO1EventFile::SpareBytes, 0);
  std::vector<TO1EventEntry> events(TO1EventFile::MaxEvents);
  int page = 1, event = 0;
  // The spare zero bytes let the scan look four bytes ahead anywhere in the file.
  for (std::size_t pos = 0; pos < size;) {
    const bool pair = bytes[pos] == 0xFF && bytes[pos + 1] == 0xFF;
    if (pair && bytes[pos + 2] == 0xFF && bytes[pos + 3] == 0xFF) break;
    if (!pair) {
      ++pos;
      continue;
    }
    if (event >= TO1EventFile::MaxEvents) RaiseInvalidGameData();
    events[static_cast<std::size_t>(event)].Pages[static_cast<std::size_t>(page - 1)] =
        static_cast<uint32_t>(pos + 2);
    if (++page > 4) {
      page = 1;
      ++event;
    }
    pos += 2;
  }
  events.resize(static_cast<std::size_t>(event));
  // Every page of a counted event has its whole header in the file, and page 1 places the event
  // on a cell of the world.
  for (const TO1EventEntry& e : events)
    for (uint32_t at : e.Pages)
      if (at + KHeaderSize > size) RaiseInvalidGameData();
  file.Image = std::move(bytes);
  file.Events = std::move(events);
  file.Count = static_cast<int16_t>(event);
  for (int i = 0; i < file.Count; ++i) {
    const TO1PageHeader h = file.Header(i, 1);
    if (!MapPosInWorld(h.HomeScreen(), h.HomeCell())) RaiseInvalidGameData();
  }
}

void LoadEventFiles(TO1EventFiles& files) {
  for (int nn = 0; nn < 16; ++nn) {
    TO1EventFile& file = files[static_cast<std::size_t>(nn)];
    file = TO1EventFile{};
    const std::string name = "\\ivent" + TwoDigits(nn) + ".dat";
    if (!GameFileExists(name)) continue;
    std::vector<uint8_t> bytes;
    if (!MyFileReadWhole(name, bytes, KMaxEventFile)) RaiseInvalidGameData();
    IndexEventFile(std::move(bytes), file);
  }
}
