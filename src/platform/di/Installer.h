#pragma once
#include "platform/core/Behaviour.h"
#include "platform/di/Container.h"

namespace platform {

// A behaviour that binds services when its scene's container is built, before any behaviour of
// the scene is injected or created.
class MonoInstaller : public Behaviour {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace platform
