#include "gen1/DataFiles.h"
#include "screen/TMyFile.h"

bool LoadPalette16(TO1Colours16& colours, const std::string& fileName) {
  TMyFile file;
  if (!MyFileOpen(file, fileName, 0)) return false;
  uint8_t b[48] = {};
  const int32_t read = MyFileRead(file, b, sizeof b);
  MyFileClose(file);
  if (read < 0) return false;
  // Each value is a level 0..15; only its low four bits count, so a byte above 15 cannot overflow
  // the 8-bit intensity.
  auto level = [](uint8_t v) { return static_cast<uint8_t>((v & 15) * 17); };
  for (std::size_t i = 0; i < 16; ++i)
    colours[i] = RGB(level(b[3 * i]), level(b[3 * i + 1]), level(b[3 * i + 2]));
  return true;
}

void LoadPalettes(TO1Colours16& fieldColours, TO1Colours16& spareColours) {
  LoadPalette16(fieldColours, "\\palet.dat");
  LoadPalette16(spareColours, "\\palet2.dat");
}
