#pragma once
#include <memory>
#include <string>

#include "platform/app/EngineSystem.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiDrawList.h"

namespace platform {

class Engine;
class Window;

// Draws every camera's view of the scene, then the UI draw list, once a frame (after
// LateUpdate), and steps particle systems after the routines. Headless (no window or
// offscreen context opened) it draws nothing; components behave the same either way.
class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // The running engine's render system, or null.
  static RenderSystem* Get();

  // A desktop window (resizable; F11 toggles fullscreen). False, with lastError() saying why,
  // when no display or GL 3.3 context can be had; the game then runs headless.
  [[nodiscard]] bool OpenWindow(int width = 540, int height = 960, bool fullscreen = false);
  // A hidden GL context of the given size through SDL's offscreen driver (EGL), for
  // screenshots without a display.
  [[nodiscard]] bool OpenOffscreen(int width = 540, int height = 960);
  void CloseWindow();
  bool HasContext() const { return _window != nullptr; }
  Window* window() const { return _window.get(); }
  const std::string& lastError() const { return _error; }

  // What the UI draws this frame, in screen pixels. The UI clears and refills it before
  // OnRender; the render system draws what it holds after the 3D scene.
  platform::UiDrawList& UiDrawing() { return _ui; }

  // Draws the current state of the scene again and writes it as a PNG. False, with
  // lastError(), when there is no GL context or the file cannot be written.
  [[nodiscard]] bool SaveScreenshot(const std::string& path);
  // Draws the current state and reads it back; false without a GL context.
  [[nodiscard]] bool ReadPixels(Image& out);
  long framesDrawn() const { return _framesDrawn; }
  // Waits until the frames drawn so far are complete (what measuring an offscreen frame needs).
  void Finish() { _backend->Finish(); }
  // Run-time meshes whose GPU copies the renderer holds (0 headless).
  size_t CachedMeshCount() const { return _backend->CachedMeshCount(); }

  void OnAfterRoutines(float dt) override;
  void OnRender() override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  bool Open(int width, int height, bool fullscreen, bool offscreen);
  bool DrawNow();

  Engine& _engine;
  std::unique_ptr<Window> _window;
  std::unique_ptr<RenderBackend> _backend;
  RenderFrame _frame;
  platform::UiDrawList _ui;
  std::string _error;
  long _framesDrawn = 0;
};

}  // namespace platform
