#include "gen2/ReadDataFile.h"

#include <fstream>

#include "platform/GamePath.h"
#include "shell/EInvalidGameData.h"
#include "shell/GameFolder.h"

std::vector<uint8_t> ReadDataFile(std::string_view name, std::size_t limit) {
  const auto path = ResolveInGameFolder(name);
  if (!path || !IsFile(*path)) RaiseInvalidGameData();
  std::ifstream in(*path, std::ios::binary);
  if (!in) RaiseInvalidGameData();
  std::vector<uint8_t> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  if (in.bad()) RaiseInvalidGameData();
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}
