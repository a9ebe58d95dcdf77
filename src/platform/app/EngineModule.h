#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EngineSystem.h"

namespace platform {

class Engine;

// Engine systems that exist in every engine (physics, tweens, UI events, audio, rendering).
// Each registers itself once; every Engine creates one of each, in `order`, and calls them at
// the frame phases of EngineSystem.
//   PLATFORM_ENGINE_MODULE(PhysicsWorld, 100);   // in PhysicsWorld.cpp; needs PhysicsWorld(Engine&)
class EngineModules {
 public:
  using Factory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;
  struct Entry {
    std::string name;
    int order;
    Factory create;
  };
  static bool Register(const char* name, int order, Factory factory);
  static std::vector<Entry> All();  // sorted by order
};

}  // namespace platform

#define PLATFORM_ENGINE_MODULE(T, order)                                                        \
  static const bool PLATFORM_MODULE_CONCAT(kModule_, __COUNTER__) [[maybe_unused]] =             \
      ::platform::EngineModules::Register(#T, order, [](::platform::Engine& e) {               \
        return std::unique_ptr<::platform::EngineSystem>(new T(e));                             \
      })
#define PLATFORM_MODULE_CONCAT_INNER(a, b) a##b
#define PLATFORM_MODULE_CONCAT(a, b) PLATFORM_MODULE_CONCAT_INNER(a, b)
