#pragma once
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"
#include "platform/pool/ObjectPool.h"
#include "services/SoundSystem.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Binds the services that live for the whole run.
class ProjectContextInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<ProjectContextInstaller>& r);

 private:
  platform::Ref<SoundSystem> _soundSystem;
  platform::Ref<platform::ObjectPool> _objectPool;
};

}  // namespace fortfire
