/*
 * Looks names up under one shared folder; a resolved path counts as existing only when it is a
 * file.
 */
#include "shell/GameFolder.h"

#include "platform/GamePath.h"

std::string GameFolder;

std::optional<std::string> ResolveInGameFolder(std::string_view name) {
  return ResolveGamePath(GameFolder, name);
}

bool GameFileExists(std::string_view name) {
  auto p = ResolveInGameFolder(name);
  return p && IsFile(*p);
}
