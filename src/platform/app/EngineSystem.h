#pragma once

namespace platform {

class Scene;

// A subsystem that steps with the engine's frame (physics, UI events, tweens, rendering, audio).
// Systems are called in the order of their `order` value at each phase of a frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}                         // 1. pointer and window events
  virtual void OnFixedStep(float dt) {}             // 2. after every FixedUpdate: physics
  virtual void OnAfterRoutines(float dt) {}         // 3. after Update and routines: tweens, animators
  virtual void OnRender() {}                        // 4. after LateUpdate
  virtual void OnSceneUnloading(Scene& scene) {}    // 5. before a scene's objects go
};

}  // namespace platform
