/*
 * Ties the run-long sound system and object pool to their data keys; the bindings need no code
 * beyond Describe.
 */
#include "app/ProjectContextInstaller.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(ProjectContextInstaller);

void ProjectContextInstaller::Describe(platform::Reflect<ProjectContextInstaller>& r) {
  r.BoundField("_soundSystem", &ProjectContextInstaller::_soundSystem);
  r.BoundField("_objectPool", &ProjectContextInstaller::_objectPool);
}

}  // namespace fortfire
