#include "app/ProjectContextInstaller.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(ProjectContextInstaller);

void ProjectContextInstaller::Describe(platform::Reflect<ProjectContextInstaller>& r) {
  r.Field("_soundSystem", &ProjectContextInstaller::_soundSystem);
  r.Field("_objectPool", &ProjectContextInstaller::_objectPool);
}

void ProjectContextInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _soundSystem, "_soundSystem");
  BindInstanceField(container, _objectPool, "_objectPool");
}

}  // namespace fortfire
