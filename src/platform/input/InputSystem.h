#pragma once
#include "platform/app/EngineSystem.h"

namespace platform {

class Engine;

// Starts every frame: pumps the window's events (when a window is open) and makes the queued
// pointer, key and game controller events current. Closing the window asks the engine to quit,
// and so does a back press (Escape) that the game did not take.
class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  void OnInput() override;

 private:
  Engine& _engine;
};

}  // namespace platform
