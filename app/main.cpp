// The player: mirelo [--window] [game folder]
#include <cstring>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "shell/TGameForm.h"

int main(int argc, char** argv) {
  TSdlOptions options;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    // The flag is kept in the list too, so ProgramMain receives it with the other arguments.
    if (std::strcmp(argv[i], "--window") == 0) options.Windowed = true;
    arguments.push_back(argv[i]);
  }
  auto application = CreateSdlApplication(options);
  // The local unique_ptr keeps ownership; the global only points at it.
  Application = application.get();
  return ProgramMain(*application, arguments);
}
