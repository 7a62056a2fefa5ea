#pragma once
// The display component: a 640 x 400 8-bit drawing surface and a 256-entry colour table that
// becomes the screen palette, shown on the screen by Flip.
#include <functional>
#include <memory>

#include "platform/Surface.h"
#include "platform/Types.h"

class TDisplay {
 public:
  static constexpr int KWidth = 640;
  static constexpr int KHeight = 400;

  virtual ~TDisplay() = default;

  // Opens the display: makes the drawing surface, calls OnInitialize, then OnRestoreSurface.
  // Returns false (or throws from the handlers) when it cannot open.
  bool Initialize();
  // Closes the display, calling OnFinalize first; nothing happens when it is closed already.
  void Finalize();
  bool Initialized() const { return FInitialized; }
  // Whether drawing is possible now (open and not hidden away).
  virtual bool CanDraw() const { return FInitialized; }

  TSurface& Surface() { return FSurface; }
  const TSurface& Surface() const { return FSurface; }

  // The colour table; UpdatePalette makes it the screen palette.
  TPaletteTable ColorTable{};
  virtual void UpdatePalette() { FScreenPalette = ColorTable; }
  const TPaletteTable& ScreenPalette() const { return FScreenPalette; }

  // Shows the drawing surface with the screen palette.
  virtual void Flip() = 0;

  // Asks the display to keep the mouse cursor of the window system hidden.
  virtual void HideSystemCursor() {}

  std::function<void()> OnInitialize;
  std::function<void()> OnFinalize;
  std::function<void()> OnRestoreSurface;

 protected:
  virtual bool OpenDevice() = 0;
  virtual void CloseDevice() = 0;
  TPaletteTable FScreenPalette{};

 private:
  TSurface FSurface;
  bool FInitialized = false;
};

// A display without a screen: Flip keeps a copy of what would be shown.
class THeadlessDisplay : public TDisplay {
 public:
  void Flip() override;
  const TSurface& Shown() const { return FShown; }
  const TPaletteTable& ShownPalette() const { return FShownPalette; }
  int FlipCount() const { return FFlipCount; }
  bool FailToOpen = false;

 protected:
  bool OpenDevice() override { return !FailToOpen; }
  void CloseDevice() override {}

 private:
  TSurface FShown;
  TPaletteTable FShownPalette{};
  int FFlipCount = 0;
};
