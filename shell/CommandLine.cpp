// The game folder from the command line: the last argument that names an existing folder, a
// shortcut to one, or a file inside one. Arguments beginning with "-" are switches (on Windows
// they began with "/", which on Linux starts every absolute path).
#include <string>
#include <vector>

#include "platform/GamePath.h"
#include "platform/Shortcut.h"
#include "platform/System.h"
#include "screen/Helpers.h"
#include "shell/GameFolder.h"
#include "shell/TGameForm.h"

namespace {

std::string UpperExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return UpperCaseSJIS(path.substr(dot));
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& arguments) {
  GameFolder.clear();
  for (const std::string& arg : arguments) {
    if (arg.empty() || arg[0] == '-') continue;
    if (!PathExists(arg)) continue;
    if (IsFolder(arg)) {
      GameFolder = arg;
    } else if (UpperExtension(arg) == ".LNK") {
      std::string target, working;
      if (ResolveShortcut(nullptr, arg, target, working)) GameFolder = target;
    } else {
      const size_t slash = arg.find_last_of('/');
      GameFolder = slash == std::string::npos ? CurrentFolder() : arg.substr(0, slash + 1);
    }
  }
  if (GameFolder.empty()) GameFolder = CurrentFolder();
}
