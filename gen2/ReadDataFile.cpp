/*
 * Reads into a zeroed buffer, so a short read leaves zeros behind, and closes the file before a
 * failed read raises.
 */
#include "gen2/ReadDataFile.h"

#include "screen/TMyFile.h"
#include "shell/EInvalidGameData.h"

std::vector<uint8_t> ReadDataFile(const std::string& name, std::size_t size) {
  TMyFile file;
  if (!MyFileOpen(file, name, 0)) RaiseInvalidGameData();
  std::vector<uint8_t> bytes(size, 0);
  const int32_t read = MyFileRead(file, bytes.data(), static_cast<int32_t>(size));
  MyFileClose(file);
  if (read < 0) RaiseInvalidGameData();
  return bytes;
}
