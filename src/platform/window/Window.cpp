#include "platform/window/Window.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/window/Screen.h"
#include "platform/window/SdlDevices.h"

namespace platform {

namespace {

SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// Keeps the GL driver libraries loaded for the rest of the run once a context has used them:
// opening the next window is quicker, and leak reports can still name the driver's own
// allocations after its window is gone.
void PinGlDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        for (const char* part : {"dri", "gallium", "mesa", "EGL", "GLX", "libGL", "LLVM"})
          if (name.find(part) != std::string::npos) {
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        return 0;
      },
      nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (_current) {
    error = "a window is already open";
    return nullptr;
  }
  // The driver choice sticks to SDL's video subsystem, so set it before every start.
  if (options.offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // Without a GPU, Mesa's software rasteriser starts a thread a core; at a phone-sized window the
  // hand-offs between many threads cost more CPU than they save (measured: 1.9 CPU-s per second
  // for the menu at 60 fps with 15 threads, 1.3 with two, same frame rate). A player's own
  // setting wins; hardware drivers ignore it.
  if (!options.offscreen) setenv("LP_NUM_THREADS", "2", 0);
  // Touch presses come in as finger events; the mouse copies SDL makes of them would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SdlError(options.offscreen ? "no offscreen video driver" : "no display");
    return nullptr;
  }
  // Without a display SDL may settle for a driver that shows nothing; a desktop window there
  // would only pretend to exist.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  if (!options.offscreen && (driverName == "offscreen" || driverName == "dummy" || driverName.empty())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no display (set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run)";
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->_options = options;
  _current = window.get();  // from here on the destructor undoes the start-up
  sdl_devices::Open();

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  const int width = std::max(1, options.width), height = std::max(1, options.height);
  window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window->_window) {
    error = SdlError("cannot create a window");
    return nullptr;
  }
  window->_context = SDL_GL_CreateContext(Sdl(window->_window));
  if (!window->_context) {
    error = SdlError("no OpenGL 3.3 core context");
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) +
            "." + std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  PinGlDrivers();
  window->SetVsync(!options.offscreen);
  if (options.fullscreen) window->SetFullscreen(true);
  window->RefreshDrawableSize();
  return window;
}

Window::~Window() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(Sdl(_window));
  sdl_devices::Close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (_current == this) _current = nullptr;
}

void Window::SetFullscreen(bool value) {
  if (!_window || _options.offscreen) return;
  if (SDL_SetWindowFullscreen(Sdl(_window), value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    _fullscreen = value;
  RefreshDrawableSize();
}

void Window::Resize(int width, int height) {
  if (!_window) return;
  SDL_SetWindowSize(Sdl(_window), std::max(1, width), std::max(1, height));
  RefreshDrawableSize();
}

void Window::RefreshDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Sdl(_window), &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(Sdl(_window), &w, &h);
  _drawableWidth = std::max(0, w);
  _drawableHeight = std::max(0, h);
  const Uint32 flags = SDL_GetWindowFlags(Sdl(_window));
  const bool hidden = !_options.offscreen && (flags & SDL_WINDOW_HIDDEN) != 0;
  _minimised = (flags & SDL_WINDOW_MINIMIZED) != 0 || hidden || w <= 0 || h <= 0;
  Screen::SetSize(w, h);
}

void Window::HandlePointer(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  int ww = 1, wh = 1;
  SDL_GetWindowSize(Sdl(_window), &ww, &wh);
  ww = std::max(1, ww);
  wh = std::max(1, wh);
  const float sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
  const float sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
  // SDL counts rows from the top; the game's pointer counts them from the bottom.
  auto fromMouse = [&](int x, int y) {
    return Vector2((static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(wh - y) - 0.5f) * sy);
  };
  auto fromFinger = [&](float x, float y) {
    return Vector2(x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height()));
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::Queue({PointerEventType::Press, fromMouse(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::Queue({PointerEventType::Release, fromMouse(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        Input::Queue({PointerEventType::Move, fromMouse(e.motion.x, e.motion.y)});
      break;
    case SDL_FINGERDOWN:
      if (_finger < 0) {
        _finger = static_cast<long long>(e.tfinger.fingerId);
        Input::Queue({PointerEventType::Press, fromFinger(e.tfinger.x, e.tfinger.y)});
      }
      break;
    case SDL_FINGERMOTION:
      if (_finger == static_cast<long long>(e.tfinger.fingerId))
        Input::Queue({PointerEventType::Move, fromFinger(e.tfinger.x, e.tfinger.y)});
      break;
    case SDL_FINGERUP:
      if (_finger == static_cast<long long>(e.tfinger.fingerId)) {
        _finger = -1;
        Input::Queue({PointerEventType::Release, fromFinger(e.tfinger.x, e.tfinger.y)});
      }
      break;
    default:
      break;
  }
}

bool Window::PumpEvents() {
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    sdl_devices::Handle(&e);
    switch (e.type) {
      case SDL_QUIT:
        keepRunning = false;
        break;
      case SDL_KEYDOWN:
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat) Input::InjectBack();
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            keepRunning = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            RefreshDrawableSize();
            break;
          default:
            break;
        }
        break;
      default:
        HandlePointer(&e);
        break;
    }
  }
  return keepRunning;
}

void Window::SwapBuffers() {
  if (_window) SDL_GL_SwapWindow(Sdl(_window));
}

bool Window::SetVsync(bool on) {
  // Adaptive sync first (a late frame is shown at once instead of waiting a whole refresh).
  bool ok = on ? SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0 : SDL_GL_SetSwapInterval(0) == 0;
  _vsync = on && ok;
  return ok;
}

double Window::RefreshSeconds() const {
  SDL_DisplayMode mode;
  if (!_window || SDL_GetWindowDisplayMode(Sdl(_window), &mode) != 0 || mode.refresh_rate <= 0) return 0;
  return 1.0 / mode.refresh_rate;
}

}  // namespace platform
