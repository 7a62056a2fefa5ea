// The picture paths that run most: decoding a 640 x 400 title picture and a masked chip set of
// 256 cells, and drawing a translucent window the size of the message window every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/Blit.h"
#include "screen/ImageLoad.h"

namespace {

// A planar file with a pseudo-random body in a temporary folder, removed when it goes away.
struct TPlanarFile {
  std::string Folder, Path;
  TPlanarFile(const char* name, size_t bodyBytes);
  ~TPlanarFile() {
    std::remove(Path.c_str());
    rmdir(Folder.c_str());
  }
};

TPlanarFile::TPlanarFile(const char* name, size_t bodyBytes) {
  char folder[] = "/tmp/mirelo-bench-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  Folder = folder;
  Path = Folder + "/" + name;
  const std::string& path = Path;
  std::vector<unsigned char> bytes(48 + bodyBytes);
  unsigned seed = 12345;
  for (auto& b : bytes) b = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

void BM_PlanarTitle(benchmark::State& state) {
  const TPlanarFile file("title.dat", 4 * 80 * 400);
  const std::string& path = file.Path;
  TSurface s;
  TColours16 colours;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadPlanarImage(s, colours, 640, 400, 1, path, true, false, 0, 0));
  }
  state.SetItemsProcessed(state.iterations() * 640 * 400);
}
BENCHMARK(BM_PlanarTitle);

void BM_PlanarChipSet(benchmark::State& state) {
  const TPlanarFile file("mcp.ecd", 256 * 640);
  const std::string& path = file.Path;
  TSurface s;
  TColours16 colours;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadPlanarImage(s, colours, 32, 32, 16, path, false, true, 32, 0));
  }
  state.SetItemsProcessed(state.iterations() * 256 * 32 * 32);
}
BENCHMARK(BM_PlanarChipSet);

void BM_TranslucentWindow(benchmark::State& state) {
  TSurface window(608, 96);
  window.Fill(32);
  for (int x = 16; x < 592; x += 3) window.SetPixel(x, 40, 47);  // a line of text
  TSurface screen(640, 400);
  screen.Fill(40);
  for (auto _ : state) {
    DrawTranslucent(16, 296, screen, window, TRect{0, 0, 608, 96}, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 608 * 96);
}
BENCHMARK(BM_TranslucentWindow);

}  // namespace
