#pragma once
#include "platform/app/EngineSystem.h"

namespace platform {

class Engine;

// Starts every frame: pumps the window's events (when a window is open) and makes the queued
// pointer, key and game controller events current. Closing the window or pressing Escape asks the engine to quit.
class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  void OnInput() override;

 private:
  Engine& _engine;
};

}  // namespace platform
