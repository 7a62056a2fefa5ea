#pragma once
// A started form with a deterministic font, its chooser's hooks taken away, and a log of the sound
// effects asked for, for the tests of the selection and message windows.
#include <memory>
#include <string>
#include <vector>

#include "screen/FakeGlyphRaster.h"
#include "screen/TFontDIB.h"
#include "screen/TWindow.h"
#include "shell/FormFixture.h"

class WindowFixture : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Start();
    ASSERT_TRUE(Form->FrameSurface);
    auto raster = std::make_unique<TFakeGlyphRaster>();
    Raster = raster.get();
    Form->FontDIB = std::make_unique<TFontDIB>(std::move(raster));
    Form->FontDIB->InitGaiji();
    Form->OnKey.Clear();
    Form->OnMouse.Clear();
    Form->OnMouseMove.Clear();
    Form->Trace = [this](const std::string& kind, const std::string& text) {
      if (kind == "PlaySE") Log.push_back("PlaySE " + text);
    };
  }

  // Pixels of the cells that differ from the frame tiles the window erases with: the ink of text
  // and glyphs drawn there.
  int Ink(const TWindow& w, int cellX, int cellY, int cells = 1, int rows = 1) const {
    const TSurface& pattern = *Form->FrameSurface;
    int n = 0;
    for (int cy = cellY; cy < cellY + rows; ++cy)
      for (int cx = cellX; cx < cellX + cells; ++cx) {
        const int tx = cx == 0 ? 0 : (cx == w.Width - 1 ? 16 : 8);
        const int ty = cy == 0 ? 0 : (cy == w.Height - 1 ? 16 : 8);
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            n += w.Surface.GetPixel(cx * 8 + x, cy * 8 + y) != pattern.GetPixel(tx + x, ty + y);
      }
    return n;
  }
  // Ink anywhere in the window.
  int Ink(const TWindow& w) const { return Ink(w, 0, 0, w.Width, w.Height); }

  bool Listed(const TWindow* w) const {
    for (const TWindow* x : Form->WindowList)
      if (x == w) return true;
    return false;
  }
  // The characters the font was asked for since the last call, concatenated.
  std::string Typed() {
    std::string s;
    for (const std::string& c : Raster->Calls) s += c;
    Raster->Calls.clear();
    return s;
  }

  TFakeGlyphRaster* Raster = nullptr;
  std::vector<std::string> Log;  // "PlaySE n" and whatever the tests' handlers add, in order
};
