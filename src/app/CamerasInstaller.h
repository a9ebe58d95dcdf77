#pragma once
#include "platform/di/Installer.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class CamerasInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<CamerasInstaller>& r);
  void InstallBindings(platform::Container& container) override;
};

}  // namespace fortfire
