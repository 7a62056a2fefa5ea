// mkgame DIR: writes Mirelo's own demo game, a complete second-generation game folder, into DIR.
#include <cstdio>
#include <exception>

#include "tools/lib/demo/DemoGame.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkgame DIR\n");
    return 2;
  }
  try {
    WriteDemoGame(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkgame: %s\n", e.what());
    return 1;
  }
  std::printf("%s\n", argv[1]);
  return 0;
}
