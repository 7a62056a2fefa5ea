/*
 * Makes one writer for the folder and passes it through four writing steps.
 */
#include "tools/lib/demo/DemoGame.h"

#include "tools/lib/demo/DemoParts.h"

void WriteDemoGame(const std::filesystem::path& folder) {
  const GameWriter game(folder);
  Demo::WriteDatabase(game);
  Demo::WriteArt(game);
  Demo::WriteMaps(game);
  Demo::WriteSound(game);
}
