/*
 * Owns the window and the backend and runs the drawing of each frame. A NullRenderer stands in
 * whenever no GL context is open, so _backend is never null and callers needn't check it. OnRender
 * and ReadPixels both go through DrawNow, which gathers the scene into _frame and hands it to the
 * backend; only OnRender swaps buffers and counts the frame. Scene lighting settings are reset at
 * start, at shutdown and on each scene unload.
 */
#include "platform/render/RenderSystem.h"

#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#endif

#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/app/EngineModule.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace platform {

PLATFORM_ENGINE_MODULE(RenderSystem, 1000);

RenderSystem::RenderSystem(Engine& engine) : _engine(engine), _backend(std::make_unique<NullRenderer>()) {
  Screen::Reset();
  RenderSettings::Reset();
}

RenderSystem::~RenderSystem() {
  CloseWindow();
  RenderSettings::Reset();
}

RenderSystem* RenderSystem::Get() {
  Engine* e = Engine::Current();
  return e ? e->GetModule<RenderSystem>() : nullptr;
}

bool RenderSystem::OpenWindow(int width, int height, bool fullscreen) { return Open(width, height, fullscreen, false); }

bool RenderSystem::OpenOffscreen(int width, int height) { return Open(width, height, false, true); }

bool RenderSystem::Open(int width, int height, bool fullscreen, bool offscreen) {
  // The old window goes first, so a failed open leaves the system headless rather than on the
  // earlier window.
  CloseWindow();
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.fullscreen = fullscreen;
  options.offscreen = offscreen;
  _window = Window::Open(options, _error);
  if (!_window) return false;
  try {
    // The renderer is created after the window because it needs that window's GL context; if it
    // throws, the window is dropped again and the message kept for lastError().
    _backend = std::make_unique<GlRenderer>();
  } catch (const std::exception& e) {
    _error = e.what();
    _window.reset();
    _backend = std::make_unique<NullRenderer>();
    return false;
  }
  _error.clear();
  return true;
}

void RenderSystem::CloseWindow() {
  // The GL objects go while their context still exists.
  _backend = std::make_unique<NullRenderer>();
  _window.reset();
}

void RenderSystem::OnAfterRoutines(float dt) { ParticleSystem::SimulateAll(dt); }

bool RenderSystem::DrawNow() {
  if (!_window) return false;
  // A minimised or zero-sized window has no pixels to draw into, so the scene isn't even gathered.
  if (_window->IsMinimised() || _window->drawableWidth() <= 0 || _window->drawableHeight() <= 0) return false;
  _frame.Gather(_window->drawableWidth(), _window->drawableHeight(), &_ui);
  _backend->Draw(_frame);
  return true;
}

void RenderSystem::OnRender() {
  if (!_window) return;
  if (DrawNow()) {
    _window->SwapBuffers();
    ++_framesDrawn;
  } else if (!_window->IsOffscreen()) {
#ifndef __EMSCRIPTEN__  // a hidden page gets no animation frames: the browser waits
    // Without a buffer swap to pace it, the loop would spin at full speed; 10 ms holds it to about
    // 100 rounds a second.
    SDL_Delay(10);
#endif  // minimised: nothing to show, no vertical sync to wait on
  }
}

bool RenderSystem::ReadPixels(Image& out) {
  if (!_window) {
    _error = "nothing is drawn in this run: no window or offscreen context";
    return false;
  }
  // Draws afresh instead of reading the last frame, so the picture shows the scene as it is now.
  if (!DrawNow()) {
    _error = "the window is minimised";
    return false;
  }
  if (!_backend->ReadPixels(out)) {
    _error = "the frame cannot be read back";
    return false;
  }
  return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  Image image;
  if (!ReadPixels(image)) return false;
  // SavePng gets _error to fill, while a failed ReadPixels has already set its own message.
  if (!image.SavePng(path, _error)) return false;
  Log::Message("Screenshot saved to {0}", path);
  return true;
}

void RenderSystem::OnSceneUnloading(Scene&) { RenderSettings::Reset(); }

}  // namespace platform
