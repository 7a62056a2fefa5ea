#pragma once
// The one place where a game's own file names become real files. Game folders come from Windows:
// names are matched case-insensitively and "\" separates folders. A name that would lead outside
// the game folder is treated as a missing file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits a game-relative name such as "\DAT_RPG\PLAYER.DAT" into its components, honouring
// Shift-JIS lead bytes (a trail byte may be 0x5C). Empty components are dropped. Returns nothing
// when the name is absolute, names a drive ("C:"), or contains a "." or ".." component.
std::optional<std::vector<std::string>> SplitGamePath(std::string_view name);

// Finds the real path of a file or folder inside folder: each component matched exactly first,
// else ASCII-case-insensitively. Returns nothing when a component is missing or the name is refused.
std::optional<std::string> ResolveGamePath(const std::string& folder, std::string_view name);

// The path a new file of that name would get: the existing folders are matched as above, the last
// component is used as given when it does not exist yet. Nothing when a folder is missing.
std::optional<std::string> GamePathForWriting(const std::string& folder, std::string_view name);

// Local file system queries used by the shell.
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
bool PathExists(const std::string& path);
