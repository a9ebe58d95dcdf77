// The page's canvas as the game's window: a WebGL 2 context, the page's pointer, touch and key
// events, and the canvas sized to the page at the device's pixel ratio. It stands in for
// window/Window.cpp in the browser build.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace platform {

namespace {

constexpr const char* CANVAS = "#canvas";

// The finger that drives the pointer (-1 for none): a second finger on the glass is ignored.
long g_finger = -1;
bool g_sizeChanged = false;

// The page counts CSS pixels from the top left; the game counts drawable pixels from the bottom.
Vector2 FromPage(double x, double y) {
  double cssW = 1, cssH = 1;
  emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
  cssW = std::max(1.0, cssW);
  cssH = std::max(1.0, cssH);
  const double sx = Screen::width() / cssW, sy = Screen::height() / cssH;
  return Vector2(static_cast<float>(x * sx), static_cast<float>((cssH - y) * sy));
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
  const Vector2 at = FromPage(e->targetX, e->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: Input::Queue({PointerEventType::Press, at}); break;
    case EMSCRIPTEN_EVENT_MOUSEUP: Input::Queue({PointerEventType::Release, at}); break;
    default: Input::Queue({PointerEventType::Move, at}); break;
  }
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const Vector2 at = FromPage(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (g_finger >= 0) continue;
      g_finger = t.identifier;
      Input::Queue({PointerEventType::Press, at});
    } else if (t.identifier == g_finger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Input::Queue({PointerEventType::Move, at});
      } else {
        g_finger = -1;
        Input::Queue({PointerEventType::Release, at});
      }
    }
  }
  return EM_TRUE;  // no page scrolling or zooming under the game, and no mouse copies of touches
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
  if (e->repeat) return EM_FALSE;
  if (std::string(e->key) == "F11") {
    if (Window* w = Window::Current()) w->ToggleFullscreen();
    return EM_TRUE;
  }
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  g_sizeChanged = true;
  return EM_FALSE;
}

EM_BOOL OnFullscreen(int, const EmscriptenFullscreenChangeEvent*, void*) {
  g_sizeChanged = true;
  return EM_FALSE;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (_current) {
    error = "a window is already open";
    return nullptr;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_TRUE;  // RGBA like the renderer's multisampled buffer, which is blitted onto it
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_FALSE;  // the renderer draws into its own multisampled buffer
  attributes.preserveDrawingBuffer = EM_TRUE;  // frames can be read back (screenshots)
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attributes);
  if (context <= 0) {
    error = "this browser offers no WebGL 2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<Window> window(new Window());
  window->_options = options;
  window->_context = reinterpret_cast<void*>(static_cast<intptr_t>(context));
  _current = window.get();

  emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnResize);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnFullscreen);
  window->_vsync = true;  // animation frames follow the display
  window->RefreshDrawableSize();
  return window;
}

Window::~Window() {
  const char* targets[] = {CANVAS, EMSCRIPTEN_EVENT_TARGET_DOCUMENT, EMSCRIPTEN_EVENT_TARGET_WINDOW};
  for (const char* target : targets) {
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_fullscreenchange_callback(target, nullptr, EM_TRUE, nullptr);
  }
  if (_context)
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(_context)));
  g_finger = -1;
  if (_current == this) _current = nullptr;
}

void Window::SetFullscreen(bool value) {
  if (value) {
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    // Browsers grant full screen only inside a player's gesture; the request waits for the next one.
    _fullscreen = emscripten_request_fullscreen_strategy(CANVAS, EM_TRUE, &strategy) >= 0;
  } else {
    emscripten_exit_fullscreen();
    _fullscreen = false;
  }
  g_sizeChanged = true;
}

void Window::Resize(int width, int height) { RefreshDrawableSize(); }

// The canvas fills the page (the page's style says how); its drawable follows at the device's
// pixel ratio, so the game draws every physical pixel of a phone's screen.
void Window::RefreshDrawableSize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
  const double ratio = std::max(0.5, emscripten_get_device_pixel_ratio());
  const int w = static_cast<int>(std::lround(cssW * ratio)), h = static_cast<int>(std::lround(cssH * ratio));
  int currentW = 0, currentH = 0;
  emscripten_get_canvas_element_size(CANVAS, &currentW, &currentH);
  if (w > 0 && h > 0 && (w != currentW || h != currentH)) emscripten_set_canvas_element_size(CANVAS, w, h);
  _drawableWidth = std::max(0, w);
  _drawableHeight = std::max(0, h);
  _minimised = w <= 0 || h <= 0;
  if (!_minimised) Screen::SetSize(w, h);
}

void Window::HandlePointer(const void*) {}

bool Window::PumpEvents() {
  // Events arrive through the callbacks between frames; only a changed page size is left to apply.
  EmscriptenVisibilityChangeEvent visibility;
  const bool hidden = emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden;
  if (g_sizeChanged || hidden != _minimised) {
    g_sizeChanged = false;
    RefreshDrawableSize();
    if (hidden) _minimised = true;
  }
  return true;  // a page is closed by the browser, never by the game
}

void Window::SwapBuffers() {}  // the browser shows the canvas when the animation frame returns

bool Window::SetVsync(bool on) {
  _vsync = true;
  return on;
}

double Window::RefreshSeconds() const { return 0; }

}  // namespace platform
