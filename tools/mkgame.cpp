// mkgame [--gen1] DIR: writes Mirelo's own demo game into DIR: a complete second-generation game
// folder, or with --gen1 a small first-generation one.
#include <cstdio>
#include <cstring>
#include <exception>

#include "tools/lib/demo/DemoGame.h"
#include "tools/lib/gen1/O1DemoGame.h"

int main(int argc, char** argv) {
  const bool gen1 = argc == 3 && std::strcmp(argv[1], "--gen1") == 0;
  if (argc != 2 && !gen1) {
    std::fprintf(stderr, "usage: mkgame [--gen1] DIR\n");
    return 2;
  }
  const char* folder = argv[argc - 1];
  try {
    if (gen1)
      WriteO1DemoGame(folder);
    else
      WriteDemoGame(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkgame: %s\n", e.what());
    return 1;
  }
  std::printf("%s\n", folder);
  return 0;
}
