#pragma once
#include <memory>
#include <string>

#include "platform/app/Engine.h"

namespace fortfire {

// The whole game on an engine: the project context, the scene list and the start-up scene.
// Shared by the executable, the integration tests and the tools.
class Game {
 public:
  // Throws platform::DataError or platform::CompositionError when the designer data is bad.
  explicit Game(platform::EngineOptions options);
  ~Game();

  platform::Engine& engine() { return *_engine; }
  // The running main scene's behaviour of type T, or null.
  template <class T> T* Find() {
    for (auto* root : _engine->ActiveScene().RootObjects())
      if (auto* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
  }

 private:
  std::unique_ptr<platform::Engine> _engine;
};

}  // namespace fortfire
