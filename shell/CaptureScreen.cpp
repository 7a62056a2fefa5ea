// The screen capture: the drawing surface with the palette as it is shown, as an 8-bit bitmap.
#include <algorithm>

#include "platform/BmpWriter.h"
#include "shell/TGameForm.h"

void TGameForm::CaptureScreen(const std::string& fileName) {
  bool ok = false;
  if (DXDraw && !DXDraw->Surface().Empty()) {
    TSurface& surface = DXDraw->Surface();
    // The palette last handed to the screen, so a fade half done is captured as seen.
    const TPaletteTable palette = DXDraw->ScreenPalette();
    TSurface picture(surface.Width(), surface.Height());
    if (const uint8_t* pixels = surface.Lock()) {
      for (int y = 0; y < surface.Height(); ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * surface.Pitch();
        std::copy(row, row + surface.Width(), picture.Row(y));
      }
      surface.Unlock();
      ok = WriteBmp8(fileName, picture, palette);
    }
  }
  StatusText = ok ? "Capture!" : "Capture Failed.";
  StatusTime = 56;
}
