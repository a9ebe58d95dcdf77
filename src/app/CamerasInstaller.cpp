#include "app/CamerasInstaller.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(CamerasInstaller);

void CamerasInstaller::Describe(platform::Reflect<CamerasInstaller>& r) {}

void CamerasInstaller::InstallBindings(platform::Container& container) {}

}  // namespace fortfire
