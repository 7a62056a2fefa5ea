// The SDL back end: one window (full screen, or a scaled window on request) showing the 640 x 400
// picture centred in a 640 x 480 frame, nearest-neighbour scaled with the aspect kept.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "platform/Application.h"
#include "platform/Encoding.h"

namespace {

// SDL letters are lower-case codes, so 'a' + 2 becomes 'C'. A result of 0 means the key has no
// code here, and Dispatch drops such keys. Keypad digits are listed one by one because SDL numbers
// keypad 0 after keypad 9, so a range test would not work. Left and right modifiers share one
// code, as do both Enter keys.
TKeyCode ToVirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<TKeyCode>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<TKeyCode>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return vk::F(1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP:
      return vk::Up;
    case SDLK_DOWN:
      return vk::Down;
    case SDLK_LEFT:
      return vk::Left;
    case SDLK_RIGHT:
      return vk::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return vk::Return;
    case SDLK_ESCAPE:
      return vk::Escape;
    case SDLK_SPACE:
      return vk::Space;
    case SDLK_BACKSPACE:
      return vk::Back;
    case SDLK_TAB:
      return vk::Tab;
    case SDLK_DELETE:
      return vk::Delete;
    case SDLK_INSERT:
      return vk::Insert;
    case SDLK_HOME:
      return vk::Home;
    case SDLK_END:
      return vk::End;
    case SDLK_PAGEUP:
      return vk::Prior;
    case SDLK_PAGEDOWN:
      return vk::Next;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT:
      return vk::Menu;
    case SDLK_PAUSE:
      return vk::Pause;
    case SDLK_KP_0:
      return vk::Numpad(0);
    case SDLK_KP_1:
      return vk::Numpad(1);
    case SDLK_KP_2:
      return vk::Numpad(2);
    case SDLK_KP_3:
      return vk::Numpad(3);
    case SDLK_KP_4:
      return vk::Numpad(4);
    case SDLK_KP_5:
      return vk::Numpad(5);
    case SDLK_KP_6:
      return vk::Numpad(6);
    case SDLK_KP_7:
      return vk::Numpad(7);
    case SDLK_KP_8:
      return vk::Numpad(8);
    case SDLK_KP_9:
      return vk::Numpad(9);
    case SDLK_KP_MULTIPLY:
      return vk::Multiply;
    case SDLK_KP_PLUS:
      return vk::Add;
    case SDLK_KP_MINUS:
      return vk::Subtract;
    case SDLK_KP_PERIOD:
      return vk::Decimal;
    case SDLK_KP_DIVIDE:
      return vk::Divide;
    default:
      return 0;
  }
}

class TSdlDisplay;
TSdlDisplay* ActiveDisplay = nullptr;  // the display the window events refer to, while it lives

// Turns the 8-bit surface into a 32-bit texture on every Flip and lets SDL scale it. Window,
// renderer and texture exist together or not at all, since a failed OpenDevice releases whatever
// it had made.
class TSdlDisplay : public TDisplay {
 public:
  explicit TSdlDisplay(const TSdlOptions& o) : FOptions(o) { ActiveDisplay = this; }
  ~TSdlDisplay() override {
    CloseDevice();
    // A newer display may have registered itself meanwhile; only the display still registered may
    // clear the pointer.
    if (ActiveDisplay == this) ActiveDisplay = nullptr;
  }

  bool CanDraw() const override { return Initialized() && !Minimized; }

  void Flip() override {
    // With no open device, or when the texture cannot be locked, the frame is simply skipped.
    if (!FTexture) return;
    void* pixels;
    int pitch;
    if (SDL_LockTexture(FTexture, nullptr, &pixels, &pitch) != 0) return;
    // Rebuilt on each Flip, so a palette change shows on the next one without touching any pixel.
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
      const TRGBQuad& q = FScreenPalette[i];
      // Opaque ARGB: red 0x12, green 0x34, blue 0x56 give 0xFF123456.
      lut[i] = 0xFF000000u | (uint32_t(q.Red) << 16) | (uint32_t(q.Green) << 8) | q.Blue;
    }
    // The loops run by the surface's own size, so it must not exceed the KWidth x KHeight texture.
    const TSurface& s = Surface();
    for (int y = 0; y < s.Height(); ++y) {
      // The pitch is in bytes and may be larger than four times the width, so the row address is
      // worked out in bytes before the cast.
      uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* from = s.Row(y);
      for (int x = 0; x < s.Width(); ++x) to[x] = lut[from[x]];
    }
    SDL_UnlockTexture(FTexture);
    SDL_SetRenderDrawColor(FRenderer, 0, 0, 0, 255);
    // Blackens the bands around the picture; after a present the back buffer's old contents cannot
    // be relied on.
    SDL_RenderClear(FRenderer);
    // In logical coordinates: with a height of 400 the picture starts at row 40, leaving 40 black
    // rows above and below.
    SDL_Rect dest{0, (480 - KHeight) / 2, KWidth, KHeight};
    SDL_RenderCopy(FRenderer, FTexture, nullptr, &dest);
    SDL_RenderPresent(FRenderer);
  }

  void HideSystemCursor() override { SDL_ShowCursor(SDL_DISABLE); }

  bool Minimized = false;
  SDL_Window* Window() const { return FWindow; }

 protected:
  bool OpenDevice() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "mirelo: no display: %s\n", SDL_GetError());
      return false;
    }
    // SDL reads this hint when a texture is created, so it has to be set before SDL_CreateTexture
    // below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The desktop variant of full screen keeps the current video mode; the picture is scaled
    // instead.
    const Uint32 flags = FOptions.Windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int scale = FOptions.WindowScale < 1 ? 1 : FOptions.WindowScale;
    FWindow = SDL_CreateWindow(Application ? Application->Title.c_str() : "Mirelo", SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale, flags);
    if (!FWindow) return Fail();
    // Waiting for the vertical blank is preferred; the software renderer is the fallback when no
    // such renderer can be made.
    FRenderer = SDL_CreateRenderer(FWindow, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!FRenderer) FRenderer = SDL_CreateRenderer(FWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!FRenderer) return Fail();
    // SDL fits 640 x 480 into the real output and adds bars. On 1920 x 1080 the factor is 2.25,
    // giving 1440 x 1080 with 240 columns free on each side.
    SDL_RenderSetLogicalSize(FRenderer, 640, 480);
    FTexture =
        SDL_CreateTexture(FRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, KWidth, KHeight);
    if (!FTexture) return Fail();
    return true;
  }

  // Releases in reverse order of creation, since the texture belongs to the renderer and the
  // renderer to the window. The pointers are cleared so that a second call, such as the
  // destructor's after Fail, does nothing.
  void CloseDevice() override {
    if (FTexture) SDL_DestroyTexture(FTexture);
    if (FRenderer) SDL_DestroyRenderer(FRenderer);
    if (FWindow) SDL_DestroyWindow(FWindow);
    FTexture = nullptr;
    FRenderer = nullptr;
    FWindow = nullptr;
  }

 private:
  // Prints SDL's message before the cleanup, whose own SDL calls could replace it.
  bool Fail() {
    std::fprintf(stderr, "mirelo: cannot open the display: %s\n", SDL_GetError());
    CloseDevice();
    return false;
  }

  TSdlOptions FOptions;
  SDL_Window* FWindow = nullptr;
  SDL_Renderer* FRenderer = nullptr;
  SDL_Texture* FTexture = nullptr;
};

// Runs the event queue and the timer on the thread that calls Run. Handlers are therefore called
// one after another, and a slow one delays both input and ticks.
class TSdlApplication : public TApplication {
 public:
  explicit TSdlApplication(const TSdlOptions& o) : FOptions(o) {
    // Must come before the joystick subsystem starts; the joystick then gives no input while the
    // window is in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    // Only the first joystick is used. If there is none, FJoystick stays null and ReadJoystick
    // returns a default state.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0 && SDL_NumJoysticks() > 0) FJoystick = SDL_JoystickOpen(0);
    FInput.ReadJoystick = [this] { return ReadJoystick(); };
  }
  ~TSdlApplication() override {
    if (FJoystick) SDL_JoystickClose(FJoystick);
    SDL_Quit();
  }

  std::unique_ptr<TDisplay> CreateDisplay() override { return std::make_unique<TSdlDisplay>(FOptions); }

  std::shared_ptr<TAudioOutput> CreateSoundDevice() override { return OpenSdlAudioOutput(); }

  // SDL expects UTF-8, so both Shift-JIS strings are converted. The text also goes to stderr,
  // where it can be read even if no box can be shown.
  void MessageBox(const std::string& sjisText, const std::string& sjisCaption) override {
    const std::string text = SjisToUtf8(sjisText), caption = SjisToUtf8(sjisCaption);
    std::fprintf(stderr, "%s\n", text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr);
  }

  // Empties the event queue before each timer check. FTerminated is tested between events and
  // again before the timer, so no handler runs once one of them has ended the program.
  void Run() override {
    Uint64 last = SDL_GetTicks64();
    while (!FTerminated) {
      SDL_Event e;
      while (!FTerminated && SDL_PollEvent(&e)) Dispatch(e);
      if (FTerminated) break;
      const Uint64 now = SDL_GetTicks64();
      // At least 1, because the interval is used as a divisor below.
      const int interval = Timer.Interval < 1 ? 1 : Timer.Interval;
      if (Timer.Enabled && Timer.OnTimer && now - last >= static_cast<Uint64>(interval)) {
        const Uint64 intervals = (now - last) / interval;
        // Advances by whole intervals only, so the remainder counts towards the next tick. With an
        // interval of 50 and 130 ms elapsed, OnTimer gets 2, last moves by 100 and 30 ms carry
        // over.
        last += intervals * interval;
        Timer.OnTimer(static_cast<int>(intervals > 1000000 ? 1000000 : intervals));
      } else {
        // Sleeps only when no tick was due, to keep the loop from using a whole processor core.
        SDL_Delay(1);
      }
    }
  }

 private:
  TJoystickState ReadJoystick() {
    TJoystickState s;
    if (!FJoystick) return s;
    SDL_JoystickUpdate();
    s.Present = true;
    // Scales the axis range -32768..32767 to -1000..999.
    s.X = SDL_JoystickGetAxis(FJoystick, 0) * 1000 / 32768;
    s.Y = SDL_JoystickGetAxis(FJoystick, 1) * 1000 / 32768;
    const int n = SDL_JoystickNumButtons(FJoystick);
    // Button b sets bit b, so buttons 0 and 3 together give 9. The mask holds 32 buttons; further
    // ones are ignored.
    for (int b = 0; b < n && b < 32; ++b)
      if (SDL_JoystickGetButton(FJoystick, b)) s.Buttons |= 1u << b;
    return s;
  }

  void Dispatch(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        // With a handler installed, closing the window is only a request: the loop goes on unless
        // the handler ends it.
        if (Events.CloseRequest)
          Events.CloseRequest();
        else
          Terminate();
        break;
      case SDL_KEYDOWN: {
        const TKeyCode k = ToVirtualKey(e.key.keysym.sym);
        if (!k) break;
        // The key state is updated first, so a KeyDown handler that looks at FInput already finds
        // the key pressed.
        FInput.SetKeyDown(k, true);
        if (Events.KeyDown) Events.KeyDown(k, (e.key.keysym.mod & KMOD_SHIFT) != 0, e.key.repeat != 0);
        break;
      }
      case SDL_KEYUP: {
        const TKeyCode k = ToVirtualKey(e.key.keysym.sym);
        if (!k) break;
        FInput.SetKeyDown(k, false);
        if (Events.KeyUp) Events.KeyUp(k, (e.key.keysym.mod & KMOD_SHIFT) != 0);
        break;
      }
      case SDL_MOUSEMOTION:
        FInput.AddMouseMotion(e.motion.xrel, e.motion.yrel);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Extra side buttons count as the middle button too.
        TMouseButton b = e.button.button == SDL_BUTTON_LEFT    ? TMouseButton::Left
                         : e.button.button == SDL_BUTTON_RIGHT ? TMouseButton::Right
                                                               : TMouseButton::Middle;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          if (Events.MouseDown) Events.MouseDown(b);
          // Follows the MouseDown of the second press. Testing for exactly 2 keeps a third quick
          // click from firing it again.
          if (e.button.clicks == 2 && b == TMouseButton::Left && Events.DblClick) Events.DblClick();
        } else if (Events.MouseUp) {
          Events.MouseUp(b);
        }
        break;
      }
      case SDL_WINDOWEVENT:
        if (ActiveDisplay) {
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) ActiveDisplay->Minimized = true;
          if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            ActiveDisplay->Minimized = false;
        }
        // Keys released while another window has the focus send no key-up here and would otherwise
        // stay down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FInput.ReleaseAllKeys();
        break;
      default:
        break;
    }
  }

  TSdlOptions FOptions;
  SDL_Joystick* FJoystick = nullptr;
};

}  // namespace

std::unique_ptr<TApplication> CreateSdlApplication(const TSdlOptions& options) {
  return std::make_unique<TSdlApplication>(options);
}
