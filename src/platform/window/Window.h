#pragma once
#include <memory>
#include <string>

namespace platform {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  // SDL's offscreen video driver: a real GL context through EGL, no display needed.
  bool offscreen = false;
  std::string title = "Fortfire";
};

// An SDL window with an OpenGL 3.3 core context (functions through libepoxy). One at a time;
// the input system pumps its events.
class Window {
 public:
  // Null with `error` set when no display or GL context can be had.
  [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  static Window* Current() { return _current; }

  // The drawable in pixels (at least 1x1); zero while minimised.
  int drawableWidth() const { return _drawableWidth; }
  int drawableHeight() const { return _drawableHeight; }
  // Nothing of the window is on screen: minimised, or hidden by the desktop. Offscreen
  // contexts are hidden by design and never count as minimised.
  bool IsMinimised() const { return _minimised; }
  bool IsOffscreen() const { return _options.offscreen; }
  bool IsFullscreen() const { return _fullscreen; }
  void SetFullscreen(bool value);
  void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
  // Changes the window's size (in window units) and refreshes the drawable.
  void Resize(int width, int height);

  // Turns pending SDL events into pointer events, resizes, fullscreen toggles and quit
  // requests. Returns false when the player asked to close the game.
  [[nodiscard]] bool PumpEvents();
  void SwapBuffers();
  // Whether buffer swaps are asked to wait for the display (a driver may still ignore it).
  bool IsVsyncRequested() const { return _vsync; }
  // Asks for vertical sync or turns it off; false when the driver refuses.
  bool SetVsync(bool on);
  // The display's refresh period in seconds, 0 when the display does not say.
  double RefreshSeconds() const;
  // Makes the drawable size current after a resize (the screen follows it).
  void RefreshDrawableSize();

 private:
  Window() = default;
  void HandlePointer(const void* sdlEvent);

  static inline Window* _current = nullptr;
  WindowOptions _options;
  void* _window = nullptr;   // SDL_Window
  void* _context = nullptr;  // SDL_GLContext
  int _drawableWidth = 1;
  int _drawableHeight = 1;
  bool _minimised = false;
  bool _fullscreen = false;
  bool _vsync = false;
  long long _finger = -1;  // the finger that drives the pointer, -1 for none
};

}  // namespace platform
