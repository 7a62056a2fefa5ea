// The text renderer's cost per line, and the frame cost of drawing windows.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Application.h"
#include "platform/Encoding.h"
#include "screen/TFontDIB.h"
#include "screen/TWindow.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

// A line of a message window: kana, kanji and letters through the system font.
void BM_DrawTextLine(benchmark::State& state) {
  TFontDIB font(SJ(u8"ＭＳ 明朝"));
  TSurface surface(640, 400);
  const std::string& line = SJ(u8"勇者はたからばこをあけた！ Gold 100");
  for (auto _ : state) {
    font.DrawText(surface, 8, 8, line, 47);
    benchmark::DoNotOptimize(surface.Pixels());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_DrawTextLine);

// Gaiji glyphs skip the font: the cursor and the wait marker.
void BM_DrawGaiji(benchmark::State& state) {
  TFontDIB font(std::unique_ptr<TGlyphRaster>{});
  font.InitGaiji();
  TSurface surface(640, 400);
  for (auto _ : state) {
    font.DrawText(surface, 8, 8, "\xEB\x9F\xEB\xB7", 47);
    benchmark::DoNotOptimize(surface.Pixels());
  }
}
BENCHMARK(BM_DrawGaiji);

// One frame's window pass: a full-width message window and a menu, opaque or translucent.
void BM_DrawWindows(benchmark::State& state) {
  THeadlessApplication app;
  Application = &app;
  ResetSettingsGlobals();
  TranslucentWindows = static_cast<uint8_t>(state.range(0));
  {
    TGameForm form(app);
    form.FormCreate({"/nonexistent"});
    auto* message = new TWindow(form, 80, 10);
    message->Y = 320;
    form.AddWindow(message);
    auto* menu = new TWindow(form, 20, 12);
    form.AddWindow(menu);
    for (auto _ : state) {
      form.DrawWindows();
      benchmark::DoNotOptimize(form.DXDraw->Surface().Pixels());
    }
  }
  Application = nullptr;
  ResetSettingsGlobals();
}
BENCHMARK(BM_DrawWindows)->Arg(0)->Arg(1);

}  // namespace
